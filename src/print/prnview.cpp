/*
 * Shows the printout on screen one sheet at a time and prints it through the same engine.
 * Activating the window has the engine set up the preview page and collect its items, then draws
 * the current sheet into an image that a label shows; the page buttons move the current sheet and
 * redraw. Printing collects the items anew in the printer's geometry, so they must be collected
 * once more if the preview stays open. A flag tells whether the items at hand fit the preview, and
 * the project's change signals clear it.
 */
#include "print/prnview.h"

#include "print/printcanvas.h"
#include "print/prnprinter.h"
#include "print/prnset.h"

#include "model/projectmodel.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>

namespace prn {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text, int y)
{
    auto* button = ui::Named(new QPushButton(QString::fromLatin1(text), parent), name, "TButton");
    button->setGeometry(3, y, 75, 25);
    return button;
}

} // namespace

TPrnView::TPrnView(TPrnSet& owner, const TPrintOptions& options)
    : QDialog(&owner), Engine(options), owner_(owner)
{
    setObjectName(QStringLiteral("PrnView"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(524, 517);

    PreImg = ui::Named(new QLabel(this), "PreImg");
    PreImg->setAlignment(Qt::AlignCenter);
    Panel1 = ui::Named(new QFrame(this), "Panel1");
    Panel1->setFixedWidth(84);
    PrePgBtn = Button(Panel1, "PrePgBtn", "Previous", 26);
    NextPgBtn = Button(Panel1, "NextPgBtn", "Next", 85);
    PrnBtn = Button(Panel1, "PrnBtn", "Print", 298);
    CancelBtn = Button(Panel1, "CancelBtn", "Cancel", 362);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // The picture has the only stretch factor, so it takes all the width that the fixed 84 pixels
    // of the button column leave.
    top->addWidget(PreImg, 1);
    top->addWidget(Panel1);

    connect(PrePgBtn, &QPushButton::clicked, this, &TPrnView::PrePgBtnClick);
    connect(NextPgBtn, &QPushButton::clicked, this, &TPrnView::NextPgBtnClick);
    connect(PrnBtn, &QPushButton::clicked, this, &TPrnView::PrnBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrnView::CancelBtnClick);
    // Only the flag is cleared here; the pages are read at the next activation, so several changes
    // in a row cost one collection.
    const auto changed = [this] { itemsCollected_ = false; };
    const prj::TProjectNotifier& notifier = prj::Notifier();
    connect(&notifier, &prj::TProjectNotifier::PagesChanged, this, changed);
    connect(&notifier, &prj::TProjectNotifier::ObjectsChanged, this, changed);
    connect(&notifier, &prj::TProjectNotifier::ProjectOpened, this, changed);
    connect(&notifier, &prj::TProjectNotifier::ProjectClosed, this, changed);
}

TPrnView::~TPrnView() = default;

void TPrnView::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TPrnView::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TPrnView::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    Engine.CurrentSheet = 1;
}

void TPrnView::FormActivate()
{
    // A maximized window stays maximized; only a minimized one comes back.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Coming back to the window collects nothing again while the project
    // and the geometry stay as they were: every page would be read anew.
    if (!itemsCollected_) {
        // The page comes before the items, as they are collected for the geometry in force.
        Engine.SetupPreviewPage();
        Engine.CollectPrintItems();
        itemsCollected_ = true;
    }
    UpdatePageButtons();
    ShowSheet();
    const bool any = Engine.ItemCount >= 1;
    // Without items the range is 0 to 0, although SheetsOffered still counts one blank sheet to
    // look at.
    Engine.FromSheet = any ? 1 : 0;
    Engine.ToSheet = any ? Engine.SheetCount() : 0;
}

void TPrnView::ShowSheet()
{
    sheet_ = QImage(Engine.SheetWidth, Engine.SheetHeight, QImage::Format_RGB32);
    sheet_.fill(Qt::white);
    {
        // The inner block ends the canvas before the finished image is turned into a pixmap.
        TPainterCanvas canvas(sheet_);
        Engine.DrawSheet(canvas);
    }
    PreImg->setPixmap(QPixmap::fromImage(sheet_));
    // The window grows to show the whole sheet, landscape ones included.
    PreImg->setMinimumSize(sheet_.size());
}

void TPrnView::UpdatePageButtons()
{
    // With three sheets and the third shown, Previous is enabled and Next is not; with nothing to
    // print one sheet is offered and both are disabled.
    PrePgBtn->setEnabled(Engine.CurrentSheet > 1);
    NextPgBtn->setEnabled(Engine.CurrentSheet < SheetsOffered(Engine));
}

void TPrnView::PrePgBtnClick()
{
    if (Engine.CurrentSheet <= 1)
        return;
    --Engine.CurrentSheet;
    UpdatePageButtons();
    ShowSheet();
}

void TPrnView::NextPgBtnClick()
{
    if (Engine.CurrentSheet >= SheetsOffered(Engine))
        return;
    ++Engine.CurrentSheet;
    UpdatePageButtons();
    ShowSheet();
}

void TPrnView::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {PrnBtn, PrePgBtn, NextPgBtn, CancelBtn})
        button->setEnabled(enabled);
}

void TPrnView::PrnBtnClick()
{
    const int shown = Engine.CurrentSheet;
    Engine.CurrentSheet = 1;
    // The sheets are counted in the printer's geometry: with four or eight
    // items a sheet its lines are not six times the preview's.
    QPrinter& printer = PrnPrinter();
    Engine.SetupPrinterPage(printer);
    Engine.CollectPrintItems();
    itemsCollected_ = false; // in the printer's geometry
    int from = 1, to = 1;
    if (owner_.AskSheetRange(SheetsOffered(Engine), from, to)) {
        // The buttons are off while the engine prints, so that none of them moves its current
        // sheet or closes the preview meanwhile.
        SetButtonsEnabled(false);
        Engine.FromSheet = from;
        Engine.ToSheet = to;
        const ka::Result printed = PrintShowingProgress(Engine, printer, this);
        SetButtonsEnabled(true);
        if (printed && !Engine.Cancelled()) {
            done(ui::mrOk);
            return;
        }
        // Cancelled: the preview stays on the sheet it showed.
        if (!printed)
            ui::ShowError(printed.Error, this);
    }
    // This enables Previous and Next whatever sheet is shown; FormActivate below sets them by
    // position again.
    SetButtonsEnabled(true);
    // Must be restored before FormActivate, which draws the engine's current sheet.
    Engine.CurrentSheet = shown;
    // Back to the preview's geometry, on the sheet it showed.
    FormActivate();
}

void TPrnView::CancelBtnClick() { done(ui::mrCancel); }

void TPrnView::done(int result)
{
    // The buttons, Escape and the title bar's close all end here, the latter two through
    // QDialog::reject.
    Engine.FreePrintItems();
    Engine.ReportDamagedPages();
    QDialog::done(result);
}

} // namespace prn
