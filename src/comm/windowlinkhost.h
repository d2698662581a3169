#pragma once
// The link host's window side, shared by whatever window owns the link:
// progress into the transfer window, its closing at the end, the status
// texts, and message boxes shown from the event loop, after the link's
// handler has returned.
#include "comm/linkhost.h"

#include <QObject>
#include <array>

class TWindowLinkHost : public TLinkHost {
public:
    TWindowLinkHost();
    ~TWindowLinkHost() override;

    void LinkMessage(const TLinkMessage& message) override;
    void LinkProgress(int position, int maximum, const QString& ratio) override;
    void LinkStatus(int panel, const QString& text) override;
    void LinkFinished() override;
    void LinkFailed() override;

    std::array<QString, 3> StatusTexts; // the link's hidden status bar

private:
    QObject context_; // queued boxes die with the host
};
