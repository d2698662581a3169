#pragma once
// The transfer window: a small stay-on-top window with a bar and a
// percentage while a transfer runs. While it is shown the main window's
// first nine menu items and its five edit tool bars are disabled, and the
// global ComProgBar is set: the editor refuses edits while it is.
#include <QDialog>
#include <QPointer>

#include <array>

class QAction;
class QLabel;
class QProgressBar;

class TComProgBar : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMenuItems = 9;
    static constexpr int kToolBars = 5;
    using MenuItems = std::array<QAction*, kMenuItems>; // null entries are skipped
    using ToolBars = std::array<QWidget*, kToolBars>;

    TComProgBar(QWidget* owner, const MenuItems& menuItems, const ToolBars& toolBars);
    ~TComProgBar() override;

    // Creates the window into ComProgBar and shows it.
    static TComProgBar* Open(QWidget* owner, const MenuItems& menuItems, const ToolBars& toolBars);

    QLabel* Ratio_Lab;
    QProgressBar* ComBar;
    // Enabled states kept while the window is shown: [0..8] the menu items,
    // [9..13] the tool bars.
    std::array<bool, kMenuItems + kToolBars> SavedEnabled{};

    void FormShow();
    void FormClose();
    void RestoreMainCtrls();

    void SetProgress(int position, int maximum, const QString& ratio);
    // The link's close at the end of a transfer; the user cannot close it.
    void CloseTransferWindow();

    void reject() override; // Escape

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The main window may go before this window does (its children go in
    // order): what has gone is skipped.
    std::array<QPointer<QAction>, kMenuItems> menuItems_;
    std::array<QPointer<QWidget>, kToolBars> toolBars_;
    bool closing_ = false;
    bool restored_ = true;
};

// The transfer window while a transfer runs; null otherwise.
extern TComProgBar* ComProgBar;
