/*
 * Passes a link's events on to the user interface: progress to the shared transfer window while
 * there is one, status texts into an array, messages through the event queue. Either ending,
 * finished or failed, closes the window and clears the shared pointer.
 */
#include "windowlinkhost.h"

#include "comm/comprogbar.h"
#include "ui/uiprompt.h"

#include <QMetaObject>

namespace {

void CloseTransferWindow()
{
    if (ComProgBar)
        ComProgBar->CloseTransferWindow();
    ComProgBar = nullptr;
}

} // namespace

TWindowLinkHost::TWindowLinkHost() = default;

TWindowLinkHost::~TWindowLinkHost() = default;

void TWindowLinkHost::LinkMessage(const TLinkMessage& message)
{
    // Copied because the queued lambda runs later, when the caller's message may be gone.
    const QString text = message.Text;
    QMetaObject::invokeMethod(&context_, [text] { ui::ShowText(text); }, Qt::QueuedConnection);
}

void TWindowLinkHost::LinkProgress(int position, int maximum, const QString& ratio)
{
    if (ComProgBar)
        ComProgBar->SetProgress(position, maximum, ratio);
}

void TWindowLinkHost::LinkStatus(int panel, const QString& text)
{
    if (panel >= 0 && panel < int(StatusTexts.size()))
        StatusTexts[std::size_t(panel)] = text;
}

void TWindowLinkHost::LinkFinished() { CloseTransferWindow(); }

void TWindowLinkHost::LinkFailed() { CloseTransferWindow(); }
