// The common area: project-wide records compiled in memory and decoded back
// into the project through the converter library.
#include "common/bytes.h"
#include "common/fuzzseed.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pagerecords.h"
#include "project/projectrecords.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// The tests share the global model behind Gorm(), so each one starts from a freshly reset project
// and clears it again afterwards. CommonAreaBytes turns that model into bytes and DecodeCommonArea
// writes bytes back into it; most checks compare what one direction makes of the other's result.
class CommonArea : public ::testing::Test {
protected:
    void SetUp() override { NewProject(); }
    void TearDown() override { ResetGorm(); }

    // Also called in the middle of a test, to empty the project between compiling and decoding.
    // Station 2 and port 1 become the defaults here, and several values in FillEveryRecord are
    // chosen against them.
    static void NewProject()
    {
        ResetGorm();
        Gorm().DefStation = 2;
        Gorm().DefPort = 1;
        Gorm().Com2Slave = true;
        prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
    }

    static std::string Compiled() { return ToHex(prj::CommonAreaBytes()); }

    // Every record of the common area in use, none with default fields.
    static void FillEveryRecord()
    {
        TProjectModel& g = Gorm();
        g.PowerOnRec = {};
        g.PowerOnRec.DevAddr = 0x30010;
        g.PowerOnRec.UseDevName = 0;
        g.PowerOnRec.PanelMem = 1;
        g.PowerOnRec.Station = 7;
        g.PowerOnRec.Port = 1;
        g.PowerOnRec.RefSpare = 0x33;
        g.PowerOnRec.DevCode = 4;
        g.PowerOnRec.ValType = 2;
        g.PowerOnRec.SetKind = kCondValue;
        g.PowerOnRec.ValLen = 1;
        g.PowerOnRec.Interval = 3;
        g.PowerOnRec.SetValue = 0x80000001;

        g.ParaRec.Addr = 0x1200;
        g.ParaRec.UseDevName = 1;
        g.ParaRec.PanelMem = 0; // the default port is the slave: not the default
        g.ParaRec.Station = 9;
        g.ParaRec.Port = 0;
        g.ParaRec.Spare = 0x44;
        g.ParaRec.DevCode = 2;
        g.ParaRec.Length = 2;

        const TBtnKind kinds[] = {bkSetOn, bkMultiState, bkInputValue, bkSetConstant, bkIncrement, bkDecrement,
            bkChangePage, bkSetPassword, bkMaintained};
        // The nine kinds take slots 4 to 12, which the round-trip test later expects to be the
        // used ones. The loop index also goes into the write address and the spare byte, so a swap
        // of two slots would change the bytes.
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            TPgFunKeyRec& key = g.SysFunKeys[i + 4];
            key.BtnKind = kinds[i];
            key.WriteAddr = 0x100 + int(i);
            key.WriteUseDevName = 0;
            key.WriteStation = 3;
            key.WriteSpare = std::uint8_t(i);
            key.WriteDevCode = 5;
            // Alternates between a real read address and -1, the unused mark, so that both forms
            // are compiled: slot 5 reads 0x200, slot 4 reads nothing.
            key.ReadAddr = i % 2 ? 0x200 : -1;
            key.ReadPanelMem = 0;
            key.CallAddr = 0x300;
            key.CallPort = 0;
            key.CallOrder = 1;
            key.CallState = i % 2;
            key.TotalState = 3;
            key.UserLevel = 4;
            key.StateTarget = kCondLsb;
            key.StateStep = 1;
            key.ValType = 7;
            key.Is32Bit = 1;
            key.IntDigits = 6;
            key.DecDigits = 2;
            // Increment, decrement and page change get a value that fits in 16 bits, the width
            // KindVal1 has for these kinds in the button record's tails; the other kinds get a
            // negative number to exercise all 32.
            key.KindVal1 = kinds[i] == bkIncrement || kinds[i] == bkDecrement || kinds[i] == bkChangePage ? 0xFFFE
                                                                                                        : -5;
            key.KindVal2 = 0x7FFFFFFF;
            if (kinds[i] == bkChangePage || kinds[i] == bkSetPassword)
                key.WriteAddr = key.ReadAddr = key.CallAddr = -1; // these kinds use no device
        }

        g.SysPgSysRecs[1].DevAddr = 0x20;
        g.SysPgSysRecs[1].ValType = 3;
        g.SysPgSysRecs[1].CondKind = kCondLsb | 1;
        g.SysPgSysRecs[1].CmpOp = coNotEqual;
        g.SysPgSysRecs[1].CmpValue = 0xABCD;
        g.SysPgSysRecs[1].RefSpare = 0x11;

        for (std::uint8_t kind : {kCondBit, kCondValue, kCondLsb}) {
            TPgJmpRec* jump = prj::AddSysPgJump();
            jump->DevAddr = 0x40 + kind;
            jump->UseDevName = 0;
            jump->PanelMem = 1;
            jump->Port = 0; // panel memory on a port that is not the default
            jump->Spare = 0x22;
            jump->DevCode = 9;
            jump->ValType = 1;
            jump->CondKind = kind;
            // A bit jump carries only BitState and leaves width, operator and value at 0; the
            // other two kinds do the reverse.
            jump->Long32 = kind == kCondBit ? 0 : 1;
            jump->TargetPage = 65535;
            jump->CmpOp = kind == kCondBit ? 0 : coLessEqual;
            jump->CmpValue = kind == kCondBit ? 0 : 0xFFFFFFFF;
            jump->BitState = kind == kCondBit;
        }

        g.ClockRec.Addr = 0x500;
        g.ClockRec.UseDevName = 0;
        g.ClockRec.PanelMem = 0;
        g.ClockRec.Station = 0xFE;
        g.ClockRec.Spare = 0x55;
        g.ClockRec.DevCode = 15;
    }
};

} // namespace

TEST_F(CommonArea, AProjectWithNothingInUseCompilesToNothing)
{
    EXPECT_EQ(Compiled(), "");
    // The filler bytes show that an empty common area returns 0 and leaves the image buffer alone
    // instead of clearing or shrinking it.
    Gorm().ImageBuf.assign(4, 0xEE);
    EXPECT_EQ(prj::CompileCommonArea(), 0);
    EXPECT_EQ(ToHex(Gorm().ImageBuf), "EE EE EE EE");
}

TEST_F(CommonArea, RecordsInPanelOrder)
{
    TProjectModel& g = Gorm();
    // Slot 5 is filled before slot 2, yet the keys are expected in slot order, so the order comes
    // from the slot and not from when the key was set.
    g.SysFunKeys[5].BtnKind = bkSetOff;
    g.SysFunKeys[2].BtnKind = bkSetOn;
    g.SysPgSysRecs[1].DevAddr = 8; // the LED only
    g.ClockRec.Addr = 0x10;
    g.ParaRec.Addr = 0x20;
    g.PowerOnRec.DevAddr = 0x30;
    g.PowerOnRec.SetBit = 1;
    prj::AddSysPgJump()->DevAddr = 0x40;

    // The expected bytes come from the single-record writers, so this test checks order and
    // selection only; SystemRecordBytes pins the bytes of some records themselves.
    std::vector<std::uint8_t> expected;
    prj::AppendMacPowerOnRecord(expected, g.PowerOnRec);
    prj::AppendParaDataRecord(expected, g.ParaRec);
    prj::AppendFunKeyRecord(expected, g.SysFunKeys[2], 2);
    prj::AppendFunKeyRecord(expected, g.SysFunKeys[5], 5);
    prj::AppendPgSysRecord(expected, g.SysPgSysRecs[1], 1);
    prj::AppendPgJmpRecord(expected, *g.SysPgJumps[0]);
    prj::AppendValSetRecord(expected, rcClockWrite, g.ClockRec);
    EXPECT_EQ(Compiled(), ToHex(expected));

    // Into the image's start, which grows to hold it.
    g.ImageBuf.clear();
    EXPECT_EQ(prj::CompileCommonArea(), int(expected.size()));
    EXPECT_EQ(ToHex(g.ImageBuf), ToHex(expected));
}

// Each record starts with a two-byte code and a two-byte length that counts the whole record,
// frame included: 0x11 is 17 bytes. The address takes four bytes, and PanelMem and UseDevName
// share one, so 1 and 1 give 0x11.
TEST_F(CommonArea, SystemRecordBytes)
{
    TMacPowerOnRec macro{};
    macro.DevAddr = 0x30001;
    macro.UseDevName = 1;
    macro.PanelMem = 1;
    macro.Station = 2;
    macro.Port = 1;
    macro.RefSpare = 0x5A;
    macro.DevCode = 3;
    macro.ValType = 4;
    macro.Interval = 2;
    macro.SetBit = 1;
    macro.SetValue = 0x01020304;
    std::vector<std::uint8_t> out;
    prj::AppendMacPowerOnRecord(out, macro);
    EXPECT_EQ(ToHex(out), "03 F1 00 11 00 03 00 01 11 02 01 5A 03 04 00 02 01");
    out.clear();
    // With this SetKind the four-byte SetValue takes the place of the single SetBit byte, so the
    // length grows from 17 to 20 (0x14). The kind byte combines kCondLsb with ValLen and becomes
    // 0x21.
    macro.SetKind = kCondLsb;
    macro.ValLen = 1;
    prj::AppendMacPowerOnRecord(out, macro);
    EXPECT_EQ(ToHex(out), "03 F1 00 14 00 03 00 01 11 02 01 5A 03 04 21 02 01 02 03 04");

    TParaDataSetRec para{};
    para.Addr = 0x1000;
    para.UseDevName = 1;
    para.PanelMem = 1;
    para.Station = 1;
    para.DevCode = 2;
    para.Length = 2;
    out.clear();
    prj::AppendParaDataRecord(out, para);
    EXPECT_EQ(ToHex(out), "03 F4 00 11 00 00 10 00 11 01 00 00 02 00 00 00 02");

    TKeyModeRec keys{};
    keys.KeyStrStation = 1;
    keys.KeyStrPort = 0;
    keys.KeyStrStartChar = 2;
    keys.KeyStrEndChar = 3;
    for (int i = 0; i < 16; ++i)
        keys.KeyStrCodes[std::size_t(i)] = std::uint8_t(0x30 + i);
    out.clear();
    prj::AppendKeyModeRecord(out, keys);
    EXPECT_EQ(ToHex(out), "03 F3 00 18 01 00 02 03 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F");
}

TEST_F(CommonArea, CompileDecodeCompileGivesTheSameBytes)
{
    FillEveryRecord();
    const std::vector<std::uint8_t> first = prj::CommonAreaBytes();
    testing_fuzz::SaveSeed("common-area-of-every-record", first);
    testing_fuzz::SaveRecordSeeds("common-area-record", first);

    // Without this reset the second compile could pass on values that were never decoded.
    NewProject();
    const ka::Result r = prj::DecodeCommonArea(first);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(ToHex(prj::CommonAreaBytes()), ToHex(first));

    const TProjectModel& g = Gorm();
    for (int slot = 0; slot < kFunKeyCount; ++slot)
        EXPECT_EQ(g.SysFunKeyUsed[std::size_t(slot)], slot >= 4 && slot < 13) << slot;
    EXPECT_EQ(g.SysPgSysRecs[0].DevAddr, -1); // the buzzer keeps its default
    ASSERT_EQ(g.SysPgJumps.size(), 3u);
    EXPECT_EQ(g.CurSysPgJump, g.SysPgJumps[2].get());
    EXPECT_EQ(g.SysPgJumps[0]->PanelMem, 1); // panel memory on COM1 stays so
    EXPECT_EQ(g.SysPgJumps[0]->Port, 0);
    EXPECT_EQ(g.ParaRec.PanelMem, 0);
}

TEST_F(CommonArea, DecodeResetsWhatIsAbsentButKeepsTheClock)
{
    FillEveryRecord();
    // Only the record for index 1 is in the area; the other records that FillEveryRecord set must
    // go back to their unused state, the clock excepted.
    std::vector<std::uint8_t> area;
    prj::AppendPgSysRecord(area, Gorm().SysPgSysRecs[1], 1);
    const auto clock = Gorm().ClockRec;

    ASSERT_TRUE(prj::DecodeCommonArea(area).Ok);
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.SysPgSysRecs[1].DevAddr, 0x20);
    EXPECT_EQ(g.PowerOnRec.DevAddr, -1);
    EXPECT_EQ(g.ParaRec.Addr, -1);
    EXPECT_TRUE(g.SysPgJumps.empty());
    for (const TPgFunKeyRec& key : g.SysFunKeys)
        EXPECT_EQ(key.BtnKind, bkNone);
    EXPECT_EQ(g.ClockRec.Addr, clock.Addr);
    EXPECT_EQ(g.ClockRec.Station, clock.Station);
}

TEST_F(CommonArea, DecodeSkipsWhatNamesNoSlotAndStopsAtDamage)
{
    FillEveryRecord();
    // All pieces are built before the first decode, since a decode resets the model they are made
    // from. Slot 14 and index 2 reuse the fields of valid entries, so only the number itself can
    // be the reason for skipping them.
    std::vector<std::uint8_t> key5, key14, alarm0, alarm2, macro;
    prj::AppendFunKeyRecord(key5, Gorm().SysFunKeys[5], 5);
    prj::AppendFunKeyRecord(key14, Gorm().SysFunKeys[5], 14);
    prj::AppendPgSysRecord(alarm0, Gorm().SysPgSysRecs[1], 0);
    prj::AppendPgSysRecord(alarm2, Gorm().SysPgSysRecs[1], 2);
    prj::AppendMacPowerOnRecord(macro, Gorm().PowerOnRec);
    const auto cat = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };

    // Slot 14 and index 2 are skipped; the records around them are read.
    auto r = prj::DecodeCommonArea(cat({key14, alarm2, key5, alarm0}));
    EXPECT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(Gorm().SysFunKeyUsed[5], 1);
    EXPECT_EQ(Gorm().SysPgSysRecs[0].DevAddr, 0x20);
    // Reset by the decode and not filled again, as the area has records for index 0 and 2 only.
    EXPECT_EQ(Gorm().SysPgSysRecs[1].DevAddr, -1);

    // A code the common area does not hold ends it quietly.
    r = prj::DecodeCommonArea(cat({key5, Hex("03 EE 00 0D 00 00 00 01 01 01 00 00 00"), macro}));
    EXPECT_TRUE(r.Ok);
    // The macro lies behind the unknown record and is therefore not reached, so its address stays
    // at the reset value.
    EXPECT_EQ(Gorm().PowerOnRec.DevAddr, -1);

    // A zero length and a record cut short stop the read with an error at
    // their offset; what came before stays read.
    for (const auto& tail : {Hex("03 F1 00 00 00 00"), std::vector<std::uint8_t>(macro.begin(), macro.end() - 1),
             Hex("03 E9 00 10 00 00 00 00 00 00 00 00 00 00 00 00")}) {
        // The third tail is complete by its own length of 16, yet it must fail too: a length that
        // matches the stream is not enough for this code.
        r = prj::DecodeCommonArea(cat({key5, tail}));
        EXPECT_FALSE(r.Ok);
        // The offset points at the start of the bad record, not at the byte where reading failed.
        EXPECT_EQ(r.ErrorOffset, key5.size());
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_EQ(Gorm().SysFunKeyUsed[5], 1);
    }
}

TEST_F(CommonArea, KeyStringMachinesHoldOnlyTheirRecord)
{
    FillEveryRecord();
    TProjectModel& g = Gorm();
    // With this controller the common area is the key mode record alone, 24 bytes, although every
    // other record is filled in.
    g.PlcType = 99;
    g.KeyStrStation = 5;
    g.KeyStrPort = 1;
    g.KeyStrStartChar = 2;
    g.KeyStrEndChar = 3;
    for (int i = 0; i < 16; ++i)
        g.KeyStrCodes[std::size_t(i)] = std::uint8_t(0x41 + i);
    const std::vector<std::uint8_t> area = prj::CommonAreaBytes();
    ASSERT_EQ(area.size(), 24u);

    // Spoiled so that the comparison below holds only if decoding brings the values back.
    g.KeyStrStation = 0;
    g.KeyStrCodes.fill(0);
    ASSERT_TRUE(prj::DecodeCommonArea(area).Ok);
    EXPECT_EQ(ToHex(prj::CommonAreaBytes()), ToHex(area));
    EXPECT_EQ(g.PowerOnRec.DevAddr, 0x30010); // nothing else is reset

    EXPECT_TRUE(prj::DecodeKeyModeRec(area, 0).Ok);
    // Offset 1 starts in the middle of the code, and the error reports the offset that was passed
    // in.
    const ka::Result shifted = prj::DecodeKeyModeRec(area, 1);
    EXPECT_FALSE(shifted.Ok);
    EXPECT_EQ(shifted.ErrorOffset, 1u);
    EXPECT_FALSE(prj::DecodeKeyModeRec(std::span(area).first(23), 0).Ok);
    EXPECT_FALSE(prj::DecodeCommonArea(Hex("03 F1 00 18")).Ok);
}
