// The page-change condition dialog, the alarm dialog and the function-key
// dialog opened by the page's popup and the power-on macro and the project's
// keys by the Global settings menu, each the real dialog the main window
// registered.
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/funkeyset.h"
#include "dialogs/pgjump.h"
#include "dialogs/sysset.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/valuetext.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "smallpanel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with a project of three untitled pages and page 0 open in a real main window.
// Dialogs are brought up through the menu actions, and prompts_ drives them.
class PageRecordDialogs : public ::testing::Test {
protected:
    // The order matters: the user path comes before the window, the machine type before its
    // context and device table are set up, and the reset before the pages are added. Page 0 is
    // created last, so HmPage() is that page in all tests.
    PageRecordDialogs() : settings_("PageRecordDialogs")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        Gorm().PlcType = 3;
        KaType().InitModelContext();
        EXPECT_TRUE(KaType().LoadDeviceTable());
        prj::ResetProjectRecords(prj::ResetMoment::NewProject);
        for (int i = 0; i < 3; ++i)
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
        testing_mw::UseSmallPanel();
        prj::CreatePageFromRecord(0);
    }
    // Destroys the window while the user path, the temporary directory and the prompt script are
    // still in place.
    ~PageRecordDialogs() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript prompts_;
};

} // namespace

TEST_F(PageRecordDialogs, PopupOpensThePagesConditionsAndAlarm)
{
    THmPage& page = *HmPage();
    prompts_.Modal([&](QDialog& d) {
        // A cast to a reference throws when another dialog comes up, so a wrongly wired popup item
        // fails here and not in the checks that follow.
        auto& f = dynamic_cast<TPgJump&>(d);
        f.show();
        // The box offers the three pages of the fixture, so index 2 chosen below is page 2, the
        // target expected in the stored jump.
        EXPECT_EQ(f.PgChg_Box->count(), 3);
        EXPECT_EQ(f.PgChgList->count(), 0);
        f.DevRefTxt->setText(QStringLiteral("M7"));
        f.PgChg_Box->setCurrentIndex(2);
        QTest::mouseClick(f.AddInBtn, Qt::LeftButton);
        EXPECT_EQ(f.PgChgList->count(), 1);
        f.grab().save(QStringLiteral("/tmp/pgjump-from-popup.png"));
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
        return d.result();
    });
    page.PopItem("PopPgJump")->trigger();
    ASSERT_EQ(page.Page.PgJumps.size(), 1u);
    EXPECT_EQ(page.Page.PgJumps[0]->TargetPage, 2);
    // The popup edits the conditions of the page; the project's own list of jumps has to stay
    // empty.
    EXPECT_TRUE(Gorm().SysPgJumps.empty());

    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TSysSet&>(d);
        f.show();
        // The same dialog class serves both the page's alarm and the power-on macro. The time
        // setting belongs to the macro and is hidden here.
        EXPECT_TRUE(f.GB_TimeSet->isHidden());
        f.DevRefTxt->setText(QStringLiteral("M9"));
        f.On_Rdo->click();
        f.grab().save(QStringLiteral("/tmp/sysset-from-popup.png"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return d.result();
    });
    page.PopItem("PopLedSet")->trigger();
    // An address of -1 means that no device is set. M9 must end up in the page's record, while the
    // project's record with the same index keeps its -1.
    EXPECT_NE(page.Page.PgSysRecs[1].DevAddr, -1);
    EXPECT_EQ(page.Page.PgSysRecs[1].CmpOp, 1);
    EXPECT_EQ(Gorm().SysPgSysRecs[1].DevAddr, -1);
}

TEST_F(PageRecordDialogs, GlobalMenuOpensThePowerOnMacro)
{
    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TSysSet&>(d);
        f.show();
        EXPECT_TRUE(f.GB_TimeSet->isVisible());
        // The chosen index is stored as it is: entry 3 becomes an Interval of 3.
        f.CB_TimeSet->setCurrentIndex(3);
        f.DevRefTxt->setText(QStringLiteral("M3"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return d.result();
    });
    gorm_->Action("MmSysPowerOnSet")->trigger();
    EXPECT_NE(Gorm().PowerOnRec.DevAddr, -1);
    EXPECT_EQ(Gorm().PowerOnRec.Interval, 3);
}

namespace {

// Clicks the middle of the cell in column 1, so the grid reacts as it does to a user. The grid has
// to be shown and the cell must have an item, or there is no rectangle to click.
void ClickRow(QTableWidget* grid, int row)
{
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so it is
// emitted by hand. A disabled box fails the test, since a user could not have chosen anything in
// it.
void ChooseKind(QComboBox* box, int index)
{
    ASSERT_TRUE(box->isEnabled());
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Writes the page without its objects, so two pages can be compared byte by byte by their own
// settings alone.
std::vector<std::uint8_t> PageRecordBytes(const THmPageData& page)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(prj::WritePageData(page, bytes, 0, prj::ObjList::None).Outcome);
    return bytes;
}

} // namespace

TEST_F(PageRecordDialogs, PopupSetsThePagesFunctionKeysThatSurviveACompile)
{
    THmPage& page = *HmPage();
    // Cleared so that the flag found set at the end comes from the dialog.
    Gorm().Modified = false;
    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TFunKeySet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), ui::MessageText(kMsgFunctionKeySet));
        EXPECT_EQ(f.FunKey_Grid->item(fkUp, 1)->text(), ui::MessageText(kMsgUpDownNotRedefinable));
        ClickRow(f.FunKey_Grid, 2);
        // A key without a function shows no kind at all, hence -1 and not the first entry.
        EXPECT_EQ(f.BtnType_Box->currentIndex(), -1);
        ChooseKind(f.BtnType_Box, bkMultiState);
        f.Val_Rdo->click();
        f.StaNum_UD->stepBy(3); // two states up to five
        EXPECT_EQ(f.StaNum_Txt->text(), QStringLiteral("5"));
        f.DevWritTxt->setText(QStringLiteral("D20"));
        QTest::mouseClick(f.SetBtn, Qt::LeftButton);
        // Set reports bad input with a message, so an empty list means that the values were taken.
        EXPECT_TRUE(prompts_.Messages.empty());
        EXPECT_EQ(f.FunKey_Grid->item(2, 1)->text(), f.BtnType_Box->itemText(bkMultiState));

        // F4: the float entry of an input value.
        ClickRow(f.FunKey_Grid, 4);
        ChooseKind(f.BtnType_Box, bkInputValue);
        ChooseKind(f.ValType_Box, dlg::TFunKeySetLogic::kFloatIndex);
        // A float has a fixed length, so there is nothing to choose in the length box.
        EXPECT_FALSE(f.ValLen_Box->isEnabled());
        f.Max_Txt->setText(QStringLiteral("5000"));
        f.Min_Txt->setText(QStringLiteral("-5000"));
        ChooseKind(f.Int_Box, 3);
        QTest::mouseClick(f.SetBtn, Qt::LeftButton);
        EXPECT_TRUE(prompts_.Messages.empty());
        // Saving a picture does not create missing directories.
        QDir().mkpath(QStringLiteral("/tmp/h44"));
        f.grab().save(QStringLiteral("/tmp/h44/funkeyset-page.png"));
        EXPECT_TRUE(page.Page.FunKeys[2].BtnKind == bkNone) << "the page changes at Close only";
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
        return d.result();
    });
    page.PopItem("PopFunKeySet")->trigger();
    ASSERT_TRUE(prompts_.Texts().isEmpty()) << prompts_.Texts().join(u'|').toStdString();
    const TPgFunKeyRec& multi = page.Page.FunKeys[2];
    EXPECT_EQ(multi.BtnKind, bkMultiState);
    EXPECT_EQ(multi.StateTarget, kCondValue);
    EXPECT_EQ(multi.TotalState, 5);
    EXPECT_EQ(page.Page.FunKeys[4].ValType, dtFloat);
    // The lower limit is kept in KindVal2 and the upper one in KindVal1, here -5000 and 5000.
    EXPECT_EQ(page.Page.FunKeys[4].KindVal2, -5000);
    EXPECT_EQ(page.Page.PgKeyUsed[2], 1);
    // Key 2 of the project has to stay undefined: the popup sets the keys of this page.
    EXPECT_EQ(Gorm().SysFunKeys[2].BtnKind, bkNone);
    EXPECT_TRUE(Gorm().Modified);

    // Written into the page stream and read back, the keys write the same bytes.
    const std::vector<std::uint8_t> written = PageRecordBytes(page.Page);
    THmPageData reread;
    std::vector<std::unique_ptr<TKaObj>> objects;
    // The factory for objects may return null, because the stream was written without any.
    const prj::PageLoadResult read = prj::ReadPageStream(
        written, reread, [](TKaObjType) { return std::unique_ptr<TKaObj>(); }, objects);
    ASSERT_TRUE(read.Read) << read.Read.Error.toStdString();
    EXPECT_EQ(read.Damaged, 0u);
    EXPECT_EQ(reread.FunKeys[2].BtnKind, bkMultiState);
    EXPECT_EQ(reread.FunKeys[4].KindVal1, 5000);
    // Comparing the bytes also covers the fields that are not checked one by one above.
    EXPECT_EQ(PageRecordBytes(reread), written);
}

TEST_F(PageRecordDialogs, GlobalMenuSetsTheProjectsKeysAndTheCloseBoxKeepsThem)
{
    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TFunKeySet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(),
                  ui::MessageText(kMsgSystem) + u' ' + ui::MessageText(kMsgFunctionKeySet));
        ClickRow(f.FunKey_Grid, fkLeft);
        ChooseKind(f.BtnType_Box, bkMaintained); // no arrow key is maintained
        // The refusal gives a message and puts the box back to no kind, so the key can still be
        // given another one.
        EXPECT_EQ(prompts_.Texts(), QStringList{ui::MessageText(kMsgUpDownNotRedefinable)});
        EXPECT_EQ(f.BtnType_Box->currentIndex(), -1);
        ChooseKind(f.BtnType_Box, bkChangePage);
        // A page change writes to no device, so that group is disabled and the stored write
        // address stays -1.
        EXPECT_FALSE(f.DevWR_Gp->isEnabled());
        ChooseKind(f.PgChg_Box, 1);
        QTest::mouseClick(f.SetBtn, Qt::LeftButton);
        // Still the one message from the refused kind; Set itself raised none.
        EXPECT_EQ(prompts_.Messages.size(), 1u);
        f.grab().save(QStringLiteral("/tmp/h44/funkeyset-project.png"));
        // Closing the window this way has to keep the key just as the Close button does.
        f.close(); // the close box
        return d.result();
    });
    gorm_->Action("MmSysFunKeySet")->trigger();
    const TPgFunKeyRec& left = Gorm().SysFunKeys[fkLeft];
    EXPECT_EQ(left.BtnKind, bkChangePage);
    EXPECT_EQ(left.KindVal1, 1);
    EXPECT_EQ(left.WriteAddr, -1);
    EXPECT_EQ(Gorm().SysFunKeyUsed[fkLeft], 1);
    EXPECT_EQ(HmPage()->Page.FunKeys[fkLeft].BtnKind, bkNone);
}

// Page > Function keys (Ctrl+F2), F3, the input value kind: Set takes what
// the dialog offers for every value type and length, as the user sees it.
TEST_F(PageRecordDialogs, FunctionKeyInputValueTakesItsDefaults)
{
    THmPage& page = *HmPage();
    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TFunKeySet&>(d);
        f.show();
        ClickRow(f.FunKey_Grid, 3);
        ChooseKind(f.BtnType_Box, bkInputValue);
        // The default upper limit 65535 has five digits, and the digit box offers 5 to match it.
        EXPECT_EQ(f.Max_Txt->text(), QStringLiteral("65535"));
        EXPECT_EQ(f.Int_Box->currentText(), QStringLiteral("5"));
        QTest::mouseClick(f.SetBtn, Qt::LeftButton);
        testing_ui::KeepGrab(f, "funkeyset-input-value.png");
        for (int type = 0; type < f.ValType_Box->count(); ++type)
            for (int len = 0; len < 2; ++len) {
                ChooseKind(f.ValType_Box, type);
                // For types of fixed length the length box is disabled and ChooseKind would fail
                // on it. Set is then simply pressed again with the same values.
                if (f.ValLen_Box->isEnabled())
                    ChooseKind(f.ValLen_Box, len);
                QTest::mouseClick(f.SetBtn, Qt::LeftButton);
                EXPECT_TRUE(prompts_.Messages.empty())
                    << f.ValType_Box->currentText().toStdString() << " " << f.ValLen_Box->currentText().toStdString()
                    << " max " << f.Max_Txt->text().toStdString() << " digits "
                    << f.Int_Box->currentText().toStdString();
                // Emptied so that one refused combination does not make the following ones fail as
                // well.
                prompts_.Messages.clear();
            }
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
        return d.result();
    });
    gorm_->Action("MmFunKeyEt")->trigger();
    EXPECT_TRUE(prompts_.Texts().isEmpty()) << prompts_.Texts().join(u'|').toStdString();
    EXPECT_EQ(page.Page.FunKeys[3].BtnKind, bkInputValue);
}
