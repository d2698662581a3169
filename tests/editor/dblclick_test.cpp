// A double-click on an object opens the setting dialog of its kind through
// the dialog factory (faked here), with the tool button's hint as caption.
#include "pagetesting.h"

#include "editor/dialogfactory.h"
#include "objects/kaval.h"
#include "ui/uiprompt.h"

using page_testing::PageTest;

namespace {

// While dialogs_ lives, OpenDialog notes the request in Opened and takes its result from OnOpen,
// so these tests build no real dialog. The member ends with the fixture and takes the fake away
// again.
class DblClick : public PageTest {
protected:
    // Objects are 8 by 8, so the tests can aim the mouse by position: {2, 2} hits one placed at 0,
    // 0 and {22, 2} one placed at 20, 0.
    TKaObj& Put(THmPage& page, TKaObjType type, int x, int y)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        obj->Bmp.SetSize(8, 8);
        obj->SetBounds(x, y, 0, 0);
        TKaObj* raw = obj.get();
        page.AttachObj(std::move(obj));
        return *raw;
    }
    ed::ScopedFakeDialogs dialogs_;
};

TEST_F(DblClick, EachKindOpensItsDialogCaptionedByItsToolButton)
{
    struct Case {
        TKaObjType type;
        ed::DialogKind kind;
        const char* caption;
    };
    // Some kinds share a dialog and differ in the caption, such as the two curves. The two bit
    // lamps share both, and the quarter dial meter opens the meter dialog with an empty caption.
    const Case cases[] = {
        {otStaticText, ed::DialogKind::TxtEdit, "hint of TbStTxt"},
        {otNumericDisplay, ed::DialogKind::ValStaSet, "hint of TbVal"},
        {otBitLamp, ed::DialogKind::DevStaSet, "hint of TbBit"},
        {otValueRangePicture, ed::DialogKind::VrgSet, "hint of TbValRange"},
        {otMultiStatePicture, ed::DialogKind::BmpSet, "hint of TbActBmp"},
        {otScale, ed::DialogKind::ScaleSet, "hint of TbScale"},
        {otBarGraph, ed::DialogKind::ProgBarSet, "hint of TbProgBar"},
        {otCircularMeter, ed::DialogKind::MeterSet, "hint of TbCirMeter"},
        {otQuarterDialMeter, ed::DialogKind::MeterSet, ""},
        {otMessageText, ed::DialogKind::MsgSet, "hint of TbMsg"},
        {otButton, ed::DialogKind::BtnSet, "hint of TbBtn"},
        {otTrendCurve, ed::DialogKind::CurveSet, "hint of TbCurves"},
        {otXYCurve, ed::DialogKind::CurveSet, "hint of TbXyCurve"},
        {otClock, ed::DialogKind::RtcSet, "hint of TbRtc"},
        {otLamp, ed::DialogKind::BmpSet, "hint of TbLighter"},
        {otUnitSymbol, ed::DialogKind::MetrolSet, "hint of TbMetrol"},
        {otNumericInput, ed::DialogKind::ValStGet, "hint of TbInputVal"},
        {otBitLampWithValue, ed::DialogKind::DevStaSet, "hint of TbBit"},
    };
    THmPage& page = OpenPage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        page.DeleteAllObjs();
        // Emptied in each round so that front() below is the request of this kind and not that of
        // the first one.
        dialogs_.Opened.clear();
        TKaObj& obj = Put(page, c.type, 0, 0);
        bool outlined = false;
        // The outline is there only while the dialog runs, so it has to be looked at from inside
        // the fake. The lambda refers to locals of this round and is replaced in the next round
        // before another object is double-clicked.
        dialogs_.OnOpen = [&](const ed::DialogRequest&) {
            outlined = page.OutlineShown(obj);
            return int(ui::mrCancel);
        };
        page.ObjDblClick(obj);
        // An ASSERT, because front() on an empty list would be undefined.
        ASSERT_EQ(dialogs_.Opened.size(), 1u);
        const ed::DialogRequest& r = dialogs_.Opened.front();
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(r.Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.Obj, &obj);
        EXPECT_EQ(r.EditMode.has_value(), c.type == otClock);
        // Only the clock's request carries an edit mode. For the other kinds value_or supplies the
        // expected 16 itself, so this line tests the clock's value alone.
        EXPECT_EQ(r.EditMode.value_or(16), 16);
        EXPECT_EQ(page.Page.CurObj, &obj);
        EXPECT_TRUE(outlined) << "the outline is shown while the dialog is open";
        EXPECT_FALSE(page.OutlineShown(obj));
    }
}

TEST_F(DblClick, PictureShapeAndMultipleSelectionOpenNoDialog)
{
    THmPage& page = OpenPage(1);
    TKaObj& picture = Put(page, otStaticPicture, 0, 0);
    DoubleClick(page, {2, 2});
    // The picture runs the host's picture file action instead of a dialog. The count must still be
    // 1 at the end, after the double-clicks on the shape.
    EXPECT_EQ(Host.PictureFileRuns, 1);

    TKaObj& shape = Put(page, otShape, 20, 0);
    DoubleClick(page, {22, 2});
    EXPECT_FALSE(page.OutlineShown(shape));

    page.Page.ClearSelection();
    page.Page.Select(picture);
    page.Page.Select(shape);
    // Called directly, because a mouse click on the page could change the selection of two that
    // this case needs.
    page.ObjDblClick(shape);
    EXPECT_EQ(Host.PictureFileRuns, 1);
    EXPECT_FALSE(page.OutlineShown(shape));
    EXPECT_TRUE(dialogs_.Opened.empty());
}

TEST_F(DblClick, OkWritesTheObjectAndOneUndoTakesItBackCancelChangesNothing)
{
    THmPage& page = OpenPage(1);
    Put(page, otNumericDisplay, 0, 0);
    Gorm().Modified = false;

    dialogs_.OnOpen = [](const ed::DialogRequest&) { return int(ui::mrCancel); };
    DoubleClick(page, {2, 2});
    // Counted after the cancelled double-click, whose first click has already recorded a step.
    // That step holds the object as it was before the dialog's change.
    const std::size_t steps = page.History.UndoList.size();
    const TSnapshotRec before = page.MakeSnapshot();
    EXPECT_EQ(dialogs_.Opened.size(), 1u);
    EXPECT_FALSE(Gorm().Modified) << "Cancel";

    // The dialog's OK: the fields, then modified and not compiled.
    dialogs_.OnOpen = [](const ed::DialogRequest& r) {
        dynamic_cast<TKaVal&>(*r.Obj).IntDigits = 3;
        Gorm().Modified = true;
        Gorm().Compiled = false;
        return int(ui::mrOk);
    };
    // ObjDblClick is called without the mouse here, so no click adds a step and the count can be
    // compared exactly.
    page.ObjDblClick(*page.Page.Objects.front());
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(page.History.UndoList.size(), steps) << "the dialog records no step of its own";
    EXPECT_NE(page.MakeSnapshot().Data, before.Data);
    page.Undo();
    // The undo goes back to the step of the earlier click, with 5 digits instead of 3. The object
    // is looked up again in the page instead of being kept in a reference across the undo.
    EXPECT_EQ(dynamic_cast<TKaVal&>(*page.Page.Objects.front()).IntDigits, 5);
}

TEST_F(DblClick, TheReleaseAfterADoubleClickRecordsNoStepOverTheDialogsResult)
{
    THmPage& page = OpenPage(1);
    Put(page, otNumericDisplay, 0, 0);
    // The fake changes the digits from 5 to 3 while the second press is still being handled; the
    // button's release reaches the page after the dialog has closed. A step recorded then would
    // hold the 3, and the undo below would not bring back the 5.
    dialogs_.OnOpen = [](const ed::DialogRequest& r) {
        dynamic_cast<TKaVal&>(*r.Obj).IntDigits = 3;
        return int(ui::mrOk);
    };
    DoubleClick(page, {2, 2});
    ASSERT_EQ(dialogs_.Opened.size(), 1u);
    page.Undo(); // the step the first click recorded, before the dialog
    EXPECT_EQ(dynamic_cast<TKaVal&>(*page.Page.Objects.front()).IntDigits, 5);

    // A plain click afterwards records its step as before.
    const std::size_t steps = page.History.UndoList.size();
    // The release is passed over only for the double-click itself: one plain click adds one step
    // again.
    Click(page, {2, 2});
    EXPECT_EQ(page.History.UndoList.size(), steps + 1);
}

} // namespace
