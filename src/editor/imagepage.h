#pragma once
// The image page: the editor window of a panel screen that is not a project
// page, the boot screen (one window) and the user-menu screens (one window
// each). It holds static texts, static pictures and shapes only, keeps them
// live for its whole life, and stores them as a plain record stream into the
// main window's record of its screen. Objects are windowless, painted and
// hit-tested by the page, as on the page window.
#include "editor/hmpage.h"
#include "editor/pagehistory.h"
#include "editor/pagemouse.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/control.h"
#include "project/pagestreamreader.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QMenu;
class QAction;

class TImagePage : public QWidget, public gfx::ControlHost, public TPageMouse {
    Q_OBJECT
public:
    explicit TImagePage(QWidget* owner = nullptr);
    ~TImagePage() override; // the life cycle's FormDestroy

    TPageHistory History;
    int MenuIndex = 0; // user-menu screens: index of the record in Gorm().UserMenuRecs
    std::vector<std::unique_ptr<TKaObj>> Objects; // drawing order, bottom first
    TKaObj* CurObj = nullptr;
    int Zoom = 1;
    gfx::Bitmap Image; // the screen at zoom 1, for packing
    TObjSelection Selection;

    QMenu* PgPopMm = nullptr;
    QAction* PopItem(const char* name) const;

    // --- life cycle ---
    void FormCreate();
    void FormActivate();
    void FormResize();
    QSize ClientSize() const override;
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
    std::unique_ptr<TKaObj> CreateObj(TKaObjType type) override;
    TKaObj& AttachObj(std::unique_ptr<TKaObj> obj) override;
    // Renders the screen into Image and appends it packed at offset; returns
    // the offset behind it.
    std::size_t BuildMonoImage(std::vector<std::uint8_t>& buffer, std::size_t offset);
    void DeleteAllObjs();

    // --- commands, undo and edit state ---
    TSnapshotRec MakeSnapshot() const;
    void RecordUndo() override;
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
    void ClearSelection() override;
    // obj joins the selection (once) and shows its handles.
    void Select(TKaObj& obj) override;
    // Reads the records of a copied selection; they become the selection.
    prj::PageLoadResult PasteObjects(std::span<const std::uint8_t> stream);
    void UpdateEditState() override;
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // TPageMouse
    std::vector<std::unique_ptr<TKaObj>>& EditObjects() override { return Objects; }
    const std::vector<std::unique_ptr<TKaObj>>& EditObjects() const override { return Objects; }
    TObjSelection& EditSelection() override { return Selection; }
    const TObjSelection& EditSelection() const override { return Selection; }
    TKaObj*& EditCurObj() override { return CurObj; }
    int EditZoom() const override { return Zoom; }
    int NotifiedPageNo() const override;
    bool ToolsLive() const override;
    bool BeginEmptyPress(Qt::MouseButton button) override;
    void MakeCurrent() override;
    void ShowPressedObj(TKaObj& obj) override;

private:
    void BuildPopup();
    void Restore(std::optional<TSnapshotRec> step);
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
