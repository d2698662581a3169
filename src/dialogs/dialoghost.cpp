/*
 * Gives the dialogs a host that is never null: the installed one, or a static default that has no
 * page, ignores the show calls and keeps the picture folder in Gorm().
 */
#include "dialoghost.h"

#include "model/projectmodel.h"

namespace dlg {

THmPageData* TDialogHost::ActivePage() { return nullptr; }
void TDialogHost::ShowObjFont(TKaObj&) {}
void TDialogHost::ShowObjStates(TKaObj&) {}
void TDialogHost::ShowObjText(TKaObj&) {}
QString TDialogHost::BmpDlgFolder() const { return Gorm().BmpDlgDir; }
void TDialogHost::SetBmpDlgFolder(const QString& folder) { Gorm().BmpDlgDir = folder; }

namespace {
TDialogHost g_defaultHost;
TDialogHost* g_host = nullptr;
} // namespace

// Returning the previous host lets a caller restore it later.
TDialogHost* SetDialogHost(TDialogHost* host)
{
    TDialogHost* previous = g_host;
    g_host = host;
    return previous;
}

TDialogHost& DialogHost() { return g_host ? *g_host : g_defaultHost; }

} // namespace dlg
