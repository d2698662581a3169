/*
 * Maps a snapshot of the project to the changes one opening menu needs. Each rule builds a fresh
 * list and shares no state with the others; an item it leaves out keeps its present state. An item
 * may appear several times, the general rule first and the exception after it, so the changes must
 * be applied in order. SettingMenuRefresh differs: it names the window to refresh instead of
 * listing changes.
 */
#include "menustate.h"

#include <initializer_list>

namespace mw {

namespace {

void Add(std::vector<TControlChange>& out, TChange change, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        out.push_back({name, change});
}

TChange CheckIf(bool on) { return on ? TChange::Check : TChange::Uncheck; }
TChange EnableIf(bool on) { return on ? TChange::Enable : TChange::Disable; }

} // namespace

std::vector<TControlChange> FileMenuState(const TMenuState& state)
{
    // The recent-file items follow the list in every case; the main window
    // refreshes them beside these changes.
    if (IsKeyStringMachine(state.PlcType))
        return EnableMainControls();
    std::vector<TControlChange> out;
    Add(out, TChange::Enable, {"MmMenuSet"});
    // The base rule comes first and the two exceptions below only add enables. In view 2 with
    // user-menu records and no page records, MmClosePrj and MmSave are disabled here and enabled
    // again, while MmSaveAs stays off.
    Add(out, EnableIf(state.HasPageRecs), {"MmSave", "MmPgDataSave", "MmSaveAs", "MmClosePrj"});
    if (state.ViewMode == 2)
        Add(out, TChange::Enable, {"MmClosePrj"});
    if (state.HasUserMenuRecs)
        Add(out, TChange::Enable, {"MmSave"});
    return out;
}

std::vector<TControlChange> EditMenuState(const TMenuState& state)
{
    // The image pages keep the Edit items as they set them.
    std::vector<TControlChange> out;
    if (state.ViewMode != 3)
        return out;
    // With no page window there is nothing to edit, but a page can still be added.
    if (!state.HasPageWins) {
        Add(out, TChange::Enable, {"MmAddPg"});
        Add(out, TChange::Disable,
            {"MmPgData", "MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmUndo", "MmRedo", "MmDel",
             "MmCut", "MmCopy", "MmPaste", "MmSelAll"});
        return out;
    }
    Add(out, TChange::Enable, {"MmAddPg", "MmPgData"});
    if (state.HmPageObjects > 0)
        Add(out, TChange::Enable, {"MmSelAll"});
    return out;
}

std::vector<TControlChange> ViewMenuState(const TMenuState& state)
{
    std::vector<TControlChange> out;
    if (!state.HasPageWins) {
        Add(out, TChange::Disable, {"MmFullScreen", "MmFullScrnNpoint"});
        return out;
    }
    Add(out, TChange::Enable, {"MmFullScreen", "MmFullScrnNpoint"});
    // Paired by index with ToolBarsVisible, so the two must keep one order: index 3 is PosTooBar
    // in the snapshot and PosTBarSet here. The array must have at least as many names as the
    // snapshot has bars.
    constexpr const char* kItems[] = {"StandTbarSet", "ObjTBarSet", "GeomTBarSet", "PosTBarSet", "PostTBarSet"};
    for (std::size_t i = 0; i < state.ToolBarsVisible.size(); ++i)
        out.push_back({kItems[i], CheckIf(state.ToolBarsVisible[i])});
    return out;
}

std::vector<TControlChange> PageSetMenuState(const TMenuState& state)
{
    std::vector<TControlChange> out;
    if (state.ViewMode != 3 || !state.HasPageWins) {
        Add(out, TChange::Disable, {"MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmPgPageWriteSet"});
        return out;
    }
    // Windows are open but none is active: the items keep what they had.
    if (!state.HasHmPage)
        return out;
    // Visibility and enabling are separate states, so MmHide may be hidden here and still be
    // enabled by the next line.
    Add(out, state.EnableUDChecked ? TChange::Hide : TChange::Show, {"MmHide"});
    // MmPgJump is enabled with the rest and then decided by the parameter block, so that rule has
    // to stay last.
    Add(out, TChange::Enable, {"MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmPgPageWriteSet"});
    // The parameter block changes pages itself.
    Add(out, EnableIf(!state.ParaRecSet), {"MmPgJump"});
    return out;
}

std::vector<TControlChange> GlobalSetMenuState(const TMenuState& state)
{
    std::vector<TControlChange> out;
    // Enabling, check mark and visibility are independent, so MmClock gets three changes in this
    // list without one undoing another.
    Add(out, EnableIf(state.ViewMode == 3),
        {"MmSysPgChgSet", "MmSysFunKeySet", "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet", "MmClock",
         "MmParaset"});
    out.push_back({"MmSysFunKeySet", CheckIf(state.SysFunKeyUsed)});
    out.push_back({"MmClock", CheckIf(state.ClockRecSet)});
    out.push_back({"MmSysPgChgSet", CheckIf(state.SysPgJumps)});
    out.push_back({"MmSysBuzzerSet", CheckIf(state.SysBuzzerSet)});
    out.push_back({"MmSysLedSet", CheckIf(state.SysLedSet)});
    out.push_back({"MmParaset", CheckIf(state.ParaRecSet)});
    out.push_back({"MmSysPowerOnSet", CheckIf(state.PowerOnRecSet)});
    out.push_back({"MmClock", state.HasRtc ? TChange::Show : TChange::Hide});
    // Applies in view 3 only; in another view an unset parameter block would otherwise enable the
    // item that the first rule disabled.
    if (state.ViewMode == 3)
        out.push_back({"MmSysPgChgSet", EnableIf(!state.ParaRecSet)});
    return out;
}

std::vector<TControlChange> ToolMenuState(const TMenuState& state)
{
    // For other machines the empty list leaves the items as they are.
    return IsKeyStringMachine(state.PlcType) ? EnableMainControls() : std::vector<TControlChange>{};
}

TEditStateRefresh SettingMenuRefresh(const TMenuState& state)
{
    if (state.ViewMode == 3)
        return state.HasHmPage ? TEditStateRefresh::ScreenPage : TEditStateRefresh::None;
    // Views 1 and 2 are both decided by HasFirstPage alone.
    return state.HasFirstPage ? TEditStateRefresh::BootPage : TEditStateRefresh::None;
}

} // namespace mw
