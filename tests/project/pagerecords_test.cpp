// Exact bytes of every page record, built from the records' field tables.
#include "common/bytes.h"
#include "objects/recordlayout.h"
#include "project/pagerecords.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Runs one append function and returns what it wrote as hex text. The byte already in the buffer
// must survive, and the returned count must cover the new bytes alone, hence n + 1 for the whole
// buffer.
template <typename Fn>
std::string Bytes(Fn append)
{
    std::vector<std::uint8_t> out = Hex("EE"); // records append behind what is there
    const std::size_t n = append(out);
    EXPECT_EQ(n + 1, out.size());
    return ToHex(std::span(out).subspan(1));
}

// The three device references get different values, so that a mixed-up field changes the bytes.
// Name use and panel memory share one byte, the latter in the high half: write 1 and 1 give 11,
// read 0 and 1 give 10, notify 1 and 0 give 01.
TPgFunKeyRec KeyWithRefs()
{
    TPgFunKeyRec key;
    key.WriteAddr = 0x00000100;
    key.WriteUseDevName = 1;
    key.WritePanelMem = 1;
    key.WriteStation = 2;
    key.WritePort = 1;
    key.WriteSpare = 0x5A;
    key.WriteDevCode = 3;
    key.ReadAddr = 0x00000200;
    key.ReadUseDevName = 0;
    key.ReadPanelMem = 1;
    key.ReadStation = 4;
    key.ReadPort = 0;
    key.ReadSpare = 0;
    key.ReadDevCode = 6;
    // An address of -1 is stored as FF FF FF FF, and the reference keeps its place in the record
    // all the same.
    key.CallAddr = -1;
    key.CallUseDevName = 1;
    key.CallPanelMem = 0;
    key.CallStation = 7;
    key.CallPort = 1;
    key.CallSpare = 0;
    key.CallDevCode = 0;
    key.CallOrder = 1;
    key.CallState = 1;
    key.TotalState = 9;
    key.KeyIndex = 0; // the slot decides byte 33
    key.Password = {'1', '2', '3', '4', 0}; // never stored
    key.UserLevel = 0x103; // low byte only
    return key;
}

} // namespace

TEST(PageRecords, PageHide)
{
    // The length 8 is the four byte head, the two flag bytes and two zero bytes that fill up the
    // record.
    EXPECT_EQ(Bytes([](auto& out) { return prj::AppendPageHideRecord(out, TPgHideRec{1, 0x5A}); }),
        "03 EB 00 08 01 5A 00 00");
}

TEST(PageRecords, ConditionOnABitDevice)
{
    // The 18 bytes are head, address, packed flags 01, station, port, spare, device code, value
    // type, kind 00, target page 00 03 and the bit state. The operator and the value 77 must not
    // appear.
    TPgJmpRec rec;
    rec.DevAddr = 0x64;
    rec.UseDevName = 1;
    rec.PanelMem = 0;
    rec.Station = 2;
    rec.Port = 1;
    rec.Spare = 0xAB;
    rec.DevCode = 5;
    rec.ValType = 0;
    rec.CondKind = kCondBit;
    rec.TargetPage = 3;
    rec.BitState = 1;
    rec.CmpOp = 4; // not stored for a bit condition
    rec.CmpValue = 77;
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendPgJmpRecord(out, rec); }),
        "03 E8 00 12 00 00 00 64 01 02 01 AB 05 00 00 00 03 01");
}

TEST(PageRecords, ConditionOnAWordValueAndAnLsb)
{
    // The value form ends in operator and 32 bit value in place of the bit state, so it is 22
    // bytes long (00 16). Value kind 10 and the 32 bit flag share a byte and give 11; target page
    // 10005 is cut to 00 05.
    TPgJmpRec rec;
    rec.DevAddr = 0x1234;
    rec.UseDevName = 1;
    rec.PanelMem = 1;
    rec.Station = 1;
    rec.Port = 0;
    rec.DevCode = 0;
    rec.ValType = 1;
    rec.CondKind = kCondValue;
    rec.Long32 = 1;
    rec.TargetPage = 0x10005; // low 16 bits
    rec.CmpOp = coGreaterEqual;
    rec.CmpValue = 0xFFFFFFFE;
    rec.BitState = 1; // not stored for a value condition
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendPgJmpRecord(out, rec); }),
        "03 E8 00 16 00 00 12 34 11 01 00 00 00 01 11 00 05 03 FF FF FF FE");

    // The record is reused with the fields below changed. The LSB kind 20 has the same 22 byte
    // form as the value kind, and with the 32 bit flag off its kind byte is a plain 20.
    rec.CondKind = kCondLsb;
    rec.Long32 = 0;
    rec.ValType = 255;
    rec.DevCode = 7;
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendPgJmpRecord(out, rec); }),
        "03 E8 00 16 00 00 12 34 11 01 00 00 07 FF 20 00 05 03 FF FF FF FE");
}

TEST(PageRecords, FunctionKeyHeadAndInputValueTail)
{
    // An input value key is the longest: 39 bytes shared by all kinds plus a 12 byte tail make 51,
    // stored as 00 33. The key sits in slot fkRight, stored as 0D. In the tail the limits 99999
    // and -99999 become 00 01 86 9F and FF FE 79 61.
    TPgFunKeyRec key = KeyWithRefs();
    key.BtnKind = bkInputValue;
    key.ValType = 1;
    key.Is32Bit = 1;
    key.IntDigits = 5;
    key.DecDigits = 2;
    key.KindVal1 = 99999;
    key.KindVal2 = -99999;
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendFunKeyRecord(out, key, fkRight); }),
        "03 E9 00 33"
        " 00 00 01 00 11 02 01 5A 03" // write reference
        " 00 00 02 00 10 04 00 00 06" // read reference
        " FF FF FF FF 01 07 01 00 00" // notify reference
        " 11 09 0D 03 00 00 00 07" // order+state, states, slot, level, reserved, kind
        " 01 01 05 02 00 01 86 9F FF FE 79 61");
}

TEST(PageRecords, FunctionKeyTailsByKind)
{
    // Each length is 39 plus the size of the tail, and a kind without a tail, even the unknown 99,
    // still gives a full 39 byte record.
    const struct {
        TBtnKind kind;
        std::size_t length;
        const char* tail;
    } cases[] = {
        {bkSetOn, 39, ""},
        {bkMaintained, 39, ""},
        {bkSetPassword, 39, ""},
        {bkMultiState, 40, "21"},
        {bkInputValue, 51, "03 01 04 01 00 01 23 45 FF FF FF F6"},
        {bkSetConstant, 45, "03 01 00 01 23 45"},
        {bkIncrement, 47, "03 01 23 45 FF FF FF F6"},
        {bkDecrement, 47, "03 01 23 45 FF FF FF F6"},
        {bkChangePage, 41, "23 45"},
        {99, 39, ""},
    };
    for (const auto& c : cases) {
        // All kinds get the same field values, so the tails differ only by what each kind stores.
        // For bkMultiState 20 and step 1 share the byte 21; bkIncrement, bkDecrement and
        // bkChangePage keep the low 16 bits of 00012345, which are 23 45.
        SCOPED_TRACE(int(c.kind));
        TPgFunKeyRec key = KeyWithRefs();
        key.BtnKind = c.kind;
        key.StateTarget = 0x20;
        key.StateStep = 1;
        key.ValType = 3;
        key.Is32Bit = 1;
        key.IntDigits = 4;
        key.DecDigits = 1;
        key.KindVal1 = 0x00012345;
        key.KindVal2 = -10;
        std::vector<std::uint8_t> out;
        EXPECT_EQ(prj::AppendFunKeyRecord(out, key, 2), c.length);
        ASSERT_EQ(out.size(), c.length);
        // The length is stored big-endian in bytes 2 and 3; all lengths here are below 256, so
        // byte 3 alone holds it.
        EXPECT_EQ(out[3], c.length);
        // The key's own KeyIndex is 0, so the 2 comes from the slot passed in.
        EXPECT_EQ(out[33], 2);
        EXPECT_EQ(out[38], c.kind);
        EXPECT_EQ(ToHex(std::span(out).subspan(39)), c.tail);
        // The readers find the same fields through the shared layout.
        EXPECT_EQ(c.length, ka::layout::kFunKeyTailAt + ka::layout::KindTailSize(c.kind));
        EXPECT_EQ(out[ka::layout::kFunKeySlotAt], 2);
        EXPECT_EQ(out[ka::layout::kFunKeyKindAt], c.kind);
    }
}

// The sizes the readers demand are the sizes the writers give, and the
// fields the readers branch on stand where the writers put them.
TEST(PageRecords, TheSharedLayoutIsTheWritersOwn)
{
    using namespace ka::layout;
    // The condition kind decides the size, so both forms of the jump, and of the power-on macro
    // below, are measured.
    TPgJmpRec jump;
    std::vector<std::uint8_t> out;
    jump.CondKind = kCondBit;
    EXPECT_EQ(prj::AppendPgJmpRecord(out, jump), kPgJmpBitSize);
    out.clear();
    jump.CondKind = kCondValue;
    EXPECT_EQ(prj::AppendPgJmpRecord(out, jump), kPgJmpValueSize);
    // Only the high half of the byte names the kind; the low half carries the 32 bit flag and has
    // to be masked off.
    EXPECT_EQ(out[kPgJmpKindAt] & 0xF0, kCondValue);

    TMacPowerOnRec macro;
    out.clear();
    macro.SetKind = kCondBit;
    EXPECT_EQ(prj::AppendMacPowerOnRecord(out, macro), kMacPowerOnBitSize);
    out.clear();
    macro.SetKind = kCondValue;
    EXPECT_EQ(prj::AppendMacPowerOnRecord(out, macro), kMacPowerOnValueSize);
    EXPECT_EQ(out[kMacPowerOnKindAt] & 0xF0, kCondValue);

    out.clear();
    EXPECT_EQ(prj::AppendPgSysRecord(out, TPgSysRec{}, 1), kPgSysSize);
    EXPECT_EQ(out[kPgSysIndexAt], 1);
    out.clear();
    EXPECT_EQ(prj::AppendValSetRecord(out, rcClockWrite, TPLCValSetRec{}), kValSetSize);
    out.clear();
    EXPECT_EQ(prj::AppendParaDataRecord(out, TParaDataSetRec{}), kParaDataSize);
    out.clear();
    EXPECT_EQ(prj::AppendKeyModeRecord(out, TKeyModeRec{}), kKeyModeSize);
    out.clear();
    prj::AppendPageHideRecord(out, TPgHideRec{1, 0x5A});
    EXPECT_EQ(out[kPgHideFlagsAt], 1);
    // The second hide flag stands directly behind the first, so the layout gives one offset for
    // both.
    EXPECT_EQ(out[kPgHideFlagsAt + 1], 0x5A);
}

TEST(PageRecords, AlarmAndWriteAddress)
{
    // An alarm record has its index at byte 14, between value type and condition kind, where a
    // jump has the kind itself. That puts the kind at byte 15 and makes the record 21 bytes long
    // (00 15).
    TPgSysRec alarm;
    alarm.DevAddr = 0x00ABCDEF;
    alarm.UseDevName = 0;
    alarm.PanelMem = 1;
    alarm.Station = 3;
    alarm.Port = 1;
    alarm.RefSpare = 0x44;
    alarm.DevCode = 2;
    alarm.ValType = 2;
    // Here the 32 bit flag is already part of CondKind, so 10 | 1 is stored as 11.
    alarm.CondKind = kCondValue | 1;
    alarm.CmpOp = coNotEqual;
    alarm.CmpValue = 0x01020304;
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendPgSysRecord(out, alarm, 1); }),
        "03 EA 00 15 00 AB CD EF 10 03 01 44 02 02 01 11 05 01 02 03 04");

    // A write address is a bare device reference without a condition, 13 bytes in all; the code
    // passed in, here the one for the page number, goes into the head.
    TPLCValSetRec write;
    write.Addr = 0x0000012C;
    write.UseDevName = 1;
    write.PanelMem = 0;
    write.Station = 1;
    write.Port = 0;
    write.Spare = 0x0F;
    write.DevCode = 1;
    EXPECT_EQ(Bytes([&](auto& out) { return prj::AppendValSetRecord(out, rcPageNumberWrite, write); }),
        "03 EE 00 0D 00 00 01 2C 01 01 00 0F 01");
}

TEST(PageRecords, GroupsWriteOnlyWhatIsInUse)
{
    std::array<TPgFunKeyRec, kFunKeyCount> keys{};
    // Every key is put to bkNone first, so that just the two set below count as in use.
    for (auto& key : keys)
        key.BtnKind = bkNone;
    keys[3].BtnKind = bkChangePage;
    keys[12].BtnKind = bkSetOn;
    std::vector<std::uint8_t> out;
    // The page change key takes 39 + 2 bytes, the set-on key 39.
    EXPECT_EQ(prj::AppendFunKeyRecords(out, keys), 41u + 39u);
    EXPECT_EQ(out[33], 3);
    // The second record starts at byte 41, so its slot stands at 41 + 33 and is the key's place in
    // the array, not its rank among the written ones.
    EXPECT_EQ(out[41 + 33], 12);

    std::array<TPgSysRec, 2> alarms{};
    // An address of -1 marks an alarm as unused, so just one record of 21 bytes is written.
    alarms[0].DevAddr = -1;
    alarms[1].DevAddr = 5;
    out.clear();
    EXPECT_EQ(prj::AppendPgSysRecords(out, alarms), 21u);
    EXPECT_EQ(out[14], 1) << "an LED alarm alone keeps its index";
}
