/*
 * Shows how far a transfer has come and locks the main window's controls meanwhile. Showing the
 * window saves each control's enabled state and disables it; closing or destroying the window puts
 * the states back. restored_ tells whether saved states are still owed, so the two ways out can
 * both run and restore once. The window refuses to close until CloseTransferWindow has set
 * closing_.
 */
#include "comprogbar.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

TComProgBar* ComProgBar = nullptr;

TComProgBar::TComProgBar(QWidget* owner, const MenuItems& menuItems, const ToolBars& toolBars)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    std::copy(menuItems.begin(), menuItems.end(), menuItems_.begin());
    std::copy(toolBars.begin(), toolBars.end(), toolBars_.begin());
    setObjectName(QStringLiteral("ComProgBar"));
    setWindowTitle(QStringLiteral("Communication"));
    setFixedSize(305, 48);

    Ratio_Lab = ui::Named(new QLabel(this), "Ratio_Lab", "TLabel");
    Ratio_Lab->setTextFormat(Qt::PlainText);
    Ratio_Lab->setAlignment(Qt::AlignCenter);
    QFont bold = Ratio_Lab->font();
    bold.setBold(true);
    Ratio_Lab->setFont(bold);

    ComBar = ui::Named(new QProgressBar(this), "ComBar");
    ComBar->setRange(0, 100);
    ComBar->setValue(0);
    ComBar->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(Ratio_Lab, 1);
    layout->addWidget(ComBar, 0, Qt::AlignBottom);
}

TComProgBar::~TComProgBar()
{
    // Covers a window destroyed without a close, for instance together with its owner. The
    // comparison keeps a global that already points to another window.
    RestoreMainCtrls();
    if (ComProgBar == this)
        ComProgBar = nullptr;
}

TComProgBar* TComProgBar::Open(QWidget* owner, const MenuItems& menuItems, const ToolBars& toolBars)
{
    auto* window = new TComProgBar(owner, menuItems, toolBars);
    // The window deletes itself once a close is accepted, so the returned pointer must not be used
    // after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    ComProgBar = window;
    window->show();
    return window;
}

void TComProgBar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TComProgBar::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    setFocus();
    // A second pass would save the disabled states the first one set, and the controls would stay
    // disabled after the transfer.
    if (!restored_)
        return; // shown again without having closed: the saved states stay
    for (int i = 0; i < kMenuItems; ++i) {
        QAction* item = menuItems_[std::size_t(i)];
        SavedEnabled[std::size_t(i)] = item && item->isEnabled();
        if (item)
            item->setEnabled(false);
    }
    for (int i = 0; i < kToolBars; ++i) {
        QWidget* bar = toolBars_[std::size_t(i)];
        SavedEnabled[std::size_t(kMenuItems + i)] = bar && bar->isEnabled();
        if (bar)
            bar->setEnabled(false);
    }
    restored_ = false;
}

void TComProgBar::RestoreMainCtrls()
{
    if (restored_)
        return;
    restored_ = true;
    // Gives back the saved state rather than enabling everything: an item that was disabled before
    // the transfer stays so.
    for (int i = 0; i < kMenuItems; ++i)
        if (QAction* item = menuItems_[std::size_t(i)])
            item->setEnabled(SavedEnabled[std::size_t(i)]);
    for (int i = 0; i < kToolBars; ++i)
        if (QWidget* bar = toolBars_[std::size_t(i)])
            bar->setEnabled(SavedEnabled[std::size_t(kMenuItems + i)]);
}

void TComProgBar::FormClose()
{
    RestoreMainCtrls();
    if (ComProgBar == this)
        ComProgBar = nullptr;
}

void TComProgBar::SetProgress(int position, int maximum, const QString& ratio)
{
    ComBar->setMaximum(std::max(maximum, 0));
    // QProgressBar ignores a value outside its range, so a position past the end is clamped to
    // show a full bar: 120 of 100 shows 100.
    ComBar->setValue(std::clamp(position, 0, std::max(maximum, 0)));
    Ratio_Lab->setText(ratio);
}

void TComProgBar::CloseTransferWindow()
{
    // Must be set before close(): closeEvent refuses without it, and QDialog's own close handling
    // calls reject(), which checks it too.
    closing_ = true;
    close();
}

void TComProgBar::reject()
{
    if (closing_)
        QDialog::reject();
}

void TComProgBar::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}
