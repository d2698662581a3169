/*
 * Shows the properties of the single selected object as rows of a grid and writes edits back to
 * it. FormShow asks the host for the inspected page, lets logic_ load and fill the rows and lays
 * out the grid; ReRead and FormActivate refresh them later. Mouse and key handlers open the line
 * editor, the pick list or a dialog, change the row and end in RowsToObj, which applies the rows
 * and rebuilds the grid. committing_ marks the stretches in which the inspector itself causes
 * focus changes or re-reads, so that these do not commit or refill a second time.
 */
#include "inspector/dlgprop.h"

#include "inspector/advstringgrid.h"
#include "inspector/dlgprophost.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"
#include "objects/pictureresource.h"
#include "ui/uiprompt.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace insp {

// A QPointer clears itself when the widget is destroyed, so callers test it for null instead of
// holding a stale address.
QPointer<TDlgProp>& DlgProp()
{
    static QPointer<TDlgProp> inspector;
    return inspector;
}

TDlgProp::TDlgProp(QDockWidget* dock) : QWidget(dock), dock_(dock)
{
    ui::Named(this, "DlgPropForm");
    resize(343, 528);
    if (dock_ && dock_->windowTitle().isEmpty())
        dock_->setWindowTitle(QStringLiteral("Object Inspector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageCtlProp = ui::Named(new QTabWidget(this), "PageCtlProp", "TPageControl");
    layout->addWidget(PageCtlProp);
    TabSheet1 = ui::Named(new QWidget(PageCtlProp), "TabSheet1");
    PageCtlProp->addTab(TabSheet1, QStringLiteral("Property"));
    auto* sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    AdvStrGrid = ui::Named(new TAdvStringGrid(TabSheet1), "AdvStrGrid");
    sheet->addWidget(AdvStrGrid);
    AdvStrGrid->setRowCount(1);
    AdvStrGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    AdvStrGrid->SetDefaultColWidth(kDefaultColWidth);
    AdvStrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStrGrid->setShowGrid(true);
    AdvStrGrid->setFocusPolicy(Qt::ClickFocus); // no tab stop
    AdvStrGrid->installEventFilter(this);
    connect(AdvStrGrid, &TAdvStringGrid::MouseDown, this, &TDlgProp::AdvStrGridMouseDown);
    connect(AdvStrGrid, &TAdvStringGrid::MouseMove, this, &TDlgProp::AdvStrGridMouseMove);
    connect(AdvStrGrid, &TAdvStringGrid::MouseUp, this, &TDlgProp::AdvStrGridMouseUp);
    connect(AdvStrGrid, &TAdvStringGrid::KeyDown, this, &TDlgProp::AdvStrGridKeyDown);

    // Editor and pick list are children of the viewport, so the cell rectangles serve as their
    // geometry without conversion.
    EdtTxt = ui::Named(new QLineEdit(AdvStrGrid->viewport()), "EdtTxt");
    EdtTxt->hide();
    EdtTxt->installEventFilter(this);
    connect(EdtTxt, &QLineEdit::returnPressed, this, [this] { EdtTxtKeyUp(Qt::Key_Return); });

    PickList = ui::Named(new QListWidget(AdvStrGrid->viewport()), "PickList");
    PickList->hide();
    PickList->setIconSize(QSize(16, 16));
    connect(PickList, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* item) { PickListMouseDown(PickList->row(item)); });

    logic_ = std::make_unique<TDlgPropLogic>(AdvStrGrid->Items);
    logic_->OnTbTextClick = [] { DlgPropHost().TbTextClick(); };
    AdvStrGrid->hide();

    connect(qApp, &QApplication::focusChanged, this, &TDlgProp::FocusChanged);
    if (dock_)
        connect(dock_, &QDockWidget::topLevelChanged, this, &TDlgProp::Docked);
    // Registers the newest inspector as the current one; the destructor withdraws it only if no
    // other has taken its place.
    DlgProp() = this;
}

TDlgProp::~TDlgProp()
{
    // Cut before the children are destroyed, since a focus change during teardown would otherwise
    // reach FocusChanged with members already gone.
    disconnect(qApp, nullptr, this, nullptr);
    if (DlgProp() == this)
        DlgProp() = nullptr;
}

TPropBase* TDlgProp::RowAt(int gridRow) const
{
    const auto& rows = AdvStrGrid->VisibleItems;
    if (gridRow < 0 || gridRow >= int(rows.size()) || gridRow >= AdvStrGrid->rowCount())
        return nullptr;
    return rows[std::size_t(gridRow)];
}

TPropBase* TDlgProp::CurrentRow() const { return RowAt(AdvStrGrid->currentRow()); }

bool TDlgProp::InspectedIsCurrent() const
{
    if (!logic_->InspectedObj)
        return false;
    // The host is asked anew each time because the object may have been deleted or deselected
    // meanwhile. The type test comes last, after the address matched, and catches a new object of
    // another kind at the same address.
    const std::optional<TInspectedPage> page = DlgPropHost().InspectedPage();
    // Compared by address only until it is known to be the page's object.
    return page && page->CurObj == logic_->InspectedObj && page->SelCount <= 1
           && logic_->InspectedObj->ObjType == inspectedType_;
}

void TDlgProp::HideEditors()
{
    // Read before hiding, because hiding takes the focus away; the grid then gets it so that keys
    // keep reaching the inspector.
    const bool hadFocus = EdtTxt->hasFocus();
    committing_ = true; // hiding moves the focus: no second commit
    EdtTxt->hide();
    committing_ = false;
    if (hadFocus)
        AdvStrGrid->setFocus();
    PickList->hide();
    AdvStrGrid->BtnDown = false;
}

void TDlgProp::ShowNoRows()
{
    HideEditors();
    AdvStrGrid->SetPropType(0);
    AdvStrGrid->SetVisiblePropType(0);
    AdvStrGrid->setRowCount(0);
    AdvStrGrid->hide();
    logic_->InspectedObj = nullptr;
    logic_->Page = nullptr;
    inspectedType_ = -1;
}

void TDlgProp::FormShow()
{
    TProjectModel& g = Gorm();
    ui::LoadFormLan(dock_ ? static_cast<QWidget&>(*dock_) : static_cast<QWidget&>(*this), g.LangIndex);
    // The host is asked for a page in modes 1 and 3 only; in other modes page stays empty.
    const std::optional<TInspectedPage> page =
        g.ViewMode == 3 || g.ViewMode == 1 ? DlgPropHost().InspectedPage() : std::nullopt;
    // Mode 2 shows nothing. In modes 1 and 3 the rows need one object that is not a shape; a
    // multiple selection empties the inspector.
    if (g.ViewMode == 2 || ((g.ViewMode == 3 || g.ViewMode == 1)
                            && (!page || !page->CurObj || page->CurObj->ObjType == otShape || page->SelCount > 1))) {
        ShowNoRows();
        return;
    }
    ShowNoRows();
    // Reached only outside modes 1, 2 and 3, since a missing page has already returned for those.
    // The fallback page size is 128 by 64.
    if (!page) {
        logic_->PageWidth = 128;
        logic_->PageHeight = 64;
        return;
    }
    logic_->InspectedObj = page->CurObj;
    logic_->Page = page->Data;
    logic_->PageWidth = page->Client.width();
    logic_->PageHeight = page->Client.height();
    inspectedType_ = page->CurObj->ObjType;

    const ka::Result loaded = logic_->LoadCatalogue();
    if (!loaded.Ok) {
        // Outside data went wrong: said once a run, then the inspector stays empty.
        static bool told = false;
        if (!told) {
            told = true;
            ui::ShowError(loaded.Error, this);
        }
        ShowNoRows();
        return;
    }
    logic_->ObjToRows();
    AdvStrGrid->GridInitial();
    {
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(0, 0);
    }
    EditRow = 0;
    AdvStrGrid->show();
    AdvStrGrid->setFont(font());
    FormResize();
    {
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(0, 1);
    }
    EditCol = 1;
    HideEditors();
    AdvStrGrid->viewport()->update();
}

void TDlgProp::ReRead()
{
    // Its own write-back reads the rows again itself.
    if (committing_)
        return;
    if (!InspectedIsCurrent()) {
        FormShow();
        return;
    }
    // HideEditors() hides under committing_, so text typed but not entered is dropped, not
    // written, before the rows are refilled.
    HideEditors();
    logic_->ObjToRows();
    AdvStrGrid->GridInitial();
    AdvStrGrid->viewport()->update();
}

void TDlgProp::FormActivate()
{
    DlgPropHost().tbPointToClick();
    if (!logic_->InspectedObj)
        return;
    if (!InspectedIsCurrent()) {
        FormShow();
        return;
    }
    // Unlike ReRead() this does not hide the editors, as the focus may just be arriving in one of
    // them.
    logic_->ObjToRows();
    AdvStrGrid->UpdateDataToGrid();
    AdvStrGrid->viewport()->update();
}

void TDlgProp::FocusChanged(QWidget* old, QWidget* now)
{
    // Only an entry from outside counts; a move between grid and editor would otherwise refill the
    // rows in the middle of an edit.
    if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
        FormActivate();
}

void TDlgProp::EdtTxtExit()
{
    if (committing_ || EdtTxt->isHidden())
        return;
    // Leaving the editor commits like Return, but the editor closes even if the text was refused.
    EdtTxtEnter();
    HideEditors();
}

void TDlgProp::FormClose()
{
    HideEditors();
    DlgPropHost().InspectorClosed(dock_ ? static_cast<QWidget&>(*dock_) : static_cast<QWidget&>(*this));
}

void TDlgProp::Docked(bool floating)
{
    // docking_ breaks the circle: addDockWidget() below may emit topLevelChanged again and lead
    // back here.
    if (floating || !dock_ || docking_)
        return;
    // Into the left site, below a window already there.
    if (auto* main = qobject_cast<QMainWindow*>(dock_->parentWidget())) {
        docking_ = true;
        main->addDockWidget(Qt::LeftDockWidgetArea, dock_, Qt::Vertical);
        docking_ = false;
    }
    FormDockOver(dock_->width());
}

void TDlgProp::FormDockOver(int siteWidth)
{
    // Half the site less 8 for each column: a width of 300 gives 142.
    AdvStrGrid->SetDefaultColWidth(siteWidth / 2 - 8);
    // The click that ended the docking belongs to no page.
    if (const std::optional<TInspectedPage> page = DlgPropHost().InspectedPage(); page && page->IgnoreMouseUp)
        *page->IgnoreMouseUp = 1;
    FormShow();
}

void TDlgProp::FormResize()
{
    if (AdvStrGrid->VisibleItems.empty() && AdvStrGrid->rowCount() == 0)
        return;
    const TColumnWidths now{AdvStrGrid->columnWidth(0), AdvStrGrid->columnWidth(1)};
    const TColumnWidths next = FitColumns(AdvStrGrid->width(), AdvStrGrid->height(), kRowHeight,
                                          int(AdvStrGrid->VisibleItems.size()), now, AdvStrGrid->NameColumnWidth());
    // Equal columns stay tied to the default width; once the user has dragged them apart, or the
    // new widths differ, each is set by itself.
    if (next.Col0 == next.Col1 && now.Col0 == now.Col1) {
        AdvStrGrid->SetDefaultColWidth(next.Col0);
    } else {
        AdvStrGrid->setColumnWidth(0, next.Col0);
        AdvStrGrid->setColumnWidth(1, next.Col1);
    }
    if (!EdtTxt->isHidden()) {
        const TPropBase* row = CurrentRow();
        const bool buttons = row && row->PropType == ptVal && AdvStrGrid->currentColumn() == 1;
        EdtTxt->setGeometry(next.Col0 + 1, EdtTxt->y(), next.Col1 - (buttons ? kButtonZone : 0), EdtTxt->height());
    } else if (!PickList->isHidden()) {
        PickList->setGeometry(next.Col0 + 1, PickList->y(), next.Col1, PickList->height());
    }
}

void TDlgProp::AdvStrGridMouseMove(Qt::KeyboardModifiers, int x, int)
{
    if (AdvStrGrid->VisibleItems.empty() || AdvStrGrid->currentRow() < 0)
        return;
    const TColumnWidths now{AdvStrGrid->columnWidth(0), AdvStrGrid->columnWidth(1)};
    if (ColDragging) {
        if (const std::optional<TColumnWidths> next = DragColumnBorder(now, x)) {
            AdvStrGrid->setColumnWidth(0, next->Col0);
            AdvStrGrid->setColumnWidth(1, next->Col1);
        }
        return;
    }
    // The cursor doubles as state: the press and release handlers read it through
    // SplitCursorShown() to tell a border drag from a cell click.
    if (OnColumnBorder(now.Col0, x))
        AdvStrGrid->viewport()->setCursor(Qt::SplitHCursor);
    else
        AdvStrGrid->viewport()->unsetCursor();
}

namespace {

bool SplitCursorShown(const TAdvStringGrid& grid)
{
    // A widget without a cursor of its own reports its parent's, so the attribute is tested first.
    return grid.viewport()->testAttribute(Qt::WA_SetCursor) && grid.viewport()->cursor().shape() == Qt::SplitHCursor;
}

} // namespace

void TDlgProp::AdvStrGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button != Qt::LeftButton || AdvStrGrid->VisibleItems.empty())
        return;
    PickList->hide();
    const bool wasOpen = AdvStrGrid->BtnDown;
    if (wasOpen) {
        AdvStrGrid->BtnDown = false;
        AdvStrGrid->viewport()->update();
    }
    if (SplitCursorShown(*AdvStrGrid)) {
        ColDragging = true;
        return;
    }
    int col = -1, gridRow = -1;
    AdvStrGrid->MouseToCell(x, y, col, gridRow);
    TPropBase* row = RowAt(gridRow);
    if (col < 0 || !row) {
        AdvStrGrid->viewport()->update();
        return;
    }
    EditCol = col;
    EditRow = gridRow;
    if (col == 0) {
        // Opening or closing a group changes which rows are visible, so count and tree are rebuilt
        // and the columns fitted before a cell is selected.
        if (auto* group = dynamic_cast<TPropParent*>(row); group && row->PropType == ptParent) {
            group->SetExpanded(!group->Expanded);
            AdvStrGrid->GetRowCount();
            AdvStrGrid->SetTreeToGrid();
            FormResize();
        }
        // A press on a name selects its value.
        AdvStrGrid->setCurrentCell(gridRow, 1);
        EditCol = 1;
        AdvStrGrid->viewport()->update();
        return;
    }
    PressValueCell(*row, AdvStrGrid->CellRect(1, gridRow), x, y, wasOpen);
}

void TDlgProp::PlaceEditor(int gridRow, bool besideButtons)
{
    const QRect cell = AdvStrGrid->CellRect(1, gridRow);
    EdtTxt->setGeometry(cell.x(), cell.y(), cell.width() - (besideButtons ? kButtonZone : 0), cell.height());
    EdtTxt->show();
    EdtTxt->raise();
    EdtTxt->setFocus();
    // What the user types replaces the value shown.
    EdtTxt->selectAll();
}

bool TDlgProp::StartTyping(const QString& typed)
{
    // Keys without printable text, such as Tab or Escape, return false and go on to the grid's own
    // handling.
    if (typed.isEmpty() || !typed.front().isPrint() || AdvStrGrid->VisibleItems.empty())
        return false;
    const int gridRow = AdvStrGrid->currentRow();
    const TPropBase* row = RowAt(gridRow);
    // Only text and number rows take typing; the object is checked too, so no editor opens on one
    // that has gone.
    if (!row || !(row->PropType == ptText || row->PropType == ptTextVal || row->PropType == ptVal)
        || !InspectedIsCurrent())
        return false;
    EditRow = gridRow;
    EditCol = 1;
    {
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(gridRow, 1);
    }
    PlaceEditor(gridRow, row->PropType == ptVal);
    // Set after PlaceEditor(), which selects the whole text: the first key must stay unselected or
    // the second would replace it.
    EdtTxt->setText(typed);
    return true;
}

void TDlgProp::ReadyRowAfter(int gridRow)
{
    const auto& rows = AdvStrGrid->VisibleItems;
    // Group rows have no value to edit and are passed over. With no other row left below, the
    // selection stays where it is.
    for (int next = gridRow + 1; next < int(rows.size()) && next < AdvStrGrid->rowCount(); ++next) {
        if (rows[std::size_t(next)]->PropType == ptParent)
            continue;
        EditRow = next;
        EditCol = 1;
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(next, 1);
        AdvStrGrid->viewport()->update();
        return;
    }
}

void TDlgProp::PressValueCell(TPropBase& row, const QRect& cell, int x, int y, bool wasOpen)
{
    const bool inZone = InButtonZone(cell, x);
    switch (row.PropType) {
    case ptText:
    case ptTextVal:
        EdtTxt->setText(row.GetText());
        PlaceEditor(EditRow, false);
        break;
    case ptVal: {
        auto* number = dynamic_cast<TPropVal*>(&row);
        if (!number)
            break;
        if (inZone) {
            AdvStrGrid->BtnDown = true;
            // An open editor is hidden without a commit, since the step works from the row's value
            // and not from the half-typed text.
            if (!EdtTxt->isHidden()) {
                committing_ = true;
                EdtTxt->hide();
                committing_ = false;
            }
            StepNumber(*number, InUpButton(cell, y));
            // The write-back ends in HideEditors(), which clears BtnDown; it is set again below
            // for the release handler to clear.
            RowsToObj();
            // The button shows pressed until the release.
            AdvStrGrid->BtnDown = true;
            AdvStrGrid->viewport()->update();
        } else {
            EdtTxt->setText(QString::number(number->GetValue()));
            PlaceEditor(EditRow, true);
        }
        break;
    }
    case ptComboTxt:
    case ptComboBmp:
    case ptComboVal:
        // wasOpen means this press has just closed the list, so BtnDown stays false and the list
        // is not opened again.
        if (!wasOpen)
            AdvStrGrid->BtnDown = inZone;
        if (AdvStrGrid->BtnDown)
            OpenPickList(row);
        break;
    case ptBmpDlg: {
        auto* file = dynamic_cast<TPropBmpDlg*>(&row);
        // A press outside the button zone opens no dialog.
        AdvStrGrid->BtnDown = inZone;
        if (!file || !inZone)
            break;
        AdvStrGrid->viewport()->update();
        ui::FileRequest request;
        request.Mode = ui::FileMode::Open;
        request.Dir = file->FileName;
        request.Filter = QStringLiteral("Bitmaps (*.bmp)");
        request.DefaultSuffix = QStringLiteral("bmp");
        request.Parent = this;
        const QString chosen = ui::OpenFileName(request);
        AdvStrGrid->BtnDown = false;
        if (!chosen.isEmpty()) {
            file->FileName = chosen;
            RowsToObj();
        }
        break;
    }
    case ptFontDlg: {
        auto* fontRow = dynamic_cast<TPropFontDlg*>(&row);
        AdvStrGrid->BtnDown = inZone;
        if (!fontRow || !fontRow->Font || !inZone)
            break;
        AdvStrGrid->viewport()->update();
        // A reference to the row's font, so the assignment at the end changes it in place.
        // ApplyFontRow() copies it to the object only when it is not already the object's own
        // font.
        gfx::Font& font = *fontRow->Font;
        QFontDialog dialog(gfx::ShownFont(font), this);
        dialog.setObjectName(QStringLiteral("FontDialog"));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        const bool confirmed = ui::ExecModal(dialog) == ui::mrOk;
        AdvStrGrid->BtnDown = false;
        if (!confirmed) {
            AdvStrGrid->viewport()->update();
            break;
        }
        const gfx::Font chosen = gfx::ChosenFont(dialog.currentFont(), font);
        // A new face name must be one the panel's code page can store.
        if (chosen.Name != font.Name && !ui::AcceptCodePageText(chosen.Name, this)) {
            AdvStrGrid->viewport()->update();
            break;
        }
        font = chosen;
        RowsToObj();
        break;
    }
    default: break; // groups, text lists and device rows take no press
    }
}

void TDlgProp::OpenPickList(TPropBase& row)
{
    const QRect cell = AdvStrGrid->CellRect(1, EditRow);
    PickList->clear();
    int height = 0;
    int selected = -1;
    const int itemHeight = PickList->fontMetrics().height();
    QStringList entries;
    if (auto* texts = dynamic_cast<TPropComboTxt*>(&row); texts && row.PropType == ptComboTxt) {
        // Texts are looked up when first needed: MsgBase 100 and ChoiceCount 3 fetch messages 100,
        // 101 and 102.
        if (texts->Items.isEmpty())
            for (int i = 0; i < texts->ChoiceCount; ++i)
                texts->Items << ui::MessageText(texts->MsgBase + i);
        entries = texts->Items;
        height = TextListHeight(int(entries.size()), itemHeight);
        selected = texts->ItemIndex;
    } else if (auto* numbers = dynamic_cast<TPropComboVal*>(&row); numbers && row.PropType == ptComboVal) {
        FillNumberChoices(*numbers);
        entries = numbers->Items;
        height = TextListHeight(int(entries.size()), itemHeight);
        selected = numbers->ChoiceIndex;
    } else if (auto* pictures = dynamic_cast<TPropComboBmp*>(&row); pictures && row.PropType == ptComboBmp) {
        // A negative PictureCount counts as an empty list, here and in the loop below.
        height = PictureListHeight(std::max(0, pictures->PictureCount), kPictureItemHeight);
        selected = pictures->PictureIndex;
    } else {
        return;
    }
    if (row.PropType == ptComboBmp) {
        const auto* pictures = static_cast<TPropComboBmp*>(&row);
        for (int i = 0; i < std::max(0, pictures->PictureCount); ++i) {
            auto* item = new QListWidgetItem(PickList);
            const QImage picture = PickListDrawItem(i);
            if (!picture.isNull())
                item->setIcon(QPixmap::fromImage(picture));
            item->setSizeHint(QSize(16, kPictureItemHeight));
        }
    } else {
        for (const QString& entry : entries) {
            auto* item = new QListWidgetItem(entry, PickList);
            item->setSizeHint(QSize(-1, itemHeight));
        }
    }
    PickList->setGeometry(PickListRect(cell, height, AdvStrGrid->viewport()->height()));
    // A stored choice of -1 or one beyond the list selects no entry.
    if (selected >= 0 && selected < PickList->count())
        PickList->setCurrentRow(selected);
    PickList->show();
    PickList->raise();
}

QImage TDlgProp::PickListDrawItem(int i) const
{
    // Works from the grid's current row, so that must be the picture row whose list is being
    // filled.
    const auto* row = dynamic_cast<const TPropComboBmp*>(CurrentRow());
    if (!row || i < 0)
        return {};
    // White ground of one list icon, 16 by 16. A picture that is empty or not found leaves it
    // blank, which keeps the entries in step with their indexes.
    QImage entry(16, 16, QImage::Format_RGB32);
    entry.fill(Qt::white);
    gfx::Bitmap picture;
    // Pictures handed over in Images come first; otherwise resources are looked up, whose names
    // count from 1, so entry 0 with prefix X is X1.
    if (row->Images) {
        if (std::size_t(i) < row->Images->size())
            picture = (*row->Images)[std::size_t(i)];
    } else if (auto found = ka::FindPictureResource(row->ResPrefix + QString::number(qint64(i) + 1))) {
        picture = *found;
    }
    if (picture.Empty())
        return entry;
    QPainter painter(&entry);
    painter.drawImage(0, 0, picture.Image());
    return entry;
}

void TDlgProp::PickListMouseDown(int index)
{
    TPropBase* row = CurrentRow();
    if (!row || index < 0)
        return;
    if (auto* texts = dynamic_cast<TPropComboTxt*>(row); texts && row->PropType == ptComboTxt) {
        if (index >= texts->Items.size())
            return;
        texts->ItemIndex = index;
        const QString chosen = texts->Items[index];
        texts->Items.clear(); // filled from the messages at the next opening
        texts->SetText(chosen);
    } else if (auto* numbers = dynamic_cast<TPropComboVal*>(row); numbers && row->PropType == ptComboVal) {
        if (index >= numbers->Items.size())
            return;
        numbers->ChoiceIndex = index;
        const QString chosen = numbers->Items[index];
        numbers->Items.clear();
        numbers->SetText(chosen);
    } else if (auto* pictures = dynamic_cast<TPropComboBmp*>(row); pictures && row->PropType == ptComboBmp) {
        if (index >= pictures->PictureCount)
            return;
        pictures->PictureIndex = index;
    } else {
        return;
    }
    RowsToObj();
    AdvStrGrid->BtnDown = false;
    PickList->hide();
}

void TDlgProp::AdvStrGridMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // A release on the border ends a column drag, so no cell is selected and EditRow stays as it
    // was.
    if (SplitCursorShown(*AdvStrGrid)) {
        ColDragging = false;
        return;
    }
    ColDragging = false;
    if (AdvStrGrid->VisibleItems.empty() || AdvStrGrid->currentRow() < 0)
        return;
    // Qt may have moved the current cell during the press; EditRow and EditCol put it back on the
    // cell that was pressed.
    if (RowAt(EditRow)) {
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(EditRow, EditCol);
    }
    const TPropBase* row = CurrentRow();
    if (!row || EditCol != 1)
        return;
    if (row->PropType == ptVal && AdvStrGrid->BtnDown) {
        AdvStrGrid->BtnDown = false;
        AdvStrGrid->viewport()->update();
    } else if ((row->PropType == ptText || row->PropType == ptTextVal) && !EdtTxt->isHidden()) {
        // Selecting the cell can scroll the grid, so the editor is moved back over its row.
        EdtTxt->move(EdtTxt->x(), AdvStrGrid->CellRect(1, EditRow).y());
    }
}

void TDlgProp::AdvStrGridKeyDown(int, Qt::KeyboardModifiers)
{
    const TPropBase* row = CurrentRow();
    // On a name, only a group row keeps the current cell; others pass it to their value, where
    // typing and editing take place.
    if (row && AdvStrGrid->currentColumn() == 0 && row->PropType != ptParent) {
        const QSignalBlocker blocker(AdvStrGrid);
        AdvStrGrid->setCurrentCell(AdvStrGrid->currentRow(), 1);
    }
}

void TDlgProp::EdtTxtKeyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Saved because the commit may end in FormShow(), which sets EditRow to 0. A refused text
    // leaves the editor open, and then the selection does not move on.
    const int gridRow = EditRow;
    EdtTxtEnter();
    // Committed, the next row waits for the keys the user types on.
    if (EdtTxt->isHidden() && AdvStrGrid->isVisible()) {
        AdvStrGrid->setFocus();
        ReadyRowAfter(gridRow);
    }
}

void TDlgProp::EdtTxtEnter()
{
    if (committing_ || EdtTxt->isHidden() || AdvStrGrid->VisibleItems.empty() || AdvStrGrid->currentColumn() != 1)
        return;
    TPropBase* row = CurrentRow();
    if (!row)
        return;
    if (!InspectedIsCurrent()) {
        // The object went away behind the inspector: nothing to write into.
        FormShow();
        return;
    }
    // Keeps ReRead() and EdtTxtExit() out while the row is being changed.
    committing_ = true;
    const TCommitResult result = CommitEditText(*row, EdtTxt->text(), logic_->InspectedObj);
    committing_ = false;
    switch (result.Kind) {
    case TCommit::Applied: RowsToObj(); break;
    // No write-back follows a restored or refused text: the editor gets the text that
    // CommitEditText() returned and stays open if Return set off the commit.
    case TCommit::Restored:
        EdtTxt->setText(result.EditorText);
        AdvStrGrid->UpdateDataToGrid();
        break;
    case TCommit::Refused:
        EdtTxt->setText(result.EditorText);
        AdvStrGrid->UpdateDataToGrid();
        break;
    case TCommit::None: break;
    }
}

void TDlgProp::RowsToObj()
{
    if (!logic_->InspectedObj)
        return;
    // A ReRead() arriving during the apply would refill the rows halfway through, so it is held
    // off; the logic reads them back itself at its end.
    committing_ = true;
    const QStringList refused = logic_->RowsToObj();
    committing_ = false;
    // The apply can show or hide rows, so row count and tree are rebuilt before the repaint.
    AdvStrGrid->GetRowCount();
    AdvStrGrid->SetTreeToGrid();
    // Closed before the messages below, whose windows take the focus and would otherwise set off
    // another commit.
    HideEditors();
    AdvStrGrid->viewport()->update();
    if (!refused.isEmpty())
        ui::ShowText(ui::MessageText(kMsgDeviceError) + u'\n' + logic_->RefusalLines().join(u'\n'), this);
    for (const QString& refusal : logic_->RefusedPictures())
        ui::ShowError(refusal, this);
}

bool TDlgProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AdvStrGrid && event->type() == QEvent::Resize) {
        FormResize();
    } else if (watched == AdvStrGrid && event->type() == QEvent::KeyPress) {
        // Typing on a value row opens its editor with the keys typed.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Control, Alt and Meta combinations are left to shortcuts; Shift passes, so capitals can
        // start an edit. True swallows the key, which is already in the editor.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && StartTyping(key->text()))
            return true;
    }
    else if (watched == EdtTxt && event->type() == QEvent::FocusOut) {
        EdtTxtExit();
    }
    return QWidget::eventFilter(watched, event);
}

void TDlgProp::showEvent(QShowEvent* event)
{
    // The selection may have changed while the window was hidden, so the rows are built anew on
    // each show.
    QWidget::showEvent(event);
    FormShow();
}

} // namespace insp
