#pragma once
// The one way the project layer reaches the main window. The main window
// installs its host at start; until then (and in tests that install none)
// every member gives its default and changes nothing.
#include "objects/kaobjtype.h"

#include <QString>
#include <QStringList>

class THmPageData;

namespace prj {

// The screen resolution a project is normally drawn at.
inline constexpr int kStandardDpi = 96;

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
