/*
 * Runs the print settings dialog, which turns the user's choices into a TPrintOptions and hands it
 * either to the preview window or to a print engine. Options reads the controls afresh at each
 * click, so preview and print both follow what is ticked at that moment. Printing measures the
 * pages first to learn the number of sheets, asks for a range of them, then lets the engine print
 * while a progress display can stop it. The page setup, the print dialog and the print itself
 * share the one printer of PrnPrinter, so a choice made in one holds for the others.
 */
#include "print/prnset.h"

#include "print/prnengine.h"
#include "print/prnprinter.h"
#include "print/prnview.h"

#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprogress.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace prn {

namespace {

// Layout radio items, in the order of their item index.
const char* const kLayouts[] = {"Bypass", "1 up", "2 up", "4 up", "8 up"};
// Index into kLayouts, so the dialog opens on "1 up".
constexpr int kDefaultLayout = 1;

QPushButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int w = 75)
{
    auto* button = ui::Named(new QPushButton(QString::fromUtf8(text), parent), name, "TButton");
    button->setGeometry(x, y, w, 25);
    return button;
}

} // namespace

// An empty printout at one item a sheet gives (0 - 1) / 1 + 1 = 0 sheets; the print dialog still
// needs a range that starts at 1, so at least one is offered.
int SheetsOffered(const TPrnEngine& engine) { return std::max(1, engine.SheetCount()); }

ka::Result PrintShowingProgress(TPrnEngine& engine, QPagedPaintDevice& device, QWidget* parent)
{
    // Made at the first sheet, when the engine knows how many there are.
    std::optional<ui::TProgress> progress;
    // The callback holds progress by reference, which works because Print calls it only while this
    // function is still running. A print that fails before its first sheet shows no progress at
    // all.
    return engine.Print(device, [&progress, parent](int done, int sheets) {
        if (!progress)
            progress.emplace(ui::MessageText(kMsgPrintingSheets), sheets, parent);
        // False from Step goes back to the engine, which stops before the next sheet and sets
        // Cancelled.
        return progress->Step(done);
    });
}

TPrnSet::TPrnSet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PrnSet"));
    setWindowTitle(QStringLiteral("Print"));
    setFixedSize(306, 292);

    RdoGp = ui::Named(new QGroupBox(QStringLiteral("Print order"), this), "RdoGp", "TRadioGroup");
    RdoGp->setGeometry(0, 0, 306, 38);
    RdoGpItems = new QButtonGroup(this);
    const char* const orders[] = {"By page", "By category"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(orders[i]), RdoGp);
        item->setGeometry(8 + 150 * i, 16, 140, 20);
        // The button id is the item index. Options compares it with poByCategory, so the order of
        // the captions has to agree with the print order constants.
        RdoGpItems->addButton(item, i);
    }
    RdoGpItems->button(poByPage)->setChecked(true);

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Page print settings"), this), "GroupBox1", "TGroupBox");
    GroupBox1->setGeometry(7, 45, 217, 140);
    const auto check = [this](const char* name, const char* text, int row) {
        auto* box = ui::Named(new QCheckBox(QString::fromLatin1(text), GroupBox1), name, "TCheckBox");
        box->setGeometry(12, 20 + 23 * row, 200, 20);
        // Every kind of content starts ticked.
        box->setChecked(true);
        return box;
    };
    FileNameChk = check("FileNameChk", "File name", 0);
    DispChk = check("DispChk", "Page picture", 1);
    TitleChk = check("TitleChk", "Page title", 2);
    PgChxChk = check("PgChxChk", "Page change conditions", 3);
    ObjInfChk = check("ObjInfChk", "Object data", 4);

    // Reachable by mouse, not only by the keyboard: every layout prints.
    RdoGpSize = ui::Named(new QGroupBox(QStringLiteral("Layout"), this), "RdoGpSize", "TRadioGroup");
    RdoGpSize->setGeometry(7, 190, 292, 62);
    RdoGpSizeItems = new QButtonGroup(this);
    auto* layouts = new QGridLayout(RdoGpSize);
    layouts->setContentsMargins(6, 2, 6, 2);
    layouts->setVerticalSpacing(0);
    for (int i = 0; i < int(std::size(kLayouts)); ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(kLayouts[i]), RdoGpSize);
        // Three to a row: index 4, "8 up", lands in row 1, column 1.
        layouts->addWidget(item, i / 3, i % 3);
        RdoGpSizeItems->addButton(item, i);
    }
    RdoGpSizeItems->button(kDefaultLayout)->setChecked(true);

    PreviewBtn = Button(this, "PreviewBtn", "Preview", 230, 48);
    PrintBtn = Button(this, "PrintBtn", "Print", 230, 85);
    SetupBtn = Button(this, "SetupBtn", "Printer setup", 6, 260, 100);
    CancelBtn = Button(this, "CancelBtn", "Cancel", 230, 260);

    PrnDlg = new QPrintDialog(&PrnPrinter(), this);
    PrnDlg->setObjectName(QStringLiteral("PrnDlg"));
    PrnDlg->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                       | QAbstractPrintDialog::PrintCollateCopies);

    connect(PreviewBtn, &QPushButton::clicked, this, &TPrnSet::PreviewBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrnSet::PrintBtnClick);
    connect(SetupBtn, &QPushButton::clicked, this, &TPrnSet::SetupBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrnSet::CancelBtnClick);
}

TPrnSet::~TPrnSet() = default;

int TPrnSet::Run(QWidget* owner, int printMode)
{
    TPrnSet dlg(owner);
    // No control shows the print mode, so it has to be set before the dialog runs; Options passes
    // it on to the engine and the preview.
    dlg.PrintMode = printMode;
    return ui::ExecModal(dlg);
}

TPrintOptions TPrnSet::Options() const
{
    TPrintOptions options;
    options.FileNameChk = FileNameChk->isChecked();
    options.DispChk = DispChk->isChecked();
    options.TitleChk = TitleChk->isChecked();
    options.PgChxChk = PgChxChk->isChecked();
    options.ObjInfChk = ObjInfChk->isChecked();
    options.PrintOrder = RdoGpItems->checkedId() == poByCategory ? poByCategory : poByPage;
    // The checked id is an index into kLayouts, not a number of pages; PagesPerSheetOfLayout
    // translates it.
    options.PagesPerSheet = PagesPerSheetOfLayout(RdoGpSizeItems->checkedId());
    options.PrintMode = PrintMode;
    return options;
}

void TPrnSet::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event, and again at each show, with the language
    // index current at that time.
    FormShow();
    QDialog::showEvent(event);
}

void TPrnSet::FormShow() { ui::LoadFormLan(*this, Gorm().LangIndex); }

// The chosen printer and paper take effect through the printer itself.
void TPrnSet::SetupBtnClick()
{
    // Made when needed: the printer may have changed its kind since.
    if (!PrnSetDlg) {
        // Kept after the first click and used again by later ones; the dialog is its parent and
        // deletes it.
        PrnSetDlg = new QPageSetupDialog(&PrnPrinter(), this);
        PrnSetDlg->setObjectName(QStringLiteral("PrnSetDlg"));
    }
    ui::ExecModal(*PrnSetDlg);
}

void TPrnSet::PreviewBtnClick()
{
    TPrnView view(*this, Options());
    ui::ExecModal(view);
}

// Returns false when the user cancels, leaving from and to untouched. Otherwise they hold a range
// with 1 <= from <= to <= sheets.
bool TPrnSet::AskSheetRange(int sheets, int& from, int& to)
{
    sheets = std::max(sheets, 1);
    PrnDlg->setMinMax(1, sheets);
    PrnDlg->setFromTo(1, sheets);
    PrnDlg->setPrintRange(QAbstractPrintDialog::PageRange);
    PrnPrinter().setCollateCopies(true);
    if (ui::ExecModal(*PrnDlg) != QDialog::Accepted)
        return false;
    from = 1;
    to = sheets;
    // The range counts sheets; anything but a page range prints them all.
    if (PrnDlg->printRange() == QAbstractPrintDialog::PageRange && PrnDlg->fromPage() > 0) {
        // Clamping to starting from the clamped from keeps the range in order: with 10 sheets, 4
        // to 2 becomes 4 to 4, and 12 to 15 becomes 10 to 10. A first page of 0 means no range was
        // set and keeps all sheets.
        from = std::clamp(PrnDlg->fromPage(), 1, sheets);
        to = std::clamp(PrnDlg->toPage(), from, sheets);
    }
    return true;
}

// Switched off around a print, so that no second print, preview or changed setting can come in
// while the progress display is up.
void TPrnSet::SetControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{PrintBtn, PreviewBtn, CancelBtn, SetupBtn, GroupBox1,
                                                             RdoGp, RdoGpSize, FileNameChk, DispChk, TitleChk,
                                                             PgChxChk, ObjInfChk})
        control->setEnabled(enabled);
}

void TPrnSet::PrintBtnClick()
{
    // A fresh engine for every print: nothing is kept between tries.
    TPrnEngine engine(Options());
    QPrinter& printer = PrnPrinter();
    // The geometry comes first because it sets the item length that CollectPrintItems cuts the
    // pages to. This first measuring only serves to find the number of sheets to offer.
    engine.SetupPrinterPage(printer);
    engine.CollectPrintItems();
    engine.CurrentSheet = 1;
    int from = 1, to = 1;
    if (!AskSheetRange(SheetsOffered(engine), from, to)) {
        // Print frees the items itself, but here it is never reached.
        engine.FreePrintItems();
        return;
    }
    SetControlsEnabled(false);
    engine.FromSheet = from;
    engine.ToSheet = to;
    // Print measures again: the print dialog may have chosen other paper.
    const ka::Result printed = PrintShowingProgress(engine, printer, this);
    SetControlsEnabled(true);
    if (!printed) {
        // The dialog stays open after a failure, so another printer or other settings can be
        // tried.
        ui::ShowError(printed.Error, this);
        return;
    }
    // A cancelled print leaves the dialog open for another try.
    if (!engine.Cancelled())
        done(ui::mrOk);
}

void TPrnSet::CancelBtnClick() { done(ui::mrCancel); }

} // namespace prn
