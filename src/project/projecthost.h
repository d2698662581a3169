#pragma once
// The one way the project layer reaches the main window. The main window
// installs its host at start; until then (and in tests that install none)
// every member gives its default and changes nothing.
#include "objects/kaobjtype.h"

#include <QString>

namespace prj {

class TProjectHost {
public:
    virtual ~TProjectHost() = default;

    // How the main window names objects of a type in notes and check lines:
    // the hint of its text, message text or lamp tool, the caption of its
    // button or numeric-input menu item. The default is the object's note
    // message (ObjectNoteMessage).
    virtual QString ObjectLabel(TKaObjType type) const;
};

// Installs host (nullptr: none) and returns the one it replaces. The host
// must outlive its installation.
TProjectHost* SetProjectHost(TProjectHost* host);
// The installed host, or one that gives the defaults.
const TProjectHost& ProjectHost();

// The message that names an object type in notes and listings; -1 for a code
// that names no object.
int ObjectNoteMessage(TKaObjType type);

} // namespace prj
