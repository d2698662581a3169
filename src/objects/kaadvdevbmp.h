#pragma once
// Bit lamp with value: a bit lamp that can also watch one bit of a word
// device.
#include "kadevbmp.h"

class TKaAdvDevBmp : public TKaDevBmp {
public:
    explicit TKaAdvDevBmp(gfx::ControlHost* owner = nullptr);

    std::uint8_t BitNo = 0; // bit of the word value shown, 0 the least significant
    std::uint8_t WordMode = 0; // 0 bit device; 0x10 word device, the lamp shows bit BitNo
    std::uint32_t CurVal = 0; // the device value; not stored

    void SetOnBmp(std::uint8_t n) override;
    void SetOffBmp(std::uint8_t n) override;
    // Store v; in word mode CurPt follows bit BitNo of v. Then show the ON
    // picture when CurPt is 1, else the OFF picture.
    void SetCurVal(std::uint32_t v);

    // The stored byte of bit number and mode: the mode in the high nibble,
    // the bit number in the low nibble (0 for a bit device). Decoding gives
    // WordMode 0x00 or 0x10, so a bit lamp comes back as a bit lamp.
    static std::uint8_t EncodeBitWordByte(std::uint8_t bitNo, std::uint8_t wordMode);
    std::uint8_t BitWordByte() const { return EncodeBitWordByte(BitNo, WordMode); }
    void SetBitWordByte(std::uint8_t b);
};
