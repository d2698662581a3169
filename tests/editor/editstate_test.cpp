// The edit state the page shows in the main window and its popup: the
// commands a selection enables, paste by what the clipboard holds, and the
// state, text and font boxes of one selected object.
#include "pagetesting.h"

#include "editor/pageclipboard.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/light.h"
#include "objects/sttxt.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using page_testing::PageTest;

namespace {

// The clipboard outlives a single test and decides which paste commands are on, so each test
// starts with it empty.
class EditState : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    // T has to fit the object type, as TLight does for otLamp: the pointer cast gives null for a
    // wrong pair, and that null would be dereferenced. The page owns the object once it is
    // attached.
    template <typename T = TKaObj>
    T& Put(THmPage& page, TKaObjType type, int x, int y)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        obj->Bmp.SetSize(8, 8);
        obj->SetBounds(x, y, 0, 0);
        TKaObj* raw = obj.get();
        page.AttachObj(std::move(obj));
        return *dynamic_cast<T*>(raw);
    }
    THmPage& Opened()
    {
        THmPage& page = OpenPage(1);
        PageWins().append(&page);
        return page;
    }
    // at() throws for a name without an entry, so a command the page never reported fails the test
    // instead of counting as off.
    bool On(const char* name) { return Host.Enabled.at(QString::fromLatin1(name)); }
    bool PopOn(THmPage& page, const char* name) { return page.PopItem(name)->isEnabled(); }
};

TEST_F(EditState, OneSelectedObjectEnablesItsCommandsTwoEnableAlignment)
{
    THmPage& page = Opened();
    TKaObj& a = Put(page, otStaticText, 0, 0);
    TKaObj& b = Put(page, otStaticText, 20, 0);
    page.Page.Select(a);
    // Set by hand to show what the update does with it: one selected object leaves CurObj as it
    // is, and a second one clears it.
    page.Page.CurObj = &a;
    page.UpdateEditState();
    for (const char* name : {"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy", "TbStepUp", "TbStepRight",
                             "MmMoveUp", "MmMovDn", "MmMovTop", "MmMovbutton", "MmMultiCopy"})
        EXPECT_TRUE(On(name)) << name;
    // The popup has its own item names, so moving down is MmMoveDn here but MmMovDn in the main
    // window. The names are looked up as written and cannot be swapped.
    for (const char* name : {"PopDel", "PopCut", "PopCopy", "MmMultiCopy", "MmMoveUp", "MmMoveDn"})
        EXPECT_TRUE(PopOn(page, name)) << name;
    for (const char* name : {"MmCopyAll", "TbSideUp", "TbSideLeft"})
        EXPECT_FALSE(On(name)) << name;
    EXPECT_FALSE(PopOn(page, "MmCopyAll"));
    EXPECT_EQ(page.Page.CurObj, &a);

    page.Page.Select(b);
    page.UpdateEditState();
    for (const char* name : {"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight", "TbDel"})
        EXPECT_TRUE(On(name)) << name;
    // Changing the stacking order and multiple copying need exactly one object, so the second
    // selection turns them off again, while Del stays on.
    for (const char* name : {"MmMoveUp", "MmMovTop", "MmMultiCopy"})
        EXPECT_FALSE(On(name)) << name;
    EXPECT_FALSE(PopOn(page, "MmMultiCopy"));
    EXPECT_EQ(page.Page.CurObj, nullptr);

    page.Page.ClearSelection();
    page.UpdateEditState();
    EXPECT_FALSE(On("TbDel"));
    // Copying a whole page is offered only when nothing is selected, the reverse of the commands
    // for a selection.
    EXPECT_TRUE(On("MmCopyAll"));
    EXPECT_TRUE(PopOn(page, "PopSelAll"));
}

TEST_F(EditState, PasteFollowsTheClipboardsFormatUndoItsSteps)
{
    THmPage& page = Opened();
    TKaObj& a = Put(page, otStaticText, 0, 0);
    page.UpdateEditState();
    EXPECT_FALSE(On("MmPaste"));
    EXPECT_FALSE(On("MmPasteAll"));
    EXPECT_FALSE(On("MmUndo"));
    EXPECT_FALSE(PopOn(page, "PopUndo"));

    // Empty contents are enough: the commands follow the format that the clipboard holds, and the
    // block itself is not looked into until a paste.
    ed::PutOnClipboard(ed::ClipFormat::WholePage, {});
    page.UpdateEditState();
    EXPECT_FALSE(On("MmPaste"));
    EXPECT_FALSE(PopOn(page, "PopPaste"));
    EXPECT_TRUE(On("MmPasteAll"));
    EXPECT_TRUE(PopOn(page, "MmPasteAll"));
    page.Page.Select(a);
    page.UpdateEditState();
    EXPECT_FALSE(On("MmPasteAll")) << "a whole page is pasted only onto no selection";

    ed::PutOnClipboard(ed::ClipFormat::Selection, {});
    page.UpdateEditState();
    EXPECT_TRUE(On("MmPaste"));
    EXPECT_TRUE(On("TbPaste"));
    EXPECT_TRUE(PopOn(page, "PopPaste"));
    // The object is still selected and the clipboard now holds the other format; either is enough
    // to keep the whole-page paste off.
    EXPECT_FALSE(On("MmPasteAll"));

    // Recording a step and undoing it refresh the commands by themselves, so no UpdateEditState
    // call follows here. One step recorded and taken back moves the page from undo to redo.
    page.RecordUndo();
    EXPECT_TRUE(On("MmUndo"));
    EXPECT_TRUE(PopOn(page, "PopUndo"));
    EXPECT_FALSE(On("MmRedo"));
    page.PopUndoClick();
    EXPECT_FALSE(On("MmUndo"));
    EXPECT_TRUE(On("TbRedo"));
}

TEST_F(EditState, TheParameterBlockPutsThePageChangeItemOff)
{
    THmPage& page = Opened();
    page.UpdateEditState();
    EXPECT_TRUE(PopOn(page, "PopPgJump"));
    // The item counts as checked from here on, but the popup changes only with the next update,
    // which reads the host's check marks.
    Host.Checks["MmParaset"] = true;
    page.UpdateEditState();
    EXPECT_FALSE(PopOn(page, "PopPgJump"));
}

TEST_F(EditState, TheStateTextAndFontBoxesOfOneObject)
{
    THmPage& page = Opened();

    auto& lamp = Put<TKaDevBmp>(page, otBitLamp, 0, 0);
    // The two states use different pictures, or the image comparison below could not tell them
    // apart.
    lamp.OnBmp = 1;
    lamp.OffBmp = 0;
    lamp.SetOffBmp(0);
    // A copy of the OFF picture, taken before CurPt moves to 1 and the update redraws the lamp.
    const QImage off = lamp.Bmp.Image();
    lamp.CurPt = 1;
    page.Page.Select(lamp);
    page.UpdateEditState();
    EXPECT_EQ(Host.States.Items, QStringList({"0", "1"}));
    EXPECT_EQ(Host.States.Chosen, 1);
    EXPECT_TRUE(Host.States.Enabled);
    EXPECT_NE(lamp.Bmp.Image(), off) << "the lamp shows its ON picture";
    EXPECT_FALSE(Host.Font.Enabled);

    auto& light = Put<TLight>(page, otLamp, 20, 0);
    light.TotalState = 3;
    light.StateTexts = {TTextItem(QStringLiteral("first")), TTextItem(QStringLiteral("second")),
                        TTextItem(QStringLiteral("third"))};
    // With the range order at 1 the texts are taken from the other end: state 0 of 3 shows the
    // text at index 3 - 1 - 0 = 2, which is "third".
    light.RangeOrder = 1;
    light.CurPt = 0;
    page.Page.ClearSelection();
    page.Page.Select(light);
    page.UpdateEditState();
    EXPECT_EQ(Host.States.Items.size(), 3);
    EXPECT_EQ(Host.Text.Text, "third");
    EXPECT_TRUE(Host.Text.Enabled);

    auto& text = Put<TStTxt>(page, otStaticText, 40, 0);
    text.Lines = {TTextItem(QStringLiteral("line 0")), TTextItem(QStringLiteral("line 1"))};
    page.Page.ClearSelection();
    page.Page.Select(text);
    page.UpdateEditState();
    // Of the two lines the box shows the first. A static text has no states, so the state box left
    // on by the lamp has to go off.
    EXPECT_EQ(Host.Text, (ed::TTextBox{true, true, QStringLiteral("line 0")}));
    EXPECT_FALSE(Host.States.Enabled);

    auto& btn = Put<TKaBtn>(page, otButton, 60, 0);
    btn.TotalState = 1;
    btn.StateTexts = {TTextItem(QStringLiteral("value"))};
    btn.BtnKind = bkInputValue;
    // An input button that also reads its value shows that value, so the text box goes off even
    // though a state text exists. The font box stays on with the button's size 2.
    btn.ReadUsed = true;
    btn.fontsize = 2;
    page.Page.ClearSelection();
    page.Page.Select(btn);
    page.UpdateEditState();
    EXPECT_FALSE(Host.Text.Enabled) << "a button that shows the value it reads has no text to edit";
    EXPECT_EQ(Host.Font, (ed::TFontBox{true, 2}));
    // Nothing but this flag changes, so the text box coming back depends on it alone.
    btn.ReadUsed = false;
    page.UpdateEditState();
    EXPECT_TRUE(Host.Text.Enabled);

    TKaObj& shape = Put(page, otShape, 80, 0);
    page.Page.ClearSelection();
    page.Page.Select(shape);
    // Text and font boxes are still on from the button, so the update has to turn them off for a
    // shape and not just leave them alone.
    page.UpdateEditState();
    EXPECT_FALSE(Host.States.Enabled);
    EXPECT_FALSE(Host.Text.Enabled);
    EXPECT_FALSE(Host.Font.Enabled);
}

} // namespace
