#pragma once
// What the panel link asks of the windows above it. The link calls these
// only once its own state is settled (port, timer, transfer state), so a
// host may run anything from them; message boxes are shown queued, never
// from inside the link's handlers.
#include <QString>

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
};
