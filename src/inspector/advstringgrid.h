#pragma once
// The two-column property grid: names as a tree of collapsible groups in
// column 0, values in column 1, each row drawn by its row type. It owns the
// rows (Items), lists the visible ones and paints them; editing is its
// owner's: presses, moves, releases and keys are passed on as signals, and
// the grid's own in-place editing stays off.
#include "objects/propbase.h"

#include <QTableWidget>
#include <vector>

class QPainter;

class TAdvStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TAdvStringGrid(QWidget* parent = nullptr);
    ~TAdvStringGrid() override;

    void SetPropType(int n); // frees the rows from index n on
    void SetVisiblePropType(int n); // empties VisibleItems
    void GetRowCount(); // row count := number of visible rows
    void SetTreeToGrid(); // VisibleItems := the visible rows; cells rewritten
    void GridInitial(); // GetRowCount, then SetTreeToGrid
    void UpdateDataToGrid(); // names and value texts into the cells
    TPropBase* FindParent(const TPropBase* row) const { return Items.FindParent(row); }
    virtual bool SelectCell(int col, int row);
    // Paints cell (col, row) into rect (viewport coordinates).
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect);

    // The value texts of a row as UpdateDataToGrid writes them: GetText, the
    // number of a number row, a choice's item, "{Font:name,size}", ...
    static QString ValueCellText(TPropBase& row);

    QRect CellRect(int col, int row) const;
    // The cell under the point (viewport coordinates); -1, -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width); // both columns
    int RowCount() const { return rowCount(); }
    // The width of column 0 that shows every row's name whole, groups closed
    // or open.
    int NameColumnWidth() const;

    bool BtnDown = false; // the current row's cell button is held down
    int TotalVisiblePropType = 0;
    TPropList Items; // every row in catalogue order, owned
    std::vector<TPropBase*> VisibleItems; // grid row i shows VisibleItems[i]

    static constexpr int kButtonWidth = 18; // the button zone of a value cell
    static constexpr int kRowHeight = 18;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void KeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class ButtonFace { Up, Down, DropDown, Dots };
    void DrawText(QPainter& painter, const QRect& area, const QString& text) const;
    void DrawCellButton(QPainter& painter, const QRect& area, bool pressed, ButtonFace face) const;
    void DrawPicture(QPainter& painter, const QRect& inner, const TPropComboBmp& row) const;

    int defaultColWidth_ = 64;
};
