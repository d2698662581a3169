#pragma once
// The ASCII frames of the panel link, in both directions:
//   ':' station function payload LRC CR LF
// every byte as two upper-case hexadecimal digits; the LRC is the two's
// complement of the 8-bit sum of station, function code and payload.
// Multi-byte payload numbers are big-endian.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace comm {

// Function codes; on the wire the code's byte value, so '3' travels as "33".
enum TLinkCmd : char {
    lcWrite = '0', // BE32 address, length byte n, n data bytes
    lcRead = '1', // BE32 address, length byte n
    lcEnd = '2',
    lcIdentify = '3',
    lcSetBaud = '4', // one baud code
};

inline constexpr std::uint8_t kExceptionBit = 0x80; // in a reply's function code
inline constexpr int kBlockSize = 32; // data bytes of one write or read
inline constexpr int kMaxReplyChars = 200; // stored after the ':'
// Reply data (after the function code) that a read reply carries before its
// data bytes, and that an identify reply must at least hold.
inline constexpr int kReadReplyHead = 5;
inline constexpr int kIdentifyReplyData = 17;

// 9600 -> 0, 19200 -> 1, 38400 -> 2, 57600 -> 3, 115200 -> 4, others -> 0.
std::uint8_t BaudCode(int baud);

std::uint8_t Lrc(std::span<const std::uint8_t> bytes);

// Station, function code and payload of a request, as SendFrame lays them
// out: '0' and '1' take the address and the low byte of len, '0' also len
// bytes of data (fewer when data is shorter); '4' takes len bytes of data;
// '2' and '3' take nothing.
std::vector<std::uint8_t> RequestBody(std::uint8_t station, char cmd, std::uint32_t addr,
                                      std::span<const std::uint8_t> data, int len);

// ':' + the bytes in hexadecimal + LRC + CR LF.
QByteArray FrameText(std::span<const std::uint8_t> body);

struct TCheckedFrame {
    std::uint8_t Station = 0;
    std::vector<std::uint8_t> Bin; // function code, data, LRC
};

// Decodes a received frame text (what follows the ':', up to CR LF) pair by
// pair until a CR; a character that is no upper-case hexadecimal digit adds
// nothing to its pair. Correct when the sum of all bytes is 0 mod 256 and
// station, function code and LRC are there.
std::optional<TCheckedFrame> CheckFrameLrc(QByteArrayView text);

// The function code of a checked reply has its exception bit clear.
bool IsNormalReply(std::span<const std::uint8_t> bin);

} // namespace comm
