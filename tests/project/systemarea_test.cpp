// The system area: exact bytes for both firmware generations, and what an
// uploaded one changes in the project.
#include "common/bytes.h"
#include "common/fuzzseed.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/systemarea.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Exactly six characters are copied and no terminating zero, so text must hold at least six. The
// level is stored right after them as the seventh byte of the entry.
void SetPassword(int i, const char* text, int level)
{
    std::copy_n(text, 6, Gorm().Passwords[std::size_t(i)].Password.begin());
    Gorm().Passwords[std::size_t(i)].Level = level;
}

// Three pages, COM bytes 04 and 5D, machine 87, a 70-byte file of time
// 0x5F5E1000, passwords "123456"/1, "000000"/0 eight times, "999999"/4.
void SetUpProject(int firmware)
{
    // The reset clears what an earlier test left in the shared project. It has to come before the
    // fields are set, and SetUpProject before SetExtendedPart, whose values the reset would wipe
    // out.
    ResetGorm();
    TProjectModel& g = Gorm();
    g.AppPath = mdl::ComputeAppPath();
    g.PanelFwVersion = firmware;
    // The area stores one more than the number of page records: three pages give the 04 that opens
    // kShortArea.
    for (int i = 0; i < 3; ++i)
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.Com1Param = 0x04;
    g.Com2Param = 0x5D;
    g.PlcType = 87;
    g.FwFileLen = 70;
    g.FwFileTime = 0x5F5E1000;
    SetPassword(0, "123456", 1);
    for (int i = 1; i <= 8; ++i)
        SetPassword(i, "000000", 0);
    SetPassword(9, "999999", 4);
}

// Up/down keys on, slave mode 0, default port 1, station 5, and the two
// references {station 2, 0x1234, port 1, flag 1} = 10, {1, -1, 0, 1} = -1.
void SetExtendedPart()
{
    TProjectModel& g = Gorm();
    g.EnableUD = true;
    g.PlcSlaveMode = 0;
    g.DefPort = 1;
    g.DefStation = 5;
    g.SysExtRefs[0] = TPLCValSetRec{2, 0x1234, 1, 1, 0, 0, 0};
    g.SysExtRefs[1] = TPLCValSetRec{1, -1, 0, 1, 0, 0, 0};
    g.SysExtValues = {10, -1};
}

// Offsets in these 88 bytes: 0 the page count plus one, 2 and 3 the COM bytes, 4 the machine (00
// 57 = 87), 10 the file length (00 00 00 46 = 70), 14 the file time, and from 18 ten password
// entries of seven bytes, 18 + 10 x 7 = 88. Machine, length and time have their high byte first.
const char* const kShortArea = "04 00 04 5D 00 57 FF FF FF FF 00 00 00 46 5F 5E 10 00"
                               " 31 32 33 34 35 36 01"
                               " 30 30 30 30 30 30 00 30 30 30 30 30 30 00 30 30 30 30 30 30 00"
                               " 30 30 30 30 30 30 00 30 30 30 30 30 30 00 30 30 30 30 30 30 00"
                               " 30 30 30 30 30 30 00 30 30 30 30 30 30 00"
                               " 39 39 39 39 39 39 04";

// Four setting bytes, two references of 17 bytes and four closing FF bytes make 42. A reference is
// a 4-byte address with its high byte first, five single bytes, then its value as a double with
// the low byte first: 00 00 00 00 00 00 24 40 is 10.0, and the one ending in F0 BF is -1.0.
const char* const kExtendedPart = "01 00 01 05 00 00 12 34 01 02 00 00 01 00 00 00 00 00 00 24 40"
                                  " FF FF FF FF 01 01 00 00 00 00 00 00 00 00 00 F0 BF FF FF FF FF";

TEST(SystemArea, Firmware99WritesEightyEightBytes)
{
    SetUpProject(99);
    SetExtendedPart(); // not written below firmware 100
    const auto area = prj::MakeSystemArea();
    EXPECT_EQ(ToHex(area), ToHex(Hex(kShortArea)));
    testing_fuzz::SaveSeed("systemarea-fw99", area);
}

TEST(SystemArea, Firmware100AddsTheExtendedPart)
{
    SetUpProject(100);
    SetExtendedPart();
    const auto area = prj::MakeSystemArea();
    // 88 bytes of short area plus 42 of extended part. The first 88 must match what firmware 99
    // gets.
    ASSERT_EQ(area.size(), 130u);
    EXPECT_EQ(ToHex(std::span(area).first(88)), ToHex(Hex(kShortArea)));
    EXPECT_EQ(ToHex(std::span(area).subspan(88)), ToHex(Hex(kExtendedPart)));
    testing_fuzz::SaveSeed("systemarea-fw100", area);

    // An open communication-code file gives its own length.
    const auto withFile = prj::MakeSystemArea(0x1234);
    // The argument takes the place of FwFileLen, 70 here, in the four bytes at offset 10.
    EXPECT_EQ(ToHex(std::span(withFile).subspan(10, 4)), "00 00 12 34");
    std::vector<std::uint8_t> tooSmall(129, 0xFF);
    // A buffer one byte short of 130 is refused before anything is written; the 0xFF fill would
    // show a partial write.
    EXPECT_FALSE(prj::EncodeSystemArea(tooSmall));
    EXPECT_EQ(tooSmall, std::vector<std::uint8_t>(129, 0xFF));
}

TEST(SystemArea, Firmware100DecodesBackWhole)
{
    SetUpProject(100);
    SetExtendedPart();
    struct Kept {
        std::uint8_t Com1Param, Com2Param;
        std::array<TPasswordRec, kPasswordCount> Passwords;
        std::array<TPLCValSetRec, 2> SysExtRefs;
        std::array<std::int32_t, 2> SysExtValues;
    };
    // This refers to the shared project itself, so the values are copied into Kept ahead of the
    // reset. Compared through the reference afterwards, the project would only be checked against
    // itself.
    const TProjectModel& before = Gorm();
    const Kept expected{before.Com1Param, before.Com2Param, before.Passwords, before.SysExtRefs,
                        before.SysExtValues};
    const auto area = prj::MakeSystemArea();

    const QString appPath = Gorm().AppPath;
    ResetGorm();
    Gorm().AppPath = appPath;
    Gorm().PanelFwVersion = 100;
    // The area does not carry this number: decoding is expected to set FileVersion from
    // CurVersion.
    Gorm().CurVersion = 321;
    ASSERT_TRUE(prj::DecodeSystemArea(area));
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.PageTableLen, 4);
    EXPECT_EQ(g.FileVersion, 321);
    EXPECT_EQ(g.PlcType, 87);
    EXPECT_EQ(KaType().MachineId, 87) << "the device table of the area's machine";
    EXPECT_EQ(g.Com1Param, expected.Com1Param);
    EXPECT_EQ(g.Com2Param, expected.Com2Param);
    for (std::size_t i = 0; i < g.Passwords.size(); ++i) {
        EXPECT_EQ(g.Passwords[i].Password, expected.Passwords[i].Password) << i;
        EXPECT_EQ(g.Passwords[i].Level, expected.Passwords[i].Level) << i;
    }
    EXPECT_TRUE(g.EnableUD);
    EXPECT_EQ(g.PlcSlaveMode, 0);
    EXPECT_EQ(g.DefPort, 1);
    EXPECT_EQ(g.DefStation, 5);
    for (std::size_t r = 0; r < 2; ++r) {
        const TPLCValSetRec &a = g.SysExtRefs[r], &b = expected.SysExtRefs[r];
        EXPECT_EQ(std::tie(a.Station, a.Addr, a.Port, a.UseDevName, a.DevCode, a.Spare),
                  std::tie(b.Station, b.Addr, b.Port, b.UseDevName, b.DevCode, b.Spare))
            << r;
    }
    // The values travel as doubles and must come back as the integers 10 and -1.
    EXPECT_EQ(g.SysExtValues, expected.SysExtValues);

    // Written again, the same bytes; the file length and time are not read.
    Gorm().FwFileLen = 70;
    Gorm().FwFileTime = 0x5F5E1000;
    // The page count comes from PageRecs, which the reset emptied; without three records the first
    // byte would not be 04 again.
    for (int i = 0; i < 3; ++i)
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    EXPECT_EQ(ToHex(prj::MakeSystemArea()), ToHex(area));
}

TEST(SystemArea, Firmware99LeavesTheExtendedSettingsAsTheyWere)
{
    SetUpProject(99);
    auto area = prj::MakeSystemArea();
    // A buffer longer than the layout needs is accepted. Were the tail read, the 0x01 fill would
    // show up in the references and values checked below.
    area.resize(130, 0x01); // bytes past 88 are not the short area's
    Gorm().EnableUD = true;
    Gorm().SysExtValues = {7, 8};
    Gorm().SysExtRefs[0].Addr = 99;
    ASSERT_TRUE(prj::DecodeSystemArea(area));
    // Unlike the references and values, which keep what was set above, this option is turned off
    // by a short area, even with 01 in the byte at 88.
    EXPECT_FALSE(Gorm().EnableUD);
    EXPECT_EQ(Gorm().SysExtValues, (std::array<std::int32_t, 2>{7, 8}));
    EXPECT_EQ(Gorm().SysExtRefs[0].Addr, 99);
}

TEST(SystemArea, MachineIdsFoldIntoTheirFamilies)
{
    // The folding does not follow ranges: 6 keeps its own id although 5 and 7 on either side of it
    // become 4.
    const std::vector<std::pair<int, int>> folds = {{1, 3}, {2, 3}, {3, 3}, {4, 4},  {5, 4},   {6, 6},
                                                    {7, 4}, {8, 4}, {10, 4}, {11, 11}, {87, 87}};
    for (const auto& [id, folded] : folds)
        EXPECT_EQ(prj::FoldMachineId(id), folded) << id;

    SetUpProject(99);
    auto area = prj::MakeSystemArea();
    // Replaces machine 87, stored as 00 57, with 00 02. Decoding has to fold the id itself, so
    // PlcType becomes 3 and not 2.
    area[4] = 0;
    area[5] = 2;
    ASSERT_TRUE(prj::DecodeSystemArea(area));
    EXPECT_EQ(Gorm().PlcType, 3);
}

TEST(SystemArea, AShortAreaIsRefusedAndChangesNothing)
{
    SetUpProject(100);
    const auto area = prj::MakeSystemArea();
    // A marker value: a decode that got as far as the page count would turn it into 4.
    Gorm().PageTableLen = 17;
    const auto r = prj::DecodeSystemArea(std::span(area).first(129));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_EQ(Gorm().PageTableLen, 17);
    // The required length follows the project's firmware, not the buffer: 130 bytes at 100, but 88
    // at 99, where 87 is still refused.
    Gorm().PanelFwVersion = 99;
    EXPECT_FALSE(prj::DecodeSystemArea(std::span(area).first(87)));
    EXPECT_TRUE(prj::DecodeSystemArea(std::span(area).first(88)));
}

TEST(SystemArea, ValuesThatAreNoIntegerAreClamped)
{
    SetUpProject(100);
    auto area = prj::MakeSystemArea();
    // Shifting puts the low byte first whatever the byte order of the host.
    auto putDouble = [&](std::size_t at, double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            area[at + std::size_t(i)] = std::uint8_t(bits >> (8 * i));
    };
    // Values out of range and infinity stop at the 32-bit limits, NaN becomes 0, and fractions are
    // cut toward zero, so -2.75 gives -2 and not -3. The minimum is written as a subtraction
    // because 2147483648 does not fit a 32-bit int.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {std::nan(""), 0}, {2.75, 2}, {-2.75, -2},
        {std::numeric_limits<double>::infinity(), 2147483647}};
    for (const auto& [stored, read] : cases) {
        // 101 is where the first reference's value starts: 88 + 4 setting bytes + 4 address bytes
        // + 5 single bytes.
        putDouble(101, stored);
        ASSERT_TRUE(prj::DecodeSystemArea(area));
        EXPECT_EQ(Gorm().SysExtValues[0], read) << stored;
    }
}

} // namespace
