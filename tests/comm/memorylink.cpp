/*
 * Plays the serial line in memory: Write records the bytes even when closed but passes them to
 * ToPanel only while open, and FromPanel delivers to the link or counts the bytes as dropped.
 */
#include "memorylink.h"

ka::Result TMemoryLink::Open()
{
    if (RefuseOpen)
        return ka::Result::Failed(QStringLiteral("Permission denied"));
    open_ = true;
    return ka::Result::Success();
}

void TMemoryLink::Write(const QByteArray& bytes)
{
    Written += bytes;
    if (open_ && ToPanel)
        ToPanel(bytes);
}

void TMemoryLink::SetBaud(int baud)
{
    baud_ = baud;
    Bauds.push_back(baud);
}

void TMemoryLink::FromPanel(const QByteArray& bytes)
{
    Heard += bytes;
    if (!open_) {
        Dropped += int(bytes.size());
        return;
    }
    Received(bytes);
}
