/*
 * Shows property rows in a two-column table, names on the left and values on the right, and paints
 * the cells itself. GridInitial sets the row count from Items, then copies the visible rows into
 * VisibleItems, the list of plain pointers that texts and painting index by table row.
 * UpdateDataToGrid stores the texts in the table's items, and the delegate sends each cell to
 * DrawCell, which reads them back and adds buttons on the current row. Mouse and key events are
 * passed on as signals. VisibleItems must never outlive the rows it points to, so it is trimmed
 * before Items shrinks.
 */
#include "inspector/advstringgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Hands the painting of every cell to the grid's DrawCell.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // DrawCell changes pen and brush freely; saving and restoring keeps those changes from
        // reaching the next cell.
        painter->save();
        grid_->DrawCell(*painter, index.column(), index.row(), option.rect);
        painter->restore();
    }

private:
    TAdvStringGrid* grid_;
};

// Indentation in pixels of a tree level; stored levels are outside data, so
// the offset stays within the cell whatever they hold.
int LevelIndent(int level) { return 4 * std::clamp(level, 0, 64); }

// Where a row's name starts within its cell: after a group's box, further in
// under a group.
int NameOffset(const TPropBase& r)
{
    // DrawCell paints the group box from 4 to 12 pixels after the indent, so 14 clears it. A group
    // at level 2 starts its name at 14 + 8 = 22.
    if (r.PropType == ptParent)
        return 14 + LevelIndent(r.Level);
    return r.Parent ? 18 : 12;
}

} // namespace

TAdvStringGrid::TAdvStringGrid(QWidget* parent) : QTableWidget(0, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lowered before the row height is set, so that a larger minimum from the style cannot make
    // rows taller than kRowHeight.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would be
    // silent otherwise.
    setMouseTracking(true);
    // The view does not take ownership of a delegate; this one is a child of the grid and is
    // deleted with it.
    setItemDelegate(new GridCellDelegate(this));
    SetDefaultColWidth(defaultColWidth_);
    // The signal gives the row first, while SelectCell takes the column first.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { SelectCell(col, row); });
}

TAdvStringGrid::~TAdvStringGrid() = default;

void TAdvStringGrid::SetPropType(int n)
{
    // The rows from n on are taken out of VisibleItems while Items can still name them. With 5
    // rows and n = 3, the pointers to rows 3 and 4 go, and only then is Items cut down.
    if (n < Items.Count())
        std::erase_if(VisibleItems, [this, n](TPropBase* row) {
            for (int i = n; i < Items.Count(); ++i)
                if (Items.At(i) == row)
                    return true;
            return false;
        });
    Items.SetPropType(n);
}

void TAdvStringGrid::SetVisiblePropType(int n)
{
    VisibleItems.clear();
    TotalVisiblePropType = n;
}

void TAdvStringGrid::GetRowCount() { setRowCount(int(Items.VisibleRows().size())); }

void TAdvStringGrid::SetTreeToGrid()
{
    SetVisiblePropType(rowCount());
    VisibleItems = Items.VisibleRows();
    // A new grid has column 1 current; keep a current cell once rows exist.
    if (rowCount() > 0 && (currentRow() < 0 || currentColumn() < 0)) {
        // Setting the current cell would otherwise run SelectCell through currentCellChanged; the
        // texts are filled once, just below.
        const QSignalBlocker blocker(this);
        setCurrentCell(0, 1);
    }
    UpdateDataToGrid();
}

void TAdvStringGrid::GridInitial()
{
    // The count must be set first: SetTreeToGrid reads rowCount() and makes a cell current only if
    // there are rows.
    GetRowCount();
    SetTreeToGrid();
}

// Chooses the text by the row's type tag and then checks the actual class. If the two disagree, or
// a font row has no font, it falls back to the row's own GetText.
QString TAdvStringGrid::ValueCellText(TPropBase& row)
{
    switch (row.PropType) {
    case ptVal:
        if (auto* val = dynamic_cast<TPropVal*>(&row))
            return QString::number(val->GetValue());
        break;
    case ptComboTxt:
        if (auto* combo = dynamic_cast<TPropComboTxt*>(&row)) {
            if (combo->MsgBase > 0)
                return combo->GetText();
            // The index is checked against the list, so a choice outside it shows as an empty
            // cell.
            if (combo->ItemIndex >= 0 && combo->ItemIndex < combo->Items.size())
                return combo->Items[combo->ItemIndex];
            return {};
        }
        break;
    case ptFontDlg:
        if (auto* font = dynamic_cast<TPropFontDlg*>(&row); font && font->Font)
            return QStringLiteral("{Font:%1,%2}").arg(font->Font->Name).arg(font->Font->Size);
        break;
    case ptComboVal:
        if (auto* combo = dynamic_cast<TPropComboVal*>(&row))
            return QString::number(qint64(combo->BaseValue) + combo->ChoiceIndex);
        break;
    default: break;
    }
    return row.GetText();
}

void TAdvStringGrid::UpdateDataToGrid()
{
    // Bounded by both counts, since the table and VisibleItems are changed in separate steps and
    // may differ in between.
    for (int i = 0; i < int(VisibleItems.size()) && i < rowCount(); ++i) {
        TPropBase& row = *VisibleItems[std::size_t(i)];
        for (int col = 0; col < 2; ++col) {
            // Items are made once, then reused with new text; the table owns them.
            if (!item(i, col))
                setItem(i, col, new QTableWidgetItem);
        }
        item(i, 0)->setText(row.PropName);
        if (row.PropType == ptComboBmp)
            continue; // drawn as a picture
        item(i, 1)->setText(ValueCellText(row));
    }
}

bool TAdvStringGrid::SelectCell(int col, int row)
{
    Q_UNUSED(col);
    // The current row becomes -1 when the table loses its current cell, for instance when it is
    // emptied.
    if (row == -1 || VisibleItems.empty())
        return false;
    UpdateDataToGrid();
    // The whole view is repainted because the frame and the button move from the old current row
    // to the new one.
    viewport()->update();
    return true;
}

QRect TAdvStringGrid::CellRect(int col, int row) const { return visualRect(model()->index(row, col)); }

// Gives -1 for both column and row when the point lies on no cell.
void TAdvStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    const QModelIndex index = indexAt(QPoint(x, y));
    col = index.isValid() ? index.column() : -1;
    row = index.isValid() ? index.row() : -1;
}

void TAdvStringGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < columnCount(); ++col)
        setColumnWidth(col, width);
}

int TAdvStringGrid::NameColumnWidth() const
{
    int widest = 0;
    // Measures all rows, not just the visible ones, so opening a group does not call for a wider
    // column.
    for (int i = 0; i < Items.Count(); ++i)
        if (const TPropBase* r = Items.At(i))
            widest = std::max(widest, NameOffset(*r) + fontMetrics().horizontalAdvance(r->PropName));
    // The cell's frame on both sides and the text's margin.
    return widest + 4;
}

void TAdvStringGrid::DrawText(QPainter& painter, const QRect& area, const QString& text) const
{
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area.adjusted(0, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TAdvStringGrid::DrawCellButton(QPainter& painter, const QRect& area, bool pressed, ButtonFace face) const
{
    const QBrush face3d = palette().button();
    qDrawWinButton(&painter, area, palette(), pressed, &face3d);
    // A pressed button's face moves one pixel down and right.
    const QPoint centre = area.center() + (pressed ? QPoint(1, 1) : QPoint());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    switch (face) {
    case ButtonFace::Dots:
        // Three dots of 2 by 2 pixels, starting 5 and 1 pixels left of the centre and 3 right of
        // it.
        for (int dx : {-4, 0, 4})
            painter.fillRect(centre.x() + dx - 1, centre.y(), 2, 2, Qt::black);
        break;
    case ButtonFace::Up: {
        const int y = centre.y() - 1;
        painter.drawPolygon(QPolygon({{centre.x() - 3, y + 2}, {centre.x() + 3, y + 2}, {centre.x(), y - 1}}));
        break;
    }
    case ButtonFace::Down:
    case ButtonFace::DropDown: {
        const int y = centre.y() - 1;
        painter.drawPolygon(QPolygon({{centre.x() - 3, y}, {centre.x() + 3, y}, {centre.x(), y + 3}}));
        break;
    }
    }
}

void TAdvStringGrid::DrawPicture(QPainter& painter, const QRect& inner, const TPropComboBmp& row) const
{
    const gfx::Bitmap picture = row.Picture();
    if (picture.Empty())
        return;
    // Centres the picture in the row. One taller than the row counts as kRowHeight, so it starts
    // at the top edge and the clip cuts off the rest. Were kRowHeight 20, a picture 12 high would
    // start 4 pixels down.
    const int top = inner.top() + (kRowHeight - std::min(picture.Height(), kRowHeight)) / 2;
    painter.save();
    painter.setClipRect(inner);
    painter.drawImage(QPoint(inner.left() + 2, top), picture.Image());
    painter.restore();
}

void TAdvStringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // Nothing is painted until a cell is current, and a table row without an entry in VisibleItems
    // is skipped instead of read past the end.
    if (VisibleItems.empty() || currentColumn() < 0 || currentRow() < 0 || row >= rowCount() ||
        row >= int(VisibleItems.size()) || row < 0)
        return;
    TPropBase& r = *VisibleItems[std::size_t(row)];
    const bool current = row == currentRow();
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    // QRect::right() is the last pixel inside, hence the + 1: with inner.right() at 99 and a
    // button 16 wide, it spans 84 to 99.
    const QRect button(inner.right() - kButtonWidth + 1, inner.top(), kButtonWidth, inner.height());

    // 1. face, 3D frame (sunken on the current row), dotted bottom line
    painter.fillRect(rect, palette().color(QPalette::Button));
    qDrawShadePanel(&painter, rect, palette(), current, 1);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(inner.left(), inner.bottom(), inner.right(), inner.bottom());

    if (col == 0) {
        if (r.PropType == ptParent) {
            // 2. the group box: a minus for an open group, a plus for a closed one
            const int x = inner.left() + LevelIndent(r.Level);
            const int y = inner.top();
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(x + 4, y + 4, 8, 8);
            painter.drawLine(x + 7, y + 8, x + 9, y + 8);
            const auto* group = dynamic_cast<const TPropParent*>(&r);
            // The upright stroke turns the minus into a plus. A row tagged as a group but of
            // another class is drawn as closed.
            if (!group || !group->Expanded)
                painter.drawLine(x + 8, y + 7, x + 8, y + 9);
        }
        // 3. the name; names under a group sit further in
        DrawText(painter, inner.adjusted(NameOffset(r), 0, 0, 0), r.PropName);
        return;
    }

    // The text comes from the table item, so a changed value shows only after UpdateDataToGrid has
    // run.
    const QTableWidgetItem* cell = item(row, 1);
    const QString text = cell ? cell->text() : QString();
    const QRect textArea = inner.adjusted(2, 0, 0, 0);
    const QRect besideButton = textArea.adjusted(0, 0, -kButtonWidth, 0);
    if (!current) {
        // 5. other rows: the picture (resource pictures only with a count) or the text
        if (r.PropType == ptComboBmp) {
            const auto* pictures = dynamic_cast<const TPropComboBmp*>(&r);
            if (pictures && (pictures->Images || pictures->PictureCount > 0))
                DrawPicture(painter, inner, *pictures);
        } else {
            DrawText(painter, textArea, text);
        }
        return;
    }

    // 4. the current row's value cell, by row type
    switch (r.PropType) {
    case ptParent:
        painter.fillRect(inner, palette().color(QPalette::Base));
        DrawText(painter, textArea, text);
        break;
    case ptText:
    case ptTextVal:
        painter.fillRect(inner, Qt::white);
        DrawText(painter, textArea, text);
        break;
    case ptVal: {
        painter.fillRect(inner, Qt::white);
        DrawText(painter, besideButton, text);
        const auto* val = dynamic_cast<const TPropVal*>(&r);
        const bool spinUp = val && val->SpinUp;
        // The lower half takes the odd pixel: a height of 17 splits into 8 and 9, with no gap
        // between them.
        const QRect upper(button.left(), button.top(), button.width(), button.height() / 2);
        const QRect lower(button.left(), upper.bottom() + 1, button.width(), button.height() - upper.height());
        // BtnDown alone does not say which half is held; SpinUp decides which of the two is drawn
        // pressed.
        DrawCellButton(painter, upper, BtnDown && spinUp, ButtonFace::Up);
        DrawCellButton(painter, lower, BtnDown && !spinUp, ButtonFace::Down);
        break;
    }
    case ptComboTxt:
    case ptComboVal:
        painter.fillRect(inner, Qt::white);
        DrawText(painter, besideButton, text);
        DrawCellButton(painter, button, BtnDown, ButtonFace::DropDown);
        break;
    case ptComboBmp:
        if (const auto* pictures = dynamic_cast<const TPropComboBmp*>(&r))
            DrawPicture(painter, inner.adjusted(0, 0, -kButtonWidth, 0), *pictures);
        DrawCellButton(painter, button, BtnDown, ButtonFace::DropDown);
        break;
    case ptTxtDlg:
    case ptBmpDlg:
    case ptFontDlg:
    case ptDevDlg:
        // These rows get no white fill, so their text stands on the button-coloured face painted
        // in step 1.
        DrawCellButton(painter, button, BtnDown, ButtonFace::Dots);
        DrawText(painter, besideButton, text);
        break;
    default: break;
    }
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event); // the pressed cell becomes current first
    // Positions are relative to the viewport, the same ones that MouseToCell expects.
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TAdvStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->modifiers(), at.x(), at.y());
}

void TAdvStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event)
{
    // The owner sees the key first: it may move the current cell before the
    // grid's own navigation.
    emit KeyDown(event->key(), event->modifiers());
    QTableWidget::keyPressEvent(event);
}
