// The new project's panel model dialog, driven offscreen.
#include "common/promptscript.h"
#include "common/shippedmodel.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/katype.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the new-project dialog through its widgets, mostly by key presses and mouse clicks, and
// checks the project globals that result. Host counts requests for a first page and ignores the
// other callbacks, so a test can tell whether confirming asked for a page. Each test starts from
// the shipped machine list and keeps a PromptScript alive, which records messages and can answer a
// modal run.
class Host : public TNewProjectHost {
public:
    int Pages = 0;
    void ResetSysPgSysRecs() override {}
    void AddFirstPage() override { ++Pages; }
    void ShowProjectFileName() override {}
    void SizeActivePage(int, int) override {}
};

} // namespace

TEST(KaTypeDialog, ShowsTheListsAndTheCurrentChoice)
{
    testing_model::StartWithShippedMachines();
    testing_ui::PromptScript script;
    Gorm().ProjFileName = QStringLiteral("Old");
    // Name and model are set before the dialog is built, because it must open showing them.
    Gorm().MmiType = 1;
    TKaType dlg;
    dlg.show();
    TKaTypeData& k = KaType();
    ASSERT_EQ(dlg.Factory_Box->count(), k.FactoryNames.size());
    EXPECT_EQ(dlg.MMIType_Box->count(), k.ModelNames.size());
    EXPECT_EQ(dlg.MMIType_Box->currentIndex(), 1);
    EXPECT_EQ(dlg.FileName_Txt->text(), QStringLiteral("Old"));
    // Called for its effect too: it sets FactoryIndex and MachineIndex, which the next two checks
    // read.
    ASSERT_GE(k.SelectMachine(87), 0);
    EXPECT_EQ(dlg.Factory_Box->currentIndex(), k.FactoryIndex);
    // MachineNames is one flat list across makers, so the entry is the maker's base plus the index
    // within that maker.
    EXPECT_EQ(dlg.PLCType_Box->currentText(), k.MachineNames[k.FactoryBase(k.FactoryIndex) + k.MachineIndex]);

    // Another maker lists its own machines, the first one chosen.
    dlg.Factory_Box->setFocus();
    QTest::keyClick(dlg.Factory_Box, Qt::Key_Down);
    const int maker = dlg.Factory_Box->currentIndex();
    EXPECT_EQ(maker, 1);
    QStringList shown;
    for (int i = 0; i < dlg.PLCType_Box->count(); ++i)
        shown << dlg.PLCType_Box->itemText(i);
    EXPECT_EQ(shown, k.FactoryMachines(maker));
    EXPECT_EQ(dlg.PLCType_Box->currentIndex(), 0);

    // Choosing a panel model puts the project's name back.
    dlg.FileName_Txt->setText(QStringLiteral("typed"));
    // One step from row 1 to row 2, which must also discard the typed name.
    QTest::keyClick(dlg.MMIType_Box, Qt::Key_Down);
    EXPECT_EQ(dlg.MMIType_Box->currentIndex(), 2);
    EXPECT_EQ(dlg.FileName_Txt->text(), QStringLiteral("Old"));
    EXPECT_TRUE(script.Messages.empty());
}

TEST(KaTypeDialog, RefusedNamesKeepTheDialogOpen)
{
    testing_model::StartWithShippedMachines();
    testing_ui::PromptScript script;
    TKaType dlg;
    dlg.show();
    // One prompt is expected per name: the empty and the blank one both give message 75, and the
    // slash gives an error.
    for (const char* name : {"", "   ", "a/b", "~x"}) {
        dlg.FileName_Txt->setText(QString::fromUtf8(name));
        QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << name;
    }
    ASSERT_EQ(script.Messages.size(), 4u);
    EXPECT_EQ(script.Messages[0].Text, QStringLiteral("Message 75"));
    EXPECT_EQ(script.Messages[1].Text, QStringLiteral("Message 75"));
    EXPECT_EQ(script.Messages[2].Type, ui::MsgType::Error);
    // A refused name must not reach the project.
    EXPECT_TRUE(Gorm().ProjFileName.isEmpty());
    EXPECT_EQ(Gorm().PlcType, 87);
}

TEST(KaTypeDialog, EnterConfirmsAndKeyStringControllersGetNoPage)
{
    testing_model::StartWithShippedMachines();
    testing_ui::PromptScript script;
    Host host;
    TKaType dlg(nullptr, &host);
    dlg.show();
    TKaTypeData& k = KaType();
    ASSERT_GE(k.SelectMachine(95), 0);
    dlg.Factory_Box->setCurrentIndex(k.FactoryIndex);
    // The index was set from code, so the change handler is called by hand. It has to run before
    // the machine is picked, because a change of maker refills that list and selects its first
    // row.
    dlg.Factory_BoxChange();
    dlg.PLCType_Box->setCurrentIndex(k.MachineIndex);
    dlg.FileName_Txt->setText(QStringLiteral("Keys"));
    QTest::keyClick(dlg.FileName_Txt, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), ui::mrOk);
    EXPECT_EQ(Gorm().PlcType, 95);
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Keys"));
    // Confirming controller 95 asks for no page, while controller 87 in the next test asks for
    // one.
    EXPECT_EQ(host.Pages, 0);
}

TEST(KaTypeDialog, NewProjectRunsModallyAndCancelChangesNothing)
{
    testing_model::StartWithShippedMachines();
    testing_ui::PromptScript script;
    Host host;
    // The handler stands in for the user during the modal run, and its return value becomes the
    // run's result.
    script.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TKaType&>(d);
        dlg.show();
        dlg.FileName_Txt->setText(QStringLiteral("Press"));
        QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_EQ(TKaType::RunNewProject(nullptr, &host), ui::mrOk);
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Press"));
    EXPECT_EQ(Gorm().PlcType, 87);
    EXPECT_EQ(host.Pages, 1);

    script.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TKaType&>(d);
        dlg.show();
        dlg.FileName_Txt->setText(QStringLiteral("Other"));
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_EQ(TKaType::RunNewProject(nullptr, &host), ui::mrCancel);
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Press"));
    // Still 1 from the confirmed run, so cancelling added no page.
    EXPECT_EQ(host.Pages, 1);
}
