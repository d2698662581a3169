// The page and system record converters, called as the program calls them:
// by their exported names, with the bytes left in the stream.
#include "common/bytes.h"
#include "decoder/converters.h"

#include <cstring>
#include <type_traits>
#include <gtest/gtest.h>

using testing_bytes::Hex;

namespace {

// A record filled with a pattern, padding included, to tell whether a
// converter wrote anything into it.
template <typename Rec>
struct Guarded {
    // Filling, copying and comparing raw bytes is defined only for trivially copyable types, so a
    // record that gains a string or vector member stops compiling here.
    static_assert(std::is_trivially_copyable_v<Rec>);
    Rec rec;
    unsigned char before[sizeof(Rec)];
    Guarded()
    {
        // The pattern is not zero, so a converter that merely clears the record is noticed too.
        std::memset(static_cast<void*>(&rec), 0xA5, sizeof(Rec));
        std::memcpy(before, &rec, sizeof(Rec));
    }
    // The snapshot dates from the constructor. A test that sets a field afterwards must copy rec
    // into before again, or this reports a change the converter did not make.
    bool Unchanged() const { return std::memcmp(&rec, before, sizeof(Rec)) == 0; }
};

} // namespace

// The first case splits into type 03E8, length 0x16 = 22, address 00010020, one byte each for
// flags, station, port, spare, device code, value type and kind, then page 0005, operator 03 and
// value 00010203. The bit form ends in one state byte instead of the last five, hence 18 bytes.
TEST(PageRecordReaders, PageChangeConditionByKind)
{
    // value/LSB kinds read the compare operator and value; any other kind
    // nibble is a bit condition of 18 bytes.
    struct Case {
        const char* name;
        std::string bytes;
        int result;
        std::uint8_t kind, long32, cmpOp, bitState;
        std::uint32_t cmpValue;
    };
    // Kind byte 21 gives kind 0x20 from its high nibble and Long32 1 from its low one, while 30
    // falls back to kind 0. State byte 01 is on and 02 is off, unlike the macro record further
    // down, where 02 counts as on.
    const Case cases[] = {
        {"lsb", "03 E8 00 16  00 01 00 20 01 03 01 5A 07  04 21 00 05 03 00 01 02 03", 22, 0x20, 1, 3, 0, 0x00010203},
        {"value", "03 E8 00 16  00 01 00 20 01 03 01 5A 07  04 10 00 05 05 FF FF FF FE", 22, 0x10, 0, 5, 0, 0xFFFFFFFE},
        {"odd kind is a bit", "03 E8 00 12  00 01 00 20 01 03 01 5A 07  04 30 00 05 01", 18, 0x00, 0, 0, 1, 0},
        {"bit off for 2", "03 E8 00 12  00 01 00 20 01 03 01 5A 07  04 00 00 05 02", 18, 0x00, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result has to be the record's own length, 22 or 18, and not the 24 or 20 bytes at
        // hand.
        const auto bytes = Hex(c.bytes + " EE EE"); // a next record follows
        TPgJmpRec rec{};
        EXPECT_EQ(_DataToPgJmp(&rec, bytes.data(), 0, bytes.size()), c.result);
        EXPECT_EQ(rec.DevAddr, 0x00010020);
        EXPECT_EQ(rec.UseDevName, 1);
        EXPECT_EQ(rec.PanelMem, 0);
        EXPECT_EQ(rec.Station, 3);
        EXPECT_EQ(rec.Port, 1);
        EXPECT_EQ(rec.Spare, 0x5A);
        EXPECT_EQ(rec.DevCode, 7);
        EXPECT_EQ(rec.ValType, 4);
        EXPECT_EQ(rec.CondKind, c.kind);
        EXPECT_EQ(rec.Long32, c.long32);
        EXPECT_EQ(rec.TargetPage, 5);
        EXPECT_EQ(rec.CmpOp, c.cmpOp);
        EXPECT_EQ(rec.CmpValue, c.cmpValue);
        EXPECT_EQ(rec.BitState, c.bitState);
    }
}

TEST(PageRecordReaders, FlagByteCarriesBothFlagsOnEveryReference)
{
    // The high nibble alone: panel memory, no device name; it is not folded
    // into the device-name flag.
    const auto jump = Hex("03 E8 00 12 00 03 00 00 10 01 01 00 00 00 00 00 02 01");
    TPgJmpRec j{};
    ASSERT_EQ(_DataToPgJmp(&j, jump.data(), 0, jump.size()), 18);
    EXPECT_EQ(j.UseDevName, 0);
    EXPECT_EQ(j.PanelMem, 1);
    EXPECT_EQ(j.Port, 1);

    // Flag byte 11 sets both flags at once. The alarm index sits at offset 14 and is 0 here,
    // matching the index passed in the call.
    const auto alarm = Hex("03 EA 00 15 00 00 00 08 11 01 01 00 00 00 00 00 01 00 00 00 01");
    TPgSysRec s{};
    ASSERT_EQ(_DataToPgSys(&s, 0, alarm.data(), 0, alarm.size()), 21);
    EXPECT_EQ(s.UseDevName, 1);
    EXPECT_EQ(s.PanelMem, 1);

    // The last two bytes are both 02: one is kept as the number 2 in Interval, the other is
    // reduced to 1 in SetBit.
    const auto macro = Hex("03 F1 00 11 00 00 00 08 10 01 00 00 00 00 00 02 02");
    TMacPowerOnRec m{};
    ASSERT_EQ(_DataToMacPowerOn(&m, macro.data(), 0, macro.size()), 17);
    EXPECT_EQ(m.UseDevName, 0);
    EXPECT_EQ(m.PanelMem, 1);
    EXPECT_EQ(m.Interval, 2);
    EXPECT_EQ(m.SetBit, 1); // any byte but 0 is ON
}

TEST(PageRecordReaders, FunctionKeyOnlyForItsSlot)
{
    // Key 5, kind 11 (change page to 0x0102): every reference becomes unset
    // even though the record holds addresses.
    const auto rec = Hex("03 E9 00 29"
                         " 00 00 01 00 11 02 01 5A 03" // write
                         " 00 00 02 00 10 04 00 00 06" // read
                         " 00 00 03 00 01 07 01 00 00" // notify
                         " 11 09 05 03 00 00 00 0B 01 02");
    Guarded<TPgFunKeyRec> other;
    // KeyIndex is an input: the caller sets it in the record before the call, and the converter
    // compares it with the key stored in the bytes, here 4 against 5.
    other.rec.KeyIndex = 4;
    // Setting KeyIndex changed the record, so the snapshot is renewed before the call.
    std::memcpy(other.before, &other.rec, sizeof(TPgFunKeyRec));
    EXPECT_EQ(_DataToPgFunKey(&other.rec, rec.data(), 0, rec.size()), kvOtherSlot);
    EXPECT_TRUE(other.Unchanged());

    TPgFunKeyRec key{};
    key.KeyIndex = 5;
    ASSERT_EQ(_DataToPgFunKey(&key, rec.data(), 0, rec.size()), 41);
    EXPECT_EQ(key.WriteAddr, -1);
    EXPECT_EQ(key.ReadAddr, -1);
    EXPECT_EQ(key.CallAddr, -1);
    // The used flags stay 1 although the addresses above are -1, so they must be worked out from
    // 0x200 and 0x300 before those are unset.
    EXPECT_EQ(key.ReadUsed, 1); // taken from the stored addresses
    EXPECT_EQ(key.CallUsed, 1);
    EXPECT_EQ(key.KindVal1, 0x0102);
    EXPECT_EQ(key.BtnKind, bkChangePage);
    EXPECT_EQ(key.StateTarget, 0x10);
    EXPECT_EQ(key.WriteStation, 2);
    EXPECT_EQ(key.WritePort, 1);
    EXPECT_EQ(key.WriteSpare, 0x5A);
    EXPECT_EQ(key.WriteUseDevName, 1);
    EXPECT_EQ(key.WritePanelMem, 1);
    EXPECT_EQ(key.ReadUseDevName, 0);
    EXPECT_EQ(key.ReadPanelMem, 1);
    EXPECT_EQ(key.CallOrder, 1);
    EXPECT_EQ(key.CallState, 1);
    EXPECT_EQ(key.TotalState, 9);
    EXPECT_EQ(key.UserLevel, 3);
    // The record started zeroed, so the 255s are written by the converter.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(key.Password[std::size_t(i)], 255);
}

TEST(PageRecordReaders, AlarmOnlyForItsIndex)
{
    // Offset 14 holds index 1, so asking for index 0 gives kvOtherSlot and asking for 1 reads the
    // record. Unlike the function key, the wanted index is an argument and not a field.
    const auto led = Hex("03 EA 00 15 00 00 00 08 01 01 00 00 00 02 01 10 03 00 00 01 00");
    Guarded<TPgSysRec> buzzer;
    EXPECT_EQ(_DataToPgSys(&buzzer.rec, 0, led.data(), 0, led.size()), kvOtherSlot);
    EXPECT_TRUE(buzzer.Unchanged());

    TPgSysRec rec{};
    ASSERT_EQ(_DataToPgSys(&rec, 1, led.data(), 0, led.size()), 21);
    EXPECT_EQ(rec.DevAddr, 8);
    EXPECT_EQ(rec.ValType, 2);
    EXPECT_EQ(rec.CondKind, 0x10);
    EXPECT_EQ(rec.CmpOp, 3);
    EXPECT_EQ(rec.CmpValue, 0x100u);
}

TEST(PageRecordReaders, HideKeepsItsSecondByte)
{
    // The first data byte, 07, is reduced to 1, while the second keeps its value 5A.
    const auto rec = Hex("03 EB 00 08 07 5A 00 00");
    TPgHideRec hide{};
    ASSERT_EQ(_DataToPgHide(&hide, rec.data(), 0, rec.size()), 8);
    EXPECT_EQ(hide[0], 1);
    EXPECT_EQ(hide[1], 0x5A);
}

TEST(PageRecordReaders, DamagedRecordsChangeNothing)
{
    // Each record is cut, or claims more bytes than the stream holds, or is
    // too short for the fields its kind needs.
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The jump past the stream claims 0x16 = 22 bytes and has 21. The value jump has the 18 bytes
    // of the bit form but needs 22. The key of kind 07 ends at its kind byte after 39 bytes, with
    // no value behind it. The alarm is one byte short of 21.
    const Case cases[] = {
        {"jump: three bytes", "03 E8 00"},
        {"jump: length past the stream", "03 E8 00 16 00 00 00 08 01 01 00 00 00 00 10 00 01 03 00 00 00"},
        {"jump: value kind in 18 bytes", "03 E8 00 12 00 00 00 08 01 01 00 00 00 00 10 00 01 03"},
        {"jump: length 0", "03 E8 00 00 00 00 00 08 01 01 00 00 00 00 00 00 01 01"},
        {"key: head only", "03 E9 00 04"},
        {"key: input value without its tail",
            "03 E9 00 27 00 00 00 01 01 01 00 00 00 FF FF FF FF 01 01 00 00 00 FF FF FF FF 01 01 00 00 00 00 01 00 00 "
            "00 00 00 07"},
        {"alarm: 20 bytes", "03 EA 00 14 00 00 00 08 01 01 00 00 00 02 00 10 03 00 00 01"},
        {"hide: frame only", "03 EB 00 04"},
        {"write address: 12 bytes", "03 EE 00 0C 00 00 00 08 01 01 00 00"},
        {"macro: value kind in 17 bytes", "03 F1 00 11 00 00 00 08 01 01 00 00 00 00 10 00 00"},
        {"parameter block: 16 bytes", "03 F4 00 10 00 00 00 08 01 01 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = Hex(c.bytes);
        // A guard for each record type is made anew for every case, so the check at the end covers
        // all seven, whichever converter ran.
        Guarded<TPgJmpRec> j;
        Guarded<TPgFunKeyRec> k;
        Guarded<TPgSysRec> s;
        Guarded<TPgHideRec> h;
        Guarded<TPLCValSetRec> v;
        Guarded<TMacPowerOnRec> m;
        Guarded<TParaDataSetRec> p;
        // Left at the pattern, the index would not match the key 0 in the bytes, and the answer
        // could be kvOtherSlot instead of kvDamaged.
        std::memset(static_cast<void*>(&k.rec.KeyIndex), 0, 1); // the key record is for slot 0
        std::memcpy(k.before, &k.rec, sizeof(TPgFunKeyRec));
        // All cases share the first type byte 03 and have at least three bytes, so b[1] exists and
        // tells the record types apart.
        switch (b[1]) {
        case 0xE8: EXPECT_EQ(_DataToPgJmp(&j.rec, b.data(), 0, b.size()), kvDamaged); break;
        case 0xE9: EXPECT_EQ(_DataToPgFunKey(&k.rec, b.data(), 0, b.size()), kvDamaged); break;
        case 0xEA: EXPECT_EQ(_DataToPgSys(&s.rec, 0, b.data(), 0, b.size()), kvDamaged); break;
        case 0xEB: EXPECT_EQ(_DataToPgHide(&h.rec, b.data(), 0, b.size()), kvDamaged); break;
        case 0xEE: EXPECT_EQ(_DataToPLCValSet(&v.rec, b.data(), 0, b.size()), kvDamaged); break;
        case 0xF1: EXPECT_EQ(_DataToMacPowerOn(&m.rec, b.data(), 0, b.size()), kvDamaged); break;
        case 0xF4: EXPECT_EQ(_DataToParaDataSet(&p.rec, b.data(), 0, b.size()), kvDamaged); break;
        // A new case with an unlisted type fails here; otherwise it would pass without calling a
        // converter.
        default: ADD_FAILURE();
        }
        EXPECT_TRUE(j.Unchanged() && k.Unchanged() && s.Unchanged() && h.Unchanged() && v.Unchanged()
            && m.Unchanged() && p.Unchanged());
    }
    // No record at all, or no destination.
    TPgHideRec h{};
    // The length 8 is plausible on purpose, so the refusal has to come from the null data pointer.
    EXPECT_EQ(_DataToPgHide(&h, nullptr, 0, 8), kvDamaged);
    const auto ok = Hex("03 EB 00 08 01 00 00 00");
    EXPECT_EQ(_DataToPgHide(nullptr, ok.data(), 0, ok.size()), kvDamaged);
}
