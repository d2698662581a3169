#pragma once
// The page window: one screen page of the project in a document window of
// the main window. Only the current page holds live objects; a page that is
// switched away from is compiled into its record, kept as a picture and its
// objects freed, and rebuilt from its record when it becomes current again.
// The objects are windowless: the page paints them in drawing order, hit-
// tests them topmost first and hands their mouse and key events to its own
// handlers, which create, select, move and resize them and keep the undo
// history.
#include "editor/editstate.h"
#include "editor/pagehistory.h"
#include "editor/pagemouse.h"
#include "platform/gfx/control.h"
#include "project/pagedata.h"
#include "project/pagestreamreader.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QMenu;
class QAction;
namespace prj {
class TImageRoom;
}

class THmPage : public QWidget, public gfx::ControlHost, public TPageMouse {
    Q_OBJECT
public:
    explicit THmPage(QWidget* owner = nullptr);
    ~THmPage() override;

    THmPageData Page; // objects, selection and page records

    int WriteMode = 0;
    TPageHistory History;
    // The page shown while unloaded, at panel resolution (zoom 1): painting
    // enlarges it to the window.
    QImage Snapshot;

    QMenu* PgPopMm = nullptr;
    QAction* PopUndo = nullptr;
    QAction* PopRedo = nullptr;
    QAction* PopSelAll = nullptr;
    QAction* ChkHideSet = nullptr;

    // False once unloaded: the page shows its picture until it is activated.
    bool Loaded() const { return loaded_; }

    // --- life cycle ---
    void FormCreate();
    // sender is the page itself when a command switches pages; activation by
    // the window system passes the sub-window.
    void FormActivate(QObject* sender);
    // A null sender is a switch by command: the page is unloaded.
    void FormDeactivate(QObject* sender);
    void FormResize();
    void RenderToBitmap();
    void UnloadPage();
    // Destroys every object, and every reference to one (selection, current
    // object, overlaps, outlines).
    void DeleteAllObjs();
    void DrawGridDots();
    QSize ClientSize() const override;
    // The caption "n:title".
    void ShowCaption();
    // The title of the page's record and its caption, after the pages changed.
    void FollowPageRecord();
    // Objects of page pageNo changed (prj::kEveryPage: of every page) without
    // this window's doing: it shows them as they are now.
    void FollowObjects(int pageNo);
    // The picture of an unloaded page is drawn anew from its record, at the
    // page's size.
    void RenderFromRecord();

    // --- page data ---
    prj::PageLoadResult LoadObjects(std::span<const std::uint8_t> stream);
    // Objects read into Page by the project layer report to this window.
    void ReattachObjects();
    int StoreObjects();
    std::unique_ptr<TKaObj> CreateObj(TKaObjType type) override;
    TKaObj& AttachObj(std::unique_ptr<TKaObj> obj) override;
    void Select(TKaObj& obj) override;
    void ClearSelection() override;

    // --- arrow keys (the mouse handlers are TPageMouse's) ---
    void ObjKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    bool IsSelected(const gfx::Control& obj) const override;

    // --- undo and redo ---
    TSnapshotRec MakeSnapshot() const;
    void RecordUndo() override;
    // A snapshot appended as it is (mouse drags, arrow keys).
    void AppendUndoDirect() override;
    void Undo();
    void Redo();
    void PopUndoClick();
    void PopRedoClick();
    void PopSelAllClick();

    // --- edit state ---
    // Brings the main window's commands, the popup, the text tool bar and
    // the inspector in step with the page after a change.
    void UpdateEditState() override;
    // What UpdateEditState would apply now.
    ed::TEditState EditState() const;
    // The state list, the shown picture and the text box of obj.
    void ShowObjStates(TKaObj& obj);
    void ShowObjText(TKaObj& obj);
    void ShowObjFont(TKaObj& obj);

    // --- clipboard and delete ---
    void PopCopyClick();
    void PopCutClick();
    void PopPasteClick();
    // The paste, within room: the image's room measured once for a command
    // of many pastes (null: measured for this one).
    void PasteSelection(prj::TImageRoom* room);
    void PopDelClick();
    void MmCopyAllClick();
    void MmPasteAllClick();
    // --- alignment, step moves, drawing order ---
    // mode: ed::TAlignMode; dir: ed::TStepDir.
    void AlignSelection(int mode);
    void StepSelection(int dir);
    void MmMovTopClick();
    void MmMovbuttonClick();
    void MmMoveUpClick();
    void MmMoveDnClick();
    // 0: one step up past the next object the current one overlaps, 1: down.
    void MoveUPDOWN(int dir);

    // --- page records ---
    // Readies the popup before it shows; false while a transfer runs, and
    // then nothing is shown.
    bool PgPopMmPopup();
    void PopPgJumpClick();
    void PopFunKeySetClick();
    // The alarm dialog: sender's Tag (its data) 0 or 1002 is the buzzer, 1
    // or 1003 the LED; its text captions the dialog. The main window's
    // alarm items call it too.
    void PopBuzzerSetClick(QAction* sender);
    void ChkHideSetClick(QAction* sender);
    void PopPgPageWriteSetClick(QAction* sender);
    // More condition entries than the panel serves: message shown, true.
    bool ConditionLimitRefused();
    // The multiple-copy dialog, through the dialog factory.
    void MmMultiCopyClick();

    // A typed full stop deletes, as Del does.
    void FormKeyPress(QChar key);
    // The popup's and the main window's marks of the page records in use.
    void UpdatePageSetChecks();
    // An item of the popup by name, or null.
    QAction* PopItem(const char* name) const;

    // What the page shows now, as painted (tests and the image export).
    QImage PaintedImage() const;

    // gfx::ControlHost
    void InvalidateArea(const QRect& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // TPageMouse
    std::vector<std::unique_ptr<TKaObj>>& EditObjects() override { return Page.Objects; }
    const std::vector<std::unique_ptr<TKaObj>>& EditObjects() const override { return Page.Objects; }
    TObjSelection& EditSelection() override { return Page.Selection; }
    const TObjSelection& EditSelection() const override { return Page.Selection; }
    TKaObj*& EditCurObj() override { return Page.CurObj; }
    int EditZoom() const override { return Page.Zoom; }
    int NotifiedPageNo() const override { return Page.PageNo; }
    bool Live() const override { return loaded_; }
    bool Current() const override;
    bool ToolsLive() const override;
    bool BeginEmptyPress(Qt::MouseButton button) override;
    void MakeCurrent() override;
    void ShowPressedObj(TKaObj& obj) override;
    void AfterObjDialog(TKaObj& obj) override;

private:
    void BuildPopup();
    void KeepMarks();
    void ResetPageRecords();
    void Restore(std::optional<TSnapshotRec> step);
    // The area of the window's picture while unloaded, into part (as large
    // as area): picture (the Snapshot, 32 bits a pixel) enlarged to the
    // window.
    void PaintPicture(QImage& part, const QRect& area, const QImage& picture) const;

    bool loaded_ = true;
};

// The multiple-copy dialog while it is open: its pastes record no undo step
// of their own.
QPointer<QWidget>& FrmMultiCopy();

// The current screen page, null when none is.
THmPage* HmPage();
void SetHmPage(THmPage* page);
// The open page windows, in the order they were opened.
QList<QPointer<THmPage>>& PageWins();
// Index of page in PageWins, -1 when absent.
int IndexOfPageWin(const THmPage* page);
