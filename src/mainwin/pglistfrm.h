#pragma once
// The page manager: the project's screen pages as "n:title" entries, with a
// preview of the selected page, and the one place that adds, inserts,
// deletes, reorders and renames pages. It keeps the page records, the list
// and the open page windows (their numbers and captions) in step after
// every change; the page windows stay in the main window's page area.
#include <QDialog>
#include <QListWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class THmPage;

namespace mw {

class TGorm;
class TPgListFrm;

// The list of pages. Dragging an entry moves its page: the press remembers
// where the drag starts, the entry under the pointer is selected while it
// moves (the list scrolling near its edges), and the release ends the drag
// on that entry. The list never moves a row itself: it is refilled from the
// project's records.
class TPageListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPageListBox(TPgListFrm& form);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPgListFrm& form_;
    QPoint pressedAt_;
    bool pressed_ = false; // on an entry, with the left button
    bool dragging_ = false;
};

class TPgListFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 349;
    static constexpr int kDesignHeight = 526;

    explicit TPgListFrm(TGorm& gorm);
    ~TPgListFrm() override;

    TPageListBox* PgListBx;
    QLabel* PgTitle_Lab;
    QLineEdit* PgTitleTxt;
    QPushButton* DelBtn;
    QPushButton* AddBtn;
    QPushButton* InsBtn;
    QPushButton* PgOK;
    QPushButton* PgBxClose;
    QPushButton* AllOpenBtn;
    QGroupBox* PreviewBox;
    QLabel* ImgPage;

    int DragFrom = 0; // list index of the last press or drag start

    void FormShow();
    void AddBtnClick();
    void InsBtnClick();
    void DelBtnClick();
    void PgOKClick();
    void PgBxCloseClick();
    void AllOpenBtnClick();
    void PgListBxClick();
    void PgListBxDblClick();
    void PgListBxStartDrag();
    // The pointer is at y in the list while a drag moves.
    void PgListBxDragOver(int y);
    // The drag ends on entry to.
    void PgListBxEndDrag(int to);
    void PgTitleTxtKeyUp();

    // Leaves current (when given) and shows page pageNo, opening its window
    // when none is open; null when the project has no such page.
    THmPage* OpenPage(THmPage* current, int pageNo);
    void FillList();
    void ShowPreview(int pageNo);
    // False when a page failed to open: the window is closed then. The
    // main window paints once at the end; past a second a progress dialog
    // shows, whose Cancel keeps the pages opened so far.
    bool OpenAll(int firstPageNo);
    // The preview as the View commands lay it out before the list shows:
    // a small white area.
    void LayOutSmallPreview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // While the window is shown, its entries follow the project's pages.
    void FollowPages();
    int Selected() const; // -1 when no entry is selected
    void Select(int index);
    void ShowSelectedTitle();
    void FitClientHeight(int bottom);

    TGorm& gorm_;
};

// The page list of the run, made with the main window; null before.
TPgListFrm* PgListFrm();

// The open page windows take the numbers newNumber gives their present ones,
// and PageWins keeps page order; their captions follow when the pages change.
void RenumberPageWins(const std::function<int(int)>& newNumber);
void SortPageWins();

} // namespace mw
