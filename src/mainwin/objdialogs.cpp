// The object setting dialogs the main window gives the dialog factory, and
// its part of the dialogs' host.
#include "dialogs/bmpset.h"
#include "dialogs/btnset.h"
#include "dialogs/curveset.h"
#include "dialogs/devstaset.h"
#include "dialogs/meterset.h"
#include "dialogs/metrolset.h"
#include "dialogs/msgset.h"
#include "dialogs/progbarset.h"
#include "dialogs/recorddialogs.h"
#include "dialogs/rtcset.h"
#include "dialogs/scaleset.h"
#include "dialogs/txtedit.h"
#include "dialogs/valstaset.h"
#include "dialogs/valstget.h"
#include "dialogs/vrgset.h"
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "gorm.h"

#include <QPointer>

namespace mw {

// Fills the dialog factory with one maker per dialog kind; no dialog is built until a request for
// its kind arrives. The makers capture nothing, so they do not depend on this window staying
// alive: owner and object come with each request. A maker hands back a unique_ptr, so the caller
// owns the dialog and decides when it goes.
void TGorm::RegisterObjectDialogs()
{
    // The return type is spelled out in each maker because make_unique yields a pointer to the
    // concrete dialog. Without it every lambda would return a different type; with it they all
    // give a QDialog pointer, which deletes through QDialog's virtual destructor.
    ed::RegisterDialog(ed::DialogKind::ValStaSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TValStaSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::ValStGet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TValStGet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::ScaleSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TScaleSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::MetrolSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TMetrolSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::ProgBarSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TProgBarSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::MeterSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TMeterSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::CurveSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TCurveSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::RtcSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        auto dlg = std::make_unique<TRtcSet>(r.Owner, r.Obj);
        // EditMode is optional in a request; when it is absent the dialog gets mode 0. It is set
        // after construction, so the constructor cannot rely on it.
        dlg->EditMode = r.EditMode.value_or(0);
        return dlg;
    });
    ed::RegisterDialog(ed::DialogKind::DevStaSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TDevStaSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::TxtEdit, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TTxtEdit>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::BtnSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TBtnSet>(r.Owner, r.Obj);
    });
    dlg::RegisterRecordDialogs();
    ed::RegisterDialog(ed::DialogKind::BmpSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TBmpSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::MsgSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TMsgSet>(r.Owner, r.Obj);
    });
    ed::RegisterDialog(ed::DialogKind::VrgSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TVrgSet>(r.Owner, r.Obj);
    });
}

// Passes a dialog's call on to the active page, looked up at the time of the call. With no active
// page the call does nothing, so a caller needs no check of its own.
void TGorm::ShowObjFont(TKaObj& obj)
{
    if (THmPage* page = HmPage())
        page->ShowObjFont(obj);
}

// Works like ShowObjFont: the page active at this moment takes the call, and none active means no
// effect.
void TGorm::ShowObjStates(TKaObj& obj)
{
    if (THmPage* page = HmPage())
        page->ShowObjStates(obj);
}

} // namespace mw
