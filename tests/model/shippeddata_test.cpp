// The data the program ships: found next to the program, every listed
// controller loads, every panel model's memory map is consistent.
#include "common/shippedmodel.h"
#include "devicefixture.h"
#include "model/apppath.h"
#include "model/inifile.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// Loads the shipped machines, then passes the bytes of two of their files to SaveSeed. A file that
// cannot be opened is skipped and does not fail the test.
void StartUp()
{
    testing_model::StartWithShippedMachines();
    for (const char* name : {"HMI.hmi", "MachineList2.hmi"}) {
        QFile f(Gorm().AppPath + QStringLiteral("HMI/") + QLatin1String(name));
        if (f.open(QIODevice::ReadOnly))
            devfix::SaveSeed(QStringLiteral("machinefiles-shipped-") + QLatin1String(name), f.readAll());
    }
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // had_ is kept apart from old_ because qgetenv returns an empty array both for an unset
    // variable and for an empty one.
    explicit EnvGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    // Also runs when an ASSERT leaves the test early. A variable that was unset before is removed
    // again, not set to empty.
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // The pointer is kept without copying the text, so the name must outlive the guard.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// End is exclusive: the next region may start exactly at this one's End.
struct Region {
    const char* Name;
    std::uint32_t Start, End;
};

// Every rule a panel's memory map must keep.
void ExpectConsistentMap(const QString& what)
{
    // Reads the globals that LoadModelData fills, so the model must be loaded first. A failing
    // ASSERT leaves only this helper, and the caller goes on with its next map.
    const TProjectModel& g = Gorm();
    const TKaTypeData& k = KaType();
    SCOPED_TRACE(what.toStdString());
    ASSERT_GT(k.ScreenWidth, 0);
    ASSERT_GT(k.ScreenHeight, 0);
    EXPECT_EQ(k.ScreenHeight % 8, 0); // whole bands of the panel picture
    EXPECT_GT(g.GridWidth, 0);
    EXPECT_GT(g.GridHeight, 0);
    EXPECT_GT(g.PageZoom, 0);

    // Listed by rising address, which the loop below relies on: it compares each start only with
    // the end before it. Gaps between regions are allowed.
    const Region regions[] = {{"object data", g.ObjDataAddr, g.ObjDataAddrEnd},
                              {"communication code", g.CommCodeAddr, g.CommCodeAddrEnd},
                              {"page table", g.ObjPageAddr, g.ObjPageEnd},
                              {"boot screen", g.StartCanvas, g.EndCanvas},
                              {"user menu", g.MainMenuAddr, g.MainMenuEnd},
                              {"system area", g.ParaAddr, g.ParaEnd}};
    std::uint32_t previousEnd = 0;
    for (const Region& r : regions) {
        EXPECT_LT(r.Start, r.End) << r.Name;
        EXPECT_GE(r.Start, previousEnd) << r.Name << " overlaps the region before it";
        EXPECT_EQ(r.Start % 32, 0u) << r.Name;
        EXPECT_EQ(r.End % 32, 0u) << r.Name;
        previousEnd = r.End;
    }
    // One bit per pixel: a 240 by 128 screen would need 240 * 128 / 8 = 3840 bytes.
    const std::uint32_t screen = std::uint32_t(k.ScreenWidth * k.ScreenHeight / 8);
    EXPECT_GE(g.ParaEnd - g.ParaAddr, 130u); // the long system area
    const std::uint32_t table = g.ObjPageEnd - g.ObjPageAddr;
    // Even a single page needs two entries, so the table takes at least 8 bytes.
    EXPECT_GE(table / 4, 2u); // page count + 1 entries of 4 bytes
    EXPECT_EQ(g.EndCanvas - g.StartCanvas, screen);
    // A length of zero would pass the remainder check below, so it is ruled out here.
    EXPECT_GT(g.MainMenuEnd - g.MainMenuAddr, 0u);
    EXPECT_EQ((g.MainMenuEnd - g.MainMenuAddr) % screen, 0u) << "a user menu of whole screens";
}

} // namespace

TEST(AppPath, NextToTheProgramUnlessTheVariableSaysOtherwise)
{
    // Must come before the first change to the variable, since the guard records the value it
    // finds.
    EnvGuard guard(mdl::kAppPathVariable);
    qunsetenv(mdl::kAppPathVariable);
    EXPECT_EQ(mdl::ComputeAppPath(), QCoreApplication::applicationDirPath() + u'/');
    const QString here = QDir::tempPath();
    qputenv(mdl::kAppPathVariable, here.toLocal8Bit());
    EXPECT_EQ(mdl::ComputeAppPath(), QDir::cleanPath(here) + u'/');
    // With or without a slash at the end of the variable, the path ends in exactly one, because
    // cleanPath drops it before one is added.
    qputenv(mdl::kAppPathVariable, (here + u'/').toLocal8Bit());
    EXPECT_EQ(mdl::ComputeAppPath(), QDir::cleanPath(here) + u'/');
}

TEST(ShippedData, StartUpSelectsTheDefaultMachine)
{
    StartUp();
    // The checks below all rest on machine 87 being the selected one.
    ASSERT_EQ(Gorm().PlcType, 87);
    EXPECT_GE(KaType().SelectMachine(87), 0);
    EXPECT_FALSE(KaType().MachineName(87).isEmpty());
    const ka::Result r = KaType().LoadDeviceTable();
    EXPECT_TRUE(r) << r.Error.toStdString();
    EXPECT_EQ(KaType().DeviceFileStatus, TDeviceFileStatus::Read);
    EXPECT_FALSE(KaType().DeviceTable.empty());
    EXPECT_TRUE(KaType().CheckDevText(KaType().DefaultWordText, {.Kind = 1}));
    EXPECT_TRUE(KaType().CheckDevText(KaType().DefaultBitText, {.Kind = 0}));
}

TEST(ShippedData, EveryListedControllerLoadsItsDeviceTable)
{
    StartUp();
    // A copy, because the loop resets the global data that the list comes from.
    const std::vector<std::uint8_t> ids = KaType().MachineIds;
    ASSERT_FALSE(ids.empty());
    // The set drops repeated ids, so each controller is read once.
    std::set<int> listed(ids.begin(), ids.end());
    for (int required : {87, 1, 2, 3, 4, 95, 96, 97, 98, 99})
        EXPECT_TRUE(listed.count(required)) << "machine " << required << " is not listed";
    EXPECT_EQ(KaType().MachineNames.size(), int(ids.size()));

    // Collected over all controllers and checked after the loop: the shipped data must contain at
    // least one of each sort.
    bool numberOnly = false, absoluteOnly = false, lenSpecific = false;
    std::set<int> modes;
    for (int id : listed) {
        SCOPED_TRACE("machine " + std::to_string(id));
        // Each controller starts from fresh globals, so nothing read for the one before can make
        // this one pass. The path is set again after the reset and before the file is read.
        ResetGorm();
        ResetKaType();
        Gorm().AppPath = mdl::ComputeAppPath();
        TKaTypeData& k = KaType();
        const ka::Result r = k.ReadDeviceFile(id);
        ASSERT_TRUE(r) << r.Error.toStdString() << " at line " << r.ErrorOffset;
        ASSERT_EQ(k.DeviceFileStatus, TDeviceFileStatus::Read) << "M" << id;
        // Machines 1 to 3 share one identity: reading 2 gives MachineId 3, while reading 4 gives
        // 4.
        EXPECT_EQ(k.MachineId, id >= 1 && id <= 3 ? 3 : id);
        ASSERT_FALSE(k.DeviceTable.empty());
        // The defaults new references take are valid texts of the controller.
        const bool panel = k.DefaultWordText.startsWith(u'@');
        // A default that starts with @ is checked as panel memory, so the flag follows the text.
        EXPECT_TRUE(k.CheckDevText(k.DefaultWordText, {.Kind = 1, .PanelMem = panel}))
            << k.DefaultWordText.toStdString();
        // Kind 2, a bit of a word, counts as well as kind 0. A controller with neither has its
        // default bit text checked only when its defaults lie in panel memory.
        const bool hasBits = std::any_of(k.DeviceTable.begin(), k.DeviceTable.end(),
                                         [](const TDeviceRec& d) { return d.Kind == 0 || d.Kind == 2; });
        if (hasBits || panel) {
            EXPECT_TRUE(k.CheckDevText(k.DefaultBitText, {.Kind = 0, .PanelMem = panel}))
                << k.DefaultBitText.toStdString();
        }
        if (id == 4) {
            EXPECT_FALSE(hasBits) << "machine 4 has no bit devices";
        }
        numberOnly |= k.NumberOnly();
        absoluteOnly |= k.DeviceTable.front().Name == QLatin1String("$");
        lenSpecific |= k.LenSpecificRanges;
        modes.insert(Gorm().PlcSlaveMode);
    }
    EXPECT_TRUE(numberOnly);
    EXPECT_TRUE(absoluteOnly);
    EXPECT_TRUE(lenSpecific);
    for (int mode : {0, 1, 2, 3})
        EXPECT_TRUE(modes.count(mode)) << "no controller with protocol mode " << mode;
}

TEST(ShippedData, EveryModelHasAConsistentMemoryMap)
{
    StartUp();
    const QStringList models = KaType().ModelNames;
    ASSERT_GE(models.size(), 3);
    const TIniFile ini(Gorm().AppPath + QStringLiteral("HMI/HMI.hmi"));
    bool dualMap = false;
    for (int m = 0; m < models.size(); ++m) {
        ASSERT_NE(models[m], QStringLiteral("None"));
        // A model without the MemType key reads as 0 and has just the first map.
        const bool second = ini.ReadInteger(models[m], QStringLiteral("MemType"), 0) > 0;
        for (int variant : {0, 1}) {
            if (variant == 1 && !second)
                continue;
            // Model and variant are both set before LoadModelData, which takes no arguments and
            // works from these globals.
            Gorm().MmiType = std::int16_t(m);
            KaType().MemMapVariant = variant;
            EXPECT_TRUE(KaType().LoadModelData()) << models[m].toStdString();
            ExpectConsistentMap(models[m] + QStringLiteral(" variant %1").arg(variant));
        }
        if (second) {
            dualMap = true;
            // The second map uses the same keys with "_1" added. If the values were equal, variant
            // 1 would only repeat the check of the first map.
            for (const char* key : {"ObjDataAddr", "ParaEnd"})
                EXPECT_NE(ini.ReadInteger(models[m], QLatin1String(key), 0),
                          ini.ReadInteger(models[m], QLatin1String(key) + QStringLiteral("_1"), 0));
        }
    }
    // Without such a model variant 1 would never run, and the test would pass without having
    // checked a second map.
    EXPECT_TRUE(dualMap) << "no model with a second memory map";
}
