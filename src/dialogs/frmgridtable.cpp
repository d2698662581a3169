/*
 * Lets the user edit the values or texts of an object's states in a modal grid, one row per state
 * under a header row. RunGridTable builds the table, SetupGridTable copies the caller's setup into
 * it and sizes it, and showing it makes FormShow fill the cells, so the setup must come first. The
 * range button opens TFrmRange, whose span and limits go to SpreadRange; the result changes grid
 * cells only. OK checks the value column and writes it to the caller's list, while edited texts go
 * back only in the cells RunGridTable returns.
 */
#include "frmgridtable.h"

#include "formparts.h"
#include "formwidgets.h"
#include "gridtablelogic.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {

// A widget at its place in its parent: the table and the range dialog are
// laid out by hand.
template <typename Widget>
Widget* At(Widget* widget, int x, int y, int width, int height)
{
    widget->setGeometry(x, y, width, height);
    return widget;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    return ui::Named(new QGroupBox(QString::fromUtf8(caption), parent), QLatin1String(name), "TGroupBox");
}

constexpr int kRowHeight = 18;
constexpr int kMaxGridHeight = 450;

} // namespace

// --- the range dialog ---

TFrmRange::TFrmRange(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmRange"));
    setWindowTitle(QStringLiteral("Range values"));
    setFixedSize(360, 178);
    GroupBox1 = At(Group(this, "GroupBox1", "Reference values"), 8, 4, 344, 136);
    // Positions count from the corner of the parent group, not of the dialog, so moving a group
    // takes its controls along.
    GroupBox2 = At(Group(GroupBox1, "GroupBox2", "States"), 8, 18, 328, 50);
    Label3 = At(dlg::MakeLabel(GroupBox2, "Label3", "State"), 8, 20, 40, 20);
    State_BoxFrom = At(dlg::MakeList(GroupBox2, "State_BoxFrom", {}), 52, 18, 96, 22);
    Label5 = At(dlg::MakeLabel(GroupBox2, "Label5", "~"), 156, 20, 12, 20);
    Label4 = At(dlg::MakeLabel(GroupBox2, "Label4", "State"), 176, 20, 40, 20);
    State_BoxTo = At(dlg::MakeList(GroupBox2, "State_BoxTo", {}), 220, 18, 96, 22);
    Label1 = At(dlg::MakeLabel(GroupBox1, "Label1", "Upper limit"), 8, 78, 120, 20);
    EditUp = At(dlg::MakeEdit(GroupBox1, "EditUp"), 136, 76, 200, 22);
    Label2 = At(dlg::MakeLabel(GroupBox1, "Label2", "Lower limit"), 8, 106, 120, 20);
    EditDown = At(dlg::MakeEdit(GroupBox1, "EditDown"), 136, 104, 200, 22);
    Button1 = At(dlg::MakeButton(this, "Button1", "Set"), 272, 148, 80, 24);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TFrmRange::Button1Click);
}

// Filling waits for the show event because the opener sets the limits, value type and state count
// after construction.
void TFrmRange::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmRange::FormShow()
{
    dlg::LoadDialogTexts(*this);
    // ValLen follows the order of ValLenItems: 0 is 16-bit, 1 is 32-bit.
    const bool long32 = ValLen == 1;
    EditUp->setText(ka::FormatValue(UpperValue, ValType, long32));
    EditDown->setText(ka::FormatValue(LowerValue, ValType, long32));
    const QSignalBlocker blockFrom(State_BoxFrom);
    const QSignalBlocker blockTo(State_BoxTo);
    State_BoxFrom->clear();
    State_BoxTo->clear();
    // With 4 states the from-list holds 0 to 2 and the to-list 1 to 3, and the selection starts as
    // 0 to 3, the whole table. The lists do not limit each other, so 2 to 1 can be picked;
    // Button1Click hands the pair to CheckRangeInput.
    State_BoxFrom->addItems(dlg::NumberItems(0, StateCount - 2));
    State_BoxTo->addItems(dlg::NumberItems(1, StateCount - 1));
    State_BoxFrom->setCurrentIndex(State_BoxFrom->count() > 0 ? 0 : -1);
    State_BoxTo->setCurrentIndex(State_BoxTo->count() - 1);
}

// Item 0 is state 0, so the index is the state; an empty list gives -1, which Button1Click tests
// before it accepts.
int TFrmRange::FromState() const { return State_BoxFrom->currentIndex(); }

// The to-list starts at state 1, so item 2 is state 3. An empty list gives 0.
int TFrmRange::ToState() const { return State_BoxTo->currentIndex() + 1; }

// Each refusal shows its message and returns before done(), so the dialog stays open with the
// typed texts for another try.
void TFrmRange::Button1Click()
{
    // Put after the label of the refused limit, so the message names the field as the form shows
    // it in the current language.
    const QString fail = u' ' + ui::MessageText(kMsgSettingError);
    switch (dlg::CheckRangeInput(FromState(), ToState(), EditUp->text(), EditDown->text(), ValType, ValLen)) {
    case dlg::TRangeRefusal::States:
        ui::ShowText(ui::MessageText(kMsgRangeStateError) + u' ' + QString::number(FromState()) +
                         QStringLiteral(" ~ ") + QString::number(ToState()),
                     this);
        return;
    case dlg::TRangeRefusal::Upper:
        ui::ShowText(Label1->text() + fail, this);
        return;
    case dlg::TRangeRefusal::Lower:
        ui::ShowText(Label2->text() + fail, this);
        return;
    case dlg::TRangeRefusal::UpperBelowLower:
        ui::ShowText(Label1->text() + QStringLiteral(" / ") + Label2->text() + fail, this);
        return;
    case dlg::TRangeRefusal::None:
        break;
    }
    // A span without states (a table of one state) cannot be spread.
    if (FromState() < 0)
        return;
    // The limits change only on this path; after any other way out Accepted is still false and
    // BtnReferClick ignores them.
    Accepted = true;
    UpperValue = ka::ParseValue(EditUp->text(), ValType).value_or(0);
    LowerValue = ka::ParseValue(EditDown->text(), ValType).value_or(0);
    done(ui::mrOk);
}

// --- the state table ---

TFrmGridTable::TFrmGridTable(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmGridTable"));
    setWindowTitle(QStringLiteral("All states"));
    StrGridTable = At(ui::Named(new QTableWidget(this), "StrGridTable"), 8, 8, 281, 113);
    StrGridTable->horizontalHeader()->hide();
    StrGridTable->verticalHeader()->hide();
    // A header's own minimum depends on font and style and can exceed kRowHeight; lowering it
    // first lets the small rows stand.
    StrGridTable->verticalHeader()->setMinimumSectionSize(1);
    StrGridTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StrGridTable->horizontalHeader()->setMinimumSectionSize(1);
    StrGridTable->horizontalHeader()->setDefaultSectionSize(64);
    // Selecting a cell or typing in it starts the editor at once; the header row and label column
    // stay out of this through the flags SetCell gives them.
    StrGridTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Only a starting size; SetupGridTable sets the real column and row counts.
    StrGridTable->setColumnCount(2);
    StrGridTable->setRowCount(2);
    Button2 = At(dlg::MakeButton(this, "Button2", "OK"), 8, 136, 49, 20);
    Button1 = At(dlg::MakeButton(this, "Button1", "Cancel"), 64, 136, 49, 20);
    BtnRefer = At(dlg::MakeButton(this, "BtnRefer", "Reference values"), 120, 136, 89, 20);
    Button2->setDefault(true);
    setFixedSize(296, 168);
    connect(Button2, &QPushButton::clicked, this, &TFrmGridTable::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFrmGridTable::Button1Click);
    connect(BtnRefer, &QPushButton::clicked, this, &TFrmGridTable::BtnReferClick);
}

// Takes column before row, the reverse of QTableWidget::item. A cell never written or outside the
// grid reads as empty, which RunGridTable uses for column 2 of a two-column table.
QString TFrmGridTable::Cell(int col, int row) const
{
    const QTableWidgetItem* item = StrGridTable->item(row, col);
    return item ? item->text() : QString();
}

// A position outside the grid is ignored, so the grid must have its size before it is filled. The
// item is made on the first write and belongs to the table; later writes change only its text.
void TFrmGridTable::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= StrGridTable->columnCount() || row < 0 || row >= StrGridTable->rowCount())
        return;
    QTableWidgetItem* item = StrGridTable->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The header row and the label column are fixed, as a grid's are.
        if (row == 0 || col == 0) {
            // Enabled without the editable and selectable flags: the cell is drawn normally but
            // takes no input.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
        }
        StrGridTable->setItem(row, col, item);
    }
    item->setText(text);
}

void TFrmGridTable::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Runs at each show, after SetupGridTable. The language texts come first since the button widths
// depend on them, then the cells are filled from the caller's lists.
void TFrmGridTable::FormShow()
{
    dlg::LoadDialogTexts(*this);
    // The buttons take the width of their texts in a row below the grid.
    int x = Button2->x();
    // If no text needs more room, OK at 8 with width 49 ends at pixel 56, so Cancel starts at 64
    // and the range button at 120. A hidden button is sized too but takes no place in the row.
    for (QPushButton* b : {Button2, Button1, BtnRefer}) {
        b->setGeometry(x, b->y(), std::max(b->width(), b->sizeHint().width()), std::max(b->height(), b->sizeHint().height()));
        if (!b->isHidden())
            x = b->geometry().right() + 8;
    }
    // The dialog only grows here; if the buttons fit, the size SetupGridTable gave it stays.
    if (x + 5 > width())
        setFixedSize(x + 5, std::max(height(), Button1->geometry().bottom() + 6));
    // Blank for a missing list or one shorter than the state count: 3 values for 5 states leave
    // the last two rows empty.
    const auto value = [&](int k) { return RangeList && k < RangeList->size() ? (*RangeList)[k] : QString(); };
    const auto text = [&](int k) {
        return StateTextList && k < int(StateTextList->size()) ? (*StateTextList)[std::size_t(k)].text : QString();
    };
    for (int k = 0; k < StateCount; ++k) {
        SetCell(0, k + 1, dlg::StateLabel(k));
        // With both lists, values go in column 1 and texts in column 2; a single list goes in
        // column 1. This has to match the columns SetupGridTable made, because SetCell drops a
        // write to column 2 of a two-column grid.
        switch (ObjType) {
        case otValueRangePicture:
            SetCell(1, k + 1, value(k));
            break;
        case otMultiStatePicture:
        case otLamp:
            // An empty text list counts as none here, so column 2 is left alone.
            if (RangeList && StateTextList && !StateTextList->empty()) {
                SetCell(1, k + 1, value(k));
                SetCell(2, k + 1, text(k));
            } else if (RangeList) {
                SetCell(1, k + 1, value(k));
            } else if (StateTextList) {
                SetCell(1, k + 1, text(k));
            }
            break;
        case otMessageText:
            // Here an empty text list still counts as present and column 2 is written with blanks.
            if (RangeList) {
                SetCell(1, k + 1, value(k));
                if (StateTextList)
                    SetCell(2, k + 1, text(k));
            } else if (StateTextList) {
                SetCell(1, k + 1, text(k));
            }
            break;
        case otButton:
            // Buttons show texts only, even if a value list was set.
            if (StateTextList)
                SetCell(1, k + 1, text(k));
            break;
        default:
            break;
        }
    }
}

// Skips the header, so entry k is state k in grid row k + 1. In a table of texts alone column 1
// holds those texts, not values.
QStringList TFrmGridTable::ValueColumn() const
{
    QStringList values;
    for (int r = 1; r < StrGridTable->rowCount(); ++r)
        values << Cell(1, r);
    return values;
}

void TFrmGridTable::Button2Click()
{
    // The hidden range button marks a table without a value column: nothing to check and nothing
    // to write to RangeList. The caller takes the texts from the cells.
    if (BtnRefer->isHidden()) {
        Accepted = true;
        done(ui::mrOk);
        return;
    }
    const QStringList values = ValueColumn();
    // An empty answer means the column passed; otherwise it is the message to show, and the table
    // stays open.
    if (const QString refusal = dlg::CheckStateTable(values, ValType, ValLen, RangeOrder); !refusal.isEmpty()) {
        ui::ShowText(refusal, this);
        return;
    }
    // The caller's list takes the values only once they passed.
    if (RangeList)
        for (int k = 0; k < values.size() && k < RangeList->size(); ++k)
            (*RangeList)[k] = values[k];
    Accepted = true;
    done(ui::mrOk);
}

void TFrmGridTable::Button1Click()
{
    Accepted = false;
    done(ui::mrCancel);
}

// Fills a span of rows with stepped values. It needs two states at least, one for each end of the
// span.
void TFrmGridTable::BtnReferClick()
{
    QStringList values = ValueColumn();
    if (values.size() < 2)
        return;
    TFrmRange range(this);
    const QString first = values.front();
    const QString last = values.back();
    // The larger end goes first in both orders: falling values 100, 50, 0 pass 100 and 0, rising
    // values 0, 50, 100 pass the last row's 100 and then the first row's 0.
    const dlg::TRangeRef preset =
        RangeOrder == 1 ? dlg::RangePresets(last, first, ValType, ValLen) : dlg::RangePresets(first, last, ValType, ValLen);
    // All fields must be set before ExecModal, since the range dialog reads them as it is shown.
    range.UpperValue = preset.Upper;
    range.LowerValue = preset.Lower;
    range.ValType = ValType;
    range.ValLen = ValLen;
    range.StateCount = int(values.size());
    ui::ExecModal(range);
    if (!range.Accepted)
        return;
    UpperRef = range.UpperValue;
    LowerRef = range.LowerValue;
    // The closed dialog still exists here, so its lists can be read. Only the local copy and then
    // the cells change; RangeList waits for OK, and Cancel drops the new values.
    dlg::SpreadRange(values, range.FromState(), range.ToState(), {UpperRef, LowerRef}, ValType, ValLen, RangeOrder);
    for (int k = 0; k < values.size(); ++k)
        SetCell(1, k + 1, values[k]);
}

namespace dlg {

// Two labels give three columns; textLab alone puts the texts in column 1 and turns the range
// button off; no label leaves the setup as it came. textEdit must not be null when textLab is
// given. Widths are read from the live controls, so the form should be laid out by then.
void SetTableColumns(TGridTableSetup& setup, const QLabel* valueLab, const QLabel* textLab, const QWidget* textEdit)
{
    if (valueLab) {
        setup.Header1 = valueLab->text();
        setup.Width1 = valueLab->width();
    }
    if (!textLab)
        return;
    if (valueLab) {
        setup.ThreeColumns = true;
        setup.Header2 = textLab->text();
        setup.Width2 = textEdit->width();
        return;
    }
    setup.Header1 = textLab->text();
    setup.Width1 = textEdit->width();
    setup.ValueColumn = false;
}

void SetupGridTable(TFrmGridTable& table, const TGridTableSetup& setup)
{
    // The table's own caption in the current language follows the hint.
    ui::LoadFormLan(table, Gorm().LangIndex);
    // FormShow loads the language texts again but restores this caption, so the hint survives.
    table.setWindowTitle(setup.ToolHint.isEmpty() ? table.windowTitle() : setup.ToolHint + u' ' + table.windowTitle());
    table.ObjType = setup.ObjType;
    // A negative count becomes 0, which leaves a grid with the header row alone.
    table.StateCount = std::max(setup.StateCount, 0);
    QTableWidget* grid = table.StrGridTable;
    // Sized before the SetCell calls below, which would otherwise be dropped as outside the grid.
    grid->setColumnCount(setup.ThreeColumns ? 3 : 2);
    grid->setRowCount(table.StateCount + 1);
    table.SetCell(1, 0, setup.Header1);
    grid->setColumnWidth(1, setup.Width1);
    if (setup.ThreeColumns) {
        table.SetCell(2, 0, setup.Header2);
        grid->setColumnWidth(2, setup.Width2);
    }
    // Writes the corner even though it is blank, so that its item exists and gets the look of a
    // fixed cell.
    table.SetCell(0, 0, QString());
    for (int k = 0; k < table.StateCount; ++k)
        table.SetCell(0, k + 1, StateLabel(k));
    table.BtnRefer->setHidden(!setup.ValueColumn);
    table.RangeOrder = setup.RangeOrder;
    table.RangeList = setup.RangeList;
    table.StateTextList = setup.StateTextList;
    table.ValLen = setup.ValLen;
    table.ValType = setup.ValType;

    int width = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c) + 2;
    int height = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r) + 2;
    // At 18 + 2 pixels a row, 21 states and the header need 440 and fit; 22 states need 460, are
    // cut to 450, and the grid scrolls.
    height = std::min(height, kMaxGridHeight);
    width += setup.Margin;
    height += setup.Margin;
    const QRect g = grid->geometry();
    grid->setGeometry(g.left(), g.top(), width, height);
    // With 3 states and no margin the grid is 80 high from y 8, so the buttons go to 93 and the
    // dialog, with 20 pixel buttons, is 118 high.
    const int top = g.top() + height + 5;
    for (QPushButton* b : {table.Button1, table.Button2, table.BtnRefer})
        b->move(b->x(), top);
    table.setFixedSize(g.left() + width + 5, top + table.Button1->height() + 5);
}

// Gives nothing on Cancel or when the window is closed, as Accepted is then still false. After OK
// on a table with values, RangeList has already been updated; Col2 holds blanks if there was no
// third column.
std::optional<TGridTableCells> RunGridTable(QWidget* owner, const TGridTableSetup& setup)
{
    TFrmGridTable table(owner);
    SetupGridTable(table, setup);
    ui::ExecModal(table);
    if (!table.Accepted)
        return std::nullopt;
    TGridTableCells cells;
    for (int k = 0; k < table.StateCount; ++k) {
        cells.Col1 << table.Cell(1, k + 1);
        cells.Col2 << table.Cell(2, k + 1);
    }
    return cells;
}

} // namespace dlg
