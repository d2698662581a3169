#pragma once
// The Communication commands: upload, download, the user boot screen and
// the user menu screens. Each asks its questions, compiles where it must,
// resets the project before an upload, connects and hands the transfer to
// the link; every refusal ends the command with nothing sent. What needs
// windows comes from the host.
#include "comm/panellink.h"

#include <cstddef>
#include <functional>

class TLinkCommandHost {
public:
    virtual ~TLinkCommandHost() = default;
    // The connection step; done(true) when the port is open for the link.
    virtual void ConnectPanel(std::function<void(bool)> done) = 0;
    // Shows the transfer window and starts the transfer of that mode.
    virtual void StartTransfer(TLinkMode mode) = 0;
    // The main controls as the key-string window wants them.
    virtual void EnableMainControls() {}
    // Stores the key-string window's settings when it is shown; false when
    // they are refused.
    virtual bool StoreKeySettings() { return true; }
    // Commits a pending inspector edit and deselects the current object.
    virtual void CommitInspectorEdit() {}
    // The usual save question; false when the user cancels.
    virtual bool CloseCurrentProject() { return true; }
    // Saves the window layout when page windows are open.
    virtual void SaveLayout() {}
    // Frees the project and restores its defaults.
    virtual void CloseProjectAndSaveSettings() {}
    // The uploaded project takes the first free "Doc" + number name.
    virtual void MakeDefaultDocName() {}
};

// Which Communication items are enabled.
struct TComMenuEnabling {
    bool Read = false; // upload, item and button
    bool Write = false; // download, item and button
    bool UserStart = false;
    bool UserMenu = false;
    bool operator==(const TComMenuEnabling&) const = default;
};
TComMenuEnabling ComMenuEnabling(int viewMode, std::size_t pageCount);

class TLinkCommands {
public:
    explicit TLinkCommands(TLinkCommandHost& host) : host_(host) {}

    void Download();
    void Upload();
    void UserStart();
    void UserMenu();
    // The user menu screens fit their region of the panel.
    static bool UserMenuFits();

private:
    bool CompileForDownload();
    void Connect(TLinkMode mode, std::function<void()> beforeStart = {});

    TLinkCommandHost& host_;
};
