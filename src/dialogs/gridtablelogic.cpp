/*
 * Checks, presets and fills the value column of a state table. Values arrive and leave as texts;
 * in between they are raw 32-bit patterns whose meaning depends on the value type. RangePresets
 * leans on TypeLimits, and SpreadRange takes such a pair and writes texts back into the caller's
 * list. Nothing is kept between calls.
 */
#include "gridtablelogic.h"

#include "model/msgno.h"
#include "objects/valuetext.h"
#include "staterows.h"
#include "ui/uiprompt.h"

#include <cmath>

namespace dlg {

namespace {

// a < b read as the type's numbers.
bool Below(std::uint32_t a, std::uint32_t b, int valueType)
{
    // The pattern 0xFFFFFFFF is -1 and below 0 for signed decimal, but the largest value for the
    // other types.
    return valueType == dtSigned ? std::int32_t(a) < std::int32_t(b) : a < b;
}


// Ignores states outside the list, so a span may run past the table's ends.
void Put(QStringList& values, int state, const QString& text)
{
    if (state >= 0 && state < values.size())
        values[state] = text;
}

} // namespace

QString StateLabel(int state) { return ui::MessageText(kMsgState) + QString::number(state); }

QString CheckStateTable(const QStringList& values, int valueType, int valueLength, int rangeOrder)
{
    for (int k = 0; k < values.size(); ++k) {
        if (!ka::ValRangeTest(values[k], valueType, valueLength))
            return StateLabel(k) + u' ' + ui::MessageText(kMsgFieldValue) + u' ' + ui::MessageText(kMsgSettingError);
        // The comparison below must come out true for one order and false for the other, so equal
        // texts would fail in one of them if they were not skipped.
        if (k == 0 || values[k] == values[k - 1])
            continue;
        const bool ge = ka::CompareValueTexts(values[k], values[k - 1], valueType, 0);
        if (ge != (rangeOrder == 1))
            return OrderFaultMessage(k, rangeOrder);
    }
    return {};
}

TRangeRef TypeLimits(int valueType, int valueLength)
{
    const bool long32 = valueLength == 1;
    TRangeRef limits;
    limits.Upper = ka::ParseValue(ka::LimitTexts(valueType, long32, true), valueType).value_or(0);
    if (valueType == dtSigned)
        limits.Lower = ka::ParseValue(ka::LimitTexts(valueType, long32, false), valueType).value_or(0);
    return limits;
}

TRangeRef RangePresets(const QString& largeEnd, const QString& smallEnd, int valueType, int valueLength)
{
    const TRangeRef limits = TypeLimits(valueType, valueLength);
    TRangeRef ref;
    ref.Upper = ka::ParseValue(largeEnd, valueType).value_or(limits.Upper);
    ref.Lower = ka::ParseValue(smallEnd, valueType).value_or(limits.Lower);
    // Only a clamp at the outer side: the upper value against the upper limit, the lower against
    // the lower.
    if (Below(limits.Upper, ref.Upper, valueType))
        ref.Upper = limits.Upper;
    if (Below(ref.Lower, limits.Lower, valueType))
        ref.Lower = limits.Lower;
    return ref;
}

void SpreadRange(QStringList& values, int from, int to, const TRangeRef& ref, int valueType, int valueLength,
                 int rangeOrder)
{
    const bool long32 = valueLength == 1;
    const QString upper = ka::FormatValue(ref.Upper, valueType, long32);
    const QString lower = ka::FormatValue(ref.Lower, valueType, long32);
    if (rangeOrder == 1) {
        Put(values, from, lower);
        Put(values, to, upper);
    } else {
        Put(values, from, upper);
        Put(values, to, lower);
    }
    const int n = to - from;
    // With from equal to to, both writes above hit one state and the second wins: upper for order
    // 1, lower otherwise.
    if (n <= 1)
        return;
    std::uint32_t u = ref.Upper;
    std::uint32_t l = ref.Lower;
    int textType = valueType;
    if (valueType == dtBcd) {
        // BCD digits step as the decimal number they spell.
        u = ka::ParseValue(upper, dtUnsigned).value_or(0);
        l = ka::ParseValue(lower, dtUnsigned).value_or(0);
        textType = dtUnsigned;
    }
    // Unsigned subtraction also gives the distance across zero: 10 down to -10 is 20.
    const double span = double(std::uint32_t(u - l));
    for (int j = 1; j < n; ++j) {
        // Each step is taken from the whole span, so rounding does not add up: 10 to 0 over states
        // 0 to 3 gives 10, 7, 4, 0, and order 1 mirrors it to 0, 4, 7, 10.
        const double share = std::floor(span * j / n);
        const std::uint32_t v = u - std::uint32_t(std::uint64_t(share));
        Put(values, rangeOrder == 1 ? to - j : from + j, ka::FormatValue(v, textType, long32));
    }
}

TRangeRefusal CheckRangeInput(int from, int to, const QString& upper, const QString& lower, int valueType,
                              int valueLength)
{
    if (from > to)
        return TRangeRefusal::States;
    if (!ka::ValRangeTest(upper, valueType, valueLength))
        return TRangeRefusal::Upper;
    if (!ka::ValRangeTest(lower, valueType, valueLength))
        return TRangeRefusal::Lower;
    // Compared last, when both texts have passed the range test.
    if (!ka::CompareValueTexts(upper, lower, valueType, 0))
        return TRangeRefusal::UpperBelowLower;
    return TRangeRefusal::None;
}

} // namespace dlg
