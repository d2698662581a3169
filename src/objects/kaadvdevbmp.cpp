/*
 * Derives the ON or OFF state from a bit of the device value and leaves storing and drawing the
 * pictures to the base class.
 */
#include "kaadvdevbmp.h"

TKaAdvDevBmp::TKaAdvDevBmp(gfx::ControlHost* owner) : TKaDevBmp(owner)
{
    BitNo = 0;
    WordMode = 0;
    SetObjType(otBitLampWithValue);
    BmpLoadResource(u"BIT-0");
    SetOnBmp(0);
    SetOffBmp(0);
}

void TKaAdvDevBmp::SetOnBmp(std::uint8_t n) { TKaDevBmp::SetOnBmp(n); }

void TKaAdvDevBmp::SetOffBmp(std::uint8_t n) { TKaDevBmp::SetOffBmp(n); }

void TKaAdvDevBmp::SetCurVal(std::uint32_t v)
{
    CurVal = v;
    // For a bit device CurPt stays as it was. The bound comes first because a shift by 32 or more
    // is undefined; v = 8 with BitNo 3 gives 1.
    if (WordMode != 0)
        CurPt = BitNo < 32 && ((v >> BitNo) & 1u) ? 1 : 0;
    if (CurPt == 1)
        SetOnBmp(OnBmp);
    else
        SetOffBmp(OffBmp);
}

std::uint8_t TKaAdvDevBmp::EncodeBitWordByte(std::uint8_t bitNo, std::uint8_t wordMode)
{
    const std::uint8_t mode = wordMode & 0xF0;
    return mode == 0 ? 0 : std::uint8_t(mode | (bitNo & 0x0F));
}

void TKaAdvDevBmp::SetBitWordByte(std::uint8_t b)
{
    WordMode = (b & 0xF0) != 0 ? 0x10 : 0x00;
    BitNo = b & 0x0F;
}
