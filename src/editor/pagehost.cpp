/*
 * Holds the one installed page host and the do-nothing defaults that stand in for it.
 */
#include "pagehost.h"

namespace ed {

namespace {
// Not owned: whoever installs a host keeps it alive until another, or null, replaces it.
TPageHost* g_host = nullptr;
}

bool TPageHost::TransferRunning() const { return false; }
void TPageHost::SetStatusText(int, const QString&) {}
void TPageHost::ResetObjToolButtons() {}
void TPageHost::SelectPointerTool() {}
void TPageHost::SyncLineStyleButtons() {}
bool TPageHost::GeomToolBarVisible() const { return false; }
void TPageHost::DisableTextToolBar() {}
// Unlike the other yes-or-no defaults this one is true, so without a main window the dots count as
// shown.
bool TPageHost::GridDotsShown() const { return true; }
void TPageHost::SetEnabled(std::initializer_list<const char*>, bool) {}
void TPageHost::SetChecked(const char*, bool) {}
void TPageHost::Hide(std::initializer_list<const char*>) {}
void TPageHost::ShowPageControls(int, int, int) {}
bool TPageHost::Checked(const char*) const { return false; }
QString TPageHost::ToolHint(const char*) const { return {}; }
bool TPageHost::PictureModeDown() const { return false; }
void TPageHost::SetupTextToolBar(TKaObj*) {}
void TPageHost::ShowStateBox(const TStateBox&) {}
void TPageHost::ShowTextBox(const TTextBox&) {}
void TPageHost::ShowFontBox(const TFontBox&) {}
void TPageHost::PictureFileCommand() {}
void TPageHost::MmHideClick(QAction*) {}
void TPageHost::MmPgPageWriteSetClick(QAction*) {}

// Handing back the previous host lets a caller install its own for a while and restore the old
// one.
TPageHost* SetPageHost(TPageHost* host)
{
    TPageHost* previous = g_host;
    g_host = host;
    return previous;
}

TPageHost& PageHost()
{
    static TPageHost defaults;
    // Chosen anew at each call; a reference kept across SetPageHost still names the earlier host.
    return g_host ? *g_host : defaults;
}

} // namespace ed
