/*
 * Converts stored values to and from text through the ka functions, and gets a type's numeric
 * bounds by parsing its limit texts back.
 */
#include "inspector/propvaluetext.h"

#include "objects/valuetext.h"

namespace insp {

QString ValueToText(std::uint32_t value, int dispType, int valLen)
{
    return ka::FormatValue(value, dispType, valLen != 0);
}

std::optional<std::uint32_t> TextToValue(QStringView text, int dispType)
{
    switch (dispType) {
    case dtUnsigned:
    case dtSigned:
    case dtHex:
    case dtBcd:
    case dtFloat:
        return ka::ParseValue(text, dispType);
    default:
        return 0;
    }
}

QString LimitText(int dispType, int valLen, bool isMax)
{
    return ka::LimitTexts(dispType == dtAscii ? int(dtSigned) : dispType, valLen == 1, isMax);
}

TTypeBounds TypeBounds(int dispType, int valLen)
{
    const TTypeBounds unsignedRange{valLen == 1 ? 0xFFFFFFFFu : 0xFFFFu, 0};
    switch (dispType) {
    case dtUnsigned:
    case dtSigned:
    case dtHex:
    case dtBcd:
    case dtFloat: {
        const auto max = TextToValue(LimitText(dispType, valLen, true), dispType);
        const auto min = TextToValue(LimitText(dispType, valLen, false), dispType);
        // Both limits must parse; if either fails, the pair becomes 4294967295 to 0 for width 1
        // and 65535 to 0 for any other width.
        return max && min ? TTypeBounds{*max, *min} : unsignedRange;
    }
    default: return unsignedRange;
    }
}

} // namespace insp
