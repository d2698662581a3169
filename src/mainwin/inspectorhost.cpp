// The main window's side of the object inspector: the page it inspects, its
// close, and the refresh and commit hooks the pages, the project and the
// link reach it by.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "inspector/dlgprop.h"
#include "mainwin/docklayout.h"
#include "mainwin/gorm.h"
#include "mainwin/tooldock.h"
#include "model/projectmodel.h"

#include <QAction>

namespace mw {

std::optional<insp::TInspectedPage> TGorm::InspectedPage()
{
    const TProjectModel& g = Gorm();
    if (g.ViewMode == 3) {
        THmPage* page = HmPage();
        if (!page)
            return std::nullopt;
        return insp::TInspectedPage{page->Page.CurObj, int(page->Page.Selection.size()), page->ClientSize(),
                                    &page->Page, &page->IgnoreMouseUp};
    }
    if (g.ViewMode == 1) {
        TImagePage* page = FirstPage();
        if (!page)
            return std::nullopt;
        return insp::TInspectedPage{page->CurObj, int(page->Selection.size()), page->ClientSize(), nullptr,
                                    &page->IgnoreMouseUp};
    }
    return std::nullopt;
}

void TGorm::InspectorClosed(QWidget&)
{
    if (DlgProp)
        ToolWindowClosed(*DlgProp, kInspectorSection, "MmObjInspector");
}

void TGorm::RefreshInspector()
{
    insp::TDlgProp* inspector = insp::DlgProp();
    const QAction* item = Action("MmObjInspector");
    if (!inspector || !DlgProp || !item || !item->isChecked())
        return;
    if (DlgProp->isHidden()) {
        DlgProp->show(); // showing refreshes it
        if (!inspector->isHidden())
            return;
    }
    inspector->ReRead();
}

void TGorm::CommitInspectorEdit()
{
    if (insp::TDlgProp* inspector = insp::DlgProp())
        inspector->EdtTxtExit();
}

} // namespace mw
