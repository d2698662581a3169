#pragma once
// The main window: menus and tool bars built from their tables, the page
// area, the status bar; its life cycle (creation, show, activation, close)
// and its part of the project host. The project itself is Gorm().
#include "dialogs/dialoghost.h"
#include "editor/pagehost.h"
#include "inspector/dlgprophost.h"
#include "mainwin/editforward.h"
#include "mainwin/mainenabling.h"
#include "mainwin/menustate.h"
#include "objects/aligncode.h"
#include "project/projecthost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QActionGroup;
class QMdiArea;
class QPlainTextEdit;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolBar;
class THmPage;
class TImagePage;
class TFrmKeySetting;

class TIniFile;

namespace prj {
struct TSettingsFile;
}

namespace mw {
class TGormLink;
class TFrameTreeView;
class TFrmMsgShow;
class TToolDock;

// Makes the inspector's content inside its dock; until the inspector is
// installed, the dock holds an empty widget.
using TInspectorFactory = std::function<QWidget*(QDockWidget& dock)>;
TInspectorFactory SetInspectorFactory(TInspectorFactory factory);
}

namespace mw {

// The main window's design size, used when no settings file gives one.
inline constexpr int kDesignWidth = 768;
inline constexpr int kDesignHeight = 664;

// The main window's size on a first start, in a screen area of room: most of
// it, so the tool bars unfold and the page has space, at least the design
// size where the room allows.
QSize FirstStartSize(QSize room);

class TGorm : public QMainWindow,
              public prj::TProjectHost,
              public ed::TPageHost,
              public dlg::TDialogHost,
              public insp::TDlgPropHost {
    Q_OBJECT
public:
    // Sets the project model's start values (the constructor's part), then
    // runs FormCreate. The window is not shown yet.
    explicit TGorm(QWidget* owner = nullptr);
    ~TGorm() override;

    QMdiArea* PageArea;
    QStatusBar* GormStaBar;
    QStatusBar* ComStatus; // hidden
    // Of GormStaBar: the pointer, the object, -, the controller, the panel model.
    QList<QLabel*> StaBarPanels;
    static constexpr int kPointerPanel = 0;
    static constexpr int kObjectPanel = 1;
    static constexpr int kControllerPanel = 3;
    static constexpr int kPanelModelPanel = 4;
    QToolBar* EditToolBar;
    QToolBar* ObjToolBar; // filled by the object tools
    QToolBar* GeomToolBar;
    QToolBar* PosTooBar;
    QToolBar* PostSetToolBar;
    QLabel* TbState_Lab;
    QSpinBox* TbState_UD;
    QComboBox* TbState_Box;
    QLabel* TbFont_Lab;
    QComboBox* TbFont_Box;
    // The text and picture tool bar's own controls (PosTooBar).
    QAction* TbText = nullptr;
    QAction* TbBmp = nullptr;
    QLabel* TbMemo_Lab = nullptr;
    QPlainTextEdit* TbMemo = nullptr;
    QSpinBox* TbMemo_UD = nullptr;

    // A control of the tables by name: a QAction (menu item, tool button),
    // a QMenu (submenu), a tool bar or a tool-bar widget; null when none.
    QObject* Control(const char* name) const;
    QAction* Action(const char* name) const; // a menu item's or tool button's action, a submenu's too

    void FormCreate();
    // The values of the settings file: link port, window size and state,
    // dialog folders, recent files, font, auto-save.
    void ApplySettings(const prj::TSettingsFile& settings);
    void FormShow();
    void FormActivate() override;
    void EnableMainControls();
    // The state the enabling rules read.
    TMainState MainState() const;
    void ApplyChanges(const std::vector<TControlChange>& changes);

    // The recent-file items of the File menu after the recent-file list.
    void ShowRecentFiles();

    // The project named on the command line is opened (start-up).
    void OpenStartProject(const QString& path);

    // --- commands ---
    void MmExitClick();
    void MmVersionClick();
    void NvkHelpClick();
    void MmAutoSaveClick();
    void MmVertClick();
    void MmHorzClick();
    void MmCascadeClick();
    void MmPtEnableClick();
    void MmPtDisableClick();
    void MmNewClick();
    void TbOpenClick();
    void TbSaveClick();
    void MmSaveAsClick();
    void MmClosePrjClick();
    void MmFile1Click(int index);
    void Ka041Click();
    void Ka021Click();
    // The hidden language switch and skeleton writer (language.cpp).
    void MmLangChtClick(QAction* sender);
    void MmWriteLanClick();
    // Communication (gormcomm.cpp)
    void MmComClick();
    void MmComReadClick();
    void MmComWrtClick();
    void MmUserStartClick();
    void MmUserMenuClick();
    void MmPLCMoniClick();
    void MmTimeOutClick();
    void MmUserStartSetClick();
    void MmUserMenuSetClick();
    void MmComNumClick();
    void MmHMIProtocalClick();
    void MmModemSetClick();
    // Compile and the simulator (compilecommands.cpp).
    void MmTranslateClick();
    void MmSimOnLineClick();
    void MmSimOFFLineClick();
    // The makers of the protocol dialog and the modem dialer, for the dialog
    // factory, and the test display's runner for the key-string window.
    void RegisterCommDialogs();
    // The makers of the object setting dialogs (objdialogs.cpp).
    void RegisterObjectDialogs();
    // The setting dialogs' part of the host: the font box and the state list
    // follow the object a dialog stored.
    void ShowObjFont(TKaObj& obj) override;
    void ShowObjStates(TKaObj& obj) override;
    // Setting commands (dialogcommands.cpp); a command that takes its item
    // is run by more than one (the item's tag tells which).
    void MmPgJumpClick();
    void MmFunKeyEtClick();
    void MmBuzzerSetClick(QAction* sender);
    void MmHideClick(QAction* sender) override;
    void MmPgPageWriteSetClick(QAction* sender) override;
    void MmParasetClick();
    void MmSysPgChgSetClick();
    void MmSysFunKeySetClick();
    void MmSysBuzzerSetClick(QAction* sender);
    void MmClockClick();
    void MmSysPowerOnSetClick(QAction* sender);
    void MmUserLevelClick();
    void MmPLCSetClick();
    void MmPrintmmPgClick();
    void MmPrintStartPgClick();
    void MmPgDataSaveClick();
    // Page image export and the hidden bitmap dumps (imagecommands.cpp).
    void MmImageToClipBrdClick();
    void MmImageToFileClick();
    void MmObjBmpSaveClick();
    void MmPageSaveClick();
    void MmPage1SaveClick();
    // Settings > Function keys > Redefine up/down keys (functionkeys.cpp),
    // and its check mark following the project.
    void MmEnableUDClick();
    void ShowEnableUD();
    // The makers of the setting commands' dialogs, for the dialog factory.
    void RegisterSettingDialogs();
    // The port, the link, the connection and the Communication commands.
    TGormLink& LinkSide() { return *link_; }

    // --- object tools ---
    void ShowObjToolsByModel();
    bool AllowBitLamp() const;
    void ResetObjToolButtons() override;
    void SelectObjTool(QAction* sender);
    void MmStTxtClick(QAction* sender);
    void TbStTxtClick(QAction* sender);
    void MmPolyClick(QAction* sender);
    void TbPolyClick(QAction* sender);
    void tbPointToClick() override;
    void TbSLineClick(QAction* sender);
    void SyncLineStyleButtons() override;
    // The object and shape tool buttons the view offers.
    void EnableObjectTools(const TMainState& state);
    // An edit command goes to the window of the view mode (the forwarding
    // table), then the main window takes its after-steps.
    void ForwardEditCommand(TEditCommand command);
    // The status bar's object text, the font box and the inspector follow
    // the objects and the selection of the page being edited.
    void FollowEditedObjects();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // --- pages and views (pagecommands.cpp) ---
    void MmAddPgClick();
    // The Add page command after its space check: a new page at the end,
    // opened as the current page. False, with the project as it was and
    // nothing shown, when that fails.
    bool AddPageWindow();
    void MmViewPgClick();
    void MmNvkClick();
    // --- tool bars and tool windows (layoutcommands.cpp) ---
    QPointer<TFrameTreeView> FrameTreeView; // while View > Page tree is checked
    QPointer<TToolDock> DlgProp; // the inspector's dock, while View > Object inspector is checked
    QPointer<TFrmMsgShow> FrmMsgShow; // made by the first check with findings
    QPointer<TFrmKeySetting> FrmKeySetting; // the key-string window of a keypad-only project
    // A control's place into its section; site: its dock area.
    void SaveDockState(TIniFile& ini, QWidget& control, const QString& section, Qt::DockWidgetArea site);
    void SaveLayout() override;
    void RestoreLayout() override;
    void RestoreTreeView(const TIniFile& ini);
    void RestoreInspector(const TIniFile& ini);
    // The standard tool bar as the layout file has it (start-up).
    void RestoreStandardToolBar();
    // The left dock site shows: a tool window lies docked in it.
    bool PanelTreeViewVisible() const;
    void MmTreeViewClick();
    void MmObjInspectorClick();
    // --- the inspector's host (inspectorhost.cpp) ---
    std::optional<insp::TInspectedPage> InspectedPage() override;
    void InspectorClosed(QWidget& inspector) override;
    // The inspector follows the current object: the rows read again while it
    // still shows that object, else refreshed.
    void RefreshInspector();
    void CommitInspectorEdit() override;
    void MmFullScreenClick(QAction* sender);
    // The page tree, when it is shown, is rebuilt (its texts changed).
    void RefreshPageTree();
    void ShowCheckResults(const QStringList& lines) override;
    // A new, empty page window of page pageNo in the page area, made the
    // current page.
    THmPage* CreatePageWindow(int pageNo = 0);
    // Shows an open page window and makes it the current page.
    void ShowPageWindow(THmPage* page);
    // Removes an open page window without storing its page.
    void DeletePageWindow(THmPage* page);
    void MmWinFontClick();
    // Vertical: one above the other, each as wide as the area; horizontal:
    // side by side, each as high as the area.
    void TileWindows(Qt::Orientation along);

    // --- zoom and page stepping (zoomcommands.cpp) ---
    void ZoomPage(THmPage* page, int zoom);
    // Index in PageWins / ImagePageWins; their count when absent.
    int IndexOfPageWin(const THmPage* win) const;
    int IndexOfImagePageWin(const QWidget* win) const;
    void MmPgSizeAllClick(int zoom); // MmPgSize100All ... Mm1600All
    void MmPgSizeClick(int zoom); // MmPgSize100 ... Mm1600
    void MmPageSizeClick();
    void TbZoomInClick();
    void TbZoomOutClick();
    void TbPrePgClick();
    void TbNextPgClick();

    // --- the menus' own states when they open (menucommands.cpp) ---
    TMenuState MenuState() const;
    void MmfileClick();
    void MmEditClick();
    void MmViewClick();
    void MmPageSetClick();
    void MmGlobalSetClick();
    void MmSettingClick();
    void MmToolClick();

    // --- page windows (page host) ---
    bool TransferRunning() const override;
    void SetStatusText(int panel, const QString& text) override;
    void SelectPointerTool() override { tbPointToClick(); }
    bool GeomToolBarVisible() const override;
    void DisableTextToolBar() override;
    bool PictureModeDown() const override;
    void SetupTextToolBar(TKaObj* obj) override;
    void ShowTextBox(const ed::TTextBox& box) override;
    void PictureFileCommand() override;

    // --- the text and picture tool bar (texttoolbar.cpp) ---
    // Every control of the bar on or off; on groups the two mode buttons.
    void DisableTextToolBar(bool on);
    void TbTextClick() override;
    void TbBmpClick();
    void TbLeftSideClick();
    void TbHMidClick();
    void TbRightSideClick();
    void TbTopSideClick();
    void TbVMidClick();
    void TbBottomSideClick();
    void TbFontTypeClick();
    void TbBmpReadClick();
    void TbMemoChange();
    void TbMemoExit();
    void TbMemo_UDClick();
    void TbState_BoxChange();
    // One step of the state up-down, up or down.
    void TbState_UDChangingEx(bool up);
    void TbFont_BoxChange();
    bool GridDotsShown() const override;
    void SetEnabled(std::initializer_list<const char*> names, bool on) override;
    void SetChecked(const char* name, bool on) override;
    void Hide(std::initializer_list<const char*> names) override;
    void ShowPageControls(int zoom, int pageIndex, int pageCount) override;
    bool Checked(const char* name) const override;
    QString ToolHint(const char* name) const override;
    void ShowStateBox(const ed::TStateBox& box) override;
    void ShowFontBox(const ed::TFontBox& box) override;
    THmPageData* ActivePage() override;
    THmPageData* OpenPageWindow() override;
    void PageWindowLoaded(THmPageData& page) override;
    void ShowOpenedPage(THmPageData& page) override;
    void AddPage() override;
    void RenumberPageWindows(const std::function<int(int)>& newNumber) override;

    // --- project host ---
    QString ObjectLabel(TKaObjType type) const override;
    int LogicalDpiX() const override;
    void SetCaption(const QString& text) override;
    // The caption names the open project, or the user menu being edited.
    void ShowProjectCaption();
    void ClearStatusBar() override;
    prj::TWindowSettings CollectWindowSettings() override;
    void ShowProjectModel() override;
    bool RunAutoSaveDialog() override;
    TNewProjectHost* NewProjectHost() override;
    prj::TLinkPortSettings LinkPort() const override;
    void SelectSerialPort(int port) override;
    QString MenuCaption(const QString& name) const override;
    QString ProjectFolder() const override;
    // The project's life cycle (gormproject.cpp).
    void CloseProjectWindows() override;
    void ApplyPageZoom() override;
    // The boot screen and the user-menu screens (imagepages.cpp).
    void StoreStartScreen() override;
    prj::TBootScreenPage BootScreenPage() const override;
    void OpenUserMenuScreen(int index, const QString& caption, std::span<const std::uint8_t> bytes) override;
    void StoreUserMenuScreens() override;
    // View > Boot screen: the boot-screen window, made when it is not open,
    // else shown again.
    void MmStartPgClick();
    // A new image page in a document window of the page area, with caption,
    // at the project's page zoom.
    TImagePage* CreateImagePageWindow(const QString& caption);
    // The key-string window (keysettingwindow.cpp).
    void OpenKeySettingWindow() override;
    bool StoreKeySettings() override;

    // The path the help command opens.
    static QString HelpFilePath();

signals:
    // A menu item's or tool button's command starts; name is the item's.
    void CommandRun(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBars();
    void BuildStatusBars();
    void ConnectCommands();
    // Every command of a menu item or tool button is connected through
    // these, so each one that runs is known by its item's name.
    void OnCommand(QAction* item, std::function<void()> run);
    void OnCommand(const char* name, void (TGorm::*handler)());
    bool FormClose();
    void Register(QObject* control);
    void BuildObjTools();
    void ConnectPageWindows();
    void ConnectLanguageCommands();
    void ConnectPageCommands();
    void ConnectLayoutCommands();
    void ConnectSettingCommands();
    void ConnectImageCommands();
    void BuildTextToolBar();
    // The object the text tool bar edits: the current page's current object.
    TKaObj* TextToolObject() const;
    // The image page the text tool bar edits: the boot screen in view mode 1,
    // the shown user-menu screen in view mode 2; null otherwise.
    TImagePage* TextToolImagePage() const;
    void SetObjectPosition(bool vertical, TAlignCode pos);
    // The line up-down stands past the last line (index last): it goes to it.
    void ShowLineIndex(int last, int shown);
    // More device conditions are in use than a new one may join: message
    // (none when negative) is shown and the command is refused.
    bool ConditionEntriesRefused(int message);
    // The page being edited is stored into its record when the project is
    // modified (before printing or listing the records).
    void StoreEditedPage();
    // The boot screen, when open, is stored into its record when the project
    // is modified.
    void StoreBootPage();
    QPoint SiteOrigin(Qt::DockWidgetArea site) const;
    void PlaceToolWindow(QDockWidget& window, const TIniFile& ini, const QString& section);
    // The page tree and the inspector docked together on the left share its
    // height: as the layout file keeps it, or half each.
    void SplitLeftDock(const TIniFile& ini);
    void ToolWindowClosed(QDockWidget& window, const QString& section, const char* item);

    QHash<QString, QObject*> controls_; // the controls of the tables by name
    prj::TLinkPortSettings linkPort_;
    // The serial ports as the window found them while starting, until the
    // project named at start-up has opened: the list is read from the
    // system once then, and anew for every later choice.
    std::optional<QStringList> startPorts_;
    std::unique_ptr<TGormLink> link_;
    std::unique_ptr<TNewProjectHost> newProject_;
    bool shown_ = false;
    QAction* tbMemoUDAction_ = nullptr; // shows and hides TbMemo_UD on its bar
    QActionGroup* textModeGroup_ = nullptr;
};

} // namespace mw
