#pragma once
// Numeric input: a field in which the operator enters a number that the panel
// writes to a device, optionally showing a read device and setting or
// resetting a notify bit around the write. The editor shows a placeholder of
// "#" characters in the digit layout.
#include "devreffields.h"
#include "kaobj.h"
#include "kaval.h"

#include <array>

class TKaGetVal : public TKaObj, public TTriDevRefFields {
public:
    explicit TKaGetVal(gfx::ControlHost* owner = nullptr);

    int UserLevel = 0; // operator level needed, 0..4
    std::uint8_t ValType = 0; // TDisplayType; 7 float
    std::uint8_t Is32Bit = 0;
    std::uint8_t RefKey = 255; // function key 0..13 that starts the entry, 255 none
    std::array<std::uint8_t, 4> Password{255, 255, 255, 255}; // 255 in every byte: none; not stored
    std::uint8_t DispMode = 0; // bit 0 flashing, bit 1 leading zeros (the placeholder ignores it)
    std::uint8_t CallOpts = 0; // notify state in the high nibble, notify order in the low nibble
    TAlignCode VPos = 2;
    TAlignCode HPos = 2;
    std::uint32_t MaxVal = 0xFFFF; // limits of an entered integer value
    std::uint32_t MinVal = 0;
    // Limits of a float entry, as 32-bit float bit patterns: the signed
    // fractions of the upper and lower limit, then the whole limits.
    std::uint32_t MaxFrac = 0;
    std::uint32_t MinFrac = 0;
    std::uint32_t MaxFloat = 0;
    std::uint32_t MinFloat = 0;
    std::uint8_t IntDigits = 5;
    std::uint8_t DecDigits = 0;
    std::uint8_t Surface = 1; // TBtnSurface; does not change the placeholder
    std::uint32_t CurVal = 0; // the value a page composition shows; not stored

    void SetSurface(std::uint8_t s);
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

    // The value text, never with leading zeros.
    QString ValToStr(std::uint32_t value) const;
    // The placeholder layout for a picture of w x h panel pixels, character
    // width c and height ch: every digit place is drawn.
    TValuePlaceholder PlaceholderLayout(int w, int h, int c, int ch) const;
};
