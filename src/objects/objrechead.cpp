#include "objrechead.h"

#include "bigendian.h"

void TObjRecHead::Encode(std::uint8_t* out) const
{
    ka::PutBE16(out + 0, std::uint16_t(Type));
    ka::PutBE16(out + 2, Length);
    ka::PutBE16(out + 4, X0);
    ka::PutBE16(out + 6, Y0);
    ka::PutBE16(out + 8, X1);
    ka::PutBE16(out + 10, Y1);
    out[12] = Style;
    out[13] = Size;
}

bool TObjRecHead::Decode(std::span<const std::uint8_t> rec)
{
    if (rec.size() < kSize)
        return false;
    Type = TKaObjType(ka::GetBE16(&rec[0]));
    Length = ka::GetBE16(&rec[2]);
    X0 = ka::GetBE16(&rec[4]);
    Y0 = ka::GetBE16(&rec[6]);
    X1 = ka::GetBE16(&rec[8]);
    Y1 = ka::GetBE16(&rec[10]);
    Style = rec[12];
    Size = rec[13];
    return true;
}
