/*
 * Turns a small snapshot of the project's state into an ordered list of control changes and
 * touches no control itself. FormActivate leaves the key-string machines to EnableMainControls
 * when screen pages are the view; otherwise it appends the rules for page records, page windows,
 * the Objects menu and the view mode in turn. Later entries override earlier ones, so the order of
 * the blocks is part of the rule. ObjectToolAllowed and ShapeToolsAllowed hold the drawing rules.
 */
#include "mainenabling.h"

#include "mainwin/menutable.h"
#include "objects/kaobjtype.h"

#include <cstring>
#include <initializer_list>

namespace mw {

namespace {

void Add(std::vector<TControlChange>& out, TChange change, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        out.push_back({name, change});
}

// Records alone are not enough: a project can be loaded with no page window open, and then there
// is nothing to draw in.
bool ScreenPageShown(const TMainState& state) { return state.ViewMode == 3 && state.HasPageRecs && state.HasPageWins; }

bool BootScreenShown(const TMainState& state) { return state.ViewMode == 1 && state.HasBootScreen; }

// The Objects menu and its items, each from what the view creates; a
// submenu is on while one of its items is.
void AddObjectMenu(std::vector<TControlChange>& out, const TMainState& state)
{
    const std::span<const TMenuEntry> menu = MenuTable();
    // Climbs from a parent name towards the top level until it meets MmEle. A top-level menu has a
    // null parent and an unknown name finds no entry, so both end the climb with false. The climb
    // relies on the table being a tree; a loop of parents would never end.
    const auto underObjects = [&menu](const char* parent) {
        for (const char* at = parent; at;) {
            if (std::strcmp(at, "MmEle") == 0)
                return true;
            const char* next = nullptr;
            for (const TMenuEntry& entry : menu)
                if (std::strcmp(entry.Name, at) == 0)
                    next = entry.Parent;
            at = next;
        }
        return false;
    };
    // The tags of the items under MmGeom are shape kinds, not object types, so they are judged as
    // otShape. Passing the tag itself could match an unrelated object type with the same number.
    const auto allowed = [&state](const TMenuEntry& item) {
        const bool shape = item.Parent && std::strcmp(item.Parent, "MmGeom") == 0;
        return ObjectToolAllowed(state, shape ? int(otShape) : item.Tag);
    };
    for (const TMenuEntry& entry : menu) {
        if (entry.Kind == TMenuKind::Separator || !entry.Parent || !underObjects(entry.Parent))
            continue;
        bool on = false;
        if (entry.Kind == TMenuKind::Item) {
            on = allowed(entry);
        } else {
            // Only direct items count here; a submenu holding nothing but further submenus would
            // come out disabled.
            for (const TMenuEntry& item : menu)
                if (item.Kind == TMenuKind::Item && item.Parent && std::strcmp(item.Parent, entry.Name) == 0)
                    on = on || allowed(item);
        }
        out.push_back({entry.Name, on ? TChange::Enable : TChange::Disable});
    }
    Add(out, ScreenPageShown(state) || BootScreenShown(state) ? TChange::Enable : TChange::Disable, {"MmEle"});
}

} // namespace

bool ObjectToolAllowed(const TMainState& state, int objType)
{
    if (ScreenPageShown(state))
        return true;
    // The pointer (0) stays available beside the two kinds this view creates.
    if (BootScreenShown(state))
        return objType == 0 || objType == otStaticText || objType == otStaticPicture;
    return false;
}

bool ShapeToolsAllowed(const TMainState& state) { return ScreenPageShown(state) || BootScreenShown(state); }

bool TControlChange::operator==(const TControlChange& other) const
{
    // Names are compared by their text, since equal literals from different files may have
    // different addresses. Both names must be non-null.
    return Change == other.Change && std::strcmp(Name, other.Name) == 0;
}

bool IsKeyStringMachine(int plcType) { return plcType == 95 || plcType == 99; }

std::vector<TControlChange> EnableMainControls()
{
    // The whole tool bar goes off first and the exceptions follow. TbSave, for instance, may be in
    // the list twice, and its later Enable is the one that counts.
    std::vector<TControlChange> out;
    for (const TToolEntry& tool : EditToolBarTable())
        if (tool.Kind == TToolKind::Button)
            out.push_back({tool.Name, TChange::Disable});
    Add(out, TChange::Enable,
        {"TbNew", "TbOpen", "TbSave", "TbComWrt", "TbComRead", "MmComWrt", "MmComRead", "MmHMIProto", "MmSave",
         "MmSaveAs", "MmClosePrj"});
    Add(out, TChange::Disable, {"MmMenuSet", "MmUserStart", "MmUserMenu", "MmEdit"});
    return out;
}

std::vector<TControlChange> FormActivate(const TMainState& state)
{
    if (state.ViewMode == 3 && IsKeyStringMachine(state.PlcType))
        return EnableMainControls();

    std::vector<TControlChange> out;
    if (state.HasPageRecs) {
        Add(out, TChange::Enable,
            {"Mmfile", "MmPageSet", "MmGlobalSet", "MmCom", "MmSetting", "MmWin", "MmReadMe", "MmView", "TbViewPg",
             "MmSave", "MmPgDataSave", "TbSave", "TbPrint", "MmSaveAs", "MmPrint", "MmClosePrj", "MmComWrt",
             "TbComWrt", "MmEdit", "MmCompile", "TbTranslate", "MmComNum", "MmHMIProto", "MmWinFont"});
        // Page records are not enough for TbAddPg: with records loaded but the boot screen in view
        // it is disabled.
        Add(out, state.ViewMode == 3 ? TChange::Enable : TChange::Disable, {"TbAddPg"});
    } else {
        Add(out, TChange::Disable,
            {"MmGlobalSet", "MmView", "TbViewPg", "MmSave", "MmPgDataSave", "TbSave", "TbPrint", "MmSaveAs",
             "MmPrint", "MmClosePrj", "MmComWrt", "TbComWrt", "MmEdit", "MmCompile", "TbTranslate", "TbAddPg"});
    }

    if (state.HasPageWins) {
        Add(out, TChange::Enable, {"MmPageSize"});
    } else {
        // This must follow the page-record block. With records but no window, MmPageSet is first
        // enabled there and then disabled here.
        Add(out, TChange::Disable,
            {"TbZoomIn",   "TbZoomOut",   "TbPrePg",     "TbNextPg",    "TbUndo",     "TbRedo",     "TbDel",
             "TbCut",      "TbCopy",      "TbPaste",     "TbStepUp",    "TbStepDown", "TbStepLeft", "TbStepRight",
             "TbSideUp",   "TbSideDown",  "TbSideLeft",  "TbSideRight", "MmPageSet",  "MmPageSize", "TbFont_Box",
             "TbFont_Lab", "TbState_Box", "TbState_Lab", "TbState_UD"});
    }
    AddObjectMenu(out, state);

    if (state.ViewMode == 3 && state.HasPageRecs) {
        Add(out, TChange::Enable,
            {"MmSysPgChgSet", "MmUserLevel", "MmPLCSet", "MmFunKeySet", "MmPLCRangeSet", "MmSysFunKeySet",
             "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet", "MmClock", "MmAutoSave", "MmHMIProto",
             "MmModemSet"});
        // Returning here keeps the enables above; the rest of the function is for the other views
        // and for a project without pages.
        return out;
    }
    // Overrides the page-record block: in view 1 with records loaded, both were enabled further up
    // and end up disabled.
    Add(out, TChange::Disable, {"MmCompile", "TbTranslate"});
    // No rule in this function shows these bars again, so leaving the view does not bring them
    // back by this list alone.
    if (state.ViewMode == 2 || !state.HasPageRecs)
        Add(out, TChange::Hide, {"GeomToolBar", "ObjToolBar", "PostSetToolBar", "PosTooBar"});
    Add(out, TChange::Disable,
        {"MmWin", "MmPgRatio", "MmPt", "MmModemSet", "MmPLCSet", "MmHMIProto", "MmPLCRangeSet", "MmFunKeySet",
         "MmUserLevel", "MmSysPgChgSet", "MmSysFunKeySet", "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet",
         "MmClock", "MmAutoSave"});
    return out;
}

} // namespace mw
