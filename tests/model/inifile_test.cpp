// The INI reader of the machine files and its writer of the layout file.
#include "model/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Takes TIniFile from raw bytes to typed values and back to text. Most tests parse a literal with
// FromBytes and query it by section and key, where a missing or unreadable number yields the
// caller's default. Write calls change the object in memory, so reads and Text see them at once,
// and UpdateFile puts them on disk. The later tests work in temporary folders to cover saving,
// failed saves and the parses that Shared hands out more than once.
TEST(IniFile, IntegersAreDecimalOrDollarHex)
{
    struct Case {
        const char* Text;
        std::optional<std::int32_t> Value;
    };
    // An empty optional marks text that is no number, which a plain 0 could not. Hex may fill all
    // 32 bits, so $FFFFFFFF wraps to -1, while decimals must fit the signed range: 2147483648 is
    // one past its end and is refused.
    const Case cases[] = {
        {"12", 12},
        {" 42 ", 42},
        {"-5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"$ff", 255},
        {"$0003A8A0", 0x3A8A0},
        {"$FFFFFFFF", -1}, // a 32-bit pattern, as u32 0xFFFFFFFF
        {"$100000000", std::nullopt}, // beyond 32 bits
        {"2147483648", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"$", std::nullopt},
        {"$1G", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIniFile::ParseInteger(QString::fromLatin1(c.Text)), c.Value) << c.Text;

    // Only ASCII digits are hex digits: an Arabic-Indic three, a full-width
    // one and a Devanagari seven are not.
    for (const char16_t* text : {u"$\u0663", u"$1\uFF11", u"$\u096D0", u"\u0663"})
        EXPECT_EQ(TIniFile::ParseInteger(QString::fromUtf16(text)), std::nullopt)
            << QString::fromUtf16(text).toStdString();
}

TEST(IniFile, SectionsKeysAndDefaults)
{
    // Line ends are mixed on purpose, CRLF first and bare LF later, and both have to end a line.
    const TIniFile ini = TIniFile::FromBytes("Orphan=1\r\n"
                                             "; a comment\r\n"
                                             "[Model]\r\n"
                                             "  Width = 128  \r\n"
                                             "width=999\r\n"
                                             "Name=Panel 1\r\n"
                                             "Hex=$20\r\n"
                                             "Bad=twelve\r\n"
                                             "RTC=0\n"
                                             "Clock=2\n"
                                             "no equals sign here\n"
                                             "[Other]\n"
                                             "Width=5\n");
    ASSERT_TRUE(ini.Loaded());
    // Section and key match in any case, and the blanks around key and value are dropped, so "
    // Width = 128  " answers for WIDTH and the later "width=999" is hidden.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MODEL"), QStringLiteral("WIDTH"), 0), 128); // first key wins
    // The line without an equals sign just above [Other] does not keep that section from being
    // found.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Other"), QStringLiteral("Width"), 0), 5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Model"), QStringLiteral("Name")), QStringLiteral("Panel 1"));
    EXPECT_EQ(ini.ReadUInt32(QStringLiteral("Model"), QStringLiteral("Hex"), 0), 0x20u);
    // "twelve" is present but unreadable, and gives the default just as a missing key does.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Model"), QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Model"), QStringLiteral("Missing"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Nowhere"), QStringLiteral("Width"), 3), 3);
    // The key is dropped, not filed under an empty section name.
    EXPECT_FALSE(ini.HasKey(QString(), QStringLiteral("Orphan"))); // a key before any section
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("RTC"), true));
    // Any number but 0 counts as true, hence 2 does. Text that is no number falls back to the
    // default, as the next check shows.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("Clock"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("Bad"), true));
    EXPECT_TRUE(ini.HasSection(QStringLiteral("other")));
}

TEST(IniFile, RepeatedSectionsShareTheirKeys)
{
    // A section named twice: its keys are looked up in both, the first
    // occurrence of a key winning.
    const TIniFile ini = TIniFile::FromBytes("[A]\nx=1\n[B]\nx=2\n[a]\nX=3\ny=4\n");
    // [A] and [a] are one section. Its first x is 1, so the X=3 of the second block is never seen,
    // while y=4 is found there because the first block has none.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("y"), 0), 4);
    // The [B] between the two blocks keeps its own x and gains nothing from the second [a].
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("b"), QStringLiteral("X"), 0), 2);
    EXPECT_FALSE(ini.HasKey(QStringLiteral("B"), QStringLiteral("y")));
    // Control characters count as blanks, as in the platform's INI files.
    const TIniFile stray = TIniFile::FromBytes(QByteArray("\0\x03[C]\x1A\r\n\tz\x01= 7\x1A\n", 16));
    // The bytes were passed with their length, 16, because they begin with a zero byte, at which a
    // plain C string would end. Without the control characters they read as "[C]" and "z= 7".
    EXPECT_EQ(stray.ReadInteger(QStringLiteral("C"), QStringLiteral("z"), 0), 7);
    // Names are compared without regard to case beyond ASCII too.
    const TIniFile greek = TIniFile::FromBytes("[\xce\xa3\xce\xa4]\n\xce\x9b=5\n");
    // The text has capitals and the lookup small letters, each two bytes long in UTF-8. They match
    // only if the bytes are decoded before case is folded.
    EXPECT_EQ(greek.ReadInteger(QString::fromUtf8("\xcf\x83\xcf\x84"), QString::fromUtf8("\xce\xbb"), 0), 5);
}

// A found input: 20,000 keys in one section, each looked up once.
TEST(IniFile, TwentyThousandKeysAreFound)
{
    // Searching the section from its start for each key would take about 200 million comparisons
    // (20,000 lookups of 10,000 keys on average). No time limit is asserted, so a slow lookup
    // shows only as a slow test.
    QFile found(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/ini-machinelist-20000-makers-slow.bin"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    const TIniFile ini = TIniFile::FromBytes(found.readAll());
    ASSERT_TRUE(ini.Loaded());
    const QString makers = QStringLiteral("FactoryType");
    EXPECT_EQ(ini.ReadInteger(makers, QStringLiteral("TotalFactory"), 0), 20000);
    int found20000 = 0;
    // Each comparison adds 1 when it holds, so one total covers all keys and a failure gives one
    // message instead of thousands.
    for (int f = 0; f < 20000; ++f)
        found20000 += ini.ReadString(makers, QStringLiteral("F%1").arg(f)) == QLatin1String("a");
    EXPECT_EQ(found20000, 20000);
    // "a" is the value of the 20,000 keys and must not turn up as a section.
    EXPECT_FALSE(ini.HasSection(QStringLiteral("a")));
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    const TIniFile ini(QStringLiteral("/nonexistent/folder/HMI.hmi"));
    EXPECT_FALSE(ini.Loaded());
    // The status names the reason, where Loaded gives only yes or no. Reads still work on such an
    // object and return their defaults.
    EXPECT_EQ(ini.FileStatus(), TIniFile::Status::Missing);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("HMI_TYPE"), QStringLiteral("Count"), 0), 0);
}

TEST(IniFile, WritesSetKeysInPlaceAndKeepTheRest)
{
    TIniFile ini = TIniFile::FromBytes("; layout\r\n"
                                       "[ToolBar1]\r\n"
                                       "visible = 0\r\n"
                                       "Left=5\r\n"
                                       "\r\n"
                                       "[Other]\r\n"
                                       "Kept=x\r\n"
                                       "[toolbar1]\r\n"
                                       "Visible=7\r\n");
    // Only the value changes: the key keeps its spelling "visible", though the blanks around the
    // equals sign go. The Visible=7 of the second block stays, and stays hidden, because reads
    // take the first occurrence.
    ini.WriteBool(QStringLiteral("ToolBar1"), QStringLiteral("Visible"), true); // the first occurrence, in place
    // The new line goes directly behind "Left=5" and before the blank line, so the gap between the
    // sections is kept.
    ini.WriteInteger(QStringLiteral("TOOLBAR1"), QStringLiteral("Top"), -3); // behind the first block's last key
    // The line break in the value becomes a blank. Written as it is, "b" would start a line of its
    // own and be lost to the next read.
    ini.WriteString(QStringLiteral("New"), QStringLiteral("State"), QStringLiteral("a\nb")); // a new section at the end
    // Compared byte for byte: the comment, the blank line and the untouched section survive, and
    // added lines end in CRLF like the rest of the text.
    EXPECT_EQ(ini.Text(), QByteArray("; layout\r\n"
                                     "[ToolBar1]\r\n"
                                     "visible=1\r\n"
                                     "Left=5\r\n"
                                     "Top=-3\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "Kept=x\r\n"
                                     "[toolbar1]\r\n"
                                     "Visible=7\r\n"
                                     "[New]\r\n"
                                     "State=a b\r\n"));
    // What was written reads back at once, and from the text.
    for (const TIniFile& read : {ini, TIniFile::FromBytes(ini.Text())}) {
        // The first pass reads the edited object itself and the second a new parse of its text, so
        // the lookup and the stored lines have to agree after each write.
        EXPECT_TRUE(read.ReadBool(QStringLiteral("ToolBar1"), QStringLiteral("Visible"), false));
        EXPECT_EQ(read.ReadInteger(QStringLiteral("ToolBar1"), QStringLiteral("Top"), 0), -3);
        EXPECT_EQ(read.ReadString(QStringLiteral("new"), QStringLiteral("state")), QStringLiteral("a b"));
    }
    // A file made from nothing.
    TIniFile empty;
    empty.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 1);
    empty.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 2);
    // The second write replaces the first instead of adding another k. With no earlier text to
    // follow, lines end in a bare LF.
    EXPECT_EQ(empty.Text(), QByteArray("[S]\nk=2\n"));
}

TEST(IniFile, UpdateFileReplacesTheFileWholeOrReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Loc.ini"));
    TIniFile ini(path); // missing: empty, and written there
    ini.WriteBool(QStringLiteral("MessageShow"), QStringLiteral("Float"), true);
    // Fatal on failure, because the next check reads this file.
    ASSERT_TRUE(ini.UpdateFile());
    // A new object is used so that the value comes from disk and not from the memory of the one
    // that wrote it.
    EXPECT_TRUE(TIniFile(path).ReadBool(QStringLiteral("MessageShow"), QStringLiteral("Float"), false));

    // The values stay in the object and only the target changes. The folder does not exist and is
    // not created, so the save fails and says so.
    ini.SetFileName(dir.filePath(QStringLiteral("no-such-folder/Loc.ini")));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(TIniFile().UpdateFile()); // no file name
}

TEST(IniFile, ASharedFileIsParsedOnceWhileItsBytesStayTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.lan"));
    // The file closes when the lambda returns, so its bytes are on disk before Shared reads them.
    // ASSERT_TRUE needs a function returning void, which this lambda is.
    const auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write("[Form]\nForm.Ok.Caption=OK\n");
    const std::shared_ptr<const TIniFile> first = TIniFile::Shared(path);
    // Comparing shared pointers compares addresses: equal means the very same parse, not one with
    // equal content.
    EXPECT_EQ(TIniFile::Shared(path), first);
    EXPECT_EQ(first->ReadString(QStringLiteral("Form"), QStringLiteral("Form.Ok.Caption")), QStringLiteral("OK"));

    // The same size, other bytes: read anew, and the earlier parse stays
    // whole for whoever holds it.
    write("[Form]\nForm.Ok.Caption=Go\n");
    // "OK" and "Go" have the same length and the writes follow closely, so neither size nor a
    // coarse file time would be enough to notice the change.
    const std::shared_ptr<const TIniFile> second = TIniFile::Shared(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ReadString(QStringLiteral("Form"), QStringLiteral("Form.Ok.Caption")), QStringLiteral("Go"));
    // The holder's shared pointer keeps the old parse alive, and the new one is a separate object
    // instead of an update in place.
    EXPECT_EQ(first->ReadString(QStringLiteral("Form"), QStringLiteral("Form.Ok.Caption")), QStringLiteral("OK"));

    QFile::remove(path);
    // Even for a missing file the pointer can be followed; it leads to an object that is not
    // loaded, and the parse kept from before is not handed out in its place.
    EXPECT_FALSE(TIniFile::Shared(path)->Loaded());
    write("[Form]\nForm.Ok.Caption=Go\n");
    // The failed read must not be remembered either: once the file is back, with the same bytes as
    // before its removal, it loads again.
    EXPECT_TRUE(TIniFile::Shared(path)->Loaded());
}
