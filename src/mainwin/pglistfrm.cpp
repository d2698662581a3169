/*
 * Runs the page manager dialog, which lists the project's pages, previews one and adds, inserts,
 * deletes, moves, renames and opens them. A row in the list is the page number and the index into
 * PageRecs, so the list, the records and the open windows have to change together. Changes go
 * through the project layer and the main window; a PagesChanged signal refills the list while it
 * is visible, and the handlers then set the selection and preview. A preview points CurPageRec at
 * the record it draws, so moving, inserting and deleting end by pointing it back at the current
 * page.
 */
#include "pglistfrm.h"

#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/pagenumbering.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/pagelist.h"
#include "project/panelimage.h"
#include "project/prntmp.h"
#include "project/projectfile.h"
#include "project/projectnotifier.h"
#include "ui/uiprogress.h"
#include "ui/uiprompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>

namespace mw {

namespace {

// The dialog that PgListFrm() hands out. The constructor sets it and the destructor clears it; the
// main window owns the dialog as its Qt parent.
TPgListFrm* g_pgListFrm = nullptr;

constexpr int kMargin = 8;
constexpr int kListWidth = 200;
constexpr int kListHeight = 330;
constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;
// Below the list: 8 + 330 + 6 = 344.
constexpr int kPreviewTop = kMargin + kListHeight + 6;
// The small image plus the same frame FormShow adds: 320 + 20 = 340 wide and 96 + 24 = 120 high.
constexpr int kSmallPreviewWidth = 340;
constexpr int kSmallPreviewHeight = 120;
constexpr int kSmallImageWidth = 320;
constexpr int kSmallImageHeight = 96;

QSize PanelPreviewSize()
{
    // Screen pixels times the size each is drawn at: 128 x 64 with a grid of 3 x 3 gives 384 x
    // 192. Values below 1 count as 1, so the image is never empty.
    const TProjectModel& g = Gorm();
    return {std::max(KaType().ScreenWidth, 1) * std::max(g.GridWidth, 1),
            std::max(KaType().ScreenHeight, 1) * std::max(g.GridHeight, 1)};
}

// The current page's record, or none: the record a preview pointed at may
// be gone.
void PointCurPageRecAtHmPage()
{
    TProjectModel& g = Gorm();
    const THmPage* page = HmPage();
    const int no = page ? page->Page.PageNo : -1;
    // The sign is tested before the cast, as -1 would turn into a huge index.
    g.CurPageRec = no >= 0 && std::size_t(no) < g.PageRecs.size() ? g.PageRecs[std::size_t(no)].get() : nullptr;
}

// The window paints nothing while this lives, and all it held back once
// after.
class TUpdatesHeld {
public:
    // Keeps the earlier state instead of assuming it was on, so a hold inside another doesn't
    // start painting too soon. The destructor restores it on every way out, exceptions included.
    // The window must outlive this object.
    explicit TUpdatesHeld(QWidget& window) : window_(window), were_(window.updatesEnabled())
    {
        window_.setUpdatesEnabled(false);
    }
    ~TUpdatesHeld() { window_.setUpdatesEnabled(were_); }
    TUpdatesHeld(const TUpdatesHeld&) = delete;
    TUpdatesHeld& operator=(const TUpdatesHeld&) = delete;

private:
    QWidget& window_;
    bool were_;
};

} // namespace

TPgListFrm* PgListFrm() { return g_pgListFrm; }

void SortPageWins()
{
    QList<QPointer<THmPage>>& wins = PageWins();
    // The comparison reads PageNo through each pointer, so every entry must still be a living
    // page; DeletePageWindow takes a page out of the list before deleting it. Equal numbers keep
    // their order.
    std::stable_sort(wins.begin(), wins.end(), [](const QPointer<THmPage>& a, const QPointer<THmPage>& b) {
        return a->Page.PageNo < b->Page.PageNo;
    });
}

void RenumberPageWins(const std::function<int(int)>& newNumber)
{
    // Each window is mapped once from its own old number, so the order of the loop doesn't matter.
    // The sort follows because a move changes which page comes first.
    for (THmPage* page : PageWins())
        page->Page.PageNo = newNumber(page->Page.PageNo);
    SortPageWins();
}

// ---------------------------------------------------------------- the list box

TPageListBox::TPageListBox(TPgListFrm& form) : QListWidget(&form), form_(form)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The drag is the list's own: Qt's item drag would move the row itself.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // PgListBxDragOver does the scrolling during a drag.
    setAutoScroll(false);
}

void TPageListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so that the pressed row is already current when DragFrom reads
    // it.
    QListWidget::mousePressEvent(event);
    form_.DragFrom = currentRow();
    pressedAt_ = event->position().toPoint();
    // Only a left press on an entry can become a drag; a press on the empty space below the
    // entries can't.
    pressed_ = event->button() == Qt::LeftButton && itemAt(pressedAt_) != nullptr;
    dragging_ = false;
}

void TPageListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    if (!dragging_) {
        // Up to the start distance the press still counts as a click. The move is kept from the
        // base class, which could change the selection.
        if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        form_.PgListBxStartDrag();
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    // Scrolls before the row is looked up, so that indexAt sees the list where it now stands.
    form_.PgListBxDragOver(at.y());
    // The entry under the pointer is where the drag would end.
    if (const QModelIndex under = indexAt(at); under.isValid() && under.row() != currentRow())
        setCurrentRow(under.row(), QItemSelectionModel::ClearAndSelect);
}

void TPageListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the flags are cleared below, since it decides whether this release is a click or
    // a drop.
    const bool dragged = dragging_ && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        dragging_ = false;
    }
    if (!dragged) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    viewport()->unsetCursor();
    // A drag is no click: the release ends the drag only.
    setState(NoState);
    // The current row followed the pointer during the drag, so it is the target.
    form_.PgListBxEndDrag(currentRow());
}

// ---------------------------------------------------------------- the form

TPgListFrm::TPgListFrm(TGorm& gorm) : QDialog(&gorm), gorm_(gorm)
{
    setObjectName(QStringLiteral("PgListFrm"));
    setWindowTitle(QStringLiteral("Page manager"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    PgListBx = ui::Named(new TPageListBox(*this), "PgListBx", "TListBox");
    PgListBx->setGeometry(kMargin, kMargin, kListWidth, kListHeight);

    constexpr int x = kMargin + kListWidth + 8;
    const auto button = [this](const char* name, const char* caption, int row) {
        auto* b = ui::Named(new QPushButton(QString::fromUtf8(caption), this), name, "TButton");
        // Rows are 31 pixels apart: row 1 starts at 8 + 31 = 39. Row 3 stays empty and sets the
        // opening buttons apart.
        b->setGeometry(x, kMargin + row * (kButtonHeight + 6), kButtonWidth, kButtonHeight);
        // Otherwise Enter in the title box would press one of the buttons.
        b->setAutoDefault(false);
        return b;
    };
    AddBtn = button("AddBtn", "Add", 0);
    InsBtn = button("InsBtn", "Insert", 1);
    DelBtn = button("DelBtn", "Delete", 2);
    AllOpenBtn = button("AllOpenBtn", "Open all", 4);
    PgOK = button("PgOK", "Open", 5);
    PgBxClose = button("PgBxClose", "Close", 6);

    PgTitle_Lab = ui::Named(new QLabel(QStringLiteral("Title"), this), "PgTitle_Lab", "TLabel");
    PgTitle_Lab->setGeometry(x, kMargin + 8 * (kButtonHeight + 6), kButtonWidth, 18);
    PgTitleTxt = ui::Named(new QLineEdit(this), "PgTitleTxt", "TEdit");
    PgTitleTxt->setGeometry(x, PgTitle_Lab->geometry().bottom() + 2, kButtonWidth, 22);
    // No longer than the title file gives back.
    PgTitleTxt->setMaxLength(int(prj::kMaxTitleBytes));

    PreviewBox = ui::Named(new QGroupBox(QStringLiteral("Preview"), this), "PreviewBox", "TGroupBox");
    PreviewBox->move(kMargin, kPreviewTop);
    ImgPage = ui::Named(new QLabel(PreviewBox), "ImgPage");
    ImgPage->move(10, 18);
    ImgPage->setScaledContents(false);

    resize(kDesignWidth, kDesignHeight);

    connect(AddBtn, &QPushButton::clicked, this, &TPgListFrm::AddBtnClick);
    connect(InsBtn, &QPushButton::clicked, this, &TPgListFrm::InsBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TPgListFrm::DelBtnClick);
    connect(PgOK, &QPushButton::clicked, this, &TPgListFrm::PgOKClick);
    connect(PgBxClose, &QPushButton::clicked, this, &TPgListFrm::PgBxCloseClick);
    connect(AllOpenBtn, &QPushButton::clicked, this, &TPgListFrm::AllOpenBtnClick);
    connect(PgListBx, &QListWidget::itemClicked, this, &TPgListFrm::PgListBxClick);
    connect(PgListBx, &QListWidget::itemDoubleClicked, this, &TPgListFrm::PgListBxDblClick);
    // Every edit renames, typed or pasted.
    connect(PgTitleTxt, &QLineEdit::textEdited, this, &TPgListFrm::PgTitleTxtKeyUp);
    connect(&prj::Notifier(), &prj::TProjectNotifier::PagesChanged, this, &TPgListFrm::FollowPages);

    g_pgListFrm = this;
}

TPgListFrm::~TPgListFrm()
{
    if (g_pgListFrm == this)
        g_pgListFrm = nullptr;
}

int TPgListFrm::Selected() const
{
    const int row = PgListBx->currentRow();
    // A list can keep a current row after its selection is cleared, so both are checked. -1 means
    // none.
    return row >= 0 && row < PgListBx->count() && PgListBx->item(row)->isSelected() ? row : -1;
}

void TPgListFrm::Select(int index)
{
    // The list sends no signals for a row set from code, so callers update the title and preview
    // themselves. An index out of range, such as -1, clears the selection.
    const QSignalBlocker blocker(PgListBx);
    if (index < 0 || index >= PgListBx->count()) {
        PgListBx->setCurrentRow(-1);
        PgListBx->clearSelection();
        return;
    }
    PgListBx->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TPgListFrm::ShowSelectedTitle()
{
    const int s = Selected();
    const QString title = s >= 0 ? TitleOfEntry(PgListBx->item(s)->text()) : QString();
    // The same text set again would move the cursor of a title being typed.
    if (PgTitleTxt->text() != title)
        PgTitleTxt->setText(title);
}

void TPgListFrm::FollowPages()
{
    // Each showing fills the list anew.
    if (!isVisible())
        return;
    // Taken before the refill, which loses it, and put back by row: row 4 of 5 becomes row 3 when
    // 4 entries are left. An empty list gives -1, which selects nothing.
    const int s = Selected();
    FillList();
    Select(std::min(s, PgListBx->count() - 1));
    ShowSelectedTitle();
}

void TPgListFrm::FitClientHeight(int bottom)
{
    // The preview widens the dialog only while it is visible. It isn't visible while the dialog
    // itself is hidden, so the design width applies then.
    const int width = std::max(kDesignWidth, PreviewBox->isVisible() ? PreviewBox->geometry().right() + kMargin : 0);
    setFixedSize(width, bottom + 6);
}

void TPgListFrm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TPgListFrm::FormShow()
{
    PgListBx->clear();
    ui::LoadFormLan(*this, Gorm().LangIndex);
    FillList();
    if (PgListBx->count() == 0) {
        PreviewBox->hide();
        FitClientHeight(PgListBx->geometry().bottom() + 1);
        PgTitleTxt->clear();
        PgTitleTxt->setEnabled(false);
        update();
        return;
    }
    const QSize image = PanelPreviewSize();
    PreviewBox->resize(image.width() + 20, image.height() + 24);
    ImgPage->resize(image);
    // Shown before the size is fitted, because FitClientHeight leaves out a hidden preview.
    PreviewBox->show();
    FitClientHeight(PreviewBox->geometry().bottom() + 1);
    const THmPage* page = HmPage();
    // The current page is selected, or the first entry when there is none or its number lies past
    // the list. A negative number becomes 0 in the next step.
    const int current = page && page->Page.PageNo < PgListBx->count() ? page->Page.PageNo : 0;
    Select(std::max(current, 0));
    PgTitleTxt->setEnabled(true);
    ShowSelectedTitle();
    ShowPreview(Selected());
    update();
}

void TPgListFrm::LayOutSmallPreview()
{
    // A blank preview of fixed size for the time before the dialog is shown. FormShow then gives
    // it the panel's size, or hides it when there are no pages.
    PreviewBox->setGeometry(kMargin, kPreviewTop, kSmallPreviewWidth, kSmallPreviewHeight);
    ImgPage->resize(kSmallImageWidth, kSmallImageHeight);
    QPixmap white(ImgPage->size());
    white.fill(Qt::white);
    ImgPage->setPixmap(white);
    FitClientHeight(PreviewBox->geometry().bottom() + 1);
}

void TPgListFrm::FillList()
{
    const QSignalBlocker blocker(PgListBx);
    PgListBx->clear();
    const auto& recs = Gorm().PageRecs;
    // A null record still gets an entry, with an empty title, so that rows and page numbers stay
    // equal.
    for (std::size_t i = 0; i < recs.size(); ++i)
        PgListBx->addItem(PageEntryText(int(i), recs[i] ? recs[i]->Title : QString()));
}

void TPgListFrm::ShowPreview(int pageNo)
{
    const QSize size = PanelPreviewSize();
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    TProjectModel& g = Gorm();
    // A number without a record leaves the preview white.
    if (pageNo >= 0 && std::size_t(pageNo) < g.PageRecs.size() && g.PageRecs[std::size_t(pageNo)]) {
        PgDataStr& rec = *g.PageRecs[std::size_t(pageNo)];
        TPrntmp renderer;
        renderer.Zoom = 1;
        renderer.PageIndex = pageNo;
        // Set before the page is loaded, and left on the previewed record afterwards. A caller
        // that moves or removes records has to point it elsewhere.
        g.CurPageRec = &rec;
        renderer.LoadPage(rec.Data, 0, rec.Data.size());
        renderer.RenderPage();
        // Fast scaling repeats or drops whole pixels and blends none, so the panel's pixels keep
        // hard edges.
        shown = renderer.Bitmap.Image().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    ImgPage->resize(size);
    ImgPage->setPixmap(QPixmap::fromImage(shown));
    ShowSelectedTitle();
    ImgPage->update();
}

THmPage* TPgListFrm::OpenPage(THmPage* current, int pageNo)
{
    TProjectModel& g = Gorm();
    // Null is returned for a page number without a record, -1 for no selection included, before
    // the current page is touched.
    if (g.PageRecs.empty() || pageNo < 0 || std::size_t(pageNo) >= g.PageRecs.size())
        return nullptr;
    if (current)
        current->FormDeactivate(nullptr);
    // A page that already has a window is brought forward, not loaded a second time, so edits in
    // that window stay.
    for (THmPage* page : PageWins())
        if (page->Page.PageNo == pageNo) {
            gorm_.ShowPageWindow(page);
            page->repaint();
            return page;
        }
    prj::CreatePageFromRecord(pageNo);
    // The project layer makes the window, so the result is read back as the current page.
    THmPage* opened = HmPage();
    if (opened)
        opened->repaint();
    return opened;
}

// Opens the pages from firstPageNo on, in order. False means that a page failed and the dialog has
// already been accepted; Cancel returns true, so the caller still finishes as usual.
bool TPgListFrm::OpenAll(int firstPageNo)
{
    const int count = int(Gorm().PageRecs.size());
    const int first = std::max(firstPageNo, 0);
    // The main window paints once, when the pages are open, not once a page.
    const TUpdatesHeld held(gorm_);
    ui::TProgress progress(ui::MessageText(kMsgOpeningPages), count - first, this);
    for (int n = first; n < count; ++n) {
        // Cancel keeps the pages opened so far.
        if (!progress.Step(n - first))
            break;
        Select(n);
        ShowPreview(n);
        // Painted at once, as update() would only queue it and the loop goes straight on to open
        // the page.
        ImgPage->repaint();
        try {
            OpenPage(HmPage(), n);
        } catch (const std::exception&) {
            // Only the window that failed goes; the pages opened stay open.
            ui::ShowMessage(kMsgPageOpenFailed, this);
            for (THmPage* page : PageWins())
                if (page->Page.PageNo == n) {
                    // Deleting takes the page out of the list being walked, so the loop has to end
                    // right here.
                    gorm_.DeletePageWindow(page);
                    break;
                }
            OpenPage(HmPage(), Selected());
            prj::BuildPanelImage();
            accept();
            return false;
        }
    }
    return true;
}

void TPgListFrm::PgListBxDblClick() { OpenPage(HmPage(), Selected()); }

void TPgListFrm::PgOKClick()
{
    // With nothing selected the button only closes the dialog.
    if (Selected() >= 0 && !Gorm().PageRecs.empty()) {
        OpenPage(HmPage(), Selected());
        prj::BuildPanelImage();
    }
    accept();
}

void TPgListFrm::PgBxCloseClick()
{
    // A project left without pages has no image to build and is closed through the main window's
    // command.
    if (!Gorm().PageRecs.empty())
        prj::BuildPanelImage();
    else
        gorm_.MmClosePrjClick();
    reject();
}

void TPgListFrm::AllOpenBtnClick()
{
    if (Selected() < 0)
        return;
    // After a failure OpenAll has built the image and closed the dialog itself.
    if (!OpenAll(0))
        return;
    prj::BuildPanelImage();
    accept();
}

void TPgListFrm::PgListBxClick()
{
    const int s = Selected();
    // A click can leave nothing selected, as Ctrl and a click on the selected entry do.
    if (PgListBx->count() == 0 || s < 0) {
        QPixmap white(ImgPage->size());
        white.fill(Qt::white);
        ImgPage->setPixmap(white);
        PgTitleTxt->clear();
        PgTitleTxt->setEnabled(false);
        return;
    }
    // A press without a move; a drag ends in its own handler.
    if (s == DragFrom) {
        PgTitleTxt->setEnabled(true);
        ShowPreview(s);
    }
}

void TPgListFrm::PgListBxStartDrag() { DragFrom = PgListBx->currentRow(); }

void TPgListFrm::PgListBxDragOver(int y)
{
    // A short list shows every entry: nothing to scroll.
    constexpr int kScrollFromEntries = 23;
    constexpr int kEdgeZone = 10;
    const int count = PgListBx->count();
    if (count < kScrollFromEntries)
        return;
    QScrollBar* bar = PgListBx->verticalScrollBar();
    // One step for each mouse move in an edge zone: in a view 300 pixels high, y below 10 scrolls
    // up and y above 290 scrolls down. Nothing scrolls down once the last entry is selected.
    const int s = Selected();
    if (y < kEdgeZone && s >= 0)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (y > PgListBx->viewport()->height() - kEdgeZone && s != count - 1)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void TPgListFrm::PgListBxEndDrag(int to)
{
    const int from = DragFrom;
    const int count = PgListBx->count();
    // A drop on its own row or outside the list changes nothing and asks nothing.
    if (to == from || from < 0 || from >= count || to < 0 || to >= count)
        return;
    if (!ui::ConfirmYesNo(ui::MessageText(kMsgConfirmMovePage), this)) {
        // The drag moved the selection along with the pointer, so a refusal puts it back on the
        // entry that was dragged.
        Select(from);
        return;
    }
    unsetCursor();
    prj::MovePage(from, to);
    // The moved page now has the number it was dropped on, so the row, the preview and the window
    // to open all use it.
    Select(to);
    ShowPreview(to);
    OpenPage(HmPage(), to);
    PointCurPageRecAtHmPage();
}

void TPgListFrm::PgTitleTxtKeyUp()
{
    const int s = Selected();
    TProjectModel& g = Gorm();
    if (s < 0 || std::size_t(s) >= g.PageRecs.size())
        return;
    PgDataStr& rec = *g.PageRecs[std::size_t(s)];
    if (!ui::AcceptCodePageText(PgTitleTxt->text(), this)) {
        // The box goes back to the title as stored, the cursor where it was.
        const int cursor = PgTitleTxt->cursorPosition() - int(PgTitleTxt->text().size() - rec.Title.size());
        // The cursor goes back by the characters that are dropped: with "Pump" stored and one more
        // typed at the end, 5 - (5 - 4) = 4. setText doesn't emit textEdited, so this handler
        // isn't called again.
        PgTitleTxt->setText(rec.Title);
        PgTitleTxt->setCursorPosition(std::max(cursor, 0));
        return;
    }
    prj::RenamePage(s, PgTitleTxt->text());
}

void TPgListFrm::AddBtnClick()
{
    // Read before the page is added, as the list may be refilled by then. With a selection the new
    // last entry is chosen below; without one, as in an empty list, it is row 0.
    const bool hadSelection = Selected() >= 0;
    // The main window's command restores the layout when no page is open.
    if (prj::ImageWouldOverflow(0))
        return;
    // On failure AddPageWindow has already taken the new page out again.
    if (!gorm_.AddPageWindow()) {
        ui::ShowMessage(kMsgPageAddFailed, this);
        reject();
        return;
    }
    Select(hadSelection ? PgListBx->count() - 1 : 0);
    // FormShow hides the preview of a project without pages, so the first page has to bring it
    // back.
    PreviewBox->show();
    const QSize image = PanelPreviewSize();
    PreviewBox->resize(image.width() + 20, image.height() + 24);
    FitClientHeight(PreviewBox->geometry().bottom() + 1);
    PgTitleTxt->setEnabled(true);
    ShowPreview(Selected());
    // clear() doesn't emit textEdited, so emptying the box renames no page.
    PgTitleTxt->clear();
}

void TPgListFrm::InsBtnClick()
{
    const int selected = Selected();
    // The new page is made whole at the end first; only then do the records,
    // the list and the numbers move together.
    if (!gorm_.AddPageWindow()) {
        ui::ShowMessage(kMsgPageAddFailed, this);
        reject();
        return;
    }
    const int last = int(Gorm().PageRecs.size()) - 1;
    const int at = selected < 0 ? 0 : selected;
    // With 4 pages and row 1 selected, the new page is number 4 and moves to 1, while the old
    // pages 1 to 3 become 2 to 4. Without a selection it goes to the front.
    prj::MovePage(last, at);
    PointCurPageRecAtHmPage();
    FormShow();
    PgTitleTxt->clear();
}

void TPgListFrm::DelBtnClick()
{
    const int s = Selected();
    if (PgListBx->count() == 0 || s < 0) {
        PgTitleTxt->setEnabled(false);
        return;
    }
    PgTitleTxt->setEnabled(true);
    if (!ui::ConfirmYesNo(ui::MessageText(kMsgConfirmDelete) + PgListBx->item(s)->text() + u'?', this))
        return;
    // The window goes before the record, while its page number still equals the row. The loop ends
    // on the match because the deletion changes the list.
    for (THmPage* page : PageWins())
        if (page->Page.PageNo == s) {
            gorm_.DeletePageWindow(page);
            break;
        }
    prj::DeletePage(s);

    FormShow();
    if (PgListBx->count() == 0) {
        Select(-1);
        PgTitleTxt->clear();
    } else {
        // Selects the page that moved up into the row, or the new last one: deleting row 4 of 5
        // selects row 3.
        Select(std::min(s, PgListBx->count() - 1));
        ShowPreview(Selected());
    }
    if (!PageWins().isEmpty()) {
        // Another open window becomes the current page, the last in the list; with none open there
        // is no current page.
        gorm_.ShowPageWindow(PageWins().last());
    } else {
        SetHmPage(nullptr);
    }
    // Comes last, since the preview above moved CurPageRec and the current page has only now been
    // settled.
    PointCurPageRecAtHmPage();
}

} // namespace mw
