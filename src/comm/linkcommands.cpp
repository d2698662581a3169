/*
 * Runs the four Communication commands. Each settles its questions, compiling and checks first and
 * calls Connect last, which starts the transfer from the host's callback once the port is ready.
 * The model's Compiled flag links them: Download uses it to choose its questions, and Upload sets
 * it.
 */
#include "linkcommands.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/panelimage.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

TComMenuEnabling ComMenuEnabling(int viewMode, std::size_t pageCount)
{
    switch (viewMode) {
    case 1:
        return {.UserStart = true};
    case 2:
        return {.UserMenu = true};
    case 3:
        return {.Read = true, .Write = pageCount > 0};
    default:
        return {.Read = true};
    }
}

namespace {

bool Compile()
{
    prj::AllocImageBuffer();
    return prj::BuildPanelImage();
}

} // namespace

// Without a current image the user may recompile or, on refusing, send the last compiled one. That
// second path leaves Compiled false, so the next download asks again.
bool TLinkCommands::CompileForDownload()
{
    TProjectModel& g = Gorm();
    if (g.Compiled)
        return ui::ConfirmYesNo(ui::MessageText(kMsgAskTransfer));
    if (ui::ConfirmYesNo(ui::MessageText(kMsgAskRecompile))) {
        if (!Compile()) {
            ui::ShowMessage(kMsgCompileFailed);
            return false;
        }
        g.Compiled = true;
        return ui::ConfirmYesNo(ui::MessageText(kMsgAskTransfer));
    }
    return ui::ConfirmYesNo(ui::MessageText(kMsgTransferLastCompiled));
}

void TLinkCommands::Download()
{
    TProjectModel& g = Gorm();
    // These machines are compiled without asking. If that fails, the download goes on to
    // CompileForDownload, whose questions depend on the Compiled flag as it stood before.
    if (mdl::IsKeyStringMachine(g.PlcType)) {
        if (!host_.StoreKeySettings())
            return;
        if (Compile())
            g.Compiled = true;
    }
    host_.CommitInspectorEdit();
    if (!CompileForDownload())
        return;
    Connect(lmDownload);
}

void TLinkCommands::Upload()
{
    if (!mdl::IsKeyStringMachine(Gorm().PlcType)) {
        if (!host_.CloseCurrentProject())
            return;
        host_.SaveLayout();
    }
    Gorm().PageOffsets.clear();
    host_.CloseProjectAndSaveSettings();
    host_.MakeDefaultDocName();
    TProjectModel& g = Gorm(); // the reset may have made the model anew
    prj::SetModified(false);
    g.Compiled = true;
    g.HasProjFile = true;
    // The image length is cleared only after connecting, so a failed connection leaves it as it
    // was.
    Connect(lmUpload, [] {
        Gorm().ImageLen = 0;
    });
}

void TLinkCommands::UserStart()
{
    if (!ui::ConfirmYesNo(ui::MessageText(kMsgAskTransfer)))
        return;
    Connect(lmBootScreen);
}

bool TLinkCommands::UserMenuFits()
{
    const TProjectModel& g = Gorm();
    // One bit per pixel: two screens of 240 by 128 need 7680 bytes. The first factor is widened so
    // the product is computed in 64 bits.
    const std::int64_t need =
        std::int64_t(g.UserMenuRecs.size()) * KaType().ScreenWidth * KaType().ScreenHeight / 8;
    // The end address belongs to the region, hence the 1: addresses 0 to 7679 hold 7680 bytes.
    return need <= std::int64_t(g.MainMenuEnd) - std::int64_t(g.MainMenuAddr) + 1;
}

void TLinkCommands::UserMenu()
{
    if (!ui::ConfirmYesNo(ui::MessageText(kMsgAskTransfer)))
        return;
    if (!UserMenuFits()) {
        ui::ShowMessage(kMsgOverMemory);
        return;
    }
    Connect(lmUserMenu);
}

// The callback keeps this, so the object must live until the host has answered.
void TLinkCommands::Connect(TLinkMode mode, std::function<void()> beforeStart)
{
    host_.ConnectPanel([this, mode, beforeStart = std::move(beforeStart)](bool connected) {
        if (!connected)
            return;
        if (beforeStart)
            beforeStart();
        host_.StartTransfer(mode);
    });
}
