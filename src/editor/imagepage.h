#pragma once
// The image page: the editor window of a panel screen that is not a project
// page, the boot screen (one window) and the user-menu screens (one window
// each). It holds static texts, static pictures and shapes only, keeps them
// live for its whole life, and stores them as a plain record stream into the
// main window's record of its screen. Objects are windowless, painted and
// hit-tested by the page, as on the page window.
#include "editor/hmpage.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/control.h"
#include "project/pagestreamreader.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

class QMenu;
class QAction;

class TImagePage : public QWidget, public gfx::ControlHost {
    Q_OBJECT
public:
    static constexpr int kMaxPolyPts = 100;
    static constexpr int kUndoDepth = 10;

    explicit TImagePage(QWidget* owner = nullptr);
    ~TImagePage() override; // the life cycle's FormDestroy

    std::uint8_t IgnoreMouseUp = 0;
    QPoint DragStart, DragEnd;
    std::array<QPoint, kMaxPolyPts> PolyPts{};
    int PolyCount = 0;
    QPoint RubberEnd;
    std::deque<TSnapshotRec> UndoList, RedoList; // oldest first
    int MenuIndex = 0; // user-menu screens: index of the record in Gorm().UserMenuRecs
    std::vector<std::unique_ptr<TKaObj>> Objects; // drawing order, bottom first
    std::vector<TKaObj*> Overlaps; // owning nothing
    TKaObj* CurObj = nullptr;
    int Zoom = 1;
    gfx::Bitmap Image; // the screen at zoom 1, for packing
    int HandleFlags = 0;
    std::array<QPoint, 4> RubberPts{};
    std::vector<TKaObj*> Selection; // selection order, owning nothing
    std::uint16_t ToolType = 0;
    int GeomKind = 0;

    QMenu* PgPopMm = nullptr;
    QAction* PopItem(const char* name) const;

    // --- life cycle ---
    void FormCreate();
    void FormActivate();
    void FormResize();
    QSize ClientSize() const;
    void DrawGridDots();
    void SetZoom(int zoom);
    // The window's caption, also on its document frame.
    void SetCaption(const QString& caption);

    // --- stored form ---
    // Appends the objects of a stored record stream, deselected. What the
    // read lost is returned for the caller to report.
    prj::PageLoadResult LoadObjects(std::span<const std::uint8_t> stream);
    // The objects' record stream into the screen's record: Gorm().StartScreenRec
    // for the boot screen, Gorm().UserMenuRecs[MenuIndex] for a user-menu
    // screen. Returns the bytes stored.
    int StoreObjects();
    std::unique_ptr<TKaObj> CreateObj(TKaObjType type);
    TKaObj& AttachObj(std::unique_ptr<TKaObj> obj);
    // Renders the screen into Image and appends it packed at offset; returns
    // the offset behind it.
    std::size_t BuildMonoImage(std::vector<std::uint8_t>& buffer, std::size_t offset);
    void DeleteAllObjs();

    // --- commands, undo and edit state ---
    TSnapshotRec MakeSnapshot() const;
    void RecordUndo();
    void Undo();
    void Redo();
    void PopUndoClick();
    void PopRedoClick();
    void PopDelClick();
    void PopCutClick();
    void PopCopyClick();
    void PopPasteClick();
    void PopSelAllClick();
    // Drawing order of CurObj, alignment and step moves of the selection,
    // the multiple copy (boot screen only).
    void MmMoveUpClick();
    void MmMoveDnClick();
    void MmMovTopClick();
    void MmMovbuttonClick();
    void AlignSelection(int mode);
    void StepSelection(int dir);
    void MmMultiCopyClick();
    void ClearSelection();
    // obj joins the selection (once) and shows its handles.
    void Select(TKaObj& obj);
    // Reads the records of a copied selection; they become the selection.
    prj::PageLoadResult PasteObjects(std::span<const std::uint8_t> stream);
    void UpdateEditState();
    void ShowObjText(TKaObj* obj);
    void ShowTextLine(TKaObj* obj);

    // What the page shows now, as painted.
    QImage PaintedImage() const;

    // gfx::ControlHost
    void InvalidateArea(const QRect& area) override;
    bool IsSelected(const gfx::Control& obj) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPopup();
    bool TransferLock() const;
    void MarkModified();
    void RestoreFrom(std::deque<TSnapshotRec>& from, std::deque<TSnapshotRec>& to);
};

// The boot-screen window, null when it is closed.
TImagePage* FirstPage();
void SetFirstPage(TImagePage* page);
// The image page of the current image mode: the boot screen in view mode 1,
// the active user-menu screen in view mode 2; null when none.
TImagePage* ImagePage();
void SetImagePage(TImagePage* page);
// The user-menu screens' windows, in menu order.
QList<QPointer<TImagePage>>& ImagePageWins();
// Index of page in ImagePageWins; their count when absent.
int IndexOfImagePageWin(const TImagePage* page);
