#pragma once
// What the panel link asks of the windows above it. The link calls these
// only once its own state is settled (port, timer, transfer state), so a
// host may run anything from them; message boxes are shown queued, never
// from inside the link's handlers.
#include <QString>

#include <cstdint>
#include <span>

// A message for the user: Number of the message list, or -1 with a text of
// its own.
struct TLinkMessage {
    int Number = -1;
    QString Text;

    static TLinkMessage FromList(int number); // the text of the message list
    static TLinkMessage Fixed(const QString& text) { return {-1, text}; }
};

class TLinkHost {
public:
    virtual ~TLinkHost() = default;
    virtual void LinkMessage(const TLinkMessage& message) = 0;
    // The transfer window's bar and its percentage label (empty: no label).
    virtual void LinkProgress(int position, int maximum, const QString& ratio) = 0;
    // Panels of the link's status bar: 0 the page count of an upload, 1 the
    // address of the last read, 2 the last frame sent.
    virtual void LinkStatus(int panel, const QString& text) = 0;
    // The transfer has ended well, or failed; the window closes and the main
    // window's controls come back.
    virtual void LinkFinished() = 0;
    virtual void LinkFailed() = 0;

    // The window steps of a transfer. Without windows they do what the
    // project model alone can do, or nothing.

    // Closes the open project and resets it, before an upload fills it and
    // after an upload that failed: pages, lists and project records go.
    virtual void CloseProjectForUpload();
    // Packs the open user screens (bootScreen: the boot screen, else the
    // user-menu screens in list order) into screens, from its start, and
    // returns the bytes used. No window: nothing packed, 0.
    virtual int PackUserScreens(bool bootScreen, std::span<std::uint8_t> screens);
    // The uploaded project has been rebuilt into the project model: name it
    // when it has no name, show it (page 1 opened, layout, check and build,
    // page tree, controls, status bar; the key-string window for key-string
    // machines).
    virtual void ShowUploadedProject();
};
