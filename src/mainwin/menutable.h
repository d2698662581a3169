#pragma once
// Every menu item of the main window and every control of its standard and
// position tool bars, in one table each, in the order they appear. The main
// window builds its menus and tool bars from them; the enabling rules and
// the tests name controls by the same names.
#include <span>

namespace mw {

enum TMenuFlag : unsigned {
    mfHidden = 1, // not visible as built
    mfOff = 2, // disabled as built
    mfChecked = 4, // checked as built
    mfCheckable = 8, // carries a check mark
};

enum class TMenuKind { Menu, Item, Separator };

struct TMenuEntry {
    const char* Name;
    const char* Parent; // null for a top-level menu
    TMenuKind Kind;
    const char* Caption; // the built-in text; the language texts replace it
    const char* Shortcut; // QKeySequence text; null for none
    int Tag;
    unsigned Flags;
};

// The menu tree: a parent always comes before its items.
std::span<const TMenuEntry> MenuTable();

enum class TToolKind { Button, Separator, Label, SpinBox, ComboBox };

struct TToolEntry {
    const char* Name; // null for a separator
    TToolKind Kind;
    const char* Command; // the menu item whose command a button runs; null: its own
    const char* Hint;
    bool Off; // disabled as built
};

std::span<const TToolEntry> EditToolBarTable(); // EditToolBar
std::span<const TToolEntry> PostSetToolBarTable(); // PostSetToolBar

// The tool bars the main window holds, in the order it shows them.
inline constexpr const char* kToolBarNames[] = {"EditToolBar", "ObjToolBar", "GeomToolBar", "PosTooBar",
                                                "PostSetToolBar"};

} // namespace mw
