/*
 * Packs a device reference into its 9 stored bytes and back; Encode needs room for kSize bytes at
 * out, and a failed Decode changes no field.
 */
#include "recdevref.h"

#include "bigendian.h"

void TRecDevRef::Encode(std::uint8_t* out) const
{
    ka::PutBE32(out, std::uint32_t(Addr));
    out[4] = std::uint8_t((PanelMem ? 0x10 : 0) | (UseDevName ? 0x01 : 0));
    out[5] = Station;
    out[6] = Port;
    out[7] = Spare;
    out[8] = DevCode;
}

bool TRecDevRef::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kSize)
        return false;
    Addr = std::int32_t(ka::GetBE32(bytes.data()));
    // A flags byte of 0x23 sets both flags and is encoded again as 0x11.
    UseDevName = (bytes[4] & 0x0F) != 0;
    PanelMem = (bytes[4] & 0xF0) != 0;
    Station = bytes[5];
    Port = bytes[6];
    Spare = bytes[7];
    DevCode = bytes[8];
    return true;
}
