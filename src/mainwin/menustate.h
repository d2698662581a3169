#pragma once
// What each top-level menu sets on its items when it opens, worked out from
// a snapshot of the project's state alone; the main window takes the
// snapshot, asks the rule and applies the changes by name. Nothing is kept
// between openings.
#include "mainwin/mainenabling.h"

#include <array>
#include <vector>

namespace mw {

struct TMenuState {
    int ViewMode = 3;
    int PlcType = 87;
    bool HasPageRecs = false;
    bool HasUserMenuRecs = false;
    bool HasPageWins = false;
    bool HasHmPage = false;
    int HmPageObjects = 0; // objects the active page holds
    bool EnableUDChecked = false;
    bool HasRtc = true;
    bool ParaRecSet = false; // the project records have an address
    bool ClockRecSet = false;
    bool PowerOnRecSet = false;
    bool SysFunKeyUsed = false;
    bool SysPgJumps = false;
    bool SysBuzzerSet = false;
    bool SysLedSet = false;
    bool HasFirstPage = false;
    // EditToolBar, ObjToolBar, GeomToolBar, PosTooBar, PostSetToolBar.
    std::array<bool, 5> ToolBarsVisible{};
};

std::vector<TControlChange> FileMenuState(const TMenuState& state);
std::vector<TControlChange> EditMenuState(const TMenuState& state);
std::vector<TControlChange> ViewMenuState(const TMenuState& state);
std::vector<TControlChange> PageSetMenuState(const TMenuState& state);
std::vector<TControlChange> GlobalSetMenuState(const TMenuState& state);
std::vector<TControlChange> ToolMenuState(const TMenuState& state);

// The Settings menu brings the edit state of a window up to date first.
enum class TEditStateRefresh { None, ScreenPage, BootPage };
TEditStateRefresh SettingMenuRefresh(const TMenuState& state);

} // namespace mw
