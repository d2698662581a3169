/*
 * Lists the project's object data in a grid, with a picture of the page, and exports all of it to
 * a text file or a workbook. The open tab and the radio choice select a view; FormShow redraws the
 * picture, and QueryObjData refills the table for that view and hands a new query to the model the
 * grids share. Export fills the table with the whole project first, switches to the all-rows tab
 * and lets a second dialog write what the model holds. The store must be opened before a query
 * runs; if that fails, later fills and queries just return false.
 */
#include "showpagepropdlg.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "print/listingexport.h"
#include "project/prntmp.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace prn {

namespace {

// An int, so that it compares correctly with list rows, where -1 means that nothing is selected.
int PageCount() { return int(Gorm().PageRecs.size()); }

QTableView* Grid(QWidget* parent, const char* name, QRect place)
{
    auto* grid = ui::Named(new QTableView(parent), name);
    grid->setGeometry(place);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

QLabel* Picture(QWidget* parent, const char* name, QRect place)
{
    auto* picture = ui::Named(new QLabel(parent), name);
    picture->setGeometry(place);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

void Show(QLabel* label, const QImage& picture)
{
    // A null image clears the label, so no picture of an earlier page stays behind.
    label->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

} // namespace

// Only the low four bits of mmiType count: 0x12 gives 2 and so a quarter, 0x21 gives 1 and so a
// half. The division truncates, so a page zoom of 2 becomes 0 at a quarter, and PaintPagePreview
// then makes a null picture.
int PreviewZoom(int pageZoom, int mmiType) { return (mmiType & 0x0F) >= 2 ? pageZoom / 4 : pageZoom / 2; }

QSize BootPictureSize(int pageZoom, int mmiType)
{
    // The divisor follows the same rule as PreviewZoom, but the division comes last, so less is
    // lost: 40 columns of 8 pixels at zoom 3 and divisor 2 make 480, where the truncated zoom of 1
    // would make 320.
    const int d = (mmiType & 0x0F) >= 2 ? 4 : 2;
    return {KaType().ScreenWidth * Gorm().GridWidth * pageZoom / d,
            KaType().ScreenHeight * Gorm().GridHeight * pageZoom / d};
}

// --- the listing dialog ---

TShowPagePropDlg::TShowPagePropDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ShowPagePropDlg"));
    setWindowTitle(QStringLiteral("Page properties"));
    setFixedSize(662, 689);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 662, 647);
    static_cast<QFrame*>(Panel1)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PgCtrlDB = ui::Named(new QTabWidget(Panel1), "PgCtrlDB", "TPageControl");
    PgCtrlDB->setGeometry(5, 5, 652, 637);

    // Page tab: the choice above the picture, so that it can be clicked.
    TabSheetPage = ui::Named(new QWidget, "TabSheetPage");
    RG_SetDisp = ui::Named(new QGroupBox(TabSheetPage), "RG_SetDisp", "TRadioGroup");
    RG_SetDisp->setGeometry(8, 4, 425, 41);
    RG_SetDispPage = new QRadioButton(QStringLiteral("Page settings"), RG_SetDisp);
    RG_SetDispPage->setGeometry(8, 12, 200, 22);
    RG_SetDispProject = new QRadioButton(QStringLiteral("Project settings"), RG_SetDisp);
    RG_SetDispProject->setGeometry(216, 12, 200, 22);
    auto* choices = new QButtonGroup(this);
    choices->addButton(RG_SetDispPage, 0);
    choices->addButton(RG_SetDispProject, 1);
    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Page display"), TabSheetPage), "GroupBox1", "TGroupBox");
    GroupBox1->setGeometry(8, 48, 425, 177);
    // Made before the picture in the same group, so it lies beneath it and can be read while the
    // picture is null. The boot tab's label works the same way.
    Label1 = ui::Named(new QLabel(QStringLiteral("[None]"), GroupBox1), "Label1", "TLabel");
    Label1->setGeometry(186, 83, 60, 16);
    ImgPage = Picture(GroupBox1, "ImgPage", {16, 24, 393, 145});
    DBGridPage = Grid(TabSheetPage, "DBGridPage", {8, 232, 633, 369});
    GB_PageSelect = ui::Named(new QGroupBox(QStringLiteral("Page selection"), TabSheetPage), "GB_PageSelect",
                              "TGroupBox");
    GB_PageSelect->setGeometry(440, 8, 201, 217);
    LsbPageSelect = ui::Named(new QListWidget(GB_PageSelect), "LsbPageSelect");
    LsbPageSelect->setGeometry(8, 16, 185, 193);
    PgCtrlDB->addTab(TabSheetPage, QStringLiteral("Pages"));

    TabSheetStartPage = ui::Named(new QWidget, "TabSheetStartPage");
    GroupBox2 = ui::Named(new QGroupBox(QStringLiteral("Boot screen"), TabSheetStartPage), "GroupBox2", "TGroupBox");
    GroupBox2->setGeometry(0, 0, 409, 169);
    Label2 = ui::Named(new QLabel(QStringLiteral("[None]"), GroupBox2), "Label2", "TLabel");
    Label2->setGeometry(178, 80, 60, 16);
    ImgStartPage = Picture(GroupBox2, "ImgStartPage", {8, 16, 393, 145});
    DBGridStartPage = Grid(TabSheetStartPage, "DBGridStartPage", {8, 176, 617, 425});
    PgCtrlDB->addTab(TabSheetStartPage, QStringLiteral("Boot page"));

    TabSheetAll = ui::Named(new QWidget, "TabSheetAll");
    DBGridAll = Grid(TabSheetAll, "DBGridAll", {8, 0, 617, 601});
    PgCtrlDB->addTab(TabSheetAll, QStringLiteral("All data"));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 647, 662, 42);
    OKBtn = ui::Named(new QPushButton(QStringLiteral("Close"), Panel2), "OKBtn", "TButton");
    OKBtn->setGeometry(563, 10, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = ui::Named(new QPushButton(QStringLiteral("Cancel"), Panel2), "CancelBtn", "TButton");
    CancelBtn->setGeometry(91, 10, 75, 25);
    CancelBtn->hide();
    HelpBtn = ui::Named(new QPushButton(QStringLiteral("&Help"), Panel2), "HelpBtn", "TButton");
    HelpBtn->setGeometry(11, 10, 75, 25);
    HelpBtn->hide();
    BtnSaveAs = ui::Named(new QPushButton(QStringLiteral("Export"), Panel2), "BtnSaveAs", "TButton");
    BtnSaveAs->setGeometry(472, 10, 75, 25);

    ObjDataModel = new QSqlQueryModel(this);
    // One model serves all three grids, so a new query replaces the rows in each of them,
    // whichever tab is open.
    for (QTableView* grid : {DBGridPage, DBGridStartPage, DBGridAll})
        grid->setModel(ObjDataModel);

    // Connected after the tabs were added, because adding the first one already changes the
    // current tab. FormShow would then run without store_, which FormCreate makes at the end of
    // this constructor.
    connect(PgCtrlDB, &QTabWidget::currentChanged, this, [this] { FormShow(); });
    // The button group reports clicks by the user only, so FormShow can check a button without
    // starting a query here.
    connect(choices, &QButtonGroup::idClicked, this, [this] { RG_SetDispClick(); });
    // A click or a key that moves the selection.
    connect(LsbPageSelect, &QListWidget::currentRowChanged, this, [this] { RG_SetDispClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &TShowPagePropDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TShowPagePropDlg::CancelBtnClick);
    connect(BtnSaveAs, &QPushButton::clicked, this, &TShowPagePropDlg::BtnSaveAsClick);

    FormCreate();
}

// The model is a child object, freed by the QObject base after the members. Without the clear, its
// query would outlive store_.
TShowPagePropDlg::~TShowPagePropDlg()
{
    // The query goes before its connection.
    ObjDataModel->clear();
}

int TShowPagePropDlg::Run(QWidget* owner)
{
    TShowPagePropDlg dlg(owner);
    return ui::ExecModal(dlg);
}

void TShowPagePropDlg::showEvent(QShowEvent* event)
{
    // The tab is filled before the window appears, and anew at every show.
    FormShow();
    QDialog::showEvent(event);
}

void TShowPagePropDlg::FormCreate()
{
    {
        // Tab changes are blocked because FormShow must not run before the store below exists. The
        // third tab, with all rows, stays hidden until an export.
        const QSignalBlocker block(PgCtrlDB);
        PgCtrlDB->setTabVisible(0, true);
        PgCtrlDB->setTabVisible(1, true);
        PgCtrlDB->setTabVisible(2, false);
        PgCtrlDB->setCurrentIndex(0);
    }
    BtnSaveAs->setEnabled(true);
    // A connection of this dialog's own.
    store_ = std::make_unique<TObjDataStore>(
        QStringLiteral("ObjData-%1").arg(reinterpret_cast<quintptr>(this), 0, 16));
    const ka::Result opened = store_->Open();
    // Remembered so that the failure is reported here once; the fills and queries test it and give
    // up without another message.
    storeFailed_ = !opened.Ok;
    if (storeFailed_)
        ui::ShowError(opened.Error, this);
}

// Brings the open tab up to date: on show, on a change of tab, and when the export dialog closes.
// The page tab leaves the picture and the query to RG_SetDispClick, the boot tab does both itself,
// and the all-rows tab only needs its query.
void TShowPagePropDlg::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    QWidget* tab = PgCtrlDB->currentWidget();
    if (tab == TabSheetPage) {
        LsbPageSelect->setEnabled(true);
        if (!RG_SetDispPage->isChecked() && !RG_SetDispProject->isChecked())
            RG_SetDispPage->setChecked(true);
        const int previous = LsbPageSelect->currentRow();
        {
            // Clearing and refilling the list moves its current row, and each move would draw a
            // page and run a query. With the signals blocked, this happens once, in the call after
            // the block.
            const QSignalBlocker block(LsbPageSelect);
            LsbPageSelect->clear();
            for (int i = 0; i < PageCount(); ++i)
                LsbPageSelect->addItem(QStringLiteral("%1: %2").arg(i).arg(Gorm().PageRecs[std::size_t(i)]->Title));
            // The selection survives a refill if its row still exists: row 4 falls back to 0 when
            // only three pages are left. Without pages there is no current row, which gives a null
            // picture.
            if (PageCount() > 0)
                LsbPageSelect->setCurrentRow(previous >= 0 && previous < PageCount() ? previous : 0);
        }
        RG_SetDispClick();
    } else if (tab == TabSheetStartPage) {
        if (prj::ProjectHost().BootScreenPage().Objects) {
            DrawBootPicture();
        } else {
            LsbPageSelect->setEnabled(false);
            StartPagePicture = QImage();
        }
        Show(ImgStartPage, StartPagePicture);
        QueryObjData();
    } else if (tab == TabSheetAll) {
        QueryObjData();
    }
}

void TShowPagePropDlg::RG_SetDispClick()
{
    // The project-wide records belong to no page, so that choice disables the page list and drops
    // the picture. Both choices end in a new query.
    if (RG_SetDispPage->isChecked()) {
        LsbPageSelect->setEnabled(true);
        PaintPagePreview(PagePicture, LsbPageSelect->currentRow(),
                         PreviewZoom(Gorm().PageZoom, Gorm().MmiType));
    } else {
        LsbPageSelect->setEnabled(false);
        PagePicture = QImage();
    }
    Show(ImgPage, PagePicture);
    QueryObjData();
}

void TShowPagePropDlg::PaintPagePreview(QImage& bmp, int pageIndex, int zoom)
{
    const QSize size(KaType().ScreenWidth * Gorm().GridWidth * zoom, KaType().ScreenHeight * Gorm().GridHeight * zoom);
    // This also catches row -1 of an empty list and a preview zoom truncated to 0.
    if (size.isEmpty() || pageIndex < 0 || pageIndex >= PageCount()) {
        bmp = QImage();
        return;
    }
    bmp = QImage(size, QImage::Format_RGB32);
    bmp.fill(Qt::white);
    PgDataStr& record = *Gorm().PageRecs[std::size_t(pageIndex)];
    TPrntmp page;
    // The page is rendered at zoom 1 and scaled only when it is drawn into bmp. With 40 columns of
    // 8 pixels and zoom 2, bmp is 640 pixels wide.
    page.Zoom = 1;
    page.PageIndex = pageIndex;
    Gorm().CurPageRec = &record;
    page.LoadPage(record.Data, 0, record.Data.size());
    page.RenderPage();
    QPainter painter(&bmp);
    painter.drawImage(bmp.rect(), page.Bitmap.Image());
}

void TShowPagePropDlg::DrawBootPicture()
{
    const prj::TBootScreenPage boot = prj::ProjectHost().BootScreenPage();
    const QSize size = BootPictureSize(Gorm().PageZoom, Gorm().MmiType);
    if (size.isEmpty()) {
        StartPagePicture = QImage();
        return;
    }
    StartPagePicture = QImage(size, QImage::Format_RGB32);
    StartPagePicture.fill(Qt::white);
    if (!boot.Objects)
        return;
    const int s = PreviewZoom(Gorm().PageZoom, Gorm().MmiType);
    // Object positions are stored at the boot page's own zoom and converted to the preview's: with
    // s = 2 and zf = 4, a left edge of 100 lands at 50. The lower bound of 1 keeps a zoom of 0
    // from dividing by zero.
    const int zf = std::max(boot.Zoom, 1);
    QPainter painter(&StartPagePicture);
    // Drawn in list order, so a later object covers an earlier one unless it is a shape.
    for (const auto& obj : *boot.Objects) {
        const QRect place(obj->Left() * s / zf, obj->Top() * s / zf, obj->Width() * s / zf, obj->Height() * s / zf);
        const QImage& image = obj->Bmp.Image();
        if (place.isEmpty() || image.isNull())
            continue;
        // A shape's white background leaves what lies below visible.
        painter.setCompositionMode(obj->ObjType == otShape ? QPainter::RasterOp_SourceAndDestination
                                                           : QPainter::CompositionMode_Source);
        // Converted to the target's format, without alpha. In the shape's mode white bits keep the
        // pixel below and black ones turn it black; the other mode simply overwrites.
        painter.drawImage(place, image.convertToFormat(QImage::Format_RGB32));
    }
}

// The page view needs both the page choice and a valid row, so an empty project gives None there.
// FillObjData relies on this to decide which rows go into the table.
TObjDataView TShowPagePropDlg::ShownView() const
{
    QWidget* tab = PgCtrlDB->currentWidget();
    if (tab == TabSheetPage) {
        if (RG_SetDispProject->isChecked())
            return TObjDataView::Project;
        const int row = LsbPageSelect->currentRow();
        return RG_SetDispPage->isChecked() && row >= 0 && row < PageCount() ? TObjDataView::Page
                                                                            : TObjDataView::None;
    }
    if (tab == TabSheetStartPage)
        return TObjDataView::BootScreen;
    if (tab == TabSheetAll)
        return TObjDataView::All;
    return TObjDataView::None;
}

// Passes success through, so that callers can return or test it directly. On failure it empties
// the shared model before the message, so no grid keeps rows of an earlier view.
bool TShowPagePropDlg::Report(const ka::Result& result)
{
    if (result.Ok)
        return true;
    ObjDataModel->clear();
    ui::ShowError(result.Error, this);
    return false;
}

bool TShowPagePropDlg::FillObjData()
{
    if (storeFailed_)
        return false;
    const TObjDataView view = ShownView();
    // The all-rows view is turned into None, as only FillAllObjData writes the rows of the whole
    // project, with its progress window.
    return Report(store_->Fill(ObjDataRows(view == TObjDataView::All ? TObjDataView::None : view,
                                           LsbPageSelect->currentRow())));
}

// Builds the complete row list just to take its size, so it costs as much as preparing a full
// fill.
int TShowPagePropDlg::CountObjData() const { return int(ObjDataRows(TObjDataView::All).size()); }

bool TShowPagePropDlg::FillAllObjData()
{
    if (storeFailed_)
        return false;
    // Built once: the count is the progress bar's end.
    const std::vector<TObjDataRow> rows = ObjDataRows(TObjDataView::All);
    TFrmSaveTo progress(this);
    // At least 1, because a range of 0 to 0 makes QProgressBar show an endless busy bar instead of
    // an empty one.
    progress.ProgBar->setRange(0, std::max(int(rows.size()), 1));
    progress.ProgBar->setValue(0);
    progress.show();
    const ka::Result filled = store_->Fill(rows, [&progress](int done) { progress.ProgBar->setValue(done); });
    // Hidden before Report, which may open an error message over the listing dialog.
    progress.hide();
    return Report(filled);
}

bool TShowPagePropDlg::QueryObjData()
{
    if (storeFailed_) {
        ObjDataModel->clear();
        return false;
    }
    QWidget* tab = PgCtrlDB->currentWidget();
    const bool all = tab == TabSheetAll;
    // The all-rows tab does not refill: BtnSaveAsClick has filled the table before it opens that
    // tab. The other views write their rows first, then select them.
    if (!all && !FillObjData())
        return false;
    // Pages are numbered from 1 here, with 0 for the project-wide records and the number after the
    // last page for the boot screen. With five pages, row 0 selects 1, row 4 selects 5 and the
    // boot tab selects 6.
    int pageNum = 0;
    if (tab == TabSheetPage && RG_SetDispPage->isChecked())
        pageNum = LsbPageSelect->currentRow() + 1;
    else if (tab == TabSheetStartPage)
        pageNum = PageCount() + 1;
    QSqlQuery query;
    if (!Report(store_->Select(all, pageNum, query)))
        return false;
    ObjDataModel->setQuery(std::move(query));
    // Comes after setQuery, since the column names are read from the model's current query.
    SetObjDataLabels();
    return true;
}

void TShowPagePropDlg::SetObjDataLabels()
{
    const QSqlRecord fields = ObjDataModel->record();
    // A column whose name has no message, a negative number, keeps its field name as heading.
    for (int c = 0; c < fields.count(); ++c)
        if (const int message = ObjDataLabelMessage(fields.fieldName(c)); message >= 0)
            ObjDataModel->setHeaderData(c, Qt::Horizontal, ui::MessageText(message));
}

// The table is filled before the tabs change, so a failed fill leaves the tabs as they were.
// FormShow then opens the all-rows query, which must stand before the export dialog reads the
// model.
void TShowPagePropDlg::BtnSaveAsClick()
{
    if (!FillAllObjData())
        return;
    {
        // The new tab is shown and made current before the others are hidden, so a visible tab is
        // always current. Blocking the signals leaves a single refresh, the FormShow below.
        const QSignalBlocker block(PgCtrlDB);
        PgCtrlDB->setTabVisible(2, true);
        PgCtrlDB->setCurrentIndex(2);
        PgCtrlDB->setTabVisible(0, false);
        PgCtrlDB->setTabVisible(1, false);
    }
    FormShow();
    TSaveAsDlg dlg(this);
    ui::ExecModal(dlg);
}

void TShowPagePropDlg::OKBtnClick() { done(ui::mrOk); }
void TShowPagePropDlg::CancelBtnClick() { done(ui::mrCancel); }

// --- the progress window ---

TFrmSaveTo::TFrmSaveTo(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window flags give a title bar without a close button; the fill reports its progress here
    // but takes no answer back, so it cannot be stopped.
    setObjectName(QStringLiteral("FrmSaveTo"));
    setWindowTitle(QStringLiteral("Export to database"));
    setFixedSize(227, 29);
    ProgBar = ui::Named(new QProgressBar(this), "ProgBar");
    ProgBar->setGeometry(7, 7, 217, 16);
    ProgBar->setTextVisible(false);
    ui::LoadFormLan(*this, Gorm().LangIndex);
}

// --- the export dialog ---

TSaveAsDlg::TSaveAsDlg(TShowPagePropDlg* owner) : QDialog(owner), listing_(owner)
{
    setObjectName(QStringLiteral("SaveAsDlg"));
    setWindowTitle(QStringLiteral("Export"));
    setFixedSize(259, 111);
    RG_SaveAs = ui::Named(new QGroupBox(QStringLiteral("Export format"), this), "RG_SaveAs", "TRadioGroup");
    RG_SaveAs->setGeometry(8, 8, 169, 97);
    RG_SaveAsText = new QRadioButton(QStringLiteral("Text file"), RG_SaveAs);
    RG_SaveAsText->setGeometry(10, 24, 150, 22);
    RG_SaveAsText->setChecked(true);
    RG_SaveAsExcel = new QRadioButton(QStringLiteral("Excel file"), RG_SaveAs);
    RG_SaveAsExcel->setGeometry(10, 56, 150, 22);
    auto* items = new QButtonGroup(this);
    items->addButton(RG_SaveAsText, 0);
    items->addButton(RG_SaveAsExcel, 1);
    OKBtn = ui::Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn", "TButton");
    OKBtn->setGeometry(180, 16, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn", "TButton");
    CancelBtn->setGeometry(180, 46, 75, 25);
    connect(OKBtn, &QPushButton::clicked, this, &TSaveAsDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSaveAsDlg::CancelBtnClick);
    // Signalled after OK, Cancel and the title bar's close alike, so the listing is refreshed
    // however this dialog ends.
    connect(this, &QDialog::finished, this, &TSaveAsDlg::FormClose);
}

void TSaveAsDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSaveAsDlg::FormShow() { ui::LoadFormLan(*this, Gorm().LangIndex); }

// Suggests the project's file name with the ending of the chosen format, in the project folder if
// there is one, then writes the rows the listing's model holds. A text file is opened once
// written, a workbook is not.
void TSaveAsDlg::OKBtnClick()
{
    const bool workbook = RG_SaveAsExcel->isChecked();
    const QString name = Gorm().ProjFileName + (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".txt"));
    const QString folder = prj::ProjectHost().ProjectFolder();
    ui::FileRequest request;
    request.Mode = ui::FileMode::Save;
    request.Caption = RG_SaveAs->title();
    request.Dir = folder.isEmpty() ? name : QDir(folder).filePath(name);
    request.Filter = workbook ? QStringLiteral("Excel file (*.xlsx)") : QStringLiteral("Text file (*.txt)");
    request.DefaultSuffix = workbook ? QStringLiteral("xlsx") : QStringLiteral("txt");
    request.Parent = this;
    const QString path = ui::SaveFileName(request);
    // An empty path means that the file choice was cancelled; nothing is written, and this dialog
    // closes all the same.
    if (!path.isEmpty() && listing_) {
        const TListing listing = ReadListing(*listing_->ObjDataModel);
        const ka::Result written = workbook ? WriteListingWorkbook(path, listing) : WriteListingText(path, listing);
        if (!written.Ok)
            ui::ShowError(written.Error, this);
        else if (!workbook)
            OpenFile(path);
    }
    done(ui::mrOk);
}

void TSaveAsDlg::CancelBtnClick() { done(ui::mrCancel); }

// The listing's all-rows query is opened again.
void TSaveAsDlg::FormClose()
{
    if (listing_)
        listing_->FormShow();
}

} // namespace prn
