#pragma once
// The serial parameter byte of a panel port toward the controllers:
//   bits 7-4 baud code (0 9600, 1 19200, 2 38400, 3 57600, 4 115200, 5 4800)
//   bit 3 data bits (0 seven, 1 eight), bits 2-1 parity (0 none, 1 odd,
//   2 even), bit 0 stop bits (0 one, 1 two).
// The protocol dialog shows it in four lists; the test display opens the
// host's port with it.
#include "model/linkportsettings.h"

#include <QStringList>
#include <cstdint>

namespace comm {

// The protocol dialog's lists; the speeds start with 4800 (code 5).
inline const QStringList kProtoBaudItems{QStringLiteral("4800"),  QStringLiteral("9600"),
                                         QStringLiteral("19200"), QStringLiteral("38400"),
                                         QStringLiteral("57600"), QStringLiteral("115200")};
inline const QStringList kProtoDataBitItems{QStringLiteral("7"), QStringLiteral("8")};
inline const QStringList kProtoParityItems{QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")};
inline const QStringList kProtoStopBitItems{QStringLiteral("1"), QStringLiteral("2")};

// The items of the four lists.
struct TComParamItems {
    int Baud = 1; // index into kProtoBaudItems
    int DataBits = 0;
    int Parity = 0;
    int StopBits = 0;

    bool operator==(const TComParamItems&) const = default;
};

// The items a byte shows. Codes above 5 show 4800; parity bits 11 show none,
// so the lists always hold a choice that packs a valid byte.
TComParamItems ComParamItems(std::uint8_t param);
// The byte the lists pack into.
std::uint8_t PackComParam(const TComParamItems& items);

// The speed of a baud code: 0..4 as the link's codes, 5 4800, others 9600.
int BaudOfCode(int code);

// The host port settings that talk to a panel port of that byte: its speed,
// data bits, parity and stop bits (path and number stay).
void ApplyComParam(TLinkPortSettings& settings, std::uint8_t param);

} // namespace comm
