// The top-level menus set their items from the project's state each time
// they open.
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/projectmodel.h"

#include <QAction>
#include <QToolBar>
#include <algorithm>

namespace mw {

// Copies what the menu rules need into plain values, so the rules never reach into the model or
// the windows. It is taken anew for each menu that opens.
TMenuState TGorm::MenuState() const
{
    const TProjectModel& g = Gorm();
    TMenuState s;
    s.ViewMode = g.ViewMode;
    s.PlcType = g.PlcType;
    s.HasPageRecs = !g.PageRecs.empty();
    s.HasUserMenuRecs = !g.UserMenuRecs.empty();
    s.HasPageWins = !PageWins().isEmpty();
    // No active page is a normal state; the object count is then 0.
    const THmPage* page = HmPage();
    s.HasHmPage = page != nullptr;
    s.HmPageObjects = page ? int(page->Page.Objects.size()) : 0;
    const QAction* enableUD = Action("MmEnableUD");
    s.EnableUDChecked = enableUD && enableUD->isChecked();
    s.HasRtc = g.HasRtc;
    // An address of -1 marks a record as not set, here and for the other records below.
    s.ParaRecSet = g.ParaRec.Addr != -1;
    s.ClockRecSet = g.ClockRec.Addr != -1;
    s.PowerOnRecSet = g.PowerOnRec.DevAddr != -1;
    s.SysFunKeyUsed = std::ranges::any_of(g.SysFunKeys, [](const TPgFunKeyRec& key) { return key.BtnKind != bkNone; });
    s.SysPgJumps = !g.SysPgJumps.empty();
    // Entry 0 is the buzzer's record and entry 1 the LED's.
    s.SysBuzzerSet = g.SysPgSysRecs[0].DevAddr != -1;
    s.SysLedSet = g.SysPgSysRecs[1].DevAddr != -1;
    s.HasFirstPage = false; // the boot-screen page comes with the image pages
    // The order must match ToolBarsVisible and the item names in ViewMenuState, which pair up by
    // index. isVisibleTo ignores whether the main window itself is shown, so a hidden window does
    // not make every bar look switched off.
    const QToolBar* bars[] = {EditToolBar, ObjToolBar, GeomToolBar, PosTooBar, PostSetToolBar};
    for (std::size_t i = 0; i < s.ToolBarsVisible.size(); ++i)
        s.ToolBarsVisible[i] = bars[i]->isVisibleTo(this);
    return s;
}

void TGorm::MmfileClick()
{
    ApplyChanges(FileMenuState(MenuState()));
    ShowRecentFiles();
}

void TGorm::MmEditClick() { ApplyChanges(EditMenuState(MenuState())); }

void TGorm::MmViewClick() { ApplyChanges(ViewMenuState(MenuState())); }

void TGorm::MmPageSetClick() { ApplyChanges(PageSetMenuState(MenuState())); }

void TGorm::MmGlobalSetClick() { ApplyChanges(GlobalSetMenuState(MenuState())); }

void TGorm::MmSettingClick()
{
    ShowEnableUD();
    switch (SettingMenuRefresh(MenuState())) {
    case TEditStateRefresh::ScreenPage:
        // HmPage() needs no null check: ScreenPage is answered only when the snapshot just taken
        // found an active page.
        HmPage()->RequestEditState();
        FormActivate();
        break;
    case TEditStateRefresh::BootPage:
    case TEditStateRefresh::None:
        break;
    }
}

void TGorm::MmToolClick() { ApplyChanges(ToolMenuState(MenuState())); }

} // namespace mw
