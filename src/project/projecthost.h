#pragma once
// The one way the project layer reaches the main window. The main window
// installs its host at start; until then (and in tests that install none)
// every member gives its default and changes nothing.
#include "objects/kaobjtype.h"

#include <QString>
#include <QStringList>

class THmPageData;
class TNewProjectHost;

namespace prj {

// The screen resolution a project is normally drawn at.
inline constexpr int kStandardDpi = 96;

// The serial port the panel link is to use, as the settings file gives it.
// The line itself is always 7 data bits, even parity, 1 stop bit.
struct TLinkPort {
    int Number = 1; // what the settings file stores: COM1 is 1
    QString Name; // the system's port name; empty: no port is listed
    int Baud = 9600;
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
    // Runs the model dialog for a new project; true when it set one up.
    virtual bool ShowProjectModel();
    // Runs the auto-save settings dialog; true when it stored new values.
    virtual bool RunAutoSaveDialog();
    // The steps of a new project above the model; null where there are no
    // windows.
    virtual TNewProjectHost* NewProjectHost();
    // The port kept for the panel link.
    virtual TLinkPort LinkPort() const;
    // Keeps port number `number` for the link when the system lists such a
    // port, else the first listed port.
    virtual void SelectSerialPort(int number);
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
