/*
 * Checks how a dialog request becomes a running dialog. OpenDialog looks up the maker registered
 * for the request's kind, passes it the request, sets the caption if there is one, runs the dialog
 * through the modal handler and returns that handler's result. Makers and modal handler are shared
 * by the whole program, so the fixture puts its own in and takes them out after each test.
 */
#include "editor/dialogfactory.h"
#include "ui/uiprompt.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The makers and handlers capture locals of the test body by reference, so they have to be gone
// once the test ends. An empty function takes the place of the SysSet maker.
class DialogFactory : public ::testing::Test {
protected:
    void TearDown() override
    {
        ed::RegisterDialog(ed::DialogKind::SysSet, {});
        ui::SetModalHandler(previousModal_);
    }
    // Installing an empty handler returns the one in force, which is kept here for TearDown.
    ui::ModalHandler previousModal_ = ui::SetModalHandler({});
};

TEST_F(DialogFactory, MakesCaptionsRunsAndFreesTheRegisteredDialog)
{
    ed::DialogRequest seen;
    // A QPointer becomes null when its dialog is destroyed, which lets the test see the end of an
    // object it does not own.
    QPointer<QDialog> made;
    ed::RegisterDialog(ed::DialogKind::SysSet, [&](const ed::DialogRequest& r) {
        seen = r;
        auto dlg = std::make_unique<QDialog>();
        dlg->setWindowTitle(QStringLiteral("own caption"));
        made = dlg.get();
        return dlg;
    });
    QString shownCaption;
    ui::SetModalHandler([&](QDialog& dlg) {
        shownCaption = dlg.windowTitle();
        return int(ui::mrOk);
    });

    ed::DialogRequest request{.Kind = ed::DialogKind::SysSet, .Caption = QStringLiteral("LED")};
    request.AlarmIndex = 1;
    EXPECT_EQ(ed::OpenDialog(request), ui::mrOk);
    EXPECT_EQ(shownCaption, "LED");
    EXPECT_EQ(seen.AlarmIndex, 1);
    EXPECT_FALSE(seen.EditMode.has_value());
    EXPECT_TRUE(made.isNull()) << "the dialog lives only while it is shown";

    // No caption in the request: the dialog keeps its own.
    EXPECT_EQ(ed::OpenDialog({.Kind = ed::DialogKind::SysSet}), ui::mrOk);
    EXPECT_EQ(shownCaption, "own caption");
}

TEST_F(DialogFactory, AnUnregisteredKindOpensNothing)
{
    bool ran = false;
    ui::SetModalHandler([&](QDialog&) {
        ran = true;
        return int(ui::mrOk);
    });
    // The kind must have no maker, or the mrNone below would prove nothing.
    EXPECT_FALSE(ed::DialogRegistered(ed::DialogKind::PrnSet));
    EXPECT_EQ(ed::OpenDialog({.Kind = ed::DialogKind::PrnSet}), ui::mrNone);
    EXPECT_FALSE(ran);
}

TEST_F(DialogFactory, TheFakeRecordsRequestsAndAnswersFromItsScript)
{
    bool made = false;
    ed::RegisterDialog(ed::DialogKind::SysSet, [&](const ed::DialogRequest&) {
        made = true;
        return std::make_unique<QDialog>();
    });
    {
        ed::ScopedFakeDialogs fake;
        // Without an OnOpen the fake answers mrCancel, and the maker registered above is not
        // called.
        EXPECT_EQ(ed::OpenDialog({.Kind = ed::DialogKind::SysSet}), ui::mrCancel);
        fake.OnOpen = [](const ed::DialogRequest& r) { return r.Kind == ed::DialogKind::SysSet ? ui::mrOk : ui::mrNo; };
        EXPECT_EQ(ed::OpenDialog({.Kind = ed::DialogKind::SysSet}), ui::mrOk);
        ASSERT_EQ(fake.Opened.size(), 2u);
        EXPECT_FALSE(made);
    }
    ui::SetModalHandler([](QDialog&) { return int(ui::mrYes); });
    EXPECT_EQ(ed::OpenDialog({.Kind = ed::DialogKind::SysSet}), ui::mrYes);
    EXPECT_TRUE(made) << "the fake is gone with its scope";
}

} // namespace
