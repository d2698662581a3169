#pragma once
// The one way the project layer reaches the main window. The main window
// installs its host at start; until then (and in tests that install none)
// every member gives its default and changes nothing.
#include "model/linkportsettings.h"
#include "objects/kaobjtype.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class THmPageData;
class TKaObj;
class TNewProjectHost;

namespace prj {

// The screen resolution a project is normally drawn at.
inline constexpr int kStandardDpi = 96;

using ::TLinkPortSettings;

// The boot-screen page as it is open in its window: its objects in drawing
// order and the zoom they are placed at. Objects is null when no boot-screen
// page is open.
struct TBootScreenPage {
    const std::vector<std::unique_ptr<TKaObj>>* Objects = nullptr;
    int Zoom = 1;
};

// The main window's geometry and font as the settings file stores them.
struct TWindowSettings {
    int State = 0; // 0 normal, 1 minimised, 2 maximised
    int Width = 0; // client size
    int Height = 0;
    QString FontName;
    int FontSize = 0;
};

class TProjectHost {
public:
    virtual ~TProjectHost() = default;

    // How the main window names objects of a type in notes and check lines:
    // the hint of its text, message text or lamp tool, the caption of its
    // button or numeric-input menu item. The default is the object's note
    // message (ObjectNoteMessage).
    virtual QString ObjectLabel(TKaObjType type) const;

    // The page data of the active page window, or null when none is active.
    virtual THmPageData* ActivePage();
    // Opens a new page window, makes it the active one and lists it among
    // the open page windows; its page data, or null where there are no
    // windows.
    virtual THmPageData* OpenPageWindow();
    // The page of a window opened by OpenPageWindow is loaded: its title is
    // set and its caption can follow.
    virtual void PageWindowLoaded(THmPageData& page);
    // Makes the open window of page the active one again.
    virtual void ShowOpenedPage(THmPageData& page);
    // Adds a page at the end of the project and opens it, as the Add page
    // command does.
    virtual void AddPage();
    // The open page windows take their pages' new numbers after the list of
    // pages changed (-1: the page is gone).
    virtual void RenumberPageWindows(const std::function<int(int)>& newNumber);
    // Commits an edit pending in the object inspector into the object it
    // shows, when that is the current object of the active page.
    virtual void CommitInspectorEdit();
    // Shows the lines of a check in the check-result window.
    virtual void ShowCheckResults(const QStringList& lines);
    // Horizontal logical resolution of the main window's screen.
    virtual int LogicalDpiX() const;

    // The main window's caption becomes text.
    virtual void SetCaption(const QString& text);
    // Enables menus and tool buttons after a change of the project's state.
    virtual void FormActivate();
    // Empties the panels of the main window's status bar.
    virtual void ClearStatusBar();
    // The main window's geometry and font, to be written to the settings
    // file; the window is then back in its normal state.
    virtual TWindowSettings CollectWindowSettings();
    // The status bar names the project's controller and panel model.
    virtual void ShowProjectModel();
    // Runs the auto-save settings dialog; true when it stored new values.
    virtual bool RunAutoSaveDialog();
    // The steps of a new project above the model; null where there are no
    // windows.
    virtual TNewProjectHost* NewProjectHost();
    // The panel link's port as it is set.
    virtual TLinkPortSettings LinkPort() const;
    // Makes port the link's port when the system has it, else the first one
    // it has.
    virtual void SelectSerialPort(int port);
    // The text of the main window's menu item of that name ("MmPgJump") as
    // ui::MenuItemCaption gives it; empty when there is no such item.
    virtual QString MenuCaption(const QString& name) const;
    // The folder the open dialog starts in: where the project lies.
    virtual QString ProjectFolder() const;
    // The start-screen window, when it is open, stores its objects into
    // Gorm().StartScreenRec.
    virtual void StoreStartScreen();
    // The open boot-screen page; none where it is not open.
    virtual TBootScreenPage BootScreenPage() const;
    // Opens the key-string window of a keypad-only project.
    virtual void OpenKeySettingWindow();
    // Opens the window of user-menu screen index with its caption and
    // rebuilds its objects from bytes.
    virtual void OpenUserMenuScreen(int index, const QString& caption, std::span<const std::uint8_t> bytes);
    // Every open user-menu window stores its objects into its record of
    // Gorm().UserMenuRecs.
    virtual void StoreUserMenuScreens();

    // --- the project's windows, for its life cycle ---
    // The tool bars and windows are laid out as the layout file says, or
    // their layout is written to it.
    virtual void SaveLayout();
    virtual void RestoreLayout();
    // Every window of the project closes: page windows, user-menu and
    // start-screen windows, the key-string window, the page list's entries,
    // the check results and the page tree; the text tool bar is put off.
    virtual void CloseProjectWindows();
    // The active page window takes Gorm().PageZoom.
    virtual void ApplyPageZoom();
    // The key-string window, when it is shown, checks its entries and stores
    // them; false keeps them there (the user has been told). True without
    // the window.
    virtual bool StoreKeySettings();
};

// Installs host (nullptr: none) and returns the one it replaces. The host
// must outlive its installation.
TProjectHost* SetProjectHost(TProjectHost* host);
// The installed host, or one that gives the defaults.
TProjectHost& ProjectHost();

// The message that names an object type in notes and listings; -1 for a code
// that names no object.
int ObjectNoteMessage(TKaObjType type);

} // namespace prj
