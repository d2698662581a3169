// The object setting dialogs the main window gives the dialog factory, and
// its part of the dialogs' host.
#include "dialogs/valstaset.h"
#include "dialogs/valstget.h"
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "gorm.h"

#include <QPointer>

namespace mw {

void TGorm::RegisterObjectDialogs()
{
    ed::RegisterDialog(ed::DialogKind::ValStaSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TValStaSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::ValStGet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TValStGet>(r.Owner, r.Obj);
    });
}

void TGorm::ShowObjFont(TKaObj& obj)
{
    if (THmPage* page = HmPage())
        page->ShowObjFont(obj);
}

void TGorm::ShowObjStates(TKaObj& obj)
{
    if (THmPage* page = HmPage())
        page->ShowObjStates(obj);
}

} // namespace mw
