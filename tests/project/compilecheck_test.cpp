// The Compile command and the check of a compiled project: the memory use it
// reports, and the "[Error]" lines the check-result window reads back.
#include "imagetesting.h"

#include "everykind.h"

#include "common/fuzzseed.h"
#include "objects/bigendian.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/sttxt.h"
#include "project/compilecheck.h"
#include "project/pagerecords.h"

using image_testing::FakeHost;
using rec_testing::Bytes;
using rec_testing::Cat;

namespace {

const QString kMissingFace = QStringLiteral("Missing Face");

// Installs a font check that accepts every face, so findings do not depend on the fonts of the
// machine running the tests. The tests then fill pages with records and compare
// CollectCheckFindings, or run CompileProject and look at the prompts and at what the FakeHost was
// shown.
class CompileCheck : public image_testing::ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        prj::SetFontInstalledCheck([](const QString&) { return true; });
    }

    // From here on only kMissingFace is not installed.
    static void LoseMissingFace()
    {
        prj::SetFontInstalledCheck([](const QString& face) { return face != kMissingFace; });
    }

    static void SetPasswordLevel(int entry, int level) { Gorm().Passwords[std::size_t(entry)].Level = level; }

    // Serialises a 16 by 8 object at the given position in the missing face. The caller's changes
    // come last, just before the record is made, so they can override the position or the font.
    template <typename T>
    static Bytes RecordAt(int x, int y, const std::function<void(T&)>& set = {})
    {
        auto obj = every_kind::At<T>(x, y, 16, 8);
        obj->Bmp.canvas().font = gfx::Font{kMissingFace, 9};
        if (set)
            set(*obj);
        return every_kind::Record(*obj);
    }

    // A raw record of code and length (at least its frame): a head at
    // (x, y), the rest fill.
    static Bytes Raw(int code, std::size_t length, int x, int y, std::uint8_t fill)
    {
        // A length below 4 still gets a full frame, so a record can claim length 0 and yet be
        // readable as code and length.
        Bytes rec(std::max<std::size_t>(length, 4), fill);
        ka::PutBE16(rec.data(), std::uint32_t(code));
        ka::PutBE16(rec.data() + 2, std::uint32_t(length));
        // The head takes 14 bytes; a shorter record keeps the fill and has no position.
        if (length >= 14) {
            ka::PutBE16(rec.data() + 4, std::uint32_t(x));
            ka::PutBE16(rec.data() + 6, std::uint32_t(y));
        }
        return rec;
    }

    // Cuts a record without touching its length field, so it claims more bytes than it has.
    static Bytes First(Bytes rec, std::size_t n)
    {
        rec.resize(n);
        return rec;
    }

    static QString Head(const char* label, int x, int y, int page)
    {
        return QStringLiteral("[Error]%1 [%2,%3] (Page number %4) : ")
            .arg(QLatin1String(label))
            .arg(x)
            .arg(y)
            .arg(page);
    }
};

TEST_F(CompileCheck, AProjectKeyAtAnUndefinedLevelFailsTheCompile)
{
    Gorm().SysFunKeyUsed[3] = 1;
    // No password entry has level 2 yet. Slot 5 asks for the same level but is not in use, so one
    // finding is expected, not two.
    Gorm().SysFunKeys[3].UserLevel = 2;
    Gorm().SysFunKeys[5].UserLevel = 2; // not in use
    const prj::CheckFindings f = prj::CollectCheckFindings();
    EXPECT_EQ(f.Lines, QStringList{QStringLiteral(
                           "[Error]System Function key set fail!!(Function key Set 3):User-Level set fail!!")});
    EXPECT_EQ(f.Errors, 1);

    FakeHost host;
    const prj::CompileOutcome outcome = prj::CompileProject();
    // Built and Checked are separate results: the image was made and committed, but an error among
    // the findings turns the message into a failure.
    EXPECT_TRUE(outcome.Built);
    EXPECT_FALSE(outcome.Checked);
    ASSERT_EQ(prompts_.Texts().size(), 1);
    EXPECT_TRUE(prompts_.Texts()[0].startsWith(QStringLiteral("Compile failed!!\n\nMemory Used：")))
        << prompts_.Texts()[0].toStdString();
    EXPECT_TRUE(Gorm().Compiled); // also when the check failed
    ASSERT_EQ(host.Shown.size(), 1u);
    EXPECT_EQ(host.Shown[0], f.Lines);
    EXPECT_EQ(host.Commits, 1);

    SetPasswordLevel(7, 2);
    EXPECT_TRUE(prj::CollectCheckFindings().Lines.isEmpty());
}

TEST_F(CompileCheck, LevelZeroAlwaysPasses)
{
    EXPECT_TRUE(prj::FindPasswordLevel(0));
    // All ten entries are taken by level 3, so level 0 cannot pass by matching an entry.
    for (int i = 0; i < 10; ++i)
        SetPasswordLevel(i, 3);
    EXPECT_TRUE(prj::FindPasswordLevel(0));
    EXPECT_TRUE(prj::FindPasswordLevel(3));
    EXPECT_FALSE(prj::FindPasswordLevel(1));
}

TEST_F(CompileCheck, PageRecordsGiveLinesWithTheirPositionAndPage)
{
    TPgFunKeyRec key{};
    key.BtnKind = bkSetOn;
    key.UserLevel = 4;
    Bytes keyRecord;
    prj::AppendFunKeyRecord(keyRecord, key, 2);
    // An empty first page, so the findings must carry page number 1 and not simply 0.
    AddPage(0);
    // The findings are expected in stream order. The button at (50,8) has level 0 and gives no
    // line, and neither the buttons nor the numeric input are reported for their font, although
    // they use the missing face too.
    AddPage(0).Data = Cat({
        RecordAt<TStTxt>(10, 20, [](TStTxt& t) { t.Lines = {TTextItem(QStringLiteral("Tank"))}; }),
        keyRecord,
        RecordAt<TKaBtn>(30, 8,
                         [](TKaBtn& b) {
                             b.BtnKind = bkNone;
                             b.UserLevel = 2;
                         }),
        RecordAt<TKaBtn>(50, 8, [](TKaBtn& b) { b.BtnKind = bkSetOn; }), // level 0
        RecordAt<TKaGetVal>(70, 40, [](TKaGetVal& v) { v.UserLevel = 1; }),
        RecordAt<TMsgTxt>(1, 2, [](TMsgTxt& m) { m.StateTexts = {TTextItem(QStringLiteral("Alarm"))}; }),
        RecordAt<TLight>(3, 4),
    });
    testing_fuzz::SaveSeed("page-with-every-check-finding", Gorm().PageRecs[1]->Data);
    LoseMissingFace();
    const prj::CheckFindings f = prj::CollectCheckFindings();
    const QString font = QStringLiteral("Font Missing Face is not installed");
    EXPECT_EQ(f.Lines, (QStringList{
                           Head("Static Text", 10, 20, 1) + font,
                           QStringLiteral("[Error]Function key Set (Page number 1) : User-Level set fail!!"),
                           Head("Button", 30, 8, 1) + QStringLiteral("Button Type do not set!!"),
                           Head("Button", 30, 8, 1) + QStringLiteral("User-Level set fail!!"),
                           Head("Numeric Input", 70, 40, 1) + QStringLiteral("User-Level set fail!!"),
                           Head("Message Display", 1, 2, 1) + font,
                           Head("Multi-State Bitmap", 3, 4, 1) + font,
                       }))
        << f.Lines.join(u'\n').toStdString();
    EXPECT_EQ(f.Errors, 4); // the font lines do not fail the check
}

TEST_F(CompileCheck, AMissingFontIsReportedButTheCompileSucceeds)
{
    AddPage(0).Data = RecordAt<TStTxt>(10, 20);
    LoseMissingFace();
    FakeHost host;
    const prj::CompileOutcome outcome = prj::CompileProject();
    // The line is still shown to the user through the host, while Checked stays true and the
    // message says finished.
    EXPECT_TRUE(outcome.Checked);
    ASSERT_EQ(host.Shown.size(), 1u);
    EXPECT_EQ(host.Shown[0],
              QStringList{Head("Static Text", 10, 20, 0) + QStringLiteral("Font Missing Face is not installed")});
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.startsWith(QStringLiteral("Compile finished!!\n\nMemory Used：")));
}

TEST_F(CompileCheck, TheLabelsComeFromTheMainWindow)
{
    struct Labelled : FakeHost {
        QString ObjectLabel(TKaObjType type) const override { return QStringLiteral("Tool %1").arg(type); }
    } host;
    AddPage(0).Data = RecordAt<TKaBtn>(30, 8, [](TKaBtn& b) { b.BtnKind = bkNone; });
    EXPECT_EQ(prj::CollectCheckFindings().Lines,
              QStringList{QStringLiteral("[Error]Tool 13 [30,8] (Page number 0) : Button Type do not set!!")});
}

TEST_F(CompileCheck, AFieldBeyondItsRecordsLengthIsNotRead)
{
    // No font is installed here, so a font name that is read by mistake shows up as an extra line.
    prj::SetFontInstalledCheck([](const QString&) { return false; });
    // The lengths sit on the edges of fields. A button's level takes bytes 53 and 54 and its kind
    // byte 62: with 62 bytes the level is read and the kind is not, with 63 the kind 0xFF is read
    // as well, and with 54 the level is cut in half and ignored. In static text the font name
    // starts at byte 20, so 20 bytes hold none and 22 hold XX.
    const struct {
        const char* name;
        Bytes stream;
        // Findings made before the walk stops are kept: in the last case the first button is
        // reported, while the second claims 90 bytes but has 40 and is not.
        QStringList lines;
    } cases[] = {
        {"button without its kind",
         Raw(13, 62, 1, 2, 0xFF),
         {Head("Button", 1, 2, 0) + QStringLiteral("User-Level set fail!!")}},
        {"button with its kind",
         Raw(13, 63, 1, 2, 0xFF),
         {Head("Button", 1, 2, 0) + QStringLiteral("Button Type do not set!!"),
          Head("Button", 1, 2, 0) + QStringLiteral("User-Level set fail!!")}},
        {"button without its level", Raw(13, 54, 1, 2, 0xFF), {}},
        {"numeric input without its level", Raw(20, 44, 1, 2, 0xFF), {}},
        {"page key without its level", Raw(1001, 34, 0, 0, 0xFF), {}},
        {"static text without its font", Raw(1, 20, 1, 2, 'X'), {}},
        {"font name running to the record's end",
         Raw(1, 22, 1, 2, 'X'),
         {Head("Static Text", 1, 2, 0) + QStringLiteral("Font XX is not installed")}},
        {"object record shorter than its head", Raw(13, 12, 0, 0, 0xFF), {}},
        {"a zero length ends the walk", Cat({Raw(13, 0, 0, 0, 0), Raw(13, 63, 1, 2, 0xFF)}), {}},
        {"a record past the end ends the walk",
         Cat({Raw(13, 63, 1, 2, 0xFF), First(Raw(13, 90, 5, 6, 0xFF), 40)}),
         {Head("Button", 1, 2, 0) + QStringLiteral("Button Type do not set!!"),
          Head("Button", 1, 2, 0) + QStringLiteral("User-Level set fail!!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gorm().PageRecs.clear();
        AddPage(0).Data = c.stream;
        const QStringList lines = prj::CollectCheckFindings().Lines;
        EXPECT_EQ(lines, c.lines) << lines.join(u'\n').toStdString();
    }
}

TEST_F(CompileCheck, AnotherScreenResolutionGivesOneUncountedLine)
{
    FakeHost host;
    host.Dpi = 120;
    Gorm().ProjDpi = 96;
    const prj::CheckFindings f = prj::CollectCheckFindings();
    EXPECT_EQ(f.Lines,
              QStringList{QStringLiteral("[Error]Please change windows display settings to normal size(96dpi)")});
    // Not counted as an error, so the compile below still succeeds.
    EXPECT_EQ(f.Errors, 0);
    const prj::CompileOutcome outcome = prj::CompileProject();
    EXPECT_TRUE(outcome.Checked);
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("Compile finished!!\n\nMemory Used：0%")});

    // Zero means there is nothing to compare, so the host's 120 dpi no longer gives a line.
    Gorm().ProjDpi = 0; // saved without a resolution
    EXPECT_TRUE(prj::CollectCheckFindings().Lines.isEmpty());
}

TEST_F(CompileCheck, TheMemoryUsedIsAWholePercentOfTheRegion)
{
    AddPage(5);
    prj::CompileProject();
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("Compile finished!!\n\nMemory Used：1%")});

    // Five bytes of 65536 are far below one percent but show as 1, which tells little use from
    // none. A region of 0 gives 0 and not a division by zero, and the last case would overflow if
    // 100 times the length were kept in 32 bits.
    const struct {
        std::size_t len, region;
        int percent;
    } cases[] = {{5, 65536, 1},       {0, 65536, 0}, {32768, 65536, 50},
                 {65536, 65536, 100}, {10, 0, 0},    {0xFFFFFFFFu, 0xFFFFFFFFu, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(prj::MemoryUsedPercent(c.len, c.region), c.percent) << c.len << " of " << c.region;
}

TEST_F(CompileCheck, AnImageThatDoesNotFitEndsTheCommandUncompiled)
{
    // 0x10001 is 65537, one past the 65536 that the percentages above are taken of.
    AddPage(0x10001);
    FakeHost host;
    const prj::CompileOutcome outcome = prj::CompileProject();
    EXPECT_FALSE(outcome.Built);
    EXPECT_EQ(prompts_.Texts(),
              (QStringList{QStringLiteral("Editor is over memory range!!"), QStringLiteral("Compile failed!!")}));
    // Unlike a failed check, an image that could not be built leaves Compiled false and shows no
    // findings.
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_TRUE(host.Shown.empty());
}

TEST_F(CompileCheck, MorePagesThanThePageTableHoldsEndTheCommandUncompiled)
{
    for (int i = 0; i < 254; ++i)
        AddPage(0);
    FakeHost host;
    EXPECT_TRUE(prj::CompileProject().Built) << "254 pages fill the table";
    // Drops the messages of the successful compile, so that only those caused by the 255th page
    // are compared.
    prompts_.Messages.clear();
    AddPage(0);
    const prj::CompileOutcome outcome = prj::CompileProject();
    EXPECT_FALSE(outcome.Built);
    EXPECT_EQ(prompts_.Texts(),
              (QStringList{QStringLiteral("Editor is over memory range!!"), QStringLiteral("Compile failed!!")}));
}

} // namespace
