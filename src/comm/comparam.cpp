/*
 * Converts a panel port's parameter byte into dialog list positions and back, and applies it to
 * host port settings.
 */
#include "comparam.h"

namespace comm {

TComParamItems ComParamItems(std::uint8_t param)
{
    const int code = param >> 4;
    TComParamItems items;
    // The list starts with 4800, so codes 0 to 4 move up by one: 0x38 has code 3 and gives item 4,
    // 57600.
    items.Baud = code < 5 ? code + 1 : 0;
    items.DataBits = (param >> 3) & 1;
    const int parity = (param >> 1) & 3;
    items.Parity = parity == 3 ? 0 : parity;
    items.StopBits = param & 1;
    return items;
}

std::uint8_t PackComParam(const TComParamItems& items)
{
    // Undoes that shift: items 4, 1, 0, 0 pack to 3 * 16 + 8 = 0x38, and item 0 or below becomes
    // code 5.
    const int code = items.Baud <= 0 ? 5 : items.Baud - 1;
    return std::uint8_t((code & 0x0F) * 16 + (items.DataBits & 1) * 8 + (items.Parity & 3) * 2 + (items.StopBits & 1));
}

int BaudOfCode(int code)
{
    switch (code) {
    case 1:
        return 19200;
    case 2:
        return 38400;
    case 3:
        return 57600;
    case 4:
        return 115200;
    case 5:
        return 4800;
    default:
        return 9600;
    }
}

void ApplyComParam(TLinkPortSettings& settings, std::uint8_t param)
{
    settings.Baud = BaudOfCode(param >> 4);
    switch ((param >> 1) & 3) {
    case 1:
        settings.Parity = lpOdd;
        break;
    case 2:
        settings.Parity = lpEven;
        break;
    default:
        settings.Parity = lpNone;
        break;
    }
    settings.StopBits = std::uint8_t(1 + (param & 1));
    settings.DataBits = (param & 0x08) ? 8 : 7;
}

} // namespace comm
