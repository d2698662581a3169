/*
 * Works out from the page, its selection and the clipboard and undo flags which editor controls
 * are on and what the state, text and font boxes show. ComputeEditState first switches the
 * selection commands off, then turns on what the selection allows, and last decides paste and
 * undo. With exactly one object selected it asks the object helpers for the box contents. Nothing
 * here touches a widget or changes the page; the result is returned as a TEditState.
 */
#include "editor/editstate.h"

#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kindrules.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "project/pagedata.h"

#include <algorithm>
#include <cstring>

namespace ed {
namespace {

// Offers the states as "0" up to count - 1. A shown state outside the list leaves no choice: with
// count 3 and shown 5 the items are 0, 1, 2 and Chosen is -1.
TStateBox Listing(int count, int shown)
{
    TStateBox box;
    box.Enabled = true;
    for (int i = 0; i < count; ++i)
        box.Items << QString::number(i);
    box.Chosen = shown >= 0 && shown < count ? shown : -1;
    return box;
}

// The text of state curPt of a list stored last state first when reversed;
// empty for a state the list does not hold.
QString StateText(const std::vector<TTextItem>& texts, int curPt, bool reversed)
{
    const int count = int(texts.size());
    // With 5 texts reversed, state 1 is at 5 - 1 - 1 = 3. State -1 would give 5, which the range
    // test turns into an empty text.
    const int at = reversed ? count - curPt - 1 : curPt;
    return at >= 0 && at < count ? texts[std::size_t(at)].text : QString();
}

// Replaces the value of a name already listed instead of adding it twice. Flag returns the first
// match, so a duplicate would hide the later value. The list keeps the pointers, so the names must
// be literals or live as long as the list.
void Set(TControlFlags& list, std::initializer_list<const char*> names, bool on)
{
    for (const char* name : names) {
        auto it = std::find_if(list.begin(), list.end(), [name](const auto& f) { return std::strcmp(f.first, name) == 0; });
        if (it != list.end())
            it->second = on;
        else
            list.emplace_back(name, on);
    }
}

} // namespace

// A name never set differs from one set to false: it gives the caller's dflt.
bool TEditState::Flag(const TControlFlags& list, const char* name, bool dflt)
{
    for (const auto& [n, on] : list)
        if (std::strcmp(n, name) == 0)
            return on;
    return dflt;
}

// The box is filled only when ObjType and the real class agree; otherwise the default box comes
// back. A bit lamp has two fixed states, while the other kinds bring their own TotalState.
TStateBox ObjStateBox(const TKaObj& obj)
{
    switch (obj.ObjType) {
    case otBitLamp:
        if (auto* o = dynamic_cast<const TKaDevBmp*>(&obj))
            return Listing(2, o->CurPt);
        break;
    case otValueRangePicture:
        if (auto* o = dynamic_cast<const TVrgBmp*>(&obj))
            return Listing(o->TotalState, o->CurPt);
        break;
    case otMultiStatePicture:
        if (auto* o = dynamic_cast<const TActBmp*>(&obj))
            return Listing(o->TotalState, o->CurPt);
        break;
    case otMessageText:
        if (auto* o = dynamic_cast<const TMsgTxt*>(&obj))
            return Listing(o->TotalState, o->CurPt);
        break;
    case otButton:
        if (auto* o = dynamic_cast<const TKaBtn*>(&obj))
            return Listing(o->TotalState, o->CurPt);
        break;
    case otLamp:
        if (auto* o = dynamic_cast<const TLight*>(&obj))
            return Listing(o->TotalState, o->CurPt);
        break;
    default: break;
    }
    return {};
}

bool TextToolBarEditsText(const TKaObj& obj, bool pictureMode)
{
    switch (obj.ObjType) {
    case otStaticText:
    case otMessageText: return true;
    // Picture mode takes the text box away from lamps and buttons, but not from static or message
    // texts.
    case otLamp: return !pictureMode;
    case otButton: {
        if (pictureMode)
            return false;
        auto* btn = dynamic_cast<const TKaBtn*>(&obj);
        return !(btn && btn->BtnKind == bkInputValue && btn->ReadUsed);
    }
    default: return false;
    }
}

TTextBox ObjTextBox(const TKaObj& obj, int viewMode, bool singleSelected, bool pictureMode, int chosenState)
{
    TTextBox box;
    if (!TextToolBarEditsText(obj, pictureMode))
        return box;
    box.LineUpDownShown = obj.ObjType == otStaticText;
    // In view mode 1 the box is on whatever the selection or state, but only a static text fills
    // it, with its first line.
    if (viewMode == 1) {
        box.Enabled = true;
        if (auto* txt = dynamic_cast<const TStTxt*>(&obj); txt && !txt->Lines.empty())
            box.Text = txt->Lines.front().text;
        return box;
    }
    if (viewMode != 3 || !singleSelected)
        return box;
    box.Enabled = true;
    switch (obj.ObjType) {
    case otStaticText:
        if (auto* txt = dynamic_cast<const TStTxt*>(&obj); txt && !txt->Lines.empty())
            box.Text = txt->Lines.front().text;
        break;
    case otButton:
        if (auto* btn = dynamic_cast<const TKaBtn*>(&obj)) {
            // A button with two or more states needs a chosen one, as the text belongs to a state;
            // with fewer, no choice is asked for.
            box.Enabled = chosenState >= 0 || btn->TotalState < 2;
            if (!btn->StateTexts.empty()) {
                if (btn->TotalState < 2)
                    box.Enabled = !(btn->BtnKind == bkInputValue && btn->ReadUsed);
                else
                    box.Text = StateText(btn->StateTexts, btn->CurPt, false);
            }
        }
        break;
    case otLamp:
        if (auto* lamp = dynamic_cast<const TLight*>(&obj)) {
            box.Enabled = chosenState >= 0;
            box.Text = StateText(lamp->StateTexts, lamp->CurPt, lamp->RangeOrder == 1);
        }
        break;
    case otMessageText:
        if (auto* msg = dynamic_cast<const TMsgTxt*>(&obj)) {
            box.Enabled = chosenState >= 0;
            box.Text = StateText(msg->StateTexts, msg->CurPt, msg->RangeOrder == 1);
        }
        break;
    default: break;
    }
    return box;
}

TFontBox ObjFontBox(const TKaObj& obj)
{
    if (!ka::KindHasPanelFont(obj.ObjType))
        return {};
    // A size outside 0..3 keeps the box on but without a selection.
    return {true, obj.fontsize >= 0 && obj.fontsize <= 3 ? obj.fontsize : -1};
}

TEditState ComputeEditState(const THmPageData* page, const TEditInputs& in)
{
    TEditState s;
    auto& main = s.Main;
    auto& pop = s.Popup;
    // Counts 0 for a null or unloaded page, so the branches below may use page without testing it
    // again.
    const std::size_t selected = page && in.Loaded ? page->Selection.size() : 0;
    const bool mode3 = in.ViewMode == 3;

    // Left unset without a loaded page, so Flag then answers with its caller's default.
    if (page && in.Loaded)
        Set(pop, {"PopSelAll"}, !page->Objects.empty());
    // Nothing selected first.
    Set(main, {"MmMultiCopy", "MmMoveUp", "MmMovDn", "MmMovTop", "MmMovbutton"}, false);
    // The popup spells one name differently, MmMoveDn against MmMovDn in the main list; Set would
    // take a mixed-up name as a new entry.
    Set(pop, {"MmMultiCopy", "MmMoveUp", "MmMoveDn", "MmMovTop", "MmMovbutton"}, false);
    Set(main, {"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy"}, false);
    Set(pop, {"PopDel", "PopCut", "PopCopy"}, false);
    Set(pop, {"PopPgJump"}, !in.ParasetChecked);
    Set(pop, {"MmCopyAll"}, true);
    Set(main, {"MmCopyAll"}, in.PageWinsOpen);
    Set(main, {"MmPasteAll"}, false);
    Set(pop, {"MmPasteAll"}, false);
    Set(main, {"TbStepUp", "TbStepDown", "TbStepLeft", "TbStepRight"}, false);
    Set(main, {"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"}, false);

    if (selected >= 1) {
        Set(main, {"MmCopyAll"}, false);
        Set(pop, {"MmCopyAll"}, false);
        // Outside view mode 3 a selection still turns MmCopyAll off, but it enables no delete,
        // cut, copy or step command.
        if (mode3) {
            Set(main, {"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy"}, true);
            Set(pop, {"PopDel", "PopCut", "PopCopy"}, true);
            Set(main, {"TbStepUp", "TbStepDown", "TbStepLeft", "TbStepRight", "PostSetToolBar"}, true);
        }
        if (selected == 1) {
            if (mode3) {
                Set(main, {"MmMoveUp", "MmMovDn", "MmMovTop", "MmMovbutton", "MmMultiCopy"}, true);
                Set(pop, {"MmMultiCopy", "MmMoveUp", "MmMoveDn", "MmMovTop", "MmMovbutton"}, true);
            }
            s.ShowSingle = true;
            const TKaObj& obj = *page->Selection.front();
            s.States = ObjStateBox(obj);
            // Needs s.States filled first, because the text box is enabled by the state chosen
            // there.
            s.Text = ObjTextBox(obj, in.ViewMode, true, in.PictureModeDown, s.States.Chosen);
            s.Font = ObjFontBox(obj);
        } else {
            s.ClearCurObj = true;
            s.TakeFocus = true;
            // Only two or more selected objects turn the side buttons on, and this does not depend
            // on the view mode.
            Set(main, {"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"}, true);
        }
    } else {
        s.ClearCurObj = true;
    }

    const bool canPaste = in.HasCurrentPage && in.ClipSelection && in.PageWinsOpen;
    Set(main, {"TbPaste", "MmPaste"}, canPaste);
    Set(pop, {"PopPaste"}, canPaste);
    // The two pastes exclude each other. With both clipboard flags set, ordinary paste wins; with
    // only ClipWholePage set, selecting one object is enough to switch the whole-page paste off.
    const bool canPasteAll =
        !canPaste && in.HasCurrentPage && selected == 0 && in.ClipWholePage && in.PageWinsOpen;
    Set(main, {"MmPasteAll"}, canPasteAll);
    Set(pop, {"MmPasteAll"}, canPasteAll);

    // Steps alone are not enough: without a loaded page, undo and redo stay off.
    const bool undo = page && in.Loaded && in.UndoSteps;
    const bool redo = page && in.Loaded && in.RedoSteps;
    Set(main, {"MmUndo", "TbUndo"}, undo);
    Set(pop, {"PopUndo"}, undo);
    Set(main, {"MmRedo", "TbRedo"}, redo);
    Set(pop, {"PopRedo"}, redo);
    Set(main, {"TbComRead", "TbComWrt"}, true);
    return s;
}

} // namespace ed
