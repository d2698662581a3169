// The value-range picture dialog driven offscreen as a user meets it: opened
// through the dialog factory on the page's current object, rows, pictures,
// the order, the state table, a refused OK then Cancel, and a passing OK.
#include "common/promptscript.h"
#include "dialogdriving.h"
#include "dialogs/frmgridtable.h"
#include "dialogs/vrgset.h"
#include "editor/dialogfactory.h"
#include "objects/vrgbmp.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using dlgfix::Choose;
using dlgfix::RecordOf;
using dlgfix::Retype;

namespace {

// The kind registered as the main window registers it, for this test's life.
class VrgSetKind {
public:
    VrgSetKind()
    {
        // The factory knows only the kind, so this function builds the dialog from the owner and
        // object in the request.
        ed::RegisterDialog(ed::DialogKind::VrgSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<TVrgSet>(r.Owner, r.Obj);
        });
    }
    // An empty function takes the registration back, so later tests in the same program do not
    // find a dialog they did not register.
    ~VrgSetKind() { ed::RegisterDialog(ed::DialogKind::VrgSet, {}); }
};

// Opens the dialog modally and returns its result. The steps to run inside must be given to
// script.Modal beforehand, because this call does not return until the dialog has closed.
int DoubleClick(TKaObj& obj)
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::VrgSet;
    request.Caption = QStringLiteral("Value range");
    request.Obj = &obj;
    return ed::OpenDialog(request);
}

TVrgBmp& NewVrg(dlgfix::Host& host)
{
    auto& o = dlgfix::NewObj<TVrgBmp>(host, otValueRangePicture);
    o.SetLeft(8);
    o.SetTop(8);
    o.DevAddr = 0x1000 + 12; // D12
    // With order 1 the dialog lists the values small to large while the object keeps them falling.
    // Row r of the dialog is therefore entry 4 - r of both arrays: row 1 is value 10 with picture
    // 255, which means none.
    o.RangeOrder = 1;
    o.RangeVals = {40, 30, 20, 10, 0};
    o.StatePicNos = {5, 4, 3, 255, 1};
    return o;
}

// The button ids are the order values themselves: 0 for large to small, 1 for small to large.
QAbstractButton* OrderItem(TVrgSet& f, int i) { return f.Rg_ValSetWayIds->button(i); }

// Keeps a picture of the widget for a person to look at. The result of saving is ignored, so a
// failure here does not fail the test.
void Save(QWidget& w, const char* name)
{
    QDir().mkpath(QStringLiteral("/tmp/h41b"));
    w.grab().save(QStringLiteral("/tmp/h41b/%1.png").arg(QLatin1String(name)));
}

} // namespace

TEST(VrgSetDialog, RowsPicturesOrderAndTableThenARefusedOkAndCancel)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    VrgSetKind kind;
    TVrgBmp& o = NewVrg(host);
    // The object's whole record is kept as bytes, so any field changed by a refused or cancelled
    // dialog shows up, not just the ones named here.
    const std::vector<std::uint8_t> before = RecordOf(o);

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TVrgSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Value range"));
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D12"));
        EXPECT_TRUE(OrderItem(f, 1)->isChecked());
        EXPECT_TRUE(f.Const_Rdo->isHidden());
        EXPECT_TRUE(f.Var_Rdo->isHidden());
        EXPECT_EQ(f.State_Box->count(), 5);
        EXPECT_EQ(f.Bmp_Box->count(), 18);
        EXPECT_EQ(f.State_Box->currentIndex(), 0);
        // Row 0 is the last entry of the object, value 0 with picture 1, because the order is
        // small to large.
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Bmp_Box->currentIndex(), 1);

        // Row 1 has no picture; Down in the edit moves to it.
        QTest::keyClick(f.Comp_Txt, Qt::Key_Down);
        EXPECT_EQ(f.State_Box->currentIndex(), 1);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("10"));
        EXPECT_EQ(f.Bmp_Box->currentIndex(), -1);
        Choose(f.Bmp_Box, 11);
        // The choice is held in the dialog's logic for now; the object gets it only from a passing
        // OK.
        EXPECT_EQ(f.Logic()->StatePics[1], 11);
        Save(f, "vrgset");

        // The pictures' popup draws the lamp pictures.
        f.Bmp_Box->showPopup();
        QWidget* popup = f.Bmp_Box->view()->window();
        EXPECT_TRUE(popup->isVisible());
        Save(*popup, "vrgset_pictures");
        const QImage items = f.Bmp_Box->view()->viewport()->grab().toImage();
        f.Bmp_Box->hidePopup();
        // Counts pure black pixels in the list. One is enough, so the check does not depend on
        // sizes or on the exact drawing.
        int black = 0;
        for (int y = 0; y < items.height(); ++y)
            for (int x = 0; x < items.width(); ++x)
                black += items.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(black, 0);

        // Large to small turns the rows round; the selected row shows its new contents.
        OrderItem(f, 0)->click();
        EXPECT_EQ(f.Logic()->RangeList, (QStringList{"40", "30", "20", "10", "0"}));
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("30"));
        EXPECT_EQ(f.Bmp_Box->currentIndex(), 4);

        // The state table: two columns, the rows' texts; accepted values come back.
        script.Modal([&](QDialog& t) {
            auto& table = dynamic_cast<TFrmGridTable&>(t);
            table.show();
            EXPECT_EQ(table.windowTitle(), QStringLiteral("Value range All states"));
            EXPECT_EQ(table.StrGridTable->columnCount(), 2);
            // Five states and a heading row. Table row n is thus state n - 1, and the 35 put into
            // table row 2 below replaces the 30 of state 1.
            EXPECT_EQ(table.StrGridTable->rowCount(), 6);
            EXPECT_EQ(table.Cell(1, 0), f.Comp_Lab->text());
            EXPECT_EQ(table.Cell(1, 1), QStringLiteral("40"));
            EXPECT_EQ(table.Cell(1, 5), QStringLiteral("0"));
            Save(table, "vrgset_table");
            table.SetCell(1, 2, QStringLiteral("35"));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            return table.result();
        });
        QTest::mouseDClick(f.Comp_Txt, Qt::LeftButton);
        EXPECT_EQ(f.Logic()->RangeList, (QStringList{"40", "35", "20", "10", "0"}));
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("35"));

        // 50 above 40: refused with the state number; the object stays as it was.
        Choose(f.State_Box, 1);
        Retype(f.Comp_Txt, "50");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The fault names the second row of the pair that breaks the order, here 1, followed by
        // the order in force, 0.
        EXPECT_EQ(script.Texts().last(), dlgfix::OrderFault(1, 0));
        Retype(f.DevRefTxt, "M2");
        // The value is put right again so that only the device is left to refuse. M2 is a bit and
        // the field takes words.
        Retype(f.Comp_Txt, "35");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Texts().last().startsWith(dlgfix::FaultHead(61, f.GroupBox1->title(), "M2") + u'\n' +
                                                     dlgfix::Msg(kMsgValidDevices) + QStringLiteral(" D")))
            << script.Texts().last().toStdString();
        // Two refusals have happened and nothing has been written yet, so Cancel has nothing to
        // undo.
        EXPECT_EQ(RecordOf(o), before);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(o), ui::mrCancel);
    EXPECT_EQ(RecordOf(o), before);
    // The host was not told to redraw the object, as neither a refused OK nor Cancel stores
    // anything.
    EXPECT_TRUE(host.StatesShown.empty());
}

TEST(VrgSetDialog, PassingOkStoresFallingValuesAndReopensAsEntered)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    VrgSetKind kind;
    TVrgBmp& o = NewVrg(host);
    const std::vector<std::uint8_t> before = RecordOf(o);

    // OK without a change writes the same record.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TVrgSet&>(d);
        f.show();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(o), ui::mrOk);
    // The rows were turned round for display and have to be turned back on the way out. Doing so
    // only once would store rising values.
    EXPECT_EQ(RecordOf(o), before);

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TVrgSet&>(d);
        f.show();
        Choose(f.State_Box, 1);
        EXPECT_EQ(f.Bmp_Box->currentIndex(), -1); // 255 shows none
        // Row 4 is the largest value in this order, so 45 and picture 17 end up in entry 0 of the
        // object. 45 still lies above its neighbour 30, so the order check passes.
        Choose(f.State_Box, 4);
        Choose(f.Bmp_Box, 17);
        Retype(f.Comp_Txt, "45");
        Choose(f.ValType_Box, 1);
        Retype(f.DevRefTxt, "D30");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    // The OK above may have set the mark already; clearing it shows that the second one sets it
    // itself.
    Gorm().Modified = false;
    EXPECT_EQ(DoubleClick(o), ui::mrOk);
    EXPECT_EQ(o.RangeVals, (std::array<std::uint32_t, 5>{45, 30, 20, 10, 0}));
    EXPECT_EQ(o.StatePicNos, (std::array<std::uint8_t, 5>{17, 4, 3, 255, 1}));
    EXPECT_EQ(o.RangeOrder, 1);
    EXPECT_EQ(o.ValType, 1);
    EXPECT_EQ(o.DevText, QStringLiteral("D30"));
    // The current state is stored as the row number seen in the dialog, not as the index into the
    // falling arrays, where this row is entry 0.
    EXPECT_EQ(o.CurPt, 4);
    // Two entries because OK was pressed twice. The first press counts although it changed
    // nothing.
    EXPECT_EQ(host.StatesShown, (std::vector<TKaObj*>{&o, &o}));
    EXPECT_TRUE(Gorm().Modified);

    // Opened once more, the dialog must turn the stored arrays back into the rows as entered, with
    // row 4 selected.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TVrgSet&>(d);
        f.show();
        EXPECT_EQ(f.State_Box->currentIndex(), 4);
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("45"));
        EXPECT_EQ(f.Bmp_Box->currentIndex(), 17);
        EXPECT_EQ(f.ValType_Box->currentIndex(), 1);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(o), ui::mrCancel);
}

TEST(VrgSetDialog, VariableRangesDisableTheEdit)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    VrgSetKind kind;
    TVrgBmp& o = NewVrg(host);
    // This value marks the ranges as variable. The constants cannot be edited then, and OK has to
    // keep the mark.
    o.VarRange = 0x10;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TVrgSet&>(d);
        f.show();
        EXPECT_FALSE(f.Comp_Txt->isEnabled());
        EXPECT_TRUE(f.Var_Rdo->isChecked());
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(DoubleClick(o), ui::mrOk);
    EXPECT_EQ(o.VarRange, 0x10);
}
