// Settings > Function keys > Redefine up/down keys: whether the project may
// use the Up and Down keys as function keys. Turning it on clears every
// page's hide flag (a hidden page is reached with those keys); turning it off
// removes every use of the two keys.
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>

namespace mw {

void TGorm::MmEnableUDClick()
{
    TProjectModel& g = Gorm();
    THmPage* page = HmPage();
    THmPageData* active = page ? &page->Page : nullptr;
    if (!g.EnableUD) {
        const QString text = ui::MessageText(kMsgUpDownHidesPages) + QStringLiteral("\n\n")
                             + ui::MessageText(kMsgGoOn) + QStringLiteral("?");
        if (ui::MessageBox(ui::MsgType::Confirmation, text, ui::btYes | ui::btNo, this) != ui::mrYes)
            return;
        prj::ClearPageHideFlags(active);
        g.EnableUD = true;
    } else {
        g.EnableUD = false;
        prj::StripUpDownKeys(active);
    }
    // The stored streams changed, and a page compiles on deactivation only
    // when the project is marked changed.
    prj::MarkChanged();
    ShowEnableUD();
    if (page)
        page->UpdatePageSetChecks();
}

void TGorm::ShowEnableUD()
{
    if (QAction* item = Action("MmEnableUD"))
        item->setChecked(Gorm().EnableUD);
}

} // namespace mw
