/*
 * Builds the bytes of one Send and collects the panel's reply, without a window or a port. The
 * receiver keeps a partial reply and unread bytes between calls, so a reply may arrive in any
 * number of pieces.
 */
#include "dlgmondisplogic.h"

#include "objects/panelfont.h"

std::optional<QByteArray> TMonDispFrame::Bytes(int maxLines) const
{
    QByteArray out;
    if (MachineId == 99 && !SendString) {
        out += 'K';
        out += char(Station);
        return out;
    }
    if (MachineId == 99) {
        out += 'A';
        out += char(Station);
    }
    // Machine 99, station 1, font 1, lines "AB" and "C" and terminator 13 give 'A' 01 'F' 01 "AB",
    // a line feed, "C" 0D: nine bytes.
    out += 'F';
    out += char(FontIndex);
    const qsizetype n = std::min<qsizetype>(std::max(maxLines, 0), Lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            out += '\n';
        if (!Lines[i].isEmpty())
            out += ka::WideToAnsiText(Lines[i]).value_or(QByteArray());
        // Equality already fails because the terminator still needs a byte: 1023 bytes here make a
        // full frame of 1024.
        if (out.size() >= TDlgMonDispLogic::kMaxFrame)
            return std::nullopt;
    }
    out += char(Terminator);
    if (out.size() > TDlgMonDispLogic::kMaxFrame)
        return std::nullopt;
    return out;
}

int TDlgMonDispLogic::MaxLines(int fontIndex, int mmiType)
{
    static constexpr int kLines[] = {8, 8, 5, 5, 4, 4};
    const int lines = fontIndex >= 0 && fontIndex < 6 ? kLines[fontIndex] : 4;
    // Integer division rounds down, so five lines become two.
    return mmiType == 1 ? lines / 2 : lines;
}

QStringList TDlgMonDispLogic::MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TDlgMonDispLogic::FormatReply(std::span<const std::uint8_t> bytes)
{
    QString out;
    for (const std::uint8_t b : bytes) {
        // The first range also lets through the characters from ':' to '@'. The bytes 02 41 0D
        // read "/x02A/x0d".
        if ((b >= 0x30 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A))
            out += QLatin1Char(char(b));
        else
            out += QStringLiteral("/x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

TMonDispReceiver::TEvent TMonDispReceiver::Feed(const QByteArray& bytes)
{
    // Bytes left over from the last call came earlier and so go first.
    const QByteArray all = pending_ + bytes;
    pending_.clear();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const auto c = std::uint8_t(all[i]);
        // Tested before CR and the size limit, so a start character drops an unfinished reply even
        // when the buffer is full.
        if (c == startChar_) {
            rx_ = QByteArray(1, char(c));
        } else if (c == '\r' && !rx_.isEmpty()) {
            // A full buffer still ends here: the reply is shown, not
            // refused, and it grows by the one CR at most.
            if (rx_.size() <= TDlgMonDispLogic::kRxBufSize)
                rx_ += char(c);
            pending_ = all.mid(i + 1);
            return TEvent::Reply;
        } else if (rx_.size() < TDlgMonDispLogic::kRxBufSize) {
            rx_ += char(c);
        } else {
            pending_ = all.mid(i + 1);
            return TEvent::Overflow;
        }
    }
    return TEvent::None;
}

QString TMonDispReceiver::Reply() const
{
    return TDlgMonDispLogic::FormatReply(
        std::span(reinterpret_cast<const std::uint8_t*>(rx_.constData()), std::size_t(rx_.size())));
}
