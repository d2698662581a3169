// The picture and lamp dialog and its state table driven offscreen as a user
// meets them: opened through the dialog factory on the page's current
// object, states, pictures, the table and the range dialog, OK and Cancel.
#include "common/codepageentry.h"
#include "common/promptscript.h"
#include "dialogfixture.h"
#include "dialogs/bmpset.h"
#include "dialogs/frmgridtable.h"
#include "editor/dialogfactory.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/recordsink.h"
#include "objects/valuetext.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"

#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Serialises the object through the writer registered for its kind, so that comparing two results
// covers whatever the writer stores. A kind with no writer gives an empty vector.
std::vector<std::uint8_t> RecordOf(const TKaObj& obj)
{
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    if (prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj.ObjType))
        writer(obj, sink, 0);
    return bytes;
}

template <typename T>
T& NewObj(dlgfix::Host& host, TKaObjType type)
{
    // The factory returns a base pointer, while the tests need the concrete type to reach its
    // fields, hence the cast.
    std::unique_ptr<TKaObj> obj = prj::CreateObj(host.Page, type);
    auto* typed = dynamic_cast<T*>(obj.get());
    EXPECT_NE(typed, nullptr);
    // Away from the page's corner, where it was drawn.
    obj->SetLeft(8);
    obj->SetTop(8);
    // Ownership moves from the base pointer to a typed one and on to the host. Without the release
    // both pointers would delete the object.
    obj.release();
    return host.Put(std::unique_ptr<T>(typed));
}

// The kind registered as the main window registers it, for this test's life.
class BmpSetKind {
public:
    BmpSetKind()
    {
        // The factory is registered under the kind in a table that outlives the test, so an
        // instance must exist before DoubleClick is called.
        ed::RegisterDialog(ed::DialogKind::BmpSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<TBmpSet>(r.Owner, r.Obj);
        });
    }
    // An empty function replaces the factory, so the registration does not leak into the next
    // test.
    ~BmpSetKind() { ed::RegisterDialog(ed::DialogKind::BmpSet, {}); }
};

// Opens the dialog through the registered factory and returns its modal result. The call blocks
// until the dialog ends, so the script's handler must be queued beforehand. The hint becomes the
// start of the window title, as in "Lamp ".
int DoubleClick(TKaObj& obj, const char* hint)
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::BmpSet;
    request.Caption = QString::fromLatin1(hint);
    request.Obj = &obj;
    return ed::OpenDialog(request);
}

// Deletes the old text with a key of its own before typing, so the field is empty for a moment and
// its handlers see that.
void Retype(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Typing over the selected text, as a user replaces a number.
void TypeOver(QLineEdit* edit, const char* text)
{
    // The first key replaces the selection, so the field is not empty in between. The state count
    // needs this, as it is corrected while it is being typed.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// An ASSERT in a helper leaves just the helper, so after a disabled box the calling test runs on
// with the failure recorded.
void Choose(QComboBox* box, int index)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated for user actions and not for setCurrentIndex, so it is sent by hand to
    // run the dialog's handler.
    Q_EMIT box->activated(index);
}

QStringList Column(const TFrmGridTable& t, int col)
{
    QStringList cells;
    // Row 0 holds the column titles, so state n is in row n + 1.
    for (int r = 1; r < t.StrGridTable->rowCount(); ++r)
        cells << t.Cell(col, r);
    return cells;
}

// Pictures for looking at; the result of save is ignored, so an unwritable folder does not fail a
// test.
void Save(QWidget& w, const char* name) { w.grab().save(QStringLiteral("/tmp/%1.png").arg(QLatin1String(name))); }

} // namespace

// Handlers passed to script.Modal are queued first and run when a dialog opens. The outer one
// drives the lamp dialog, and the table and range handlers are queued inside it, each just before
// the click that opens its dialog.
TEST(BmpSetDialog, LampStatesPicturesTableAndARefusedOkThenCancel)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    BmpSetKind kind;
    QTemporaryDir dir;
    auto& lamp = NewObj<TLight>(host, otLamp);
    lamp.SetStateNum(3);
    lamp.StateMode = 0x10;
    lamp.RangeOrder = 1;
    // The object keeps its values falling even when RangeOrder is 1. The dialog then shows them
    // rising, so state 0 is the last entry, "0" with "low".
    lamp.StateVals = {100, 50, 0};
    lamp.StateTexts = {TTextItem(QStringLiteral("high")), TTextItem(QStringLiteral("mid")), TTextItem(QStringLiteral("low"))};
    lamp.DevAddr = 0x1000 + 12;
    // The bytes before the dialog opens are the yardstick for both the refused OK and Cancel.
    const std::vector<std::uint8_t> before = RecordOf(lamp);

    QImage art(40, 20, QImage::Format_RGB32);
    art.fill(Qt::white);
    // One pure blue pixel on white shows how colour is brought down to black and white.
    art.setPixel(1, 1, qRgb(0, 0, 255));
    const QString artFile = dir.filePath(QStringLiteral("art.bmp"));
    ASSERT_TRUE(art.save(artFile));

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBmpSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Lamp ") + dlgfix::Msg(204));
        EXPECT_TRUE(f.Val_Rdo->isChecked());
        EXPECT_TRUE(f.Lsb_Rdo->isHidden());
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D12"));
        EXPECT_TRUE(f.Rg_ValSetWayRising->isChecked());
        EXPECT_EQ(f.State_Box->count(), 3);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("0"));
        EXPECT_EQ(f.BmpTxt->text(), QStringLiteral("low"));
        Choose(f.State_Box, 2);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("100"));
        EXPECT_EQ(f.BmpTxt->text(), QStringLiteral("high"));

        // Large to small turns the states round with their texts.
        f.Rg_ValSetWayFalling->click();
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("0"));
        EXPECT_EQ(f.BmpTxt->text(), QStringLiteral("low"));
        Choose(f.State_Box, 0);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("100"));
        // The Down key in the value field moves on to the next state, from 0 to 1, which is also
        // the state the picture below is loaded into.
        QTest::keyClick(f.Comp_Txt, Qt::Key_Down);
        EXPECT_EQ(f.State_Box->currentIndex(), 1);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("50"));

        // A picture for state 1, then cleared.
        script.File(artFile);
        QTest::mouseClick(f.BmpRdBtn, Qt::LeftButton);
        EXPECT_EQ(f.LabPic->text(), QStringLiteral("[ 40 x 20 ]"));
        EXPECT_EQ(script.FileRequests.back().Filter, QStringLiteral("Bitmaps (*.bmp)"));
        EXPECT_EQ(dlg::DialogHost().BmpDlgFolder(), QFileInfo(artFile).absolutePath());
        EXPECT_EQ(f.Logic()->Rows.PicList[1].Pixel(1, 1), gfx::clBlack); // blue art stays
        Save(f, "bmpset_lamp");

        // A small file claiming a huge picture is refused before it is read.
        script.File(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/picturefile-bmp-header-512x65535.bin"));
        QTest::mouseClick(f.BmpRdBtn, Qt::LeftButton);
        EXPECT_EQ(script.Messages.size(), 1u);
        EXPECT_TRUE(!script.Messages.empty() &&
                    script.Messages[0].Text.contains(QStringLiteral("512 x 65535 pixels")));
        // The refusal leaves the picture loaded before it in place.
        EXPECT_EQ(f.LabPic->text(), QStringLiteral("[ 40 x 20 ]"));
        Save(f, "bmpset_lamp_huge_refused");
        script.Messages.clear();

        QTest::mouseClick(f.BtnBmpClear, Qt::LeftButton);
        EXPECT_EQ(f.PanelPic->text(), QStringLiteral("[None]"));

        // The state table: values and texts; a refused OK copies nothing back.
        script.Modal([&](QDialog& t) {
            auto& table = dynamic_cast<TFrmGridTable&>(t);
            table.show();
            EXPECT_EQ(table.windowTitle(), QStringLiteral("Lamp All states"));
            EXPECT_EQ(table.StrGridTable->columnCount(), 3);
            // Row 3 is state 2, because of the title row and states counted from 0.
            EXPECT_EQ(table.Cell(0, 3), dlgfix::Msg(88) + u'2');
            EXPECT_EQ(Column(table, 1), (QStringList{"100", "50", "0"}));
            EXPECT_EQ(Column(table, 2), (QStringList{"high", "mid", "low"}));
            EXPECT_FALSE(table.BtnRefer->isHidden());
            Save(table, "bmpset_table");
            // Cells are addressed column first: (1, 3) is the value of state 2 and (2, 1) the text
            // of state 0.
            table.SetCell(1, 3, QStringLiteral("x"));
            table.SetCell(2, 1, QStringLiteral("top"));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            EXPECT_EQ(script.Texts().last(), dlgfix::Msg(88) + QStringLiteral("2 ") + dlgfix::Msg(4) + u' ' + dlgfix::Msg(5));
            // The table edits its own cells, and the dialog's rows stay as they were until an OK
            // passes.
            EXPECT_EQ(f.Logic()->Rows.RangeTexts, (QStringList{"100", "50", "0"}));

            // The range dialog spreads 90..30 over the states.
            script.Modal([&](QDialog& r) {
                auto& range = dynamic_cast<TFrmRange&>(r);
                range.show();
                EXPECT_EQ(range.EditUp->text(), QStringLiteral("100"));
                EXPECT_EQ(range.EditDown->text(), QStringLiteral("0")); // "x" reads as no number: the limit
                // Three states give two choices in each box. The first box offers states 0 and 1,
                // the second 1 and 2, so that index i there means state i + 1.
                EXPECT_EQ(range.State_BoxFrom->count(), 2);
                EXPECT_EQ(range.State_BoxTo->currentText(), QStringLiteral("2"));
                Save(range, "bmpset_range");
                Retype(range.EditUp, "90");
                Retype(range.EditDown, "30");
                // Index 1 is state 2, so the values run over states 0 to 2 in steps of (90 - 30) /
                // 2 = 30. That also replaces the "x", and the next OK passes.
                range.State_BoxTo->setCurrentIndex(1);
                QTest::mouseClick(range.Button1, Qt::LeftButton);
                return range.result();
            });
            QTest::mouseClick(table.BtnRefer, Qt::LeftButton);
            EXPECT_EQ(Column(table, 1), (QStringList{"90", "60", "30"}));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            return table.result();
        });
        QTest::mouseDClick(f.Comp_Txt, Qt::LeftButton);
        EXPECT_EQ(f.Logic()->Rows.RangeTexts, (QStringList{"90", "60", "30"}));
        // State 1 is still chosen, and its field now shows the new middle value.
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("60"));
        // The text typed before the refused OK was still in the table when the second OK took it
        // over.
        EXPECT_EQ(f.Logic()->Rows.TextItems[0].text, QStringLiteral("top"));

        // The count: 300 gives 255, the up-down wraps.
        TypeOver(f.RgNum_Txt, "300");
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("255"));
        EXPECT_EQ(f.State_Box->count(), 255);
        // One step up from 255 wraps to 1, and one step down from 1 wraps back to 255.
        QTest::mouseClick(f.RgNum_Up, Qt::LeftButton);
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("1"));
        QTest::mouseClick(f.RgNum_Down, Qt::LeftButton);
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("255"));
        TypeOver(f.RgNum_Txt, "3");

        // A refused OK: the message, the dialog stays, the object as it was.
        Retype(f.DevRefTxt, "M2");
        // Messages from earlier steps are still in the log, so the refusal is counted from here.
        const int shown = int(script.Messages.size());
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(script.Texts().size(), shown + 1);
        EXPECT_TRUE(script.Texts().last().startsWith(dlgfix::Msg(53) + QStringLiteral("\nDevice: M2\n")))
            << script.Texts().last().toStdString();
        // Checked while the dialog is still open, so Cancel cannot be what left the object alone.
        EXPECT_EQ(RecordOf(lamp), before);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(lamp, "Lamp"), ui::mrCancel);
    EXPECT_EQ(RecordOf(lamp), before);
}

TEST(BmpSetDialog, PassingOkWritesTheObjectAndItsFont)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    BmpSetKind kind;
    auto& pic = NewObj<TActBmp>(host, otMultiStatePicture);
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBmpSet&>(d);
        f.show();
        EXPECT_TRUE(f.Bit_Rdo->isChecked());
        // A multi-state picture shows no text, so its text field and font button are off, and in
        // bit mode there are no values to put in order.
        EXPECT_FALSE(f.BmpTxt->isEnabled());
        EXPECT_FALSE(f.FontTypeBtn->isEnabled());
        EXPECT_TRUE(f.Rg_ValSetWay->isHidden());
        f.Val_Rdo->click();
        EXPECT_TRUE(f.ValType_Box->isEnabled());
        TypeOver(f.RgNum_Txt, "3");
        f.Rg_ValSetWayRising->click();
        // Typed in rising order as states 0, 50 and 100; the object must end up with 100, 50, 0
        // and RangeOrder 1.
        for (int k = 0; k < 3; ++k) {
            Choose(f.State_Box, k);
            Retype(f.Comp_Txt, k == 0 ? "0" : k == 1 ? "50" : "100");
        }
        Retype(f.DevRefTxt, "D7");
        Save(f, "bmpset_picture");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    // Cleared before the dialog opens, so the flag found set afterwards comes from the dialog's
    // run.
    Gorm().Modified = false;
    EXPECT_EQ(DoubleClick(pic, "Multi-state picture"), ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList());
    EXPECT_EQ(pic.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    EXPECT_EQ(pic.RangeOrder, 1);
    EXPECT_EQ(pic.StateMode, 0x10);
    EXPECT_EQ(pic.DevAddr, 0x1000u + 7);
    EXPECT_TRUE(Gorm().Modified);

    // The lamp's font comes from the font dialog and reaches the object on OK.
    auto& lamp = NewObj<TLight>(host, otLamp);
    lamp.DevAddr = ka::kNoDevAddr;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBmpSet&>(d);
        f.show();
        EXPECT_EQ(f.DevRefTxt->text(), QString());
        // This handler answers for the font dialog by returning mrOk itself, without clicking a
        // button.
        script.Modal([](QDialog& fd) {
            auto& fonts = dynamic_cast<QFontDialog&>(fd);
            QFont chosen = fonts.currentFont();
            chosen.setPointSize(14);
            fonts.setCurrentFont(chosen);
            return int(ui::mrOk);
        });
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        // The lamp has no address, and OK refuses an empty device. Choosing bit mode fills in the
        // default bit device, which lets OK pass.
        f.Bit_Rdo->click();
        EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultBitText);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(lamp, "Lamp"), ui::mrOk);
    EXPECT_EQ(lamp.Bmp.canvas().font.Size, 14);
    EXPECT_EQ(lamp.StateMode, 0);
}

TEST(BmpSetDialog, AFaceTheCodePageCannotHoldIsRefused)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_codepage::UseRefusalText();
    testing_ui::PromptScript script;
    dlgfix::Host host;
    BmpSetKind kind;
    auto& lamp = NewObj<TLight>(host, otLamp);
    lamp.DevAddr = ka::kNoDevAddr;
    // The face before the dialog, kept to show that the refused one did not reach the lamp.
    const QString face = lamp.Bmp.canvas().font.Name;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBmpSet&>(d);
        f.show();
        // Picks a face the code page cannot hold. The refusal costs one message and the choice of
        // font, while the dialog itself can still end with OK.
        script.Modal([](QDialog& fd) { return testing_codepage::ChooseFace(fd); });
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        f.Bit_Rdo->click();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(lamp, "Lamp"), ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList{testing_codepage::kCyrillicRefusal});
    EXPECT_EQ(lamp.Bmp.canvas().font.Name, face);
}

// The range dialog is shown without a modal loop here, so it can be pressed again and again. Each
// press reports one fault and leaves the dialog open for the next correction.
TEST(FrmRange, RefusalsNameTheirLimits)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    TFrmRange range;
    // The inputs are set before show(). Four states give three choices per box, and the second box
    // starts at its last one, state 3.
    range.StateCount = 4;
    range.UpperValue = 10;
    range.show();
    EXPECT_EQ(range.State_BoxFrom->count(), 3);
    EXPECT_EQ(range.State_BoxTo->currentIndex(), 2);
    // From index 2 is state 2 and to index 0 is state 1, so the section runs backwards and is
    // refused.
    range.State_BoxFrom->setCurrentIndex(2);
    range.State_BoxTo->setCurrentIndex(0);
    QTest::mouseClick(range.Button1, Qt::LeftButton);
    // Now both ends are state 1. A section of one state is allowed, so the next refusals concern
    // the limits.
    range.State_BoxFrom->setCurrentIndex(1);
    Retype(range.EditUp, "70000");
    QTest::mouseClick(range.Button1, Qt::LeftButton);
    Retype(range.EditUp, "7");
    Retype(range.EditDown, "-1");
    QTest::mouseClick(range.Button1, Qt::LeftButton);
    // Each limit is acceptable alone, but 8 as the lower one lies above 7, so the message names
    // both.
    Retype(range.EditDown, "8");
    QTest::mouseClick(range.Button1, Qt::LeftButton);
    const QString fail = u' ' + dlgfix::Msg(5);
    // The states refusal names the section as chosen: from state 2 to state 1.
    EXPECT_EQ(script.Texts(), (QStringList{dlgfix::Msg(111) + QStringLiteral(" 2 ~ 1"),
                                           QStringLiteral("Upper limit") + fail, QStringLiteral("Lower limit") + fail,
                                           QStringLiteral("Upper limit / Lower limit") + fail}));
    // None of the four refused presses may have set the flag that marks the values as usable.
    EXPECT_FALSE(range.Accepted);
    Retype(range.EditDown, "2");
    QTest::mouseClick(range.Button1, Qt::LeftButton);
    EXPECT_TRUE(range.Accepted);
    EXPECT_EQ(range.UpperValue, 7u);
    EXPECT_EQ(range.LowerValue, 2u);
    EXPECT_EQ(range.FromState(), 1);
    EXPECT_EQ(range.ToState(), 1);
}
