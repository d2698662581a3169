// The page-change condition dialog and the alarm dialog opened by the page's
// popup and the power-on macro by the Global settings menu, each the real
// dialog the main window registered.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/pgjump.h"
#include "dialogs/sysset.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "smallpanel.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PageRecordDialogs : public ::testing::Test {
protected:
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
        auto& f = dynamic_cast<TPgJump&>(d);
        f.show();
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
    EXPECT_TRUE(Gorm().SysPgJumps.empty());

    prompts_.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TSysSet&>(d);
        f.show();
        EXPECT_TRUE(f.GB_TimeSet->isHidden());
        f.DevRefTxt->setText(QStringLiteral("M9"));
        f.On_Rdo->click();
        f.grab().save(QStringLiteral("/tmp/sysset-from-popup.png"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return d.result();
    });
    page.PopItem("PopLedSet")->trigger();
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
        f.CB_TimeSet->setCurrentIndex(3);
        f.DevRefTxt->setText(QStringLiteral("M3"));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        return d.result();
    });
    gorm_->Action("MmSysPowerOnSet")->trigger();
    EXPECT_NE(Gorm().PowerOnRec.DevAddr, -1);
    EXPECT_EQ(Gorm().PowerOnRec.Interval, 3);
}
