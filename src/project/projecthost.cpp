/*
 * Keeps one process-wide pointer to the installed host and supplies the base-class answers used
 * when there is none. SetProjectHost swaps the pointer, and ProjectHost gives out either that
 * object or a fallback of the base class, so callers need no null test. ObjectLabel goes on to
 * ObjectNoteMessage, whose table turns a type code into a message number.
 */
#include "projecthost.h"

#include "model/msgno.h"
#include "ui/uiprompt.h"

#include <array>

namespace prj {

namespace {

// Not owned: replacing a host does not delete it. No lock guards the pointer.
TProjectHost* g_host = nullptr;

} // namespace

QString TProjectHost::ObjectLabel(TKaObjType type) const { return ui::MessageText(ObjectNoteMessage(type)); }
// The project life cycle reads null as no page window open and then skips saving the layout.
THmPageData* TProjectHost::ActivePage() { return nullptr; }
THmPageData* TProjectHost::OpenPageWindow() { return nullptr; }
void TProjectHost::PageWindowLoaded(THmPageData&) {}
void TProjectHost::ShowOpenedPage(THmPageData&) {}
void TProjectHost::AddPage() {}
void TProjectHost::RenumberPageWindows(const std::function<int(int)>&) {}
void TProjectHost::CommitInspectorEdit() {}
void TProjectHost::ShowCheckResults(const QStringList&) {}
int TProjectHost::LogicalDpiX() const { return kStandardDpi; }
void TProjectHost::SetCaption(const QString&) {}
void TProjectHost::FormActivate() {}
void TProjectHost::ClearStatusBar() {}
// CurrentSettings takes a size only when both sides are above 0, so these zeros leave its own
// starting size in place.
TWindowSettings TProjectHost::CollectWindowSettings() { return {}; }
void TProjectHost::ShowProjectModel() {}
bool TProjectHost::RunAutoSaveDialog() { return false; }
TNewProjectHost* TProjectHost::NewProjectHost() { return nullptr; }
TLinkPortSettings TProjectHost::LinkPort() const { return {}; }
void TProjectHost::SelectSerialPort(int) {}
QString TProjectHost::MenuCaption(const QString&) const { return {}; }
QString TProjectHost::ProjectFolder() const { return {}; }
void TProjectHost::StoreStartScreen() {}
TBootScreenPage TProjectHost::BootScreenPage() const { return {}; }
void TProjectHost::OpenKeySettingWindow() {}
void TProjectHost::OpenUserMenuScreen(int, const QString&, std::span<const std::uint8_t>) {}
void TProjectHost::StoreUserMenuScreens() {}
void TProjectHost::SaveLayout() {}
void TProjectHost::RestoreLayout() {}
void TProjectHost::CloseProjectWindows() {}
void TProjectHost::ApplyPageZoom() {}
bool TProjectHost::StoreKeySettings() { return true; }

// Keeping the returned pointer lets a caller put the earlier host back; a null one brings back the
// defaults.
TProjectHost* SetProjectHost(TProjectHost* host)
{
    TProjectHost* previous = g_host;
    g_host = host;
    return previous;
}

TProjectHost& ProjectHost()
{
    // Built at the first call and kept until the program ends. The choice is made per call, so a
    // reference held across SetProjectHost still means the earlier host.
    static TProjectHost defaults;
    return g_host ? *g_host : defaults;
}

int ObjectNoteMessage(TKaObjType type)
{
    // By type code 1..21; a bit lamp with value is named like a bit lamp.
    static constexpr std::array<int, 21> kMessages{kMsgStaticText,      kMsgReadOut,
                                                   kMsgIndicator,       kMsgMultiStateIndicator,
                                                   kMsgStaticBitmap,    kMsgDynamicBitmap,
                                                   kMsgScale,           kMsgProgressBar,
                                                   kMsgCircleMeter,     kMsgSquareMeter,
                                                   kMsgPageNumber,      kMsgMessageDisplay,
                                                   kMsgButton,          kMsgCurve,
                                                   kMsgXyCurve,         kMsgClockDisplay,
                                                   kMsgGeometricFigure, kMsgMultiStateBitmap,
                                                   kMsgUnits,           kMsgNumericInput,
                                                   kMsgIndicator};
    // Must come before the subtraction: a code below the first would wrap to a huge index.
    if (type < otStaticText || type > otBitLampWithValue)
        return -1;
    // Code 21 reads index 20, the same message as code 3 at index 2.
    return kMessages[std::size_t(type - otStaticText)];
}

} // namespace prj
