#pragma once
// Which menu items, tool buttons and tool bars the main window enables,
// disables or hides after a change of the project's state, worked out from
// that state alone; the main window applies the changes to its controls by
// name. A control no rule names keeps the state it had.
#include <span>
#include <vector>

namespace mw {

struct TMainState {
    int ViewMode = 3; // 1 boot screen, 2 user-menu screens, 3 screen pages
    int PlcType = 87; // 95 and 99: the key-string machines, without pages
    bool HasPageRecs = false;
    bool HasPageWins = false;
    bool HasBootScreen = false; // the boot-screen window is open
};

enum class TChange { Enable, Disable, Hide, Show, Check, Uncheck };

struct TControlChange {
    const char* Name;
    TChange Change;
    bool operator==(const TControlChange&) const;
};

bool IsKeyStringMachine(int plcType);

// The key-string set: every button of the standard tool bar off, then the
// few the key-string machines use on, with their menu items.
std::vector<TControlChange> EnableMainControls();

// The object kinds a view creates, 0 standing for the pointer: every kind on
// a screen page, static text and pictures on the boot screen, none without
// a window to draw in.
bool ObjectToolAllowed(const TMainState& state, int objType);
// The shape tool bar: on a screen page and on the boot screen.
bool ShapeToolsAllowed(const TMainState& state);

// The enabling after every change of the project's state, in the order the
// changes are to be applied (a later change of a control wins).
std::vector<TControlChange> FormActivate(const TMainState& state);

} // namespace mw
