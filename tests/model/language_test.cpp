// The message list read from a message file, the language files by index,
// and the code page of stored texts.
#include "common/tempsettings.h"
#include "model/inifile.h"
#include "model/language.h"
#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "model/textcodepage.h"
#include "objects/panelfont.h"
#include "tempappfolder.h"

#include <gtest/gtest.h>

namespace {

// Parses the text in memory, so a case needs no file on disk. The bytes end at the first zero byte
// of the literal.
QStringList Messages(const char* text) { return mdl::ReadMessageList(TIniFile::FromBytes(QByteArray(text))); }

} // namespace

TEST(MessageList, EntriesByNumberUpToCount)
{
    struct Case {
        const char* Name;
        const char* File;
        QStringList Expected;
    };
    // Count alone sets the length of the list. With Count=3 and only M0 and M2 present, the result
    // has three entries and the middle one is empty, while a key numbered Count or higher is
    // dropped. A Count that is negative, not a number or outside [Message] gives an empty list.
    const Case cases[] = {
        {"gap", "[Message]\nCount=3\nM0=A\nM2=C\n", {"A", "", "C"}},
        {"no section", "Count=3\nM0=A\n[Other]\nCount=2\nM0=B\n", {}},
        {"count below the keys", "[Message]\nCount=2\nM0=a\nM1=b\nM2=c\nM3=d\nM4=e\nM5=f\n", {"a", "b"}},
        {"count not a number", "[Message]\nCount=many\nM0=a\n", {}},
        {"negative count", "[Message]\nCount=-4\nM0=a\n", {}},
        {"no leading zeros", "[Message]\nCount=2\nM00=x\nM01=y\nM1=b\n", {"", "b"}},
        {"names in any case, first key wins", "[message]\ncount=1\nm0=first\nM0=second\n", {"first"}},
        {"blanks kept in quotes",
         "[Message]\nCount=3\nM0=\"Save to \"\nM1=  plain  \nM2=\"\"\n",
         {"Save to ", "plain", ""}},
        {"byte-order mark and CR LF",
         "\xEF\xBB\xBF[Message]\r\nCount=1\r\nM0=\xE4\xB8\xAD\r\n",
         {QStringLiteral("中")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages(c.File), c.Expected) << c.Name;
}

TEST(MessageList, AHugeCountIsCapped)
{
    // The largest signed 32-bit count is cut to the limit instead of refused, so M1 is still read
    // and the entries without a key stay empty.
    const QStringList list = Messages("[Message]\nCount=2147483647\nM1=b\n");
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(list.size(), mdl::kMaxMessageCount);
    EXPECT_EQ(list[1], QStringLiteral("b"));
    EXPECT_TRUE(list.back().isEmpty());
}

TEST(MessageList, AFileThatCannotBeReadKeepsTheList)
{
    ResetGorm();
    TempAppFolder app;
    app.Use();
    Gorm().MsgList = QStringList{QStringLiteral("kept")};
    // The English file has not been written yet. A failed load returns false and leaves the old
    // list in place.
    EXPECT_FALSE(mdl::LoadMessageList(mdl::kLangEng));
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("kept")});

    // Now the file exists, but 2 MiB of filler is refused as well, again without clearing the
    // list.
    app.Write(QStringLiteral("MultiLanEng.txt"), QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_FALSE(mdl::LoadMessageList(mdl::kLangEng));
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("kept")});

    app.Write(QStringLiteral("MultiLanChs.txt"), "[Message]\nCount=1\nM0=Chs\n");
    // A successful load replaces the whole list and does not append to it, so "kept" is gone.
    EXPECT_TRUE(mdl::LoadMessageList(mdl::kLangChs));
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("Chs")});
    // Index 3 is one past the last language and fails like a missing file.
    EXPECT_FALSE(mdl::LoadMessageList(3));
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("Chs")});
}

TEST(LanguageFiles, ByIndex)
{
    ASSERT_NE(mdl::LanguageFiles(0), nullptr);
    EXPECT_STREQ(mdl::LanguageFiles(0)->LanFile, "DATACht.Lan");
    EXPECT_STREQ(mdl::LanguageFiles(1)->MsgFile, "MultiLanChs.txt");
    EXPECT_STREQ(mdl::LanguageFiles(2)->LanFile, "DATAEnu.Lan");
    EXPECT_STREQ(mdl::LanguageFiles(2)->MsgFile, "MultiLanEng.txt");
    EXPECT_STREQ(mdl::LanguageFiles(2)->SkeletonExt, ".ENU");
    // An index just outside 0 to 2 gives null, so a caller has to check before it dereferences.
    EXPECT_EQ(mdl::LanguageFiles(-1), nullptr);
    EXPECT_EQ(mdl::LanguageFiles(3), nullptr);
}

TEST(TextCodePage, TheSettingChoosesTheCodePageOfStoredTexts)
{
    const testing_settings::TempSettings settingsOfTheTest("TextCodePage");

    EXPECT_EQ(mdl::ApplyTextCodePage(), QByteArray("CP1252")) << "unset";
    settings::Write(settings::kTextCodePage, QStringLiteral("CP950"));
    EXPECT_EQ(mdl::ApplyTextCodePage(), QByteArray("CP950"));
    const QString face = QStringLiteral("細明體");
    const std::optional<QByteArray> stored = ka::WideToAnsiText(face);
    ASSERT_TRUE(stored);
    // Each of the three characters takes two bytes in CP950, which makes six bytes in all.
    EXPECT_EQ(stored->toHex(' '), QByteArray("b2 d3 a9 fa c5 e9"));
    // This is only a view into the array held by stored, which must outlive its use.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(stored->constData());
    EXPECT_EQ(ka::AnsiToWideText({bytes, std::size_t(stored->size())}), face);

    // An unknown name falls back to CP1252 and does not leave the earlier CP950 active. The second
    // check asks the converter itself, not just the returned name.
    settings::Write(settings::kTextCodePage, QStringLiteral("NO-SUCH-PAGE"));
    EXPECT_EQ(mdl::ApplyTextCodePage(), QByteArray("CP1252"));
    EXPECT_EQ(ka::AnsiCodePage(), QByteArray("CP1252"));
}
