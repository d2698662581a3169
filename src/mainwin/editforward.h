#pragma once
// Which window an edit command of the main window goes to in each view mode,
// and what the main window does after it: one table, read by the one
// dispatch of the main window.
#include <span>

namespace mw {

enum class TEditCommand {
    Delete, Cut, Copy, Paste, Undo, Redo, SelectAll,
    LayerUp, LayerDown, ToTop, ToBottom,
    MultiCopy, CopyAll, PasteAll,
    StepUp, StepDown, StepLeft, StepRight,
    SideUp, SideDown, SideLeft, SideRight,
    Key, // a key pressed while the main window has the focus
};

// None: the command does nothing in that mode. FirstPage is the boot-screen
// image page, ImagePage the image page of the current view mode.
enum class TEditTarget { None, HmPage, FirstPage, ImagePage };

struct TForwardRule {
    TEditCommand Command;
    const char* MenuItem; // the menu item that runs it; null for none
    const char* ToolButton; // the tool button that runs it; null for none
    TEditTarget Target[3]; // view modes 1, 2, 3
    bool DisablesTextToolBar; // afterwards: the text and picture tool bar off
    bool DisablesStateAndFont; // afterwards: the state and font selectors off
};

std::span<const TForwardRule> ForwardTable();
// The window of command in viewMode (1 to 3); None for any other mode.
TEditTarget ForwardTarget(TEditCommand command, int viewMode);
const TForwardRule& ForwardRule(TEditCommand command);

} // namespace mw
