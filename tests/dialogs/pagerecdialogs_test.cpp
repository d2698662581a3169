// The page-change condition dialog and the alarm and power-on dialog driven
// offscreen through the dialog factory as the page's popup opens them.
#include "common/promptscript.h"
#include "dialogfixture.h"
#include "dialogs/pgjump.h"
#include "dialogs/sysset.h"
#include "editor/dialogfactory.h"
#include "model/pgdatastr.h"
#include "project/projectrecords.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Sends real key events, so validators and the signals for user edits take part, which setText
// would bypass. Delete is pressed separately because an empty text sends no keys and would leave
// the old content in place.
void Retype(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Setting the index from code does not emit activated, the signal Qt reserves for a choice by the
// user, so it is emitted by hand. The enabled check matters because code can change a disabled box
// that a user could not.
void Choose(QComboBox* box, int index)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// The makers the main window gives the factory.
struct Registered {
    // Each maker passes on only the request's fields its dialog needs. Tests that open a dialog
    // through the factory must keep one of these objects alive until OpenDialog has returned.
    Registered()
    {
        ed::RegisterDialog(ed::DialogKind::PgJump, [](const ed::DialogRequest& r) { return TPgJump::Make(r.Owner); });
        ed::RegisterDialog(ed::DialogKind::SysSet, [](const ed::DialogRequest& r) {
            return TSysSet::Make(r.Owner, r.TimeSetShown, r.AlarmIndex);
        });
    }
    // The registry outlives the test, so empty makers are put in place to keep later tests from
    // finding these dialogs registered.
    ~Registered()
    {
        ed::RegisterDialog(ed::DialogKind::PgJump, {});
        ed::RegisterDialog(ed::DialogKind::SysSet, {});
    }
};

// The target page box lists the project's pages, so a test has to add them before it opens the
// dialog.
void AddPages(int n)
{
    for (int i = 0; i < n; ++i)
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
}

} // namespace

// Follows one list through the dialog: a stored condition is shown, a second one is refused and
// then added, the first is deleted, and closing the window writes the remainder back to the page.
TEST(PgJumpDialog, AddsDeletesAndPutsTheListBackOnClose)
{
    dlgfix::Load(dlgfix::kGeneral);
    AddPages(5);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    Registered registered;
    TPgJmpRec* old = host.Page.AddPgJump();
    old->DevAddr = 0x1000 + 7;
    old->CondKind = kCondValue;
    old->ValType = 1;
    // For type 1 the 16-bit pattern is read as signed: 0xFFFB is 65531, and 65531 - 65536 gives
    // the -5 shown in the line.
    old->CmpValue = 0xFFFB;
    old->CmpOp = 3;
    old->TargetPage = 2;
    // Selects the page's own list of conditions; with true the dialog would work on the
    // project-wide list.
    Gorm().EditSysLevel = false;

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TPgJump&>(d);
        f.show();
        EXPECT_EQ(f.PgChg_Box->count(), 5);
        EXPECT_EQ(f.PgChgList->count(), 1);
        // The ASSERT macros return without a value and cannot be used in a handler that returns a
        // result. The explicit check keeps item(0) from being a null pointer below.
        if (f.PgChgList->count() != 1)
            return -1;
        EXPECT_EQ(f.PgChgList->item(0)->text(), QStringLiteral("D7 >= Int(-5) Jump To Pg.2"));
        EXPECT_TRUE(f.Val_Rdo->isChecked());
        EXPECT_TRUE(f.ValCondGp->isVisible());
        EXPECT_FALSE(f.DevCondGp->isVisible());
        // isHidden is true only for a widget hidden itself, while isVisible is also false when a
        // parent is hidden. These two must be switched off for this controller whatever group is
        // showing.
        EXPECT_TRUE(f.Lsb_Rdo->isHidden());
        EXPECT_TRUE(f.PgRef_Box->isHidden());
        EXPECT_EQ(f.Comp_Txt->text(), QStringLiteral("-5"));
        f.grab().save(QStringLiteral("/tmp/pgjump.png"));

        // No target page: message 18.
        f.Bit_Rdo->click();
        EXPECT_TRUE(f.DevCondGp->isVisible());
        Retype(f.DevRefTxt, "m5");
        // An index of -1 leaves the box without a choice, which is how a missing target page
        // reaches the check.
        f.PgChg_Box->setCurrentIndex(-1);
        QTest::mouseClick(f.AddInBtn, Qt::LeftButton);
        EXPECT_EQ(script.Texts(), QStringList{dlgfix::Msg(18)});
        EXPECT_EQ(f.PgChgList->count(), 1);

        Choose(f.PgChg_Box, 4);
        f.DevOn_Rdo->click();
        QTest::mouseClick(f.AddInBtn, Qt::LeftButton);
        EXPECT_EQ(f.PgChgList->count(), 2);
        if (f.PgChgList->count() != 2)
            return -1;
        EXPECT_EQ(f.PgChgList->item(1)->text(), QStringLiteral("M5 = ON Jump To Pg.4"));
        EXPECT_EQ(f.PgChgList->currentRow(), 1);
        f.grab().save(QStringLiteral("/tmp/pgjump-added.png"));

        // Deleting line 0 shows the line that takes its place.
        f.PgChgList->setCurrentRow(0);
        QTest::mouseClick(f.DelBtn, Qt::LeftButton);
        EXPECT_EQ(f.PgChgList->count(), 1);
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("M5"));
        EXPECT_TRUE(f.DevOn_Rdo->isChecked());
        f.close(); // the close box also puts the list back
        return f.result();
    });
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::PgJump;
    // The result is not looked at: the dialog is left by its close box, and what counts is the
    // list put back on the page.
    ed::OpenDialog(request);
    ASSERT_EQ(host.Page.PgJumps.size(), 1u);
    EXPECT_EQ(host.Page.PgJumps[0]->BitState, 1);
    EXPECT_EQ(host.Page.PgJumps[0]->TargetPage, 4);
    EXPECT_TRUE(Gorm().Modified);
}

// No host is created, so there is no current page. Both requests must come back with mrNone before
// a dialog is made, which is also why no handler is queued.
TEST(PgJumpDialog, PageLevelWithoutAPageOpensNothing)
{
    dlgfix::Load(dlgfix::kGeneral);
    Registered registered;
    Gorm().EditSysLevel = false;
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::PgJump;
    EXPECT_EQ(ed::OpenDialog(request), ui::mrNone);
    request.Kind = ed::DialogKind::SysSet;
    request.AlarmIndex = 0;
    EXPECT_EQ(ed::OpenDialog(request), ui::mrNone);
}

// The same dialog serves two records. EditSysLevel decides between the page's alarm record and the
// project's power-on record, and TimeSetShown whether the interval appears.
TEST(SysSetDialog, AlarmAndPowerOnThroughTheFactory)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    Registered registered;
    // An address of -1 stands for a condition without a device. The dialog then starts as a bit
    // condition with the controller's default bit device.
    host.Page.PgSysRecs[1].DevAddr = -1;
    Gorm().EditSysLevel = false;

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TSysSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Alarm LED"));
        EXPECT_TRUE(f.GB_TimeSet->isHidden());
        EXPECT_TRUE(f.GB_SetValue->isHidden());
        EXPECT_TRUE(f.Bit_Rdo->isChecked());
        EXPECT_EQ(f.DevRefTxt->text(), KaType().DefaultBitText);
        f.Val_Rdo->click();
        EXPECT_TRUE(f.Comp_Txt->isEnabled());
        EXPECT_FALSE(f.On_Rdo->isEnabled());
        Retype(f.DevRefTxt, "D30");
        Choose(f.ValType_Box, 1);
        Choose(f.Comp_Box, 3);
        // With type 1 and the short length the value must lie in -32768 to 32767. Text that is no
        // number gets the same message, and the range is named in its second line.
        Retype(f.Comp_Txt, "abc");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_EQ(script.Texts(), QStringList(dlgfix::FaultHead(22, f.Comp_Lab->text(), "abc") + u'\n' +
                                              dlgfix::ValuesLine("-32768", "32767")));
        EXPECT_TRUE(f.isVisible());
        Retype(f.Comp_Txt, "-50");
        f.grab().save(QStringLiteral("/tmp/sysset-alarm.png"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::SysSet;
    // Picks the record by its index, so the result is looked for in PgSysRecs[1], the one prepared
    // above.
    request.AlarmIndex = 1;
    request.TimeSetShown = false;
    request.Caption = QStringLiteral("Alarm LED");
    EXPECT_EQ(ed::OpenDialog(request), ui::mrOk);
    const TPgSysRec& r = host.Page.PgSysRecs[1];
    EXPECT_EQ(r.DevAddr, 0x1000 + 30);
    EXPECT_EQ(r.CondKind, kCondValue);
    EXPECT_EQ(r.CmpOp, 3);
    // The value is extended to the full 32 bits: -50 is stored as 4294967246, not as the 16-bit
    // pattern 0xFFCE.
    EXPECT_EQ(r.CmpValue, std::uint32_t(-50));

    // Power-on: the interval is shown and stored; Close stores nothing.
    Gorm().EditSysLevel = true;
    Gorm().PowerOnRec.Interval = 2;
    Gorm().PowerOnRec.DevAddr = -1;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TSysSet&>(d);
        f.show();
        EXPECT_TRUE(f.GB_TimeSet->isVisible());
        EXPECT_TRUE(f.GB_SetValue->isVisible());
        EXPECT_FALSE(f.GB_CondVal->isVisible());
        EXPECT_EQ(f.CB_TimeSet->currentIndex(), 2);
        f.grab().save(QStringLiteral("/tmp/sysset-poweron.png"));
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
        return f.result();
    });
    // A copy by value, since the dialog works on the record in the project itself.
    const TMacPowerOnRec before = Gorm().PowerOnRec;
    // The request is used again and still carries alarm index 1. With EditSysLevel set, the
    // power-on record is the one opened all the same.
    request.TimeSetShown = true;
    request.Caption.clear();
    ed::OpenDialog(request);
    EXPECT_EQ(std::memcmp(&Gorm().PowerOnRec, &before, sizeof before), 0);
}
