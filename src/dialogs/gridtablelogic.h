#pragma once
// The state table and its range dialog without their windows: the check of
// the value column, the presets and checks of the range dialog, and the
// spread of evenly stepped values over a span of states.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dlg {

// The label of a state's row: message 88 and the number, no blank between.
QString StateLabel(int state);

// The check of the value column on OK: empty when every state holds a value
// of the type and length and the values fall (order 0) or rise (order 1)
// from the first row down; equal texts pass. Else the message of the first
// failure.
QString CheckStateTable(const QStringList& values, int valueType, int valueLength, int rangeOrder);

// Upper and lower reference values, as the range dialog takes and returns
// them.
struct TRangeRef {
    std::uint32_t Upper = 0;
    std::uint32_t Lower = 0;
    bool operator==(const TRangeRef&) const = default;
};

// The type's limits: its upper limit, and its lower limit for signed decimal
// or 0.
TRangeRef TypeLimits(int valueType, int valueLength);
// The presets of the range dialog from the value texts at the table's large
// and small ends: a text that does not read gives the type's limit, and
// values outside the limits are brought to them.
TRangeRef RangePresets(const QString& largeEnd, const QString& smallEnd, int valueType, int valueLength);

// Writes the span from..to of values (the value column, one text per state):
// the ends get the reference values, the states between evenly stepped ones
// counted from the upper value. Order 0 falls from `from`, order 1 rises.
// BCD steps its digits as a decimal number. States outside values are left.
void SpreadRange(QStringList& values, int from, int to, const TRangeRef& ref, int valueType, int valueLength,
                 int rangeOrder);

// The range dialog's refusals, in the order they are checked.
enum class TRangeRefusal { None, States, Upper, Lower, UpperBelowLower };
TRangeRefusal CheckRangeInput(int from, int to, const QString& upper, const QString& lower, int valueType,
                              int valueLength);

} // namespace dlg
