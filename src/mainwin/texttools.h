#pragma once
// The rules of the text and picture tool bar that need no window: which of
// its controls fit the selected object, which state item the text box edits,
// how the state up-down steps, and how a text box edit lands in the lines
// and state texts of an object.
#include "objects/aligncode.h"
#include "objects/textitem.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TKaObj;

namespace mw {

// The controls that the tool bar's on/off switch covers, in order.
inline constexpr const char* kTextToolControls[] = {
    "TbLeftSide", "TbHMid",  "TbRightSide", "TbTopSide", "TbVMid",    "TbBottomSide", "TbMemo_Lab",
    "TbMemo",     "TbMemo_UD", "TbText",    "TbBmp",     "TbBmpRead", "TbFontType",
};

// Positions the buttons write.
inline constexpr TAlignCode kAlignLeft = 0; // top for the vertical buttons
inline constexpr TAlignCode kAlignRight = 1; // bottom
inline constexpr TAlignCode kAlignCentre = 2;

// What configuring the tool bar for an object does.
struct TTextToolSetup {
    bool AllOff = false; // every control off, the mode buttons ungrouped
    bool StatesOff = false; // the state list, its up-down and label off
    bool TextDown = false, BmpDown = false;
    bool Grouped = false;
    std::vector<const char*> Off; // turned off after every control is turned on
    std::optional<bool> LineUpDown; // the static text's line up-down shown and on, or hidden and off
    bool ClearText = false;
    bool NoScrollBars = true;
    bool PictureLabel = false; // the text box's label says pictures are chosen
};

// The setup for obj (null, or not selected: none) on a screen page, with
// the mode buttons as they stand.
TTextToolSetup SetupTextTools(const TKaObj* obj, bool selected, bool textDown, bool bmpDown);
// The same on the boot screen: static texts and static pictures only, and
// the state controls (which the boot screen has no use for) left alone.
TTextToolSetup SetupBootScreenTextTools(const TKaObj* obj, bool selected, bool textDown, bool bmpDown);

// The state item the text box edits for item chosen of a list of count
// items: the list runs backwards under range order. -1 for no choice.
int StateItemIndex(int chosen, int count, bool rangeOrder);
// The state list's choice after one step of its up-down, kept on the list.
int StepStateIndex(int chosen, int count, bool up);

// Line p of a static text takes text; a line past the end is appended as the
// next one.
void SetStaticLine(std::vector<TTextItem>& lines, int p, const QString& text);
// State item index (StateItemIndex) takes text; the list grows to reach it
// with empty items. A negative index changes nothing; false then.
bool SetStateText(std::vector<TTextItem>& items, int index, const QString& text);
// A button's state text: with no state chosen, a button of at most one state
// gets text as its only item, and one of more states is left alone.
bool SetButtonStateText(std::vector<TTextItem>& items, int totalState, int chosen, const QString& text);
// text cut from its end until width(text) fits within maxWidth.
QString CutToWidth(QString text, int maxWidth, const std::function<int(const QString&)>& width);

} // namespace mw
