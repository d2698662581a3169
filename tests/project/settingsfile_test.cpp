// The settings file: its lines in their fixed order, read back by position,
// with untrusted counts, long lines and numbers as the start-up reads them.
#include "common/fuzzseed.h"
#include "model/projectmodel.h"
#include "project/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test its own temporary user folder and a made-up program folder. The
// tests go through the global Gorm() paths, so nothing here touches the real settings of the
// account running them.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        // The slash belongs to the value: the default folder is expected as UserPath with DocFiles
        // put straight behind it.
        Gorm().UserPath = dir_.path() + u'/';
        Gorm().AppPath = QStringLiteral("/opt/quorrelix/");
    }
    // Gorm() outlives the test while dir_ is deleted with the fixture, so the reset keeps later
    // tests from a path that is gone.
    void TearDown() override { ResetGorm(); }

    // Baud, Width and AutoSaveMinutes differ from the defaults 9600, 768 and 0, so a line the
    // reader skipped shows up as a wrong value.
    static prj::TSettingsFile Sample()
    {
        prj::TSettingsFile s;
        s.ComPort = 2;
        s.Baud = 19200;
        s.WindowState = 2;
        s.Width = 800;
        s.Height = 600;
        s.Path = QStringLiteral("/home/op/plants");
        s.BmpPath = QStringLiteral("/home/op/pictures");
        s.RecentFiles = {QStringLiteral("/home/op/plants/A.qvf"), QStringLiteral("/home/op/plants/B.qvf"),
                         QStringLiteral("/home/op/plants/C.qvf")};
        s.FontName = QStringLiteral("DejaVu Sans");
        s.FontSize = 9;
        s.AutoSave = true;
        s.AutoSaveMinutes = 5;
        return s;
    }

    // Starts from a default-constructed struct, so a field whose line is absent comes back with
    // its default.
    static prj::TSettingsFile Parse(const QByteArray& text)
    {
        prj::TSettingsFile s;
        prj::ParseSettingsFile(text, s);
        return s;
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsFile, SixteenLinesInTheirOrderReadBackAsWritten)
{
    const prj::TSettingsFile s = Sample();
    const QByteArray text = prj::SettingsFileText(s);
    EXPECT_EQ(text, QByteArray("[Version]=120\r\n[COM]=2\r\n[Baud]=19200\r\n[WindowState]=2\r\n[Width]=800\r\n"
                               "[Height]=600\r\n[Path]=/home/op/plants\r\n[BmpPath]=/home/op/pictures\r\n"
                               "[Files]=3\r\n/home/op/plants/A.qvf\r\n/home/op/plants/B.qvf\r\n"
                               "/home/op/plants/C.qvf\r\n[Font]=DejaVu Sans\r\n[FontSize]=9\r\n[AutoSave]=1\r\n"
                               "[SaveTimeInterval]=5\r\n"));
    // Nine lines up to the count of files, three entries and four closing lines make 16. The
    // entries have no label, so their count alone tells where the font line stands.
    EXPECT_EQ(text.count("\r\n"), 16);

    ASSERT_TRUE(prj::WriteSettingsFile(s));
    testing_fuzz::SaveSeedFile("settings-three-recent", prj::SettingsFilePath());
    prj::TSettingsFile read;
    ASSERT_TRUE(prj::ReadSettingsFile(read));
    EXPECT_EQ(read.ComPort, 2);
    EXPECT_EQ(read.Baud, 19200);
    EXPECT_EQ(read.WindowState, 2);
    EXPECT_EQ(read.Width, 800);
    EXPECT_EQ(read.Height, 600);
    EXPECT_EQ(read.Path, s.Path);
    EXPECT_EQ(read.BmpPath, s.BmpPath);
    EXPECT_EQ(read.RecentFiles, s.RecentFiles);
    EXPECT_EQ(read.FontName, s.FontName);
    EXPECT_EQ(read.FontSize, 9);
    EXPECT_TRUE(read.AutoSave);
    EXPECT_EQ(read.AutoSaveMinutes, 5);
}

// An empty folder is written as an empty value and replaced only on reading: the document folder
// comes from UserPath, the picture folder from AppPath.
TEST_F(SettingsFile, EmptyFoldersGiveTheDefaultFolders)
{
    prj::TSettingsFile s = Sample();
    s.Path.clear();
    s.BmpPath.clear();
    const prj::TSettingsFile read = Parse(prj::SettingsFileText(s));
    EXPECT_EQ(read.Path, Gorm().UserPath + QStringLiteral("DocFiles"));
    EXPECT_EQ(read.BmpPath, QStringLiteral("/opt/quorrelix/BmpGroup/darrow"));
}

TEST_F(SettingsFile, NumbersReadAsTheStartUpReadsThem)
{
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and text without digits gives 0. Values too big for an int stop at its limits instead
    // of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"-1", -1}, {"5", 5}, {"  12x", 12}, {"+7", 7}, {"", 0}, {"abc", 0}, {"-", 0}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (auto [value, expected] : cases) {
        prj::TSettingsFile s = Sample();
        s.RecentFiles.clear();
        QByteArray text = prj::SettingsFileText(s);
        // The search text holds the 5 minutes of Sample(). If that value changes there, nothing is
        // replaced and the cases no longer test their own numbers.
        text.replace("[SaveTimeInterval]=5", QByteArray("[SaveTimeInterval]=") + value);
        EXPECT_EQ(Parse(text).AutoSaveMinutes, expected) << value;
    }
}

// A line break inside a value would move every later line by one, and the reader goes by position.
// A folder with a break is therefore written empty and such a recent file is left out, which
// lowers the count from 3 to 2.
TEST_F(SettingsFile, LongPathsSurviveAndLineBreaksAreNotWritten)
{
    prj::TSettingsFile s = Sample();
    const QString longPath = u'/' + QString(149, u'p');
    s.RecentFiles = {longPath, QStringLiteral("/two\nlines.qvf"), QStringLiteral("/b.qvf")};
    s.Path = QStringLiteral("/a\r\nb");
    const QByteArray text = prj::SettingsFileText(s);
    EXPECT_TRUE(text.contains("[Path]=\r\n"));
    EXPECT_TRUE(text.contains("[Files]=2\r\n"));
    const prj::TSettingsFile read = Parse(text);
    EXPECT_EQ(read.RecentFiles, (QStringList{longPath, QStringLiteral("/b.qvf")}));
    EXPECT_EQ(read.FontName, s.FontName);
    EXPECT_EQ(read.AutoSaveMinutes, 5);
}

TEST_F(SettingsFile, TheCountOfRecentFilesIsNotTrusted)
{
    const auto withFiles = [](const QByteArray& count, int entries) {
        QByteArray text = "[Version]=120\r\n[COM]=1\r\n[Baud]=9600\r\n[WindowState]=0\r\n[Width]=1\r\n[Height]=2\r\n"
                          "[Path]=/p\r\n[BmpPath]=/b\r\n[Files]=" + count + "\r\n";
        for (int i = 0; i < entries; ++i)
            text += "/f" + QByteArray::number(i) + ".qvf\r\n";
        return text + "[Font]=Sans\r\n[FontSize]=8\r\n[AutoSave]=1\r\n[SaveTimeInterval]=-1\r\n";
    };
    // The kept number is bounded by the entries present and by five: a count of 1000000 with two
    // entries keeps 2, a count of 7 with seven entries keeps 5, and a negative count keeps none.
    const struct {
        QByteArray count;
        int entries;
        qsizetype kept;
    } cases[] = {{"1000000", 2, 2}, {"7", 7, 5}, {"-3", 0, 0}, {"0", 0, 0}};
    for (const auto& c : cases) {
        const QByteArray text = withFiles(c.count, c.entries);
        // The joined name is a temporary that lives until the end of this full statement, so its
        // constData() stays valid during the call.
        testing_fuzz::SaveSeed(("settings-files-" + c.count).constData(),
                               std::span(reinterpret_cast<const std::uint8_t*>(text.constData()), std::size_t(text.size())));
        const prj::TSettingsFile read = Parse(text);
        EXPECT_EQ(read.RecentFiles.size(), c.kept) << c.count.toStdString();
        // The font and the interval stand behind the entries. Reading them correctly shows that
        // surplus entries were passed over and that a count set too high did not swallow the
        // closing lines.
        EXPECT_EQ(read.FontName, QStringLiteral("Sans")) << c.count.toStdString();
        EXPECT_EQ(read.AutoSaveMinutes, -1) << c.count.toStdString();
    }
}

TEST_F(SettingsFile, AMissingFileOrMissingLinesKeepTheDefaults)
{
    prj::TSettingsFile s;
    // Differs from the default 768, so the check below also notices a failed read that resets the
    // struct.
    s.Width = 123;
    EXPECT_FALSE(prj::ReadSettingsFile(s));
    EXPECT_EQ(s.Width, 123);

    // The second line ends in a bare line feed and must still be read. The lines after it are
    // absent, which leaves their fields at the defaults.
    const prj::TSettingsFile read = Parse("[Version]=120\r\n[COM]=3\n");
    EXPECT_EQ(read.ComPort, 3);
    EXPECT_EQ(read.Baud, 9600);
    EXPECT_EQ(read.Width, 768);
    EXPECT_EQ(read.AutoSaveMinutes, 0);
    EXPECT_TRUE(read.RecentFiles.isEmpty());
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenFails)
{
    QFile blocker(dir_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The user folder now names a plain file, so no settings file can be created below it.
    Gorm().UserPath = dir_.filePath(QStringLiteral("file")) + u'/';
    const ka::Result r = prj::WriteSettingsFile(Sample());
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("Nvk.ini")));
}

} // namespace
