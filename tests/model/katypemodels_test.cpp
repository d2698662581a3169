// Panel models, the machine list and the confirmation of a new project.
#include "common/shippedmodel.h"
#include "devicefixture.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "tempappfolder.h"

#include <gtest/gtest.h>

namespace {

void Fresh()
{
    ResetGorm();
    ResetKaType();
}

// A model file: "P" has one memory map, "Q" a second one; every key has its
// own value so that a key read into the wrong field shows.
QByteArray ModelFile()
{
    QByteArray f = "[HMI_TYPE]\nCount=2\nHMI0=P\nHMI1=Q\n";
    const char* keys[] = {"ObjDataAddr", "ObjDataAddrEnd", "CommCodeAddr", "CommCodeAddrEnd",
                          "ObjPageAddr", "ObjPageEnd",     "StartCanvas",  "EndCanvas",
                          "MainMenuAddr", "MainMenuEnd",   "ParaAddr",     "ParaEnd"};
    for (const char* model : {"P", "Q"}) {
        f += QByteArray("[") + model + "]\nWidth=240\nHeight=128\nDefault_PageSize=3\nGridWidth=2\nGridHeight=1\n";
        f += QByteArray("MemType=") + (model[0] == 'Q' ? "1" : "0") + "\nRTC=0\n";
        for (int i = 0; i < 12; ++i) {
            f += QByteArray(keys[i]) + "=$" + QByteArray::number(0x100 + i, 16) + "\n";
            f += QByteArray(keys[i]) + "_1=$" + QByteArray::number(0x200 + i, 16) + "\n";
        }
    }
    return f;
}

std::array<std::uint32_t, 12> MemoryMap()
{
    const TProjectModel& g = Gorm();
    return {g.ObjDataAddr,  g.ObjDataAddrEnd, g.CommCodeAddr, g.CommCodeAddrEnd, g.ObjPageAddr, g.ObjPageEnd,
            g.StartCanvas,  g.EndCanvas,      g.MainMenuAddr, g.MainMenuEnd,     g.ParaAddr,    g.ParaEnd};
}

std::array<std::uint32_t, 12> MapFrom(std::uint32_t base)
{
    std::array<std::uint32_t, 12> m{};
    for (std::uint32_t i = 0; i < 12; ++i)
        m[i] = base + i;
    return m;
}

} // namespace

TEST(ModelList, AbsentIndicesReadAsNone)
{
    Fresh();
    TempAppFolder dir;
    dir.Use();
    dir.Write(QStringLiteral("HMI/HMI.hmi"), "[HMI_TYPE]\nCount=3\nHMI0=Small\nHMI2=Wide\n");
    EXPECT_TRUE(KaType().LoadModelList());
    EXPECT_EQ(KaType().ModelNames, (QStringList{"Small", "None", "Wide"}));

    // A count no model file needs does not fill the list without end.
    dir.Write(QStringLiteral("HMI/HMI.hmi"), "[HMI_TYPE]\nCount=2000000000\nHMI0=Small\n");
    EXPECT_TRUE(KaType().LoadModelList());
    EXPECT_EQ(KaType().ModelNames.size(), 256);

    Gorm().AppPath = dir.Path() + QStringLiteral("nowhere/");
    EXPECT_FALSE(KaType().LoadModelList());
    EXPECT_TRUE(KaType().ModelNames.isEmpty());
}

TEST(ModelData, SecondMemoryMapOnlyForVariantOneOfADualMapModel)
{
    struct Case {
        int Model;
        int Variant;
        std::uint32_t Base;
    };
    const Case cases[] = {
        {0, 0, 0x100}, {0, 1, 0x100}, // "P" has MemType 0: the plain keys even for variant 1
        {1, 0, 0x100}, {1, 1, 0x200}, {1, 2, 0x100},
    };
    TempAppFolder dir;
    dir.Write(QStringLiteral("HMI/HMI.hmi"), ModelFile());
    for (const Case& c : cases) {
        Fresh();
        dir.Use();
        Gorm().MmiType = std::int16_t(c.Model);
        KaType().MemMapVariant = c.Variant;
        EXPECT_TRUE(KaType().LoadModelData());
        EXPECT_EQ(MemoryMap(), MapFrom(c.Base)) << "model " << c.Model << " variant " << c.Variant;
        EXPECT_EQ(KaType().ScreenWidth, 240);
        EXPECT_EQ(KaType().ScreenHeight, 128);
        EXPECT_EQ(Gorm().PageZoom, 3);
        EXPECT_EQ(Gorm().GridWidth, 2);
        EXPECT_EQ(Gorm().GridHeight, 1);
        EXPECT_FALSE(Gorm().HasRtc);
    }
}

TEST(ModelData, NegativeModelKeepsTheSectionAndMissingDataGivesDefaults)
{
    Fresh();
    TempAppFolder dir;
    dir.Use();
    dir.Write(QStringLiteral("HMI/HMI.hmi"), ModelFile());
    Gorm().MmiType = 1;
    KaType().LoadModelData();
    EXPECT_EQ(KaType().ModelSection, QStringLiteral("Q"));
    Gorm().MmiType = -1;
    EXPECT_TRUE(KaType().LoadModelData());
    EXPECT_EQ(KaType().ModelSection, QStringLiteral("Q"));

    // A model index beyond the list, then no file at all: size 0 x 0, map 0,
    // clock present.
    for (const QString& path : {dir.Path(), dir.Path() + QStringLiteral("nowhere/")}) {
        Gorm().AppPath = path;
        Gorm().MmiType = 7;
        Gorm().HasRtc = false;
        EXPECT_FALSE(KaType().LoadModelData());
        EXPECT_EQ(KaType().ScreenWidth, 0);
        EXPECT_EQ(KaType().ScreenHeight, 0);
        EXPECT_EQ(MemoryMap(), (std::array<std::uint32_t, 12>{}));
        EXPECT_TRUE(Gorm().HasRtc);
    }
}

TEST(MachineList, CountsAreNotTrusted)
{
    Fresh();
    TempAppFolder dir;
    dir.Use();
    // TotalMachine is smaller than what the makers hold, TotalFactory
    // promises a maker that is not there, maker A promises four machines
    // but holds two, and two of B's ids are no machine id (one byte).
    const QByteArray list = "[FactoryType]\nTotalMachine=1\nTotalFactory=3\nF0=A\nF1=B\n"
                            "[A]\nTotalOption=4\nOptionID_0=87\nOption_0=First\nOptionID_1=3\nOption_1=Second\n"
                            "[B]\nTotalOption=4\nOptionID_0=300\nOption_0=Wide\nOptionID_1=96\nOption_1=Files\n"
                            "OptionID_2=-1\nOption_2=Negative\nOptionID_3=44\nOption_3=Narrow\n";
    dir.Write(QStringLiteral("HMI/MachineList2.hmi"), list);
    // With the model file, a seed of the machine files' fuzz target.
    devfix::SaveSeed(QStringLiteral("machinefiles-list-and-models"), list + ModelFile());
    TKaTypeData& k = KaType();
    k.ScreenWidth = 5;
    k.LenSpecificRanges = true;
    ASSERT_TRUE(k.LoadMachineList());
    EXPECT_EQ(k.FactoryNames, (QStringList{"A", "B"}));
    EXPECT_EQ(k.MachineCounts, (std::vector<int>{2, 2}));
    // Ids that do not fit a byte are left out, not wrapped onto another machine.
    EXPECT_EQ(k.MachineNames, (QStringList{"First", "Second", "Files", "Narrow"}));
    EXPECT_EQ(k.MachineIds, (std::vector<std::uint8_t>{87, 3, 96, 44}));
    EXPECT_EQ(k.ScreenWidth, 128);
    EXPECT_EQ(k.ScreenHeight, 64);
    EXPECT_FALSE(k.LenSpecificRanges);

    EXPECT_EQ(k.SelectMachine(96), 2);
    EXPECT_EQ(k.FactoryIndex, 1);
    EXPECT_EQ(k.MachineIndex, 0);
    EXPECT_EQ(k.MachineName(3), QStringLiteral("A Second"));
    EXPECT_EQ(k.MachineName(55), QStringLiteral("A Second")); // unknown id: the selection stays
    EXPECT_EQ(k.SelectMachine(55), -1);
    EXPECT_EQ(k.MachineIdAt(0, 1), 96);
    EXPECT_EQ(k.MachineIdAt(2, 0), -1);
    EXPECT_EQ(k.MachineIdAt(0, 2), -1);
    EXPECT_EQ(k.MachineIdAt(-1, 0), -1);
    EXPECT_EQ(k.MachineIndexOfId(44), 3);
    EXPECT_EQ(k.MachineIndexOfId(45), -1);
    EXPECT_EQ(k.FactoryMachines(1), (QStringList{"Files", "Narrow"}));

    // A missing file leaves the lists as they are.
    Gorm().AppPath = dir.Path() + QStringLiteral("nowhere/");
    EXPECT_FALSE(k.LoadMachineList());
    EXPECT_EQ(k.MachineNames.size(), 4);
}

// A found input: a machine list of 20,000 makers (all named "a", a maker
// without a section) is read whole. The time it takes is the benchmark's.
TEST(MachineList, TwentyThousandMakersAreReadWhole)
{
    Fresh();
    TempAppFolder dir;
    dir.Use();
    QFile found(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/ini-machinelist-20000-makers-slow.bin"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    dir.Write(QStringLiteral("HMI/MachineList2.hmi"), found.readAll());
    TKaTypeData& k = KaType();
    ASSERT_TRUE(k.LoadMachineList());
    ASSERT_EQ(k.FactoryNames.size(), 20000);
    EXPECT_EQ(k.FactoryNames.back(), QStringLiteral("a"));
    EXPECT_EQ(k.MachineCounts, std::vector<int>(20000, 0));
    EXPECT_TRUE(k.MachineNames.isEmpty());
    EXPECT_EQ(k.SelectMachine(87), -1);
}

TEST(MachineList, NothingSelectedNamesNothing)
{
    Fresh();
    EXPECT_EQ(KaType().MachineName(87), QString());
    EXPECT_EQ(KaType().MachineIdAt(0, 0), -1);
}

TEST(ProjectName, NamesThatCannotBeFileNamesAreRefused)
{
    using mdl::TProjectNameCheck;
    struct Case {
        QString Name;
        TProjectNameCheck Result;
    };
    const Case cases[] = {
        {QStringLiteral("Line 3"), TProjectNameCheck::Ok},
        {QStringLiteral("  Press  "), TProjectNameCheck::Ok},
        {QStringLiteral("Presse ünd Stanze"), TProjectNameCheck::Ok},
        {QString(), TProjectNameCheck::Empty},
        {QStringLiteral("   "), TProjectNameCheck::Empty}, // it would name the files ".qvf", ".Til", ...
        {QStringLiteral("a/b"), TProjectNameCheck::Unsafe},
        {QStringLiteral("../x"), TProjectNameCheck::Unsafe},
        {QStringLiteral("a\\b"), TProjectNameCheck::Unsafe},
        {QStringLiteral("~backup"), TProjectNameCheck::Unsafe},
        {QStringLiteral(" ~x"), TProjectNameCheck::Unsafe},
        {QStringLiteral("a\tb"), TProjectNameCheck::Unsafe},
        {QStringLiteral("a") + QChar(0x7F), TProjectNameCheck::Unsafe},
        {QStringLiteral("a~b"), TProjectNameCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdl::CheckProjectName(c.Name), c.Result) << c.Name.toStdString();
}

namespace {

class RecordingHost : public TNewProjectHost {
public:
    QStringList Calls;
    int Width = -1, Height = -1;
    void ResetSysPgSysRecs() override { Calls << QStringLiteral("alarms"); }
    void AddFirstPage() override { Calls << QStringLiteral("page"); }
    void ShowProjectFileName() override { Calls << QStringLiteral("caption"); }
    void SizeActivePage(int w, int h) override
    {
        Calls << QStringLiteral("size");
        Width = w;
        Height = h;
    }
};

// The shipped data, as the program finds it next to itself.
void StartWithShippedData() { testing_model::StartWithShippedMachines(); }

} // namespace

TEST(NewProject, ChoiceIsLoadedAndTheWindowStepsFollow)
{
    StartWithShippedData();
    TKaTypeData& k = KaType();
    const int compact1 = k.SelectMachine(1);
    ASSERT_GE(compact1, 0);
    const int maker = k.FactoryIndex, machine = k.MachineIndex;
    Gorm().PageOffsets = QStringList{QStringLiteral("0"), QStringLiteral("100")};

    RecordingHost host;
    EXPECT_TRUE(k.ConfirmNewProject(QStringLiteral("  Line 3 "), maker, machine, 1, &host).Ok);
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Line 3"));
    EXPECT_TRUE(Gorm().PageOffsets.isEmpty());
    EXPECT_EQ(Gorm().PlcType, 3); // ids 1 and 2 use the device file of 3
    EXPECT_EQ(k.MachineId, 3);
    EXPECT_EQ(Gorm().MmiType, 1);
    EXPECT_EQ(k.ModelSection, k.ModelNames[1]);
    EXPECT_EQ(host.Calls, (QStringList{"alarms", "page", "caption", "size"}));
    EXPECT_EQ(host.Width, Gorm().PageZoom * k.ScreenWidth * Gorm().GridWidth);
    EXPECT_EQ(host.Height, Gorm().PageZoom * k.ScreenHeight * Gorm().GridHeight);
    EXPECT_GT(host.Width, 0);
}

TEST(NewProject, KeyStringControllersGetNoPageAndPortModesApply)
{
    StartWithShippedData();
    TKaTypeData& k = KaType();
    for (int id : {95, 99}) {
        ASSERT_GE(k.SelectMachine(id), 0) << id;
        RecordingHost host;
        k.ConfirmNewProject(QStringLiteral("keys"), k.FactoryIndex, k.MachineIndex, 0, &host);
        EXPECT_EQ(Gorm().PlcType, id);
        EXPECT_EQ(host.Calls, (QStringList{"alarms", "caption"})) << id;
    }
    // The panel is the slave on COM2 of machine 12.
    ASSERT_GE(k.SelectMachine(12), 0);
    k.ConfirmNewProject(QStringLiteral("slave"), k.FactoryIndex, k.MachineIndex, 0, nullptr);
    EXPECT_EQ(Gorm().PlcSlaveMode, 3);
    EXPECT_FALSE(Gorm().Com1Slave);
    EXPECT_TRUE(Gorm().Com2Slave);
}
