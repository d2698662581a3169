// The Settings menu's controller change as a user meets it: refused for the
// controllers no project leaves, else the dialog from the project's
// controller, and the status bar naming the controller it ends with.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/dialogfactory.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/frmplcaddrmap.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "model/uiprompt.h"
#include "project/projectrecords.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DialogCommands : public ::testing::Test {
protected:
    DialogCommands() : settings_("DialogCommands")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        Gorm().PlcType = 3;
        KaType().InitModelContext();
        EXPECT_TRUE(KaType().LoadDeviceTable());
        prj::ResetProjectRecords(prj::ResetMoment::NewProject);
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
    }
    ~DialogCommands() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript prompts_;
};

TEST_F(DialogCommands, ControllerChangeConvertsToTheChosenControllerAndNamesIt)
{
    Gorm().Modified = false;
    Gorm().Compiled = true;
    const int target = 20;
    prompts_.Modal([&](QDialog& d) {
        auto& dlg = dynamic_cast<TFrmPLCAddrMap&>(d);
        dlg.show();
        EXPECT_EQ(dlg.SourceMachineId, 3);
        const int entry = KaType().MachineIndexOfId(target);
        dlg.CB_PLCType->setCurrentIndex(entry);
        emit dlg.CB_PLCType->activated(entry);
        dlg.grab().save(QStringLiteral("/tmp/frmplcaddrmap-from-menu.png"));
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        return d.result();
    });
    gorm_->Action("MmPLCSet")->trigger();
    EXPECT_EQ(Gorm().PlcType, target);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(gorm_->StaBarPanels[1]->text(), KaType().MachineName(target));
}

TEST_F(DialogCommands, ControllerChangeOfAKeyStringControllerOpensNoDialog)
{
    ed::ScopedFakeDialogs dialogs;
    Gorm().PlcType = 95;
    gorm_->MmPLCSetClick();
    EXPECT_TRUE(dialogs.Opened.empty());
    EXPECT_EQ(prompts_.Texts(), QStringList{ui::MessageText(kMsgKeyStringNoChange)});

    Gorm().PlcType = 3;
    gorm_->MmPLCSetClick();
    ASSERT_EQ(dialogs.Opened.size(), 1u);
    EXPECT_EQ(dialogs.Opened[0].Kind, ed::DialogKind::FrmPLCAddrMap);
    EXPECT_EQ(dialogs.Opened[0].MachineId, 3);
}

} // namespace
