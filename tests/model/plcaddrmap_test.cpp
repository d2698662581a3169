// The device mapping of a controller change: its rows and the rewriting of
// one reference, against the fixture controllers.
#include "devicefixture.h"
#include "model/msgno.h"
#include "model/plcaddrmap.h"
#include "model/projectmodel.h"
#include "tempappfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr int kTarget = 20; // bit M, R; words D, L, R; slave on COM1

// A fresh project over the fixture folder and a mapping from source to target.
TPlcAddrMap Mapping(int source, int target)
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = devfix::DataPath();
    Gorm().MsgList = QStringList(kMsgCount, QString());
    Gorm().MsgList[289] = QStringLiteral("Bit device ");
    Gorm().MsgList[290] = QStringLiteral("Word device ");
    Gorm().MsgList[kMsgNumbersOnly] = QStringLiteral("(numbers only)");
    TPlcAddrMap map;
    EXPECT_TRUE(map.SetSource(source));
    EXPECT_TRUE(map.SetTarget(target));
    return map;
}

QStringList Choices(const TPlcAddrMap& map)
{
    QStringList out;
    for (int row = 0; row < map.RowCount(); ++row)
        out << map.RowChoiceText(row);
    return out;
}

struct Mapped {
    QString Text;
    std::uint8_t Code = 0;
    bool Exact = false;
    std::uint32_t Addr = 0;
};

// Maps the reference a source text gives and names the result in the target's terms.
Mapped Map(const TPlcAddrMap& map, const char* text, int kind, std::uint8_t rangeClass = 0)
{
    const QString t = QString::fromLatin1(text);
    const mdl::TDevQuery q{.Kind = kind, .RangeClass = rangeClass};
    std::uint8_t code = map.Source.DevTextToCode(t, q);
    std::uint32_t addr = map.Source.DevTextToAddr(t, {.Kind = kind, .RangeClass = rangeClass, .DevCode = code});
    EXPECT_NE(addr, ka::kNoDevAddr) << text;
    bool panelMem = false;
    const bool exact = map.MapDeviceRef(addr, std::uint8_t(kind), rangeClass, code, true, panelMem);
    EXPECT_FALSE(panelMem);
    return {map.TargetText(addr, {.Kind = kind, .RangeClass = rangeClass, .DevCode = code}), code, exact, addr};
}

} // namespace

TEST(PlcAddrMap, RowsDefaultPositionallyClampedToTheLastCandidate)
{
    const TPlcAddrMap map = Mapping(devfix::kGeneral, kTarget);
    EXPECT_EQ(map.BitRowCount, 3);
    EXPECT_EQ(map.WordRowCount, 5);
    EXPECT_EQ(map.RowLabels, (QStringList{"Bit device X", "Bit device M", "Bit device D", "Word device D",
                                          "Word device DD", "Word device H", "Word device C", "Word device T"}));
    EXPECT_EQ(map.NewBitNames, (QStringList{"M", "R"}));
    EXPECT_EQ(map.NewWordNames, (QStringList{"D", "L", "R"}));
    EXPECT_EQ(Choices(map), (QStringList{"M", "R", "R", "D", "L", "R", "R", "R"}));
    EXPECT_EQ(map.DeviceMap, (std::vector<int>{0, 1, 1, 0, 1, 2, 2, 2}));
    // The project's model context and link are not touched by either read.
    EXPECT_TRUE(KaType().DeviceTable.empty());
    EXPECT_EQ(Gorm().PlcSlaveMode, 0);
    EXPECT_EQ(map.TargetLink.SlaveMode, 2);
    EXPECT_EQ(map.SourceLink.Station, 1);
}

TEST(PlcAddrMap, RowsWithoutCandidates)
{
    TPlcAddrMap map = Mapping(devfix::kGeneral, devfix::kWordsOnly);
    EXPECT_TRUE(map.NewBitNames.isEmpty());
    EXPECT_EQ(map.DeviceMap[0], -1);
    EXPECT_EQ(map.RowChoiceText(0), "");
    EXPECT_FALSE(map.SetChoice(0, 0));
    EXPECT_TRUE(map.SetChoice(3, 1));
    EXPECT_EQ(map.RowChoiceText(3), "R");
    EXPECT_FALSE(map.SetChoice(3, 2));
    EXPECT_FALSE(map.SetChoice(99, 0));

    // A bit reference whose row has no target device becomes unset.
    std::uint32_t addr = map.Source.DevTextToAddr(u"X10", {});
    std::uint8_t code = 0;
    bool panelMem = false;
    EXPECT_FALSE(map.MapDeviceRef(addr, 0, 0, code, true, panelMem));
    EXPECT_EQ(addr, ka::kNoDevAddr);
    EXPECT_TRUE(map.HasDeviceOfKind(0x10));
    EXPECT_FALSE(map.HasDeviceOfKind(0x00));
    EXPECT_FALSE(map.HasDeviceOfKind(0x20));
}

TEST(PlcAddrMap, ReferencesMoveToTheChosenDevice)
{
    TPlcAddrMap map = Mapping(devfix::kGeneral, kTarget);
    struct Case {
        const char* text;
        int kind;
        const char* mapped;
        std::uint8_t code;
        bool exact;
    } cases[] = {
        {"X10", 0, "M8", 0, true}, // octal 10 is the ninth bit
        {"M20", 0, "R1.4", 4, true}, // 0x801 code 4: a divided bit into a bit of a word
        {"D100", 1, "D100", 0, true},
        {"D999", 1, "D999", 0, true}, // the end of the target's range
        {"D1000", 1, "D999", 0, false}, // beyond it: clamped
        {"H1005", 1, "R99", 0, false}, // H's second range: R has one, so its end
        {"D10.5", 2, "D10", 5, true}, // a bit of a word keeps its bit (the target's D has no bit texts)
    };
    for (const Case& c : cases) {
        const Mapped m = Map(map, c.text, c.kind);
        EXPECT_EQ(m.Text, c.mapped) << c.text;
        EXPECT_EQ(m.Code, c.code) << c.text;
        EXPECT_EQ(m.Exact, c.exact) << c.text;
    }

    // Steps and ranges of the target device: DD5 becomes the sixth 32-bit L.
    const Mapped wide = Map(map, "DD5", 1);
    EXPECT_TRUE(wide.Exact);
    EXPECT_EQ(wide.Addr, map.Target.DevTextToAddr(u"L5", {.Kind = 1, .RangeClass = 1}));
    EXPECT_EQ(wide.Addr, 0x200Au);

    // The LSB reference follows D's word row to the device chosen there.
    ASSERT_TRUE(map.SetChoice(map.BitRowCount, 2));
    std::uint8_t code = 5;
    std::uint32_t addr = 0x100A;
    bool panelMem = false;
    EXPECT_TRUE(map.MapDeviceRef(addr, 2, 0, code, true, panelMem));
    EXPECT_EQ(addr, 0x300Au);
    EXPECT_EQ(code, 5);
}

TEST(PlcAddrMap, UnsetUnknownAndPanelMemoryReferences)
{
    const TPlcAddrMap map = Mapping(devfix::kGeneral, kTarget);
    std::uint8_t code = 0;
    bool panelMem = false;

    std::uint32_t addr = ka::kNoDevAddr; // unset stays unset, and is no fault
    EXPECT_TRUE(map.MapDeviceRef(addr, 1, 0, code, true, panelMem));
    EXPECT_EQ(addr, ka::kNoDevAddr);

    addr = 0xFFF000; // names no source device: stays, reported
    EXPECT_FALSE(map.MapDeviceRef(addr, 1, 0, code, true, panelMem));
    EXPECT_EQ(addr, 0xFFF000u);

    addr = 0x1234; // an absolute address names no device of this controller
    EXPECT_FALSE(map.MapDeviceRef(addr, 1, 0, code, false, panelMem));
    EXPECT_EQ(addr, 0x1234u);

    // The target can be the slave: panel memory stays, and counts as mapped.
    addr = 0x30005;
    panelMem = true;
    EXPECT_TRUE(map.MapDeviceRef(addr, 1, 0, code, true, panelMem));
    EXPECT_TRUE(panelMem);
    EXPECT_EQ(addr, 0x30005u);

    // A target without slave ports takes its default devices instead.
    const TPlcAddrMap back = Mapping(kTarget, devfix::kGeneral);
    for (auto [kind, expected, expectedCode] : {std::tuple{0, 0x800u, 0}, {1, 0x1000u, 0}, {2, 0x1000u, 3}}) {
        addr = 7;
        code = 3;
        panelMem = true;
        EXPECT_FALSE(back.MapDeviceRef(addr, std::uint8_t(kind), 0, code, true, panelMem)) << kind;
        EXPECT_FALSE(panelMem);
        EXPECT_EQ(addr, expected) << kind;
        EXPECT_EQ(code, expectedCode) << kind;
    }
}

TEST(PlcAddrMap, NumberOnlySource)
{
    const TPlcAddrMap map = Mapping(devfix::kNumberOnly, kTarget);
    // The codec's stand-ins are not shown: the user reads what they are.
    EXPECT_EQ(map.RowLabels, (QStringList{"Bit device (numbers only)", "Word device (numbers only)"}));
    const TPlcAddrMap onto = Mapping(kTarget, devfix::kNumberOnly);
    EXPECT_EQ(onto.NewBitNames, QStringList{"(numbers only)"});
    EXPECT_EQ(onto.NewWordNames, QStringList{"(numbers only)"});
    // A word number that begins with 1 is still looked up as a word.
    EXPECT_EQ(Map(map, "0150", 0).Text, "M150");
    const Mapped word = Map(map, "0150", 1);
    EXPECT_EQ(word.Text, "D150");
    EXPECT_TRUE(word.Exact);
    const Mapped big = Map(map, "1500", 1);
    EXPECT_EQ(big.Text, "D999");
    EXPECT_FALSE(big.Exact);
}

TEST(PlcAddrMap, FileNumberControllers)
{
    {
        const TPlcAddrMap same = Mapping(devfix::kFiles, devfix::kFiles);
        // Every text of the default mapping onto the same controller comes back as it was.
        for (auto [text, kind] : {std::pair{"N:10", 1}, {"N9:3", 1}, {"N255:255", 1}, {"S10:99/7", 0},
                                  {"S35:0/1", 0}, {"K:2.ACC", 1}, {"K:25.PRE/TT", 0}}) {
            const Mapped m = Map(same, text, kind);
            EXPECT_EQ(m.Text, text);
            EXPECT_TRUE(m.Exact) << text;
        }
    }
    {
        const TPlcAddrMap from = Mapping(devfix::kFiles, devfix::kGeneral);
        const Mapped file = Map(from, "N9:3", 1); // file 9 element 3 is offset 9 * 256 + 3
        EXPECT_EQ(file.Text, "D2307");
        EXPECT_TRUE(file.Exact);
        EXPECT_EQ(Map(from, "N:10", 1).Text, "D10");
    }
    {
        const TPlcAddrMap to = Mapping(devfix::kGeneral, devfix::kFiles);
        const Mapped word = Map(to, "D100", 1);
        EXPECT_EQ(word.Text, "N:100");
        EXPECT_TRUE(word.Exact);
        const Mapped bit = Map(to, "X10", 0);
        EXPECT_EQ(bit.Text, "S:0/8");
        EXPECT_TRUE(bit.Exact);
        const Mapped beyond = Map(to, "C150", 1); // element 50 of K, which ends at 29
        EXPECT_EQ(beyond.Text, "K:9");
        EXPECT_FALSE(beyond.Exact);
    }
}

TEST(PlcAddrMap, DamagedOrMissingTargetFile)
{
    TPlcAddrMap map = Mapping(devfix::kGeneral, kTarget);
    const auto before = map.DeviceMap;

    TempAppFolder folder;
    for (int id : {devfix::kGeneral, kTarget}) {
        QFile f(devfix::DataPath() + QStringLiteral("HMI/M%1.hmi").arg(id));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        folder.Write(QStringLiteral("HMI/M%1.hmi").arg(id), f.readAll());
    }
    folder.Write(QStringLiteral("HMI/M5.hmi"), "Devices=1\n[Device]=\nName=X\nKind=9\n");
    folder.Use();
    EXPECT_FALSE(map.SetTarget(5));
    EXPECT_EQ(map.TargetMachineId, kTarget);
    EXPECT_EQ(map.NewWordNames, (QStringList{"D", "L", "R"}));
    EXPECT_EQ(map.DeviceMap, before);

    EXPECT_TRUE(map.SetTarget(77)); // missing: a controller without devices
    EXPECT_TRUE(map.NewBitNames.isEmpty());
    EXPECT_EQ(map.DeviceMap, std::vector<int>(8, -1));
}
