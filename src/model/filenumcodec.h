#pragma once
// Device texts of the controllers that address files of elements: a file-type
// letter, a file number (left out when it is the device's default), the
// separator, an element number, optionally "." and a sub-element (number or
// three-letter name), and for bits the sub-separator and a bit (number or
// two-letter name). The address holds the file number in byte 3, the file
// type in byte 2, the element in byte 1 and the sub-element in byte 0; the
// bit is the device code. TDevCodec hands such controllers' texts to it.
#include "model/devcodec.h"

namespace mdl {

class TFileNumCodec {
public:
    explicit TFileNumCodec(const TControllerDevices& controller) : c_(controller) {}

    // The check for a width of 0, 16 or 32; rangeValueLen as TDevCodec's.
    bool CheckText(QStringView text, int width, std::uint8_t rangeClass, std::uint8_t& rangeValueLen) const;
    std::uint32_t TextToAddr(QStringView text) const;
    std::uint8_t TextToCode(QStringView text) const;
    QString AddrToText(std::uint32_t addr, int kind, std::uint8_t devCode) const;
    std::uint32_t NextAddr(std::uint32_t addr, int kind, std::uint8_t& devCode) const;

private:
    int DeviceOfText(QStringView upper) const;
    int DeviceOfAddr(std::uint32_t addr) const;

    const TControllerDevices& c_;
};

} // namespace mdl
