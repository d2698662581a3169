// Reading device files into the device table.
#include "devicefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives the fixture's raw bytes, line ends included, so tests can cut or alter them before writing
// them elsewhere. It uses EXPECT rather than ASSERT because a gtest ASSERT can't stand in a
// function that returns a value; if the open fails, the result is an empty array.
QByteArray FixtureBytes(int id)
{
    QFile f(devfix::DataPath() + QStringLiteral("HMI/M%1.hmi").arg(id));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A program folder whose HMI/M<id>.hmi holds the given bytes.
class TempProgramFolder {
public:
    // Replaces the file of the same id, so a loop can call it again with other contents. A failed
    // ASSERT leaves only this function, not the calling test. The bytes have reached the file on
    // return, because the QFile closes when it goes out of scope.
    void Write(int id, const QByteArray& bytes)
    {
        QDir(dir_.path()).mkpath(QStringLiteral("HMI"));
        QFile f(dir_.path() + QStringLiteral("/HMI/M%1.hmi").arg(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Ends in a slash because the HMI folder name is appended to it directly, as with AppPath.
    QString Path() const { return dir_.path() + u'/'; }

private:
    // Deletes the folder and its files when the object dies, so the object must outlive the reads
    // that go through AppPath.
    QTemporaryDir dir_;
};

} // namespace

TEST(DeviceFile, MachineIdsOneToThreeShareTheFileOfThree)
{
    for (int id : {1, 2, 3}) {
        TKaTypeData& k = devfix::Load(id);
        EXPECT_EQ(k.MachineId, 3) << id;
        EXPECT_EQ(k.DeviceTable.size(), 7u) << id;
    }
    // LoadDeviceTable takes the machine from PlcType and writes the id of the file it used back
    // there: 2 becomes 3, while 41 stays 41.
    Gorm().PlcType = 2;
    EXPECT_TRUE(KaType().LoadDeviceTable().Ok);
    EXPECT_EQ(Gorm().PlcType, 3);
    Gorm().PlcType = 41;
    EXPECT_TRUE(KaType().LoadDeviceTable().Ok);
    EXPECT_EQ(Gorm().PlcType, 41);
    EXPECT_EQ(KaType().MachineId, 41);
}

TEST(DeviceFile, FieldsAreReadInTheirBases)
{
    const TKaTypeData& k = devfix::Load(devfix::kGeneral);
    const auto& t = k.DeviceTable;
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].Name, "X");
    // The base is a code, not the radix: 1 is octal here and the SubBase of 3 below is hex, while
    // the panel's own decimal devices carry 2.
    EXPECT_EQ(t[0].NumBase, 1);
    EXPECT_EQ(t[0].RangeLast[0], 0377u); // "377" in octal
    // Sixteen bit numbers share one address. M35 lies at 0x0800 + 35 / 16 = 0x0802, with 35 % 16 =
    // 3 as its code.
    EXPECT_EQ(t[1].Divisor, 16);
    EXPECT_EQ(t[1].RangeStart[0], 0x0800u); // always hex
    // Kind 2 serves bits and words alike: D100 is a word, D100.F one of its 16 bits.
    EXPECT_EQ(t[2].Kind, 2);
    EXPECT_EQ(t[2].SubSep, ".");
    EXPECT_EQ(t[2].SubBase, 3);
    EXPECT_EQ(t[2].SubCount, 16u);
    EXPECT_TRUE(t[0].NumSep.isEmpty()); // an empty value gives no separator
    ASSERT_EQ(t[4].RangeCount(), 2);
    EXPECT_EQ(t[4].RangeLast[0], 0x7FFu); // "7FF" in hex
    EXPECT_EQ(t[4].RangeFirst[1], 0x1000u);
    EXPECT_EQ(t[4].RangeStart[1], 0x6000u);
    // Class 1 marks a 32-bit range whose numbers lie two addresses apart. With C200 at 0x7100,
    // C210 is at 0x7100 + 10 * 2 = 0x7114.
    EXPECT_EQ(t[5].RangeClass[1], 1);
    EXPECT_EQ(t[5].RangeStep[1], 2);
    EXPECT_EQ(t[6].NumSep, "#");
    EXPECT_EQ(t[6].Num2Sep, ":");
    // The maximum is inclusive: the codec accepts T#12:7 and refuses T#12:8.
    EXPECT_EQ(t[6].Num2Max, 7u);

    // The trailer.
    EXPECT_EQ(k.TrailerByte, 7);
    EXPECT_EQ(k.DefaultWordAddr, 0x1000u);
    EXPECT_EQ(k.DefaultBitAddr, 0x800u);
    // The default texts are formatted from the two addresses above through the device table:
    // 0x1000 is the start of D, 0x800 the start of M.
    EXPECT_EQ(k.DefaultWordText, "D0");
    EXPECT_EQ(k.DefaultBitText, "M0");
    EXPECT_FALSE(k.LenSpecificRanges);
    EXPECT_EQ(k.DevNumFormat, 0);
    EXPECT_EQ(Gorm().DefStation, 1);
    EXPECT_EQ(Gorm().Com1Param, 35);
    EXPECT_EQ(Gorm().Com2Param, 19);
    EXPECT_EQ(Gorm().PlcSlaveMode, 0);
    EXPECT_FALSE(Gorm().Com1Slave);
}

TEST(DeviceFile, TrailerSettingsAndDefaultTexts)
{
    // Protocol mode 2: the panel is the slave on COM1, the default port.
    const TKaTypeData& k = devfix::Load(devfix::kLenSpecific);
    EXPECT_TRUE(k.LenSpecificRanges);
    EXPECT_EQ(Gorm().DefStation, 0x0A); // hex
    // Mode 2 makes the panel the slave on COM1. As that is also the default port, the default
    // texts name panel memory, @B0 and @V0, instead of controller devices.
    EXPECT_EQ(Gorm().PlcSlaveMode, 2);
    EXPECT_TRUE(Gorm().Com1Slave);
    EXPECT_FALSE(Gorm().Com2Slave);
    EXPECT_EQ(k.DefaultBitText, "@B0");
    EXPECT_EQ(k.DefaultWordText, "@V0");

    // On COM2 the controller's own defaults are formatted.
    Gorm().DefPort = 1;
    // The default texts are formed while the file is read, so a change of DefPort shows only after
    // another read.
    ASSERT_TRUE(KaType().ReadDeviceFile(devfix::kLenSpecific).Ok);
    EXPECT_EQ(KaType().DefaultBitText, "M0");
    EXPECT_EQ(KaType().DefaultWordText, "D0");

    EXPECT_EQ(devfix::Load(devfix::kNumberOnly).DevNumFormat, 0x14); // "0x14"
}

TEST(DeviceFile, FileNumberBlocksOnlyForTheirMachine)
{
    const TKaTypeData& k = devfix::Load(devfix::kFiles);
    ASSERT_EQ(k.DeviceTable.size(), 3u);
    const TDeviceRec& s = k.DeviceTable[1];
    // The file number belongs in the top byte of an address, above the 24 bits taken from
    // RangeStart, so S starts in file 3 unless a text names another.
    EXPECT_EQ(s.DefaultFile, 3u);
    ASSERT_EQ(s.FileRangeCount(), 2);
    // The file arrays run in parallel: one index gives the first and last file number and both
    // marks of a block.
    EXPECT_EQ(s.FileFirst[1], 30u);
    EXPECT_EQ(s.FileLast[1], 40u);
    EXPECT_EQ(s.FileMarkA[0], 'S');
    EXPECT_EQ(s.FileMarkB[0], 's');
    const TDeviceRec& kdev = k.DeviceTable[2];
    EXPECT_EQ(kdev.FileRangeCount(), 0);
    ASSERT_EQ(kdev.BitNameCount(), 3);
    EXPECT_EQ(kdev.BitNames[2], "DN");
    // A bit name stands for the number at the same index in BitNameValues, so DN means bit 13.
    EXPECT_EQ(kdev.BitNameValues[2], 13u);
    EXPECT_EQ(kdev.ElemSubCount, 3);
    ASSERT_EQ(kdev.ElemNameCount(), 2);
    EXPECT_EQ(kdev.ElemNames[1], "ACC");
    EXPECT_EQ(kdev.RangeStart[0], 0x00040000u);
    EXPECT_EQ(k.DefaultBitText, "S:0/0");
    EXPECT_EQ(k.DefaultWordText, "N:0");
}

TEST(DeviceFile, MissingFileEmptiesTheTableAndKeepsTheSettings)
{
    TKaTypeData& k = devfix::Load(devfix::kLenSpecific);
    // Both panel devices are spoiled first, so the checks at the end prove that the read rebuilds
    // them and does not just leave them alone.
    Gorm().HmiBitDev.ClearRanges();
    Gorm().HmiWordDev.Name = "??";

    // A missing file counts as success and is told apart by DeviceFileStatus. Only the table is
    // emptied: MachineId stays that of the last file read, not 77.
    EXPECT_TRUE(k.ReadDeviceFile(77)); // no failure to show
    EXPECT_EQ(k.DeviceFileStatus, TDeviceFileStatus::Missing);
    EXPECT_TRUE(k.DeviceTable.empty());
    EXPECT_EQ(k.MachineId, devfix::kLenSpecific);
    EXPECT_TRUE(k.LenSpecificRanges);
    EXPECT_EQ(k.DefaultWordText, "@V0");
    EXPECT_EQ(Gorm().DefStation, 0x0A);
    EXPECT_EQ(Gorm().PlcSlaveMode, 2);
    // Every named controller text now fails; panel memory still works.
    EXPECT_FALSE(k.CheckDevText(u"D10", {.Kind = 1}));
    EXPECT_EQ(k.DevTextToAddr(u"D10", {.Kind = 1}), ka::kNoDevAddr);
    EXPECT_EQ(k.AddrToDevText(0x1000, {.Kind = 1}), "");

    // The panel's devices are rebuilt whether or not a file was found.
    for (const TDeviceRec* d : {&Gorm().HmiBitDev, &Gorm().HmiWordDev}) {
        ASSERT_EQ(d->RangeCount(), 1);
        EXPECT_EQ(d->RangeFirst[0], 0u);
        EXPECT_EQ(d->RangeClass[0], 0);
        EXPECT_EQ(d->RangeStep[0], 1);
        EXPECT_EQ(d->Divisor, 1);
        EXPECT_EQ(d->NumBase, 2);
    }
    EXPECT_EQ(Gorm().HmiBitDev.Name, "@B");
    EXPECT_EQ(Gorm().HmiBitDev.Kind, 0);
    // This is not the limit that CheckDevText applies: it refuses @B1024, and @V1024 as well,
    // although the word device reaches 2048.
    EXPECT_EQ(Gorm().HmiBitDev.RangeLast[0], 1024u);
    EXPECT_EQ(Gorm().HmiBitDev.RangeStart[0], 0u);
    EXPECT_EQ(Gorm().HmiWordDev.Name, "@V");
    // The panel's word device has 16 here, where word devices in the device files have Kind 1, so
    // the two can't be compared with the same constant.
    EXPECT_EQ(Gorm().HmiWordDev.Kind, 16);
    EXPECT_EQ(Gorm().HmiWordDev.RangeLast[0], 2048u);
    // Panel words start at 0x30000, so @V5 has the address 0x30005, while panel bits count from 0.
    EXPECT_EQ(Gorm().HmiWordDev.RangeStart[0], 0x30000u);
}

TEST(DeviceFile, LooseLinesFollowTheLineRules)
{
    // No "=" gives an empty value; a long name keeps five characters; LF or
    // CR LF line ends; a value keeps everything after the first "=".
    const QByteArray file = "Devices=1\n"
                            "heading without equals sign\r\n"
                            "Name=ABCDEFG\n"
                            "Kind=1\n"
                            "Base= 2\n"
                            "NumSep\n"
                            "=2\n=0\n=\n=2\n=0\n=\n"
                            "Divisor=1\n"
                            "Ranges=1\n=0\n=99\n=0\n=1\n=A=B\n"
                            "\n=0\n\n=100\n=0\n\n=1\n=0\n=0\n=0\n=0\n=0x05";
    // Lines such as "=2" have no key at all, so a value is known by its position in the file, not
    // by its name. Adding or dropping a line here shifts each field after it.
    TempProgramFolder folder;
    folder.Write(5, file);
    ResetGorm();
    ResetKaType();
    // Set after the resets, so that the temporary folder is the one in force when the read starts.
    Gorm().AppPath = folder.Path();
    ASSERT_TRUE(KaType().ReadDeviceFile(5).Ok);
    const TDeviceRec& d = KaType().DeviceTable.at(0);
    EXPECT_EQ(d.Name, "ABCDE");
    EXPECT_EQ(d.NumBase, 2); // leading blanks before a decimal number
    EXPECT_TRUE(d.NumSep.isEmpty());
    EXPECT_EQ(d.RangeStart[0], 0xAu); // "A=B": hex up to the first other character
    EXPECT_EQ(KaType().DefaultWordAddr, 0x100u);
    // The last line has no line end and must still be read.
    EXPECT_EQ(KaType().DevNumFormat, 0x05);
}

TEST(DeviceFile, FindDeviceTakesTheLongestNameOrNone)
{
    const TKaTypeData& k = devfix::Load(devfix::kGeneral); // X M D DD H C T
    // D and DD both match the start of the text; the longer name wins, or the rest would be read
    // as number "D100" of device D.
    EXPECT_EQ(k.FindDevice(u"DD100"), 3);
    EXPECT_EQ(k.FindDevice(u"D100"), 2);
    EXPECT_EQ(k.FindDevice(u"X1"), 0); // a real device at index 0
    EXPECT_EQ(k.FindDevice(u"Q1"), -1);
    // CheckDevText accepts "d100" all the same, so a caller that comes here directly must pass the
    // name in the case used by the table.
    EXPECT_EQ(k.FindDevice(u"dd100"), -1); // case matters here
    EXPECT_EQ(k.FindDevice(u""), -1);

    // The result is a position among the devices of the given kind, not a table index. The word
    // devices are D, DD, H, C, T, so DD is 1 here but 3 in the table.
    EXPECT_EQ(k.FindDeviceOfKind(u"DD100", 1), 1); // D (both) stands before DD
    // C has no bits, yet the result is 3, the number of bit devices before it, and not -1.
    // FilteredDeviceIndex(0, 3) below gives -1, so such a result does not lead back to a device.
    EXPECT_EQ(k.FindDeviceOfKind(u"C5", 0), 3); // X, M, D
    EXPECT_EQ(k.FindDeviceOfKind(u"X5", 0), 0);
    EXPECT_EQ(k.FindDeviceOfKind(u"Q5", 0), -1);

    // The way back: from a position among the devices of one kind to the table index. Word
    // position 4 is T, at table index 6; positions outside the list give -1.
    EXPECT_EQ(k.FilteredDeviceIndex(0, 0), 0);
    EXPECT_EQ(k.FilteredDeviceIndex(0, 2), 2); // D counts as a bit device
    EXPECT_EQ(k.FilteredDeviceIndex(0, 3), -1);
    EXPECT_EQ(k.FilteredDeviceIndex(1, 0), 2);
    EXPECT_EQ(k.FilteredDeviceIndex(1, 1), 3);
    EXPECT_EQ(k.FilteredDeviceIndex(1, 4), 6);
    EXPECT_EQ(k.FilteredDeviceIndex(1, 5), -1);
    EXPECT_EQ(k.FilteredDeviceIndex(1, -1), -1);
}

// Every fixture cut short at every line is refused as damaged and changes
// nothing; none of them crashes (the test build runs under the sanitizers).
TEST(DeviceFile, TruncatedFilesAreDamaged)
{
    for (int id : {devfix::kGeneral, devfix::kLenSpecific, devfix::kNumberOnly, devfix::kAbsoluteOnly,
                   devfix::kWordsOnly, devfix::kFiles}) {
        const QList<QByteArray> lines = FixtureBytes(id).split('\n');
        TempProgramFolder folder;
        // Loaded once for all the cuts: each refused read must leave MachineId, the default
        // address and the port settings of this controller in place, so a leak from one cut would
        // also show in later ones.
        devfix::Load(devfix::kGeneral);
        Gorm().AppPath = folder.Path();
        // Splitting text that ends in a line end yields an empty last element, so stopping one
        // short leaves out the complete file. The first pass, with keep 0, writes an empty file.
        for (qsizetype keep = 0; keep + 1 < lines.size(); ++keep) {
            folder.Write(id, QList<QByteArray>(lines.begin(), lines.begin() + keep).join('\n'));
            const ka::Result r = KaType().ReadDeviceFile(id);
            ASSERT_FALSE(r) << "M" << id << " cut after " << keep << " lines";
            ASSERT_EQ(KaType().DeviceFileStatus, TDeviceFileStatus::Damaged);
            // Lines are counted from 1, so 0 would name no line.
            EXPECT_GT(r.ErrorOffset, 0u);
            EXPECT_TRUE(KaType().DeviceTable.empty());
            EXPECT_EQ(KaType().MachineId, devfix::kGeneral);
            EXPECT_EQ(KaType().DefaultWordAddr, 0x1000u);
            EXPECT_EQ(Gorm().Com1Param, 35);
        }
    }
}

TEST(DeviceFile, ImplausibleValuesAreDamaged)
{
    // Each case makes one change to a valid fixture, so the refusal can come from nothing else.
    struct Case {
        const char* what;
        int id;
        QByteArray from, to;
        int lineOffset = 0; // of the line refused from the changed one
    } cases[] = {
        {"device count", devfix::kWordsOnly, "Devices=2", "Devices=100000"},
        {"range count", devfix::kWordsOnly, "Ranges=1", "Ranges=5000000"},
        {"divisor", devfix::kWordsOnly, "Divisor=1", "Divisor=0"},
        {"step", devfix::kWordsOnly, "Step=1", "Step=0"},
        {"range order", devfix::kWordsOnly, "First=0", "First=5000"},
        // Values beyond their field are refused, not cut to their low bits
        // (a divisor or step of 257 would be 1).
        {"divisor 257", devfix::kWordsOnly, "Divisor=1", "Divisor=257"},
        {"step 257", devfix::kWordsOnly, "Step=1", "Step=257"},
        {"negative kind", devfix::kWordsOnly, "Kind=1", "Kind=-1"},
        {"range class 256", devfix::kWordsOnly, "Class=0", "Class=256"},
        {"sub-number count", devfix::kWordsOnly, "SubCount=0", "SubCount=-1"},
        {"last number beyond 32 bits", devfix::kWordsOnly, "Last=99", "Last=4294967296"},
        {"station", devfix::kWordsOnly, "Station=1", "Station=100"},
        {"COM1 parameters", devfix::kWordsOnly, "Com1Param=4", "Com1Param=260"},
        {"protocol mode", devfix::kWordsOnly, "ProtocolMode=0", "ProtocolMode=257"},
        {"number format", devfix::kWordsOnly, "NumberFormat=0x00", "NumberFormat=0x100"},
        {"file number", devfix::kFiles, "DefaultFile=7", "DefaultFile=-7"},
        // Octal numbers have no digits 8 and 9.
        {"octal 8", devfix::kGeneral, "Last=377", "Last=378"},
        {"octal 9", devfix::kGeneral, "First=0\r\nLast=377", "First=9\r\nLast=377"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = FixtureBytes(c.id);
        // Takes the first match, so a change to a key that each device has lands in the first
        // device. The check after it stops the test if a fixture no longer holds the text.
        const qsizetype at = bytes.indexOf(c.from);
        ASSERT_GE(at, 0) << c.what;
        bytes.replace(at, c.from.size(), c.to);
        // The line ends before the change, plus one: a change in the first line gives 0 + 1 = 1.
        // Where the replaced text spans two lines, as for "octal 9", this is the first of them.
        const std::size_t line = std::size_t(bytes.left(at).count('\n') + 1 + c.lineOffset);
        TempProgramFolder folder;
        folder.Write(c.id, bytes);
        // Fills the table again for each case, so that the empty table checked below is the work
        // of this read.
        devfix::Load(devfix::kGeneral);
        Gorm().AppPath = folder.Path();
        const ka::Result r = KaType().ReadDeviceFile(c.id);
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.ErrorOffset, line) << c.what << ": " << r.Error.toStdString();
        EXPECT_EQ(KaType().DeviceFileStatus, TDeviceFileStatus::Damaged) << c.what;
        EXPECT_TRUE(KaType().DeviceTable.empty()) << c.what;
    }
    const QByteArray good = FixtureBytes(devfix::kWordsOnly);

    // A file far larger than any device table.
    TempProgramFolder folder;
    // The file starts with the complete valid fixture, so it is the 5 MiB of line ends after it
    // that must get it refused.
    folder.Write(devfix::kWordsOnly, good + QByteArray(5 * 1024 * 1024, '\n'));
    Gorm().AppPath = folder.Path();
    EXPECT_FALSE(KaType().ReadDeviceFile(devfix::kWordsOnly));
    EXPECT_EQ(KaType().DeviceFileStatus, TDeviceFileStatus::Damaged);

    // Zero devices is an empty table, not damage.
    const QByteArray trailer = good.mid(good.indexOf("[Controller]"));
    folder.Write(devfix::kWordsOnly, "Devices=0\r\n" + trailer);
    EXPECT_TRUE(KaType().ReadDeviceFile(devfix::kWordsOnly).Ok);
    EXPECT_TRUE(KaType().DeviceTable.empty());
    // Unlike a missing or damaged file, this one takes effect as a whole: the machine changes
    // although the table is empty.
    EXPECT_EQ(KaType().MachineId, devfix::kWordsOnly);
}
