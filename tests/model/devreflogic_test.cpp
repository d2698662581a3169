// The device picker's logic, without its window.
#include "model/devreflogic.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <gtest/gtest.h>

namespace {

// Drives the picker logic against small controller tables built in memory. A test calls Table or
// Bare5 first, which resets the global models and installs the devices, and then builds a Picker,
// or a TDevRefLogic by hand where a field beyond the text and kind matters. FormShow derives the
// entry list, number and caption from the fields; Confirm and the change handlers then write their
// results back to those same fields. The assertions therefore read both the logic and the fields
// it was given.
TDeviceRec Dev(const char* name, std::uint8_t kind, std::uint32_t first, std::uint32_t last, std::uint32_t start,
               std::uint8_t rangeClass = 0)
{
    TDeviceRec d;
    d.Name = QString::fromLatin1(name);
    // This is the device's own kind: 0 for bits, 1 for words, 2 for both. The picker's DevKind is
    // numbered differently, with 1 asking for bits and 2 for words.
    d.Kind = kind;
    d.NumBase = 2;
    d.Divisor = 1;
    d.AddRange(first, last, rangeClass, 1, start);
    return d;
}

// Works on the global controller data, so state such as a protocol mode has to be set after this
// call, and a picker built after it. The returned reference lets a test look at that data later.
TKaTypeData& Table(std::vector<TDeviceRec> devices, std::uint8_t numFormat = 0, bool lenSpecific = false)
{
    ResetGorm();
    ResetKaType();
    TKaTypeData& k = KaType();
    k.DeviceTable = std::move(devices);
    k.DevNumFormat = numFormat;
    k.LenSpecificRanges = lenSpecific;
    // The defaults are set whatever the table holds. A switch back to controller memory takes its
    // device text from here.
    k.DefaultWordText = QStringLiteral("D0");
    k.DefaultBitText = QStringLiteral("M0");
    return k;
}

// A number-only controller writing five digits.
TKaTypeData& Bare5() { return Table({Dev("*BIT", 0, 0, 19999, 0), Dev("*VAL", 1, 30000, 49999, 0x30000)}, 0x15); }

// F stands before L because members are built in declaration order and L's constructor is handed
// F.
struct Picker {
    mdl::TDevPickerFields F;
    TDevRefLogic L{F, KaType(), Gorm()};

    Picker(const char* text, std::uint8_t kind, bool named = true)
    {
        F.DevText = QString::fromLatin1(text);
        F.DevKind = kind;
        L.Named = named;
        // Text, kind and Named have to be in place by now, since the list and the number are
        // worked out from them here.
        L.FormShow();
    }
    // value() gives an empty string for an index outside the list, so an empty device list needs
    // no special case.
    QString Entry() const { return L.DevEntries.value(L.DevIndex); }
};

} // namespace

TEST(DevRefLogic, PresetTextSelectsTheFirstEntryThatIsItsPrefix)
{
    Table({Dev("D", 1, 0, 9999, 0x1000), Dev("DR", 1, 0, 99, 0x4000)});
    Picker a("d100", 2);
    EXPECT_EQ(a.L.DevEntries, (QStringList{"D", "DR"}));
    EXPECT_EQ(a.Entry(), QStringLiteral("D"));
    EXPECT_EQ(a.L.DevNumText, QStringLiteral("100"));
    EXPECT_EQ(a.F.DevText, QStringLiteral("D100")); // upper-cased
    Picker b("DR7", 2);
    EXPECT_EQ(b.Entry(), QStringLiteral("D")); // first in list order, not the longest
    // The text is simply cut behind the matched name: "DR7" less "D" leaves "R7". Nothing checks
    // at this stage that the rest is a number.
    EXPECT_EQ(b.L.DevNumText, QStringLiteral("R7"));

    Table({Dev("T", 1, 0, 99, 0x7000), Dev("TN", 1, 0, 99, 0x7100)});
    Picker c("TN5", 2);
    EXPECT_EQ(c.Entry(), QStringLiteral("T"));
    EXPECT_EQ(c.L.DevNumText, QStringLiteral("N5"));
    Picker d("X5", 2); // no entry fits: the first stays, the number empty
    EXPECT_EQ(d.L.DevIndex, 0);
    EXPECT_TRUE(d.L.DevNumText.isEmpty());
}

TEST(DevRefLogic, NumberOnlyControllerShowsThePaddedNumber)
{
    Bare5();
    Picker word("12", 2);
    EXPECT_FALSE(word.L.DevBoxVisible);
    EXPECT_EQ(word.L.DevNumText, QStringLiteral("00012"));
    // 12 lies only in the bit range 0-19999, outside the word range that starts at 30000, yet the
    // picker opened for words accepts it.
    ASSERT_TRUE(word.L.Confirm(word.Entry(), word.L.DevNumText, 1));
    EXPECT_EQ(word.F.DevText, QStringLiteral("00012"));

    // The multi-state LSB use picks the wildcard by the first digit.
    Picker bit("10001", 3);
    EXPECT_EQ(bit.L.DevEntries, (QStringList{"*BIT", "*VAL"}));
    EXPECT_EQ(bit.Entry(), QStringLiteral("*BIT"));
    // The wildcard is not part of the text, so all five digits stay as the number, unlike "D100",
    // which loses its "D".
    EXPECT_EQ(bit.L.DevNumText, QStringLiteral("10001"));
    Picker val("40001", 3);
    EXPECT_EQ(val.Entry(), QStringLiteral("*VAL"));
    EXPECT_EQ(val.L.DevNumText, QStringLiteral("40001"));

    // A sixth digit does not stay; absolute addresses are not bare numbers.
    EXPECT_EQ(word.L.LimitNumber(QStringLiteral("123456")), QStringLiteral("12345"));
    EXPECT_EQ(word.L.LimitNumber(QStringLiteral("$123456")), QStringLiteral("$123456"));
    // Named is false here, so the five-digit limit is off even for a number typed without "$".
    Picker absolute("$30000", 2, false);
    EXPECT_EQ(absolute.L.LimitNumber(QStringLiteral("123456")), QStringLiteral("123456"));
}

TEST(DevRefLogic, PanelMemoryKeepsItsNamesOnANumberOnlyController)
{
    Bare5();
    mdl::TDevPickerFields f;
    f.DevText = QStringLiteral("@B5");
    f.DevKind = 1;
    // Must be set before FormShow, which is why this test does not use Picker: its constructor
    // already runs FormShow.
    f.IsPlcMem = false;
    TDevRefLogic l(f, KaType(), Gorm());
    l.FormShow();
    EXPECT_TRUE(l.DevBoxVisible);
    EXPECT_EQ(l.DevEntries, (QStringList{"@B"}));
    // The number stays "5"; padding to five digits is for the controller's bare numbers.
    EXPECT_EQ(l.DevNumText, QStringLiteral("5"));
    ASSERT_TRUE(l.Confirm(QStringLiteral("@B"), l.DevNumText, 3));
    EXPECT_EQ(f.DevText, QStringLiteral("@B5"));
    EXPECT_FALSE(f.IsPlcMem);
}

TEST(DevRefLogic, DeviceListFollowsKindLengthAndMemory)
{
    struct Case {
        std::uint8_t DevKind;
        bool LenSpecific;
        std::uint8_t ValueLen;
        bool PlcMem;
        QStringList Entries;
    };
    // Kinds 0 and 3 list everything, including ANY, which neither bits nor words alone bring up.
    // BW serves both. Where lengths matter, ValueLen has to equal the class of a range: L, of
    // class 1, appears for length 1 only, while the others are of class 0. The table's order is
    // kept throughout.
    const Case cases[] = {
        {1, false, 0, true, {"B", "BW"}},
        {2, false, 0, true, {"W", "BW", "L"}},
        {0, false, 0, true, {"B", "W", "BW", "ANY", "L"}},
        {3, false, 0, true, {"B", "W", "BW", "ANY", "L"}},
        {2, true, 0, true, {"W", "BW"}}, // L has 32-bit ranges
        {2, true, 1, true, {"L"}},
        {0, true, 0, true, {"W", "BW", "ANY"}}, // no bit devices where lengths matter
        {1, false, 0, false, {"@B"}},
        {2, false, 0, false, {"@V"}},
        {0, false, 0, false, {"@B", "@V"}},
        {3, false, 0, false, {"@B", "@V"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because LenSpecific is part of the table and not of the
        // picker's fields.
        Table({Dev("B", 0, 0, 99, 0), Dev("W", 1, 0, 99, 0x100), Dev("BW", 2, 0, 99, 0x200),
               Dev("ANY", 3, 0, 99, 0x300), Dev("L", 1, 0, 99, 0x400, 1)},
              0, c.LenSpecific);
        mdl::TDevPickerFields f;
        f.DevKind = c.DevKind;
        f.ValueLen = c.ValueLen;
        f.IsPlcMem = c.PlcMem;
        TDevRefLogic l(f, KaType(), Gorm());
        l.FormShow();
        EXPECT_EQ(l.DevEntries, c.Entries) << int(c.DevKind) << " " << c.LenSpecific << " " << int(c.ValueLen)
                                           << " " << c.PlcMem;
        EXPECT_EQ(l.CaptionMsg, 66);
    }
}

TEST(DevRefLogic, AbsoluteMode)
{
    Table({Dev("D", 1, 0, 99, 0x1000)});
    Picker a("$1A00", 2, false);
    // Absolute mode replaces the controller's devices by the single entry "$", so there is nothing
    // to choose and the box is disabled, while the switch back to names stays enabled.
    EXPECT_EQ(a.L.DevEntries, (QStringList{"$"}));
    EXPECT_FALSE(a.L.DevBoxEnabled);
    EXPECT_TRUE(a.L.DevChkEnabled);
    EXPECT_EQ(a.L.CaptionMsg, 67);
    EXPECT_EQ(a.L.DevNumText, QStringLiteral("1A00"));

    // A controller addressed only absolutely cannot be switched to names.
    Table({Dev("$", 2, 0, 0xFFFF, 0)});
    Picker b("$10", 2, false);
    EXPECT_FALSE(b.L.DevChkEnabled);
    EXPECT_FALSE(b.L.DevBoxEnabled);
    EXPECT_EQ(b.L.CaptionMsg, 67);

    // No devices at all is a different case from a table holding just "$": the list is empty in
    // named mode, but the switch stays enabled in absolute mode.
    Table({});
    Picker c("", 2, true);
    EXPECT_TRUE(c.L.DevEntries.isEmpty());
    Picker d("", 2, false);
    EXPECT_EQ(d.L.CaptionMsg, 67);
    EXPECT_TRUE(d.L.DevChkEnabled);
}

TEST(DevRefLogic, SlavePortSwitchesToPanelMemory)
{
    for (std::uint8_t kind : {std::uint8_t(1), std::uint8_t(2)}) {
        // D is of kind 2, bits and words, so the same table serves both passes of the loop.
        Table({Dev("D", 2, 0, 9999, 0x1000)});
        // Has to follow Table, which resets the controller data.
        KaType().SetProtocolMode(3); // slave on COM2
        Picker p("D100", kind);
        EXPECT_FALSE(p.L.ComboBoxHMIComChange(0)); // COM1 is a master port
        EXPECT_EQ(p.F.DevText, QStringLiteral("D100"));
        // The result tells whether the port change switched the memory. The number 100 is not
        // carried over: the panel device starts at 0.
        EXPECT_TRUE(p.L.ComboBoxHMIComChange(1));
        EXPECT_EQ(p.L.MemTypeIndex, 1);
        EXPECT_FALSE(p.F.IsPlcMem);
        EXPECT_EQ(p.F.DevText, kind == 2 ? QStringLiteral("@V0") : QStringLiteral("@B0"));
        EXPECT_EQ(p.Entry(), kind == 2 ? QStringLiteral("@V") : QStringLiteral("@B"));
        EXPECT_EQ(p.L.DevNumText, QStringLiteral("0"));
        EXPECT_FALSE(p.L.ComboBoxHMIComChange(0)); // no way back
        EXPECT_EQ(p.L.MemTypeIndex, 1);
    }

    // Back to controller memory: the controller's default device.
    Table({Dev("D", 2, 0, 9999, 0x1000)});
    Picker q("@V5", 2);
    q.L.QvMemTypeClick(0);
    EXPECT_TRUE(q.F.IsPlcMem);
    // "D0" is the DefaultWordText given by Table; the 5 of "@V5" is dropped.
    EXPECT_EQ(q.F.DevText, QStringLiteral("D0"));
    EXPECT_EQ(q.L.DevNumText, QStringLiteral("0"));
}

TEST(DevRefLogic, ConfirmTriesEveryWidthAndClassInOrder)
{
    // Ranges told apart by length: D is 16-bit, L only 32-bit.
    TKaTypeData& k = Table({Dev("D", 1, 0, 999, 0x1000), Dev("L", 1, 0, 999, 0x2000, 1)}, 0, true);
    Picker p("D5", 2);
    // The picker was opened on a 16-bit device, but L has no 16-bit range, so the first widths
    // fail and the 32-bit one succeeds.
    ASSERT_TRUE(p.L.Confirm(QStringLiteral("L"), QStringLiteral("5"), 300));
    EXPECT_EQ(p.F.DevText, QStringLiteral("L5"));
    EXPECT_EQ(k.RangeValueLen, 1); // accepted only as a 32-bit word
    // The station number is kept in one byte: 300 becomes 44.
    EXPECT_EQ(p.F.ComAddr, 300 % 256);
    EXPECT_TRUE(p.F.IsPlcMem);

    // Unknown devices and numbers out of range keep everything as typed.
    for (const char* number : {"1000", "x", "5.3"}) {
        // 1000 is one past the last number, "x" is no number, and "5.3" names a bit of a device
        // that has words only. A new picker for each shows that the fields still hold their
        // starting values.
        Picker q("D5", 2);
        EXPECT_FALSE(q.L.Confirm(QStringLiteral("D"), QString::fromLatin1(number), 9)) << number;
        EXPECT_EQ(q.F.DevText, QStringLiteral("D5"));
        // Still 0 and not the 9 passed in: a refusal stores the station number no more than the
        // text.
        EXPECT_EQ(q.F.ComAddr, 0);
    }
    // The refusal says what was typed and which numbers the chosen device takes.
    Picker q("D5", 2);
    EXPECT_EQ(q.L.RefusalText(QStringLiteral("D"), QStringLiteral("1000")),
              ui::MessageText(kMsgDeviceError) + QStringLiteral("\nD1000\n") + ui::MessageText(kMsgValidDevices) +
                  QStringLiteral(" D0-D999"));
}

TEST(DevRefLogic, KeypadReplacesAWhollySelectedNumber)
{
    // A static call, so no table or picker is needed. The flag says whether the whole number is
    // selected: without it 3 goes behind 12, with it 3 takes its place.
    EXPECT_EQ(TDevRefLogic::KeypadAppend(QStringLiteral("12"), false, QStringLiteral("3")), QStringLiteral("123"));
    EXPECT_EQ(TDevRefLogic::KeypadAppend(QStringLiteral("12"), true, QStringLiteral("3")), QStringLiteral("3"));
}
