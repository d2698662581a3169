/*
 * Builds and checks the link's text frames. RequestBody lays out the binary request and FrameText
 * turns it into a colon, hex pairs, a checksum and CR LF. For replies, CheckFrameLrc decodes and
 * verifies the text, and IsNormalReply tells whether the decoded bytes report an exception.
 */
#include "linkframe.h"

#include "objects/bigendian.h"
#include "objects/valuetext.h"

#include <algorithm>

namespace comm {

std::uint8_t BaudCode(int baud)
{
    switch (baud) {
    case 19200:
        return 1;
    case 38400:
        return 2;
    case 57600:
        return 3;
    case 115200:
        return 4;
    default:
        return 0;
    }
}

// Chosen so that the bytes and checksum add up to a multiple of 256: 01 and 03 give 252 (FC). A
// sum of 0 gives 256, which narrows to 0.
std::uint8_t Lrc(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    return std::uint8_t(256 - sum % 256);
}

std::vector<std::uint8_t> RequestBody(std::uint8_t station, char cmd, std::uint32_t addr,
                                      std::span<const std::uint8_t> data, int len)
{
    std::vector<std::uint8_t> body{station, std::uint8_t(cmd)};
    ka::BEWriter out(body);
    // Never more than the data supplied, and nothing for a negative len.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(len, 0)), data.size());
    switch (cmd) {
    case lcSetBaud:
        out.Bytes(data.first(n));
        break;
    case lcWrite:
    case lcRead:
        out.U32(addr);
        out.U8(std::uint32_t(len));
        if (cmd == lcWrite)
            out.Bytes(data.first(n));
        break;
    default:
        break;
    }
    return body;
}

QByteArray FrameText(std::span<const std::uint8_t> body)
{
    QByteArray text;
    // Two digits per byte, plus five for the colon, checksum pair and CR LF.
    text.reserve(qsizetype(body.size() * 2 + 5));
    text.append(':');
    auto append = [&](std::uint8_t b) {
        const auto pair = ka::ByteToHexPair(b);
        text.append(pair[0]).append(pair[1]);
    };
    for (std::uint8_t b : body)
        append(b);
    append(Lrc(body));
    text.append("\r\n");
    return text;
}

// The text must begin after the colon, as its first pair is taken as the station.
std::optional<TCheckedFrame> CheckFrameLrc(QByteArrayView text)
{
    TCheckedFrame frame;
    unsigned sum = 0;
    qsizetype i = 0;
    bool first = true;
    while (i < text.size() && text[i] != '\r') {
        // A pair cut by the end of the text decodes from what is there.
        const char second = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::uint8_t b = ka::HexPairToByte(text[i], second);
        sum += b;
        if (first)
            frame.Station = b;
        else
            frame.Bin.push_back(b);
        first = false;
        i += 2;
    }
    // At least three pairs are needed. "0103FC" sums to 256 and passes, with 03 and the checksum
    // FC both left in Bin.
    if (sum % 256 != 0 || i <= 4)
        return std::nullopt;
    return frame;
}

bool IsNormalReply(std::span<const std::uint8_t> bin) { return !bin.empty() && !(bin[0] & kExceptionBit); }

} // namespace comm
