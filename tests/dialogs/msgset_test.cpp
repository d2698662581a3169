// The message text dialog driven offscreen as a user meets it: opened
// through the dialog factory, rows in the chosen order, counts, the state
// table, the font and effects, a refused OK then Cancel, and a passing OK.
#include "common/codepageentry.h"
#include "common/promptscript.h"
#include "dialogdriving.h"
#include "dialogs/frmgridtable.h"
#include "dialogs/msgset.h"
#include "editor/dialogfactory.h"
#include "objects/msgtxt.h"

#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using dlgfix::Choose;
using dlgfix::Retype;

namespace {

// The kind registered as the main window registers it, for this test's life.
class MsgSetKind {
public:
    // OpenDialog finds the dialog through this registration, so a test must create a MsgSetKind
    // before it calls DoubleClick.
    MsgSetKind()
    {
        ed::RegisterDialog(ed::DialogKind::MsgSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<TMsgSet>(r.Owner, r.Obj);
        });
    }
    // An empty function replaces the factory, so the registration does not carry over into later
    // tests.
    ~MsgSetKind() { ed::RegisterDialog(ed::DialogKind::MsgSet, {}); }
};

// The call returns only when the dialog has closed, and gives its result. The handler that drives
// the dialog must therefore be queued with script.Modal beforehand.
int DoubleClick(TKaObj& obj)
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::MsgSet;
    request.Caption = QStringLiteral("Message text");
    request.Obj = &obj;
    return ed::OpenDialog(request);
}

// The values are given in the object's own order, state 0 first and falling, whatever RangeOrder
// says; the order only decides how the dialog lists them. StateMode 0x10 is value mode with the
// 16-bit length. The state count is set first because the loop below indexes StateTexts without
// resizing it.
TMsgTxt& ValueMsg(dlgfix::Host& host, std::uint8_t order, std::vector<std::uint32_t> values)
{
    auto& m = dlgfix::NewObj<TMsgTxt>(host, otMessageText);
    m.SetLeft(8);
    m.SetTop(8);
    m.SetStateNum(std::uint8_t(values.size()));
    m.StateMode = 0x10;
    m.RangeOrder = order;
    m.StateVals = values;
    for (std::size_t j = 0; j < values.size(); ++j)
        m.StateTexts[j] = TTextItem(QStringLiteral("Level %1").arg(values[j]));
    m.DevAddr = 0x1000 + 12;
    m.CurPt = 0;
    return m;
}

// Typing over the selected text, as a user replaces a number.
void TypeOver(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    // Key events go through the edit's own input handling, so the dialog reacts after each
    // character, which setText would not reproduce.
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

QStringList Column(const TFrmGridTable& t, int col)
{
    QStringList cells;
    // Table row 0 holds no state, so state n sits in row n + 1.
    for (int r = 1; r < t.StrGridTable->rowCount(); ++r)
        cells << t.Cell(col, r);
    return cells;
}

void Save(QWidget& w, const char* name)
{
    // The pictures are only for looking at. The results of mkpath and save are ignored, so a
    // folder that cannot be written does not fail a test.
    QDir().mkpath(QStringLiteral("/tmp/h41a"));
    w.grab().save(QStringLiteral("/tmp/h41a/%1.png").arg(QLatin1String(name)));
}

} // namespace

TEST(MsgSetDialog, RowsOrderCountsAndAnUnchangedOk)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    MsgSetKind kind;
    // Order 1 lists small to large, so the object's 100, 50, 0 appears as 0, 50, 100 and state 0
    // is in the last row.
    TMsgTxt& m = ValueMsg(host, 1, {100, 50, 0});
    // The high digit 1 is flashing and the low digit is direction 0. The direction box stays
    // disabled, as it is used for running text only.
    m.Effect = 0x10;
    const std::vector<std::uint8_t> before = dlgfix::RecordOf(m);

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Message text ") + dlgfix::Msg(204));
        EXPECT_TRUE(f.Val_Rdo->isChecked());
        EXPECT_TRUE(f.Lsb_Rdo->isHidden());
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D12"));
        EXPECT_TRUE(f.Rg_ValSetWayRising->isChecked());
        EXPECT_TRUE(f.Shine_Rdo->isChecked());
        EXPECT_FALSE(f.Dir_Box->isEnabled());
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("3"));
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Msg_Txt->text(), QStringLiteral("Level 0"));
        // Row 2 is the last one and shows the object's state 0, which is 100.
        Choose(f.State_Box, 2);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("100"));
        EXPECT_EQ(f.Msg_Txt->text(), QStringLiteral("Level 100"));
        Save(f, "msgset_value");

        // Reversing turns ranges and messages round; back again restores them.
        f.Rg_ValSetWayFalling->click();
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Msg_Txt->text(), QStringLiteral("Level 0"));
        Choose(f.State_Box, 0);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("100"));
        // The selection stays at a row number while the contents turn round, and Down in the
        // message field moves it from row 0 to row 1.
        QTest::keyClick(f.Msg_Txt, Qt::Key_Down);
        EXPECT_EQ(f.State_Box->currentIndex(), 1);
        EXPECT_EQ(f.Msg_Txt->text(), QStringLiteral("Level 50"));
        f.Rg_ValSetWayRising->click();
        EXPECT_EQ(f.Logic()->Rows.RangeTexts, (QStringList{"0", "50", "100"}));
        // OK stores the chosen row as CurPt. Choosing row 0 keeps the value the object started
        // with.
        Choose(f.State_Box, 0);
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(DoubleClick(m), ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList());
    EXPECT_EQ(m.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    // The whole record is compared, so a field that OK changed by accident would show up here even
    // if no other line checks it.
    EXPECT_EQ(dlgfix::RecordOf(m), before);

    // Bit mode: two rows, no type; its table holds the messages only.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        f.Bit_Rdo->click();
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("2"));
        EXPECT_FALSE(f.RgNum_Txt->isEnabled());
        EXPECT_FALSE(f.ValType_Box->isEnabled());
        EXPECT_EQ(f.ValType_Box->currentIndex(), -1);
        EXPECT_TRUE(f.Rg_ValSetWay->isHidden());
        // The inner handler is queued while the outer one runs, and before the double click that
        // opens the table. That double click returns only after the table has closed.
        script.Modal([&](QDialog& t) {
            auto& table = dynamic_cast<TFrmGridTable&>(t);
            table.show();
            EXPECT_EQ(table.windowTitle(), QStringLiteral("Message text All states"));
            EXPECT_EQ(table.StrGridTable->columnCount(), 2);
            EXPECT_TRUE(table.BtnRefer->isHidden());
            // Value mode listed Level 0 first. Bit mode goes back to the object's own order and
            // keeps states 0 and 1, so Level 0 is the one that drops out.
            EXPECT_EQ(Column(table, 1), (QStringList{"Level 100", "Level 50"}));
            Save(table, "msgset_bittable");
            // Arguments are column, then row: row 2 is state 1, whose message is checked once the
            // table has closed.
            table.SetCell(1, 2, QStringLiteral("Pump on"));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            return table.result();
        });
        QTest::mouseDClick(f.Msg_Txt, Qt::LeftButton);
        EXPECT_EQ(f.Logic()->Rows.TextItems[1].text, QStringLiteral("Pump on"));

        // Back to values: the count typed and stepped; no table under two rows.
        f.Val_Rdo->click();
        // The count is limited to 255 as it is typed. From there Up wraps to 1 and Down wraps back
        // to 255, and a typed 0 becomes 1.
        TypeOver(f.RgNum_Txt, "300");
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("255"));
        EXPECT_EQ(f.State_Box->count(), 255);
        QTest::mouseClick(f.RgNum_Up, Qt::LeftButton);
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("1"));
        QTest::mouseDClick(f.Comp_Txt, Qt::LeftButton); // nothing opens, no message
        QTest::mouseClick(f.RgNum_Down, Qt::LeftButton);
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("255"));
        TypeOver(f.RgNum_Txt, "0");
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("1"));
        TypeOver(f.RgNum_Txt, "4");
        // A letter is refused without disturbing the 4 or the number of rows.
        QTest::keyClicks(f.RgNum_Txt, QStringLiteral("x"));
        EXPECT_EQ(f.RgNum_Txt->text(), QStringLiteral("4"));
        EXPECT_EQ(f.State_Box->count(), 4);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(m), ui::mrCancel);
    EXPECT_EQ(script.Texts(), QStringList());
    // The table edit and the new counts stayed in the dialog's own rows, so Cancel has nothing to
    // undo in the object.
    EXPECT_EQ(dlgfix::RecordOf(m), before);
}

TEST(MsgSetDialog, AFaceTheCodePageCannotHoldIsRefused)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_codepage::UseRefusalText();
    testing_ui::PromptScript script;
    dlgfix::Host host;
    MsgSetKind kind;
    TMsgTxt& m = ValueMsg(host, 0, {20, 10});
    // The face is noted before the dialog opens, to compare with the one left after the refusal.
    const QString face = m.Bmp.canvas().font.Name;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        // ChooseFace answers the font dialog that the next click opens. The refused face must
        // leave MsgFont as it was and give exactly one message.
        script.Modal([](QDialog& fd) { return testing_codepage::ChooseFace(fd); });
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        EXPECT_EQ(f.Logic()->MsgFont.Name, face);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(m), ui::mrCancel);
    EXPECT_EQ(script.Texts(), QStringList{testing_codepage::kCyrillicRefusal});
}

TEST(MsgSetDialog, TableFontARefusedOkThenCancelAndAPassingOk)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    MsgSetKind kind;
    TMsgTxt& m = ValueMsg(host, 0, {20, 10});
    const std::vector<std::uint8_t> before = dlgfix::RecordOf(m);
    const int fontSize = m.Bmp.canvas().font.Size;

    // This only queues the answer; the click on the font button has to follow, once for each call.
    // The size is captured by value because the handler runs after chooseFont has returned.
    // Starting from the current font changes the size and nothing else.
    const auto chooseFont = [&](int size) {
        script.Modal([size](QDialog& fd) {
            auto& fonts = dynamic_cast<QFontDialog&>(fd);
            QFont chosen = fonts.currentFont();
            chosen.setPointSize(size);
            fonts.setCurrentFont(chosen);
            return int(ui::mrOk);
        });
    };

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        // The table with values and messages; the range button spreads values.
        script.Modal([&](QDialog& t) {
            auto& table = dynamic_cast<TFrmGridTable&>(t);
            table.show();
            EXPECT_EQ(table.StrGridTable->columnCount(), 3);
            EXPECT_FALSE(table.BtnRefer->isHidden());
            EXPECT_EQ(Column(table, 1), (QStringList{"20", "10"}));
            EXPECT_EQ(Column(table, 2), (QStringList{"Level 20", "Level 10"}));
            Save(table, "msgset_table");
            // Both edits avoid each other's row, so the checks below show that values and messages
            // each return to the right state: 30 to state 0, Low to state 1.
            table.SetCell(1, 1, QStringLiteral("30"));
            table.SetCell(2, 2, QStringLiteral("Low"));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            return table.result();
        });
        QTest::mouseDClick(f.Comp_Txt, Qt::LeftButton);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("30"));
        EXPECT_EQ(f.Logic()->Rows.TextItems[1].text, QStringLiteral("Low"));

        // The new size differs from the stored one, so the later check that the object still has
        // the old size proves something.
        chooseFont(fontSize + 6);
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        f.RunLight_Rdo->click();
        EXPECT_TRUE(f.Dir_Box->isEnabled());
        Choose(f.Dir_Box, 2);
        Choose(f.Int_Box, 4);

        // Refusals: a rising pair, then a bad range text; the object stays as it was.
        Choose(f.State_Box, 1);
        // The list is now 30, 40 in falling order, so the pair ending at row 1 is refused. The
        // next text, 4q, is no number and gives the message that names state 1 instead.
        Retype(f.Comp_Txt, "40");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        Retype(f.Comp_Txt, "4q");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // Texts gathers messages over the life of the script, so both refusals are listed here,
        // and the count at the end of the test is still 2.
        EXPECT_EQ(script.Texts(), (QStringList{dlgfix::OrderFault(1, 0),
                                               dlgfix::Msg(88) + QStringLiteral(" 1 ") + dlgfix::Msg(5)}));
        EXPECT_EQ(dlgfix::RecordOf(m), before);
        EXPECT_EQ(m.Bmp.canvas().font.Size, fontSize);
        Save(f, "msgset_refused");
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(m), ui::mrCancel);
    EXPECT_EQ(dlgfix::RecordOf(m), before);

    // Again, this time through to a passing OK.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TMsgSet&>(d);
        f.show();
        // The cancelled edits are gone and the dialog starts again from 20, 10, so the font has to
        // be chosen once more.
        chooseFont(fontSize + 6);
        QTest::mouseClick(f.FontTypeBtn, Qt::LeftButton);
        f.RunLight_Rdo->click();
        Choose(f.Dir_Box, 2);
        Choose(f.State_Box, 1);
        Retype(f.Comp_Txt, "5");
        Retype(f.Msg_Txt, "Tank low");
        // The third row starts with range 0 and no message, which already fits below 20 and 5, so
        // only its message is typed.
        TypeOver(f.RgNum_Txt, "3");
        Choose(f.State_Box, 2);
        Retype(f.Msg_Txt, "Tank empty");
        // The rows become 0, 5, 20 while row 2 stays selected. OK turns them back to 20, 5, 0 for
        // the object and records the order as 1.
        f.Rg_ValSetWayRising->click();
        Save(f, "msgset_ok");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    Gorm().Modified = false;
    EXPECT_EQ(DoubleClick(m), ui::mrOk);
    EXPECT_EQ(script.Texts().size(), 2); // nothing new
    EXPECT_EQ(m.StateVals, (std::vector<std::uint32_t>{20, 5, 0}));
    EXPECT_EQ(m.StateTexts[1].text, QStringLiteral("Tank low"));
    EXPECT_EQ(m.StateTexts[2].text, QStringLiteral("Tank empty"));
    EXPECT_EQ(m.RangeOrder, 1); // rows turned round: state 0 keeps its 20
    // The high digit 2 is running text and the low digit 2 is the direction chosen above.
    EXPECT_EQ(m.Effect, 0x22);
    EXPECT_EQ(m.Bmp.canvas().font.Size, fontSize + 6);
    EXPECT_EQ(m.CurPt, 2); // the row chosen last
    EXPECT_TRUE(Gorm().Modified);
}
