/*
 * Decides how the text and picture tool bar looks for an object and writes text box edits into its
 * lines or state items. SetupTextTools fills a TTextToolSetup by object type, and
 * SetupBootScreenTextTools reuses it for the kinds the boot screen edits. StateItemIndex turns a
 * list choice into the item index that SetStateText takes. Nothing here keeps state: results come
 * back by value, and edits go into the caller's vectors.
 */
#include "texttools.h"

#include "objects/kabtn.h"
#include "objects/kaobj.h"
#include "objects/kaobjtype.h"

#include <algorithm>

namespace mw {

namespace {

constexpr const char* kPositionButtons[] = {"TbLeftSide", "TbHMid", "TbRightSide",
                                            "TbTopSide",  "TbVMid", "TbBottomSide"};

void AddOff(TTextToolSetup& s, std::initializer_list<const char*> names) { s.Off.insert(s.Off.end(), names); }

} // namespace

TTextToolSetup SetupTextTools(const TKaObj* obj, bool selected, bool textDown, bool bmpDown)
{
    TTextToolSetup s;
    s.TextDown = textDown;
    s.BmpDown = bmpDown;
    s.Grouped = true;
    // This return comes before obj->ObjType is read, so a null obj gets no further.
    if (!obj || !selected) {
        s.TextDown = s.BmpDown = false;
        s.StatesOff = true;
        s.AllOff = true;
        s.Grouped = false;
        s.LineUpDown = false;
        s.ClearText = true;
        s.NoScrollBars = false;
        return s;
    }
    switch (obj->ObjType) {
    case otStaticText:
        s.TextDown = true;
        s.BmpDown = false;
        s.Grouped = false;
        s.NoScrollBars = false;
        AddOff(s, {"TbBmp", "TbBmpRead"});
        s.LineUpDown = true;
        break;
    case otNumericDisplay:
    case otNumericInput:
        s.TextDown = s.BmpDown = false;
        s.Grouped = false;
        AddOff(s, {"TbText", "TbMemo", "TbBmp", "TbBmpRead"});
        // A numeric input keeps the vertical position buttons; a numeric display loses them.
        if (obj->ObjType == otNumericDisplay)
            AddOff(s, {"TbTopSide", "TbVMid", "TbBottomSide"});
        AddOff(s, {"TbFontType"});
        s.LineUpDown = false;
        s.ClearText = true;
        break;
    case otMessageText:
        s.TextDown = true;
        s.BmpDown = false;
        s.Grouped = false;
        AddOff(s, {"TbBmp", "TbBmpRead"});
        s.Off.insert(s.Off.end(), std::begin(kPositionButtons), std::end(kPositionButtons));
        break;
    case otLamp:
    case otButton: {
        // With neither mode button down, text mode is the default. If both are down, pictureMode
        // is false and the text rules apply.
        if (!s.TextDown && !s.BmpDown)
            s.TextDown = true;
        const bool pictureMode = !s.TextDown;
        const auto* btn = obj->ObjType == otButton ? dynamic_cast<const TKaBtn*>(obj) : nullptr;
        // True just for an input-value button with ReadUsed set; a lamp leaves btn null and so
        // never gets here as true.
        const bool readsValue = btn && btn->BtnKind == bkInputValue && btn->ReadUsed;
        if (btn)
            AddOff(s, {"TbFontType"});
        if (!pictureMode) {
            AddOff(s, {"TbBmpRead"});
            if (readsValue) {
                AddOff(s, {"TbMemo"});
                s.ClearText = true;
            }
        } else {
            s.PictureLabel = true;
            s.ClearText = true;
            AddOff(s, {"TbMemo"});
            // A button has already lost TbFontType above, so adding it here for lamps avoids a
            // second entry.
            if (!btn)
                AddOff(s, {"TbFontType"});
            if (readsValue)
                AddOff(s, {"TbBmpRead"});
        }
        break;
    }
    case otStaticPicture:
    case otMultiStatePicture:
        s.TextDown = false;
        s.BmpDown = true;
        s.Grouped = false;
        AddOff(s, {"TbText", "TbMemo", "TbFontType"});
        s.Off.insert(s.Off.end(), std::begin(kPositionButtons), std::end(kPositionButtons));
        s.PictureLabel = true;
        s.ClearText = true;
        break;
    default:
        s.TextDown = s.BmpDown = false;
        s.AllOff = true;
        s.Grouped = false;
        s.LineUpDown = false;
        s.ClearText = true;
        break;
    }
    return s;
}

TTextToolSetup SetupBootScreenTextTools(const TKaObj* obj, bool selected, bool textDown, bool bmpDown)
{
    // A missing or unselected object also takes this path, which turns the controls off but leaves
    // the state controls alone.
    if (!obj || !selected || obj->ObjType == otStaticText || obj->ObjType == otStaticPicture) {
        TTextToolSetup s = SetupTextTools(obj, selected, textDown, bmpDown);
        s.StatesOff = false;
        return s;
    }
    // Any other kind (a shape) is one the bar does not edit.
    TTextToolSetup s;
    s.AllOff = true;
    s.LineUpDown = false;
    s.ClearText = true;
    return s;
}

int StateItemIndex(int chosen, int count, bool rangeOrder)
{
    if (chosen < 0)
        return -1;
    // With 4 items under range order, choice 0 gives item 3 and choice 3 gives item 0.
    return rangeOrder ? count - 1 - chosen : chosen;
}

int StepStateIndex(int chosen, int count, bool up)
{
    const int next = up ? chosen + 1 : chosen - 1;
    // The upper limit is applied first, so an empty list (limit -1) still ends at 0. With 3 items,
    // stepping up from 2 stays at 2.
    return std::max(0, std::min(next, count - 1));
}

void SetStaticLine(std::vector<TTextItem>& lines, int p, const QString& text)
{
    if (p >= 0 && std::size_t(p) < lines.size())
        lines[std::size_t(p)] = TTextItem(text);
    else
        lines.emplace_back(text);
}

bool SetStateText(std::vector<TTextItem>& items, int index, const QString& text)
{
    if (index < 0)
        return false;
    // With 1 item and index 3 the list grows to 4, leaving items 1 and 2 empty.
    if (items.size() <= std::size_t(index))
        items.resize(std::size_t(index) + 1);
    items[std::size_t(index)] = TTextItem(text);
    return true;
}

bool SetButtonStateText(std::vector<TTextItem>& items, int totalState, int chosen, const QString& text)
{
    if (chosen >= 0)
        return SetStateText(items, chosen, text);
    if (totalState > 1)
        return false;
    // Assigning drops any surplus items, so exactly one remains.
    items.assign(1, TTextItem(text));
    return true;
}

QString CutToWidth(QString text, int maxWidth, const std::function<int(const QString&)>& width)
{
    // The width is measured again after each cut. The empty test ends the loop even when maxWidth
    // is negative.
    while (!text.isEmpty() && width(text) > maxWidth)
        text.chop(1);
    return text;
}

} // namespace mw
