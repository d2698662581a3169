// The state table's plain parts: the value column's check on OK, the range
// dialog's presets and checks, and the spread over a span of states.
#include "dialogs/gridtablelogic.h"
#include "dialogfixture.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::TRangeRef;
using dlg::TRangeRefusal;

namespace {

// A table of plain zeros makes rows that the spread did not touch easy to tell from the ones it
// filled.
QStringList Zeros(int n) { return QStringList(n, QStringLiteral("0")); }

} // namespace

// Order 0 wants falling values and order 1 rising ones. Both the value check and the order check
// name the state by its index from 0, so a fault in the third row is reported as 2.
TEST(StateTableCheck, ValuesAndTheirOrder)
{
    struct Case {
        QStringList values;
        int type, len, order;
        QString message;
    };
    const QString bad2 = dlgfix::Msg(88) + QStringLiteral("2 ") + dlgfix::Msg(4) + u' ' + dlgfix::Msg(5);
    // The length decides what is in range: 70000 is too large at length 0, where 65535 is the
    // limit, but readable at length 1, where only its place after 5 is wrong. For signed values,
    // -5, -10, -32768 counts as falling.
    const Case cases[] = {
        {{"10", "010"}, dtUnsigned, 0, 0, dlgfix::OrderFault(1, 0)}, // equal values, different texts
        {{"10", "010"}, dtUnsigned, 0, 1, {}},
        {{"7", "7", "7"}, dtUnsigned, 0, 0, {}}, // equal texts pass both orders
        {{"7", "7", "7"}, dtUnsigned, 0, 1, {}},
        {{"10", "5", "x"}, dtUnsigned, 0, 0, bad2},
        {{"10", "5", "70000"}, dtUnsigned, 0, 0, bad2},
        {{"10", "5", "70000"}, dtUnsigned, 1, 0, dlgfix::OrderFault(2, 0)}, // in range, then out of order
        {{"0", "5", "3"}, dtUnsigned, 0, 1, dlgfix::OrderFault(2, 1)},
        {{"-5", "-10", "-32768"}, dtSigned, 0, 0, {}},
        {{"-10", "-5"}, dtSigned, 0, 0, dlgfix::OrderFault(1, 0)},
        {{"FF", "A0", "9"}, dtHex, 0, 0, {}},
        {{"0100", "0099"}, dtBcd, 0, 0, {}},
        {{"01A0"}, dtBcd, 0, 0, dlgfix::Msg(88) + QStringLiteral("0 ") + dlgfix::Msg(4) + u' ' + dlgfix::Msg(5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg::CheckStateTable(c.values, c.type, c.len, c.order), c.message) << c.values.join(u',').toStdString();
}

TEST(StateTableRange, PresetsFallBackToAndStayWithinTheTypesLimits)
{
    struct Case {
        const char* large;
        const char* small;
        int type, len;
        TRangeRef ref;
    };
    // Both presets are kept as 32-bit patterns, so negative values are cast. An upper value beyond
    // the type is cut to its limit: 70000 gives 65535, 40000 signed gives 32767, and 12345 in BCD
    // gives the digits 9999. An empty text reads as 0, while an unreadable one takes the limit on
    // its side.
    const Case cases[] = {
        {"100", "0", dtUnsigned, 0, {100, 0}},
        {"abc", "", dtUnsigned, 0, {65535, 0}}, // unreadable: the limit; empty reads as 0
        {"abc", "x", dtSigned, 0, {32767, std::uint32_t(-32768)}},
        {"70000", "-3", dtUnsigned, 0, {65535, std::uint32_t(-3)}}, // unsigned: -3 is above 0
        {"40000", "-40000", dtSigned, 0, {32767, std::uint32_t(-32768)}},
        {"-5", "-10", dtSigned, 1, {std::uint32_t(-5), std::uint32_t(-10)}},
        {"12345", "0", dtBcd, 0, {0x9999, 0}},
        {"", "", dtHex, 1, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg::RangePresets(QString::fromLatin1(c.large), QString::fromLatin1(c.small), c.type, c.len), c.ref)
            << c.large << " " << c.small;
}

TEST(StateTableRange, SpreadFillsTheSpanInEitherOrder)
{
    struct Case {
        int states, from, to;
        TRangeRef ref;
        int type, order;
        QStringList want;
    };
    // The step is the difference divided by the number of gaps, rounded down and taken off the
    // upper value. For 10 to 0 over four states, 10 / 3 gives 3, so the rows are 10, 7, 4, and the
    // last is set to 0 exactly. Rising order holds the same numbers reversed: 0, 4, 7, 10. BCD is
    // counted in decimal, so 0x100 spreads as 100.
    const Case cases[] = {
        {4, 0, 3, {10, 0}, dtUnsigned, 0, {"10", "7", "4", "0"}},
        {4, 0, 3, {10, 0}, dtUnsigned, 1, {"0", "4", "7", "10"}},
        {5, 0, 4, {100, 0}, dtUnsigned, 0, {"100", "75", "50", "25", "0"}},
        {5, 0, 4, {0x100, 0}, dtBcd, 0, {"100", "75", "50", "25", "0"}},
        {5, 0, 4, {0x100, 0}, dtBcd, 1, {"0", "25", "50", "75", "100"}},
        {4, 1, 2, {9, 3}, dtUnsigned, 0, {"0", "9", "3", "0"}}, // neighbours: only the ends
        {3, 1, 1, {9, 3}, dtUnsigned, 0, {"0", "3", "0"}}, // one state: the lower value stays
        {3, 1, 1, {9, 3}, dtUnsigned, 1, {"0", "9", "0"}}, // ... or the upper one
        {3, 0, 2, {std::uint32_t(-5), std::uint32_t(-10)}, dtSigned, 0, {"-5", "-7", "-10"}},
        {3, 0, 2, {0xFFFFFFFF, 0}, dtUnsigned, 1, {"0", "2147483648", "4294967295"}},
        {2, 0, 5, {9, 3}, dtUnsigned, 0, {"9", "8"}}, // rows beyond the table stay out
    };
    for (const Case& c : cases) {
        QStringList values = Zeros(c.states);
        // Signed rows use 16 bits and the others 32, which the row ending in 4294967295 needs.
        dlg::SpreadRange(values, c.from, c.to, c.ref, c.type, c.type == dtSigned ? 0 : 1, c.order);
        EXPECT_EQ(values, c.want) << c.from << ".." << c.to << " order " << c.order;
    }
}

// The first fault found decides the answer: state span, upper value, lower value, then the two
// against each other.
TEST(StateTableRange, InputChecksInOrder)
{
    struct Case {
        int from, to;
        const char* up;
        const char* down;
        int type;
        TRangeRefusal want;
    };
    // The first row has unreadable limits too, yet only its reversed span is reported. A span of
    // one state and two equal limits are both allowed, and -5 over -10 passes because signed types
    // compare as signed.
    const Case cases[] = {
        {2, 1, "x", "x", dtUnsigned, TRangeRefusal::States},
        {1, 1, "10", "0", dtUnsigned, TRangeRefusal::None},
        {0, 3, "70000", "0", dtUnsigned, TRangeRefusal::Upper},
        {0, 3, "10", "-1", dtUnsigned, TRangeRefusal::Lower},
        {0, 3, "5", "10", dtUnsigned, TRangeRefusal::UpperBelowLower},
        {0, 3, "-5", "-10", dtSigned, TRangeRefusal::None},
        {0, 3, "10", "10", dtUnsigned, TRangeRefusal::None},
        {0, 3, "0100", "0099", dtBcd, TRangeRefusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg::CheckRangeInput(c.from, c.to, QString::fromLatin1(c.up), QString::fromLatin1(c.down), c.type, 0),
                  c.want)
            << c.up << " " << c.down;
}
