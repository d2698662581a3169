#pragma once
// The state table: every state of a multi-state object in one grid, a row
// per state with its range value and, or instead, its text; and the range
// dialog that fills a span of states with evenly stepped values. The
// multi-state dialogs open the table through SetupGridTable and read the
// cells back when it was accepted.
#include "objects/textitem.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmRange : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRange(QWidget* owner = nullptr);

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLabel* Label3;
    QComboBox* State_BoxFrom;
    QLabel* Label5;
    QLabel* Label4;
    QComboBox* State_BoxTo;
    QLabel* Label1;
    QLineEdit* EditUp;
    QLabel* Label2;
    QLineEdit* EditDown;
    QPushButton* Button1;

    int ValLen = 0;
    std::uint32_t UpperValue = 0;
    std::uint32_t LowerValue = 0;
    int ValType = 0;
    bool Accepted = false;
    int StateCount = 0; // the table's states

    void FormShow();
    void Button1Click();
    // The span chosen: the from-list's index, the to-list's index + 1.
    int FromState() const;
    int ToState() const;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFrmGridTable : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGridTable(QWidget* owner = nullptr);

    QTableWidget* StrGridTable;
    QPushButton* Button2; // OK
    QPushButton* Button1; // Cancel
    QPushButton* BtnRefer; // the range dialog

    std::uint8_t RangeOrder = 0; // 0 values fall from the first row, 1 they rise
    QStringList* RangeList = nullptr; // the caller's value texts; written by a passing OK
    const std::vector<TTextItem>* StateTextList = nullptr; // the caller's texts; only read
    int ValLen = 0;
    int ValType = 0;
    int StateCount = 0;
    int ObjType = 0; // the caller's object type: which lists fill which columns
    std::uint32_t UpperRef = 0;
    std::uint32_t LowerRef = 0;
    bool Accepted = false;

    void FormShow();
    void Button2Click();
    void Button1Click();
    void BtnReferClick();

    // Cell (column, row) as the grid's fixed row and column count them.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList ValueColumn() const;
};

namespace dlg {

// What a caller sets up before it shows the table.
struct TGridTableSetup {
    QString ToolHint; // goes before the table's own caption
    int ObjType = 0;
    int StateCount = 0;
    QString Header1;
    int Width1 = 64;
    QString Header2; // with a third column only
    int Width2 = 0;
    bool ThreeColumns = false;
    bool ValueColumn = true; // false hides the range button and skips the check
    int Margin = 0; // added to the grid's width and height
    // The caller's lists and what its values are, as the table's fields.
    std::uint8_t RangeOrder = 0;
    QStringList* RangeList = nullptr;
    const std::vector<TTextItem>* StateTextList = nullptr;
    int ValLen = 0;
    int ValType = 0;
};

// The columns of a form's state table: the range values under valueLab's
// text and as wide as it, none without valueLab; the texts under textLab's
// text and as wide as textEdit, none without textLab.
void SetTableColumns(TGridTableSetup& setup, const QLabel* valueLab, const QLabel* textLab, const QWidget* textEdit);

// Caption, columns, headers and widths, rows and their state labels, the
// range button, the lists, and the fit of the dialog to the grid (its height
// at most 450 pixels before the margin).
void SetupGridTable(TFrmGridTable& table, const TGridTableSetup& setup);

// Columns 1 and 2 of an accepted table, one cell per state.
struct TGridTableCells {
    QStringList Col1;
    QStringList Col2;
};

// Sets a table up, runs it and gives its cells when the user accepted it.
std::optional<TGridTableCells> RunGridTable(QWidget* owner, const TGridTableSetup& setup);

} // namespace dlg
