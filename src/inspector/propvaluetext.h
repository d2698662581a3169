#pragma once
// The inspector's value texts: a value of a display type shown as text, a
// typed text read back, and the limit texts of a type and width. Each keeps
// the width convention its callers pass (see each function).
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace insp {

// valLen 0 is 16-bit, any other value 32-bit; types without a text give "".
QString ValueToText(std::uint32_t value, int dispType, int valLen);
// Trimmed, "" reads as 0; types 0, 1, 2, 3 and 7 are read as ka::ParseValue
// reads them (empty when the text is no number of the type), every other
// type gives 0.
std::optional<std::uint32_t> TextToValue(QStringView text, int dispType);
// valLen 1 is 32-bit, any other value 16-bit; ASCII (4) has the signed
// limits; types without limits give "".
QString LimitText(int dispType, int valLen, bool isMax);

// The largest and smallest value of a type and width (valLen 1 is 32-bit),
// as their limit texts read back. Types without limits of their own (ASCII,
// binary, octal, unknown) span the unsigned range of the width, so rows
// bounded by them keep any stored value.
struct TTypeBounds {
    std::uint32_t Max = 0;
    std::uint32_t Min = 0;
};
TTypeBounds TypeBounds(int dispType, int valLen);

} // namespace insp
