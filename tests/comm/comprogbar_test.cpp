// The transfer window over a stand-in main window: it locks the main
// window's menus and tool bars while it is shown, gives each its state back
// when it closes, and cannot be closed by the user.
#include "../common/promptscript.h"
#include "comm/comprogbar.h"
#include "comm/windowlinkhost.h"
#include "model/projectmodel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A main window with ten menu actions and five tool bars in mixed enabled states, so a test can
// tell giving each its state back from simply enabling them all. The actions and bars belong to
// the window; the arrays only point at them.
struct MainStandIn {
    MainStandIn()
    {
        window.resize(800, 600);
        for (int i = 0; i < 10; ++i) {
            QAction* a = window.menuBar()->addAction(QStringLiteral("Menu%1").arg(i));
            a->setEnabled(i % 3 != 1); // items 1, 4, 7 start disabled
            actions[std::size_t(i)] = a;
        }
        for (int i = 0; i < 5; ++i) {
            QToolBar* bar = window.addToolBar(QStringLiteral("Bar%1").arg(i));
            bar->addAction(QStringLiteral("B%1").arg(i));
            bar->setEnabled(i != 2);
            bars[std::size_t(i)] = bar;
        }
        window.show();
    }
    TComProgBar::MenuItems Items() const
    {
        TComProgBar::MenuItems items{};
        // The count comes from the destination, which takes fewer entries than the ten actions:
        // the tenth stays outside the transfer window's reach.
        std::copy_n(actions.begin(), items.size(), items.begin());
        return items;
    }
    TComProgBar::ToolBars Bars() const
    {
        TComProgBar::ToolBars b{};
        std::copy(bars.begin(), bars.end(), b.begin());
        return b;
    }
    // Positions 0 to 9 are the menu actions and 10 to 14 the tool bars; the checks below index the
    // result by that order.
    std::vector<bool> States() const
    {
        std::vector<bool> s;
        for (QAction* a : actions)
            s.push_back(a->isEnabled());
        for (QWidget* b : bars)
            s.push_back(b->isEnabled());
        return s;
    }
    QMainWindow window;
    std::array<QAction*, 10> actions{};
    std::array<QWidget*, 5> bars{};
};

TEST(TransferWindow, LocksTheMainControlsAndGivesEachItsStateBack)
{
    ResetGorm();
    MainStandIn main;
    const std::vector<bool> before = main.States();

    TComProgBar* window = TComProgBar::Open(&main.window, main.Items(), main.Bars());
    ASSERT_EQ(ComProgBar, window);
    const std::vector<bool> during = main.States();
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(during[std::size_t(i)]) << "menu item " << i;
    // Item 9 starts enabled (9 % 3 is 0), so a lock that reached too far would show here.
    EXPECT_EQ(during[9], before[9]) << "the tenth menu item is not the window's";
    for (int i = 10; i < 15; ++i)
        EXPECT_FALSE(during[std::size_t(i)]) << "tool bar " << i - 10;

    EXPECT_EQ(window->size(), QSize(305, 48));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->Ratio_Lab->font().bold());
    EXPECT_GT(window->ComBar->geometry().top(), window->Ratio_Lab->geometry().top());

    QPointer<TComProgBar> alive(window);
    window->CloseTransferWindow();
    // The window frees itself through a deferred delete, which waits for an event loop. None runs
    // in the test, so the posted delete is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the window frees itself";
    EXPECT_EQ(ComProgBar, nullptr);
    // Items 1, 4 and 7 and bar 2 must still be disabled: closing restores, it does not just
    // enable.
    EXPECT_EQ(main.States(), before);
}

TEST(TransferWindow, GoesWithTheMainWindowThatOwnsIt)
{
    ResetGorm();
    // On the heap, so that the test can destroy the main window while the transfer window is still
    // open.
    auto main = std::make_unique<MainStandIn>();
    const QPointer<TComProgBar> window = TComProgBar::Open(&main->window, main->Items(), main->Bars());
    // The main window's controls go before the transfer window does.
    main.reset();
    // No posted events are run here: the pointer must be null as soon as the main window is gone.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ComProgBar, nullptr);
}

TEST(TransferWindow, TheUserCannotCloseItWhileTheTransferRuns)
{
    ResetGorm();
    MainStandIn main;
    TComProgBar* window = TComProgBar::Open(&main.window, main.Items(), main.Bars());
    QPointer<TComProgBar> alive(window);

    EXPECT_FALSE(window->close());
    QTest::keyClick(window, Qt::Key_Escape);
    // Had close or Escape posted a delete, it would be carried out here, so a pointer still alive
    // proves that neither did.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ComProgBar, window);
    EXPECT_FALSE(main.actions[0]->isEnabled());

    window->CloseTransferWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(main.actions[0]->isEnabled());
}

TEST(TransferWindow, TheHostDrivesTheBarAndShowsMessagesFromTheEventLoop)
{
    ResetGorm();
    MainStandIn main;
    testing_ui::PromptScript prompts;
    TWindowLinkHost host;
    TComProgBar::Open(&main.window, main.Items(), main.Bars());
    // The host is given no pointer to the window; what it reports must still reach the one in
    // ComProgBar. 96 of 160 is the 60% of the text.
    host.LinkProgress(96, 160, QStringLiteral("60%"));
    EXPECT_EQ(ComProgBar->ComBar->maximum(), 160);
    EXPECT_EQ(ComProgBar->ComBar->value(), 96);
    EXPECT_EQ(ComProgBar->Ratio_Lab->text(), QStringLiteral("60%"));

    // Picture of the window as a user sees it mid-transfer.
    const QString png = QDir::temp().filePath(QStringLiteral("norvik-transfer-window.png"));
    ComProgBar->grab().save(png);

    host.LinkMessage(TLinkMessage::Fixed(QStringLiteral("Transmission finished!!")));
    host.LinkFinished();
    // LinkFinished clears ComProgBar at once, though the message handed over before it is still
    // waiting.
    EXPECT_EQ(ComProgBar, nullptr);
    EXPECT_TRUE(prompts.Messages.empty()) << "shown only once the event loop runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Transmission finished!!")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.actions[0]->isEnabled());
}

} // namespace
