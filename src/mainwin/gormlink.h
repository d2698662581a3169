#pragma once
// The main window's side of the panel link: the serial port, the reply
// timer and the link, the connection step, the Communication commands, and
// the host both of them report to (transfer window, messages, the controls
// coming back, the uploaded project shown).
#include "comm/linkcommands.h"
#include "comm/linkconnection.h"
#include "comm/panellink.h"
#include "comm/seriallink.h"
#include "comm/windowlinkhost.h"

namespace mw {

class TGorm;

class TGormLink : public TWindowLinkHost, public TLinkCommandHost {
public:
    explicit TGormLink(TGorm& gorm);
    ~TGormLink() override;

    TSerialLink Port;
    TQtLinkTimer ReplyTimer;
    TPanelLink Link{Port, ReplyTimer, *this};
    TLinkConnection Connection{Port, ReplyTimer, Link, *this};
    TLinkCommands Commands{*this};

    // --- the link's host ---
    void LinkFinished() override;
    void LinkFailed() override;
    void ShowUploadedProject() override;
    int PackUserScreens(bool bootScreen, std::span<std::uint8_t> screens) override;

    // --- the commands' host ---
    void ConnectPanel(std::function<void(bool)> done) override;
    void StartTransfer(TLinkMode mode) override;
    void EnableMainControls() override;
    bool StoreKeySettings() override;
    void CommitInspectorEdit() override;
    bool CloseCurrentProject() override;
    void CloseProjectAndSaveSettings() override;
    void MakeDefaultDocName() override;

private:
    void ControlsBack();

    TGorm& gorm_;
};

} // namespace mw
