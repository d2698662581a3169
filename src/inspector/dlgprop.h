#pragma once
// The object inspector window: a tab page holding the property grid of the
// one current object of the page being edited, with an in-place editor and
// a pick list laid over a value cell while the user edits it. It lives
// inside the main window's inspector dock; TDlgPropLogic does the work
// behind it (catalogue, fill, write-back) and TDlgPropHost answers for the
// main window.
#include "inspector/dlgproplayout.h"
#include "inspector/dlgproplogic.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QDockWidget;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TAdvStringGrid;

namespace insp {

class TDlgProp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultColWidth = 160;
    static constexpr int kRowHeight = 20;
    static constexpr int kPictureItemHeight = 16;

    // dock: the window the inspector lives in (its caption, its docking);
    // null leaves the inspector a window of its own.
    explicit TDlgProp(QDockWidget* dock = nullptr);
    ~TDlgProp() override; // the destroy step

    QTabWidget* PageCtlProp;
    QWidget* TabSheet1;
    TAdvStringGrid* AdvStrGrid;
    QLineEdit* EdtTxt; // the in-place editor, hidden while no cell is edited
    QListWidget* PickList; // the drop-down of choice rows, hidden while closed

    bool ColDragging = false; // the column border is being dragged
    int EditRow = 0; // the cell of the last press on the grid
    int EditCol = 1;

    TDlgPropLogic& Logic() { return *logic_; }
    TKaObj* InspectedObj() const { return logic_->InspectedObj; }
    int PageWidth() const { return logic_->PageWidth; }
    int PageHeight() const { return logic_->PageHeight; }

    // --- the window ---
    // The refresh: the rows of the current object of the view mode's page,
    // or none.
    void FormShow();
    // The focus entered the inspector: pointer tool, values read again.
    void FormActivate();
    // Commits an open in-place edit and hides the editor.
    void EdtTxtExit();
    // The close box.
    void FormClose();
    // The inspector went into the left dock site, siteWidth wide.
    void FormDockOver(int siteWidth);
    void FormResize();
    void AdvStrGridMouseMove(Qt::KeyboardModifiers shift, int x, int y);

    // --- editing ---
    void AdvStrGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void AdvStrGridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void AdvStrGridKeyDown(int key, Qt::KeyboardModifiers shift);
    void EdtTxtEnter();
    // Enter in the editor: commits, then the next row is current for typing.
    void EdtTxtKeyUp(int key);
    // Typed text on the current value row: its editor opens holding it.
    // False where the row takes no typing.
    bool StartTyping(const QString& typed);
    void PickListMouseDown(int index);
    // Picture i of the open picture list.
    QImage PickListDrawItem(int i) const;

    // Writes the rows into the object (a refused address: message 17), then
    // the grid shows the rows again and the editors are hidden.
    void RowsToObj();
    // The rows read again from the inspected object and the grid rebuilt.
    void ReRead();
    // The inspected object is still the current object of the view mode's
    // page (the same object of the same kind).
    bool InspectedIsCurrent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TPropBase* RowAt(int gridRow) const;
    TPropBase* CurrentRow() const;
    void ShowNoRows();
    void HideEditors();
    void PlaceEditor(int gridRow, bool besideButtons);
    // The first row after gridRow that is not a group becomes current.
    void ReadyRowAfter(int gridRow);
    void OpenPickList(TPropBase& row);
    void PressValueCell(TPropBase& row, const QRect& cell, int x, int y, bool wasOpen);
    void FocusChanged(QWidget* old, QWidget* now);
    void Docked(bool floating);

    QDockWidget* dock_;
    std::unique_ptr<TDlgPropLogic> logic_;
    int inspectedType_ = -1;
    bool committing_ = false;
    bool docking_ = false;
};

// The inspector while it exists.
QPointer<TDlgProp>& DlgProp();

} // namespace insp
