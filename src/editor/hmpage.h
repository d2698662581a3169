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
#include "platform/gfx/control.h"
#include "project/pagedata.h"
#include "project/pagestreamreader.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

class QMenu;
class QAction;

// One undo or redo step: the page data stream of the whole page.
struct TSnapshotRec {
    std::vector<std::uint8_t> Data;
    int Size() const { return int(Data.size()); }
};

// The state of a mouse event: buttons held, modifier keys, and whether it
// is the second press of a double-click.
struct TMouseShift {
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Keys;
    bool Double = false;
};

class THmPage : public QWidget, public gfx::ControlHost {
    Q_OBJECT
public:
    static constexpr int kMaxPolyPts = 100;
    static constexpr int kUndoDepth = 10; // steps a recorded change keeps
    static constexpr int kDirectUndoLimit = 100; // steps at most, however appended

    explicit THmPage(QWidget* owner = nullptr);
    ~THmPage() override;

    THmPageData Page; // objects, selection and page records

    std::uint8_t IgnoreMouseUp = 0;
    int WriteMode = 0;
    QPoint DragStart, DragEnd;
    std::array<QPoint, kMaxPolyPts> PolyPts{};
    int PolyCount = 0;
    QPoint RubberEnd;
    std::deque<TSnapshotRec> UndoList, RedoList; // oldest first
    std::vector<TKaObj*> Overlaps; // owning nothing
    QImage Snapshot; // the page shown while unloaded
    int HandleFlags = 0;
    std::array<QPoint, 4> RubberPts{};
    std::uint16_t ToolType = 0;
    int GeomKind = 0;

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
    QSize ClientSize() const;
    // The caption "n:title".
    void ShowCaption();

    // --- page data ---
    prj::PageLoadResult LoadObjects(std::span<const std::uint8_t> stream);
    // Objects read into Page by the project layer report to this window.
    void ReattachObjects();
    int StoreObjects();
    std::unique_ptr<TKaObj> CreateObj(TKaObjType type);
    void AttachObj(std::unique_ptr<TKaObj> obj);

    // --- drawing tools ---
    void FormMouseDown(Qt::MouseButton button, TMouseShift shift, int x, int y);
    void FormMouseMove(TMouseShift shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, TMouseShift shift, int x, int y);
    bool CreateObjInRect(TKaObjType type, int x, int y);
    void CancelPolyline();
    bool CreationTool() const;
    // The page's part of choosing the pointer tool: a polyline in progress
    // is abandoned, the arrow shown, no tool.
    void PointerToolChosen();
    int SnapX(int x) const;
    int SnapY(int y) const;

    // --- selecting, moving, resizing ---
    void ObjMouseDown(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y);
    void ObjMouseMove(TKaObj& obj, TMouseShift shift, int x, int y);
    void ObjMouseUp(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y);
    void ObjKeyDown(int key, Qt::KeyboardModifiers shift);
    void ObjDblClick(TKaObj& obj);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void SelectInRubber();
    bool IsSelected(const gfx::Control& obj) const override;
    // The cursor the zone under (x, y) of obj gives (object pixels, snapped).
    Qt::CursorShape ZoneCursor(const TKaObj& obj, int x, int y) const;
    Qt::CursorShape ObjCursor(const TKaObj& obj) const;
    // The topmost object under the window point, or null.
    TKaObj* ObjectAt(QPoint point) const;
    // "Static Text (3,4) [W=16,H=8] " of obj.
    QString ObjectStatusText(const TKaObj& obj) const;

    // --- undo and redo ---
    TSnapshotRec MakeSnapshot() const;
    void RecordUndo();
    // A snapshot appended as it is (mouse drags, arrow keys).
    void AppendUndoDirect();
    void Undo();
    void Redo();
    void PopUndoClick();
    void PopRedoClick();
    void PopSelAllClick();

    // --- edit state ---
    // Brings the main window's commands, the popup, the text tool bar and
    // the inspector in step with the page after a change.
    void UpdateEditState();
    // What UpdateEditState would apply now.
    ed::TEditState EditState() const;
    // The state list, the shown picture and the text box of obj.
    void ShowObjStates(TKaObj& obj);
    void ShowObjText(TKaObj& obj);
    void ShowObjFont(TKaObj& obj);
    // The outline of obj is drawn (while its dialog is open, for one).
    bool OutlineShown(const TKaObj& obj) const;

    // --- clipboard and delete ---
    void PopCopyClick();
    void PopCutClick();
    void PopPasteClick();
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

private:
    void BuildPopup();
    void KeepMarks();
    void Press(QMouseEvent* event, bool isDouble);
    bool TransferLock();
    void TakeFocus();
    void DeselectAll();
    void MarkModified();
    void ResetPageRecords();
    void ShowSelectionStatus(int pointerX, int pointerY);
    void RestoreFrom(std::deque<TSnapshotRec>& from, std::deque<TSnapshotRec>& to);
    void ClampSelectionStep(int& dx, int& dy) const;
    // Moves the edges of obj's outline that HandleFlags names; dx, dy come
    // back as applied.
    void ResizeRegion(TKaObj& obj, int& dx, int& dy);
    void ClearOutlines();
    void XorOutline(TKaObj& obj);
    void PaintOverlay(QImage& image) const;

    bool loaded_ = true;
    TKaObj* pressed_ = nullptr; // holds the mouse from press to release
    bool doublePress_ = false; // the press was a double-click: its release is one too
    bool rubberShown_ = false;
    bool polySegmentShown_ = false;
    std::vector<const TKaObj*> outlines_; // objects whose outline is shown
    QHash<const TKaObj*, Qt::CursorShape> cursors_;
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
