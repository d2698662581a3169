#pragma once
// The 9-byte device reference stored in object and page records: address
// BE32 (-1 none), a flags byte (low nibble the device-name flag, high nibble
// the panel-memory flag), station, port, spare byte, device code.
#include <cstddef>
#include <cstdint>
#include <span>

namespace ka {
// The address of an unset reference: no device.
inline constexpr std::uint32_t kNoDevAddr = 0xFFFFFFFF;
} // namespace ka

struct TRecDevRef {
    static constexpr std::size_t kSize = 9;

    std::int32_t Addr = -1;
    bool UseDevName = false;
    bool PanelMem = false;
    std::uint8_t Station = 0;
    std::uint8_t Port = 0;
    std::uint8_t Spare = 0;
    std::uint8_t DevCode = 0;

    // A reference from fields kept apart, as objects and page records keep them.
    static TRecDevRef Make(std::int32_t addr, bool useDevName, bool panelMem, std::uint8_t station,
                           std::uint8_t port, std::uint8_t spare, std::uint8_t devCode)
    {
        return {addr, useDevName, panelMem, station, port, spare, devCode};
    }

    // The fields into places kept apart: the inverse of Make.
    template <typename AddrField, typename FlagField, typename ByteField>
    void Spread(AddrField& addr, FlagField& useDevName, FlagField& panelMem, ByteField& station, ByteField& port,
                ByteField& spare, ByteField& devCode) const
    {
        addr = AddrField(Addr);
        useDevName = UseDevName;
        panelMem = PanelMem;
        station = Station;
        port = Port;
        spare = Spare;
        devCode = DevCode;
    }

    void Encode(std::uint8_t* out) const;
    // False when fewer than 9 bytes are given. Either nibble of the flags byte
    // counts as set when it is not 0.
    bool Decode(std::span<const std::uint8_t> bytes);

    bool operator==(const TRecDevRef&) const = default;
};
