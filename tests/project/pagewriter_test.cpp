/*
 * Checks how a page becomes a stream of records and how a font that is not installed gets
 * replaced. The page tests fill a THmPageData, hand it to WritePageData with a byte vector or a
 * QBuffer as the target, then walk the result for its record codes or compare it as hex text.
 * Record writers are looked up by object type in state that outlives a test, so the fixture swaps
 * in a small writer for static texts and puts the former one back. The font tests install a check
 * function in the same way and remove it before they end.
 */
#include "common/bytes.h"
#include "model/projectmodel.h"
#include "objects/recordwalker.h"
#include "project/fontcheck.h"
#include "project/objrecwriters.h"
#include "project/pagerecords.h"
#include "project/pagewriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// An object record as a later kind writer might store it: head, one byte of
// the object, length last.
int WriteTestRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    // The head takes 14 bytes, so the object's own byte goes to offset 14 and the record is 15
    // bytes long. The length sits at offset 2 and is stored reversed, as 00 0F; the walker needs
    // it to find the next record.
    prj::WriteObjHeader(obj, sink, base);
    const std::uint8_t tail[] = {std::uint8_t(obj.Left())};
    prj::WriteField(sink, base, false, tail, 14);
    const std::uint8_t length[] = {15, 0}; // little-endian 15
    prj::WriteField(sink, base, true, length, 2);
    return 15;
}

// A shape stores its own record.
class TestShape : public TKaObj {
public:
    TestShape() { SetObjType(otShape); }
    int ObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const override
    {
        // Code 0x0011, which the walker reports as otShape, then the length 6, which counts the
        // four bytes of code and length too, then two bytes of content.
        const std::uint8_t rec[] = {0x00, 0x11, 0x00, 0x06, 0xAB, 0xCD};
        sink.WriteAt(pos, rec);
        return 6;
    }
};

class PageWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        saved_ = prj::FindObjRecordWriter(otStaticText);
        prj::SetObjRecordWriter(otStaticText, WriteTestRecord);
    }
    void TearDown() override { prj::SetObjRecordWriter(otStaticText, saved_); }

    // The page owns the object. The returned pointer stays valid while more objects are added,
    // because the list holds unique_ptrs and a growing list moves those, not the objects.
    TKaObj* Add(THmPageData& page, TKaObjType type, int left)
    {
        std::unique_ptr<TKaObj> obj = type == otShape ? std::make_unique<TestShape>() : std::make_unique<TKaObj>();
        obj->SetObjType(type);
        obj->SetBounds(left, 0, 8, 8);
        page.Objects.push_back(std::move(obj));
        return page.Objects.back().get();
    }

    // A page with one record of every kind and objects of several types.
    void Fill(THmPageData& page)
    {
        page.PageHide = {1, 0};
        page.AddPgJump()->TargetPage = 1;
        TPgJmpRec* value = page.AddPgJump();
        value->CondKind = kCondValue;
        page.FunKeys[4].BtnKind = bkChangePage;
        page.PgSysRecs[1].DevAddr = 7;
        page.PageWriteRec.Addr = 300;
        // Of these seven objects only those at index 0, 5 and 6 yield a record; the four between
        // them are of kinds for which no writer is found.
        Add(page, otStaticText, 1);
        Add(page, otQuarterDialMeter, 2);
        Add(page, otPage, 3);
        Add(page, 0, 4);
        Add(page, 99, 5);
        Add(page, otShape, 6);
        Add(page, otStaticText, 7);
    }

    prj::ObjRecordWriter saved_ = nullptr;
};

// The walk goes from record to record, so a damaged length can leave it short of the end of the
// stream; the AtEnd check catches that even when the codes read so far look right.
std::vector<std::uint16_t> Codes(std::span<const std::uint8_t> stream)
{
    std::vector<std::uint16_t> codes;
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    while (walker.Next(rec))
        codes.push_back(rec.Code);
    EXPECT_TRUE(walker.AtEnd());
    return codes;
}

} // namespace

// A fresh page has no record to store, so the returned end equals the start offset and still
// counts as a success.
TEST_F(PageWriter, EmptyPageWritesNothing)
{
    THmPageData page;
    page.PageHide[1] = 1; // the second byte alone does not hide the page
    std::vector<std::uint8_t> memory;
    const prj::PageWriteResult r = prj::WritePageData(page, memory, 0, prj::ObjList::Objects);
    EXPECT_EQ(r.End, 0u);
    EXPECT_TRUE(r.Outcome.Ok);
    EXPECT_TRUE(memory.empty());

    QBuffer file;
    file.open(QIODevice::ReadWrite);
    EXPECT_EQ(prj::WritePageData(page, file, 0, prj::ObjList::Objects).End, 0u);
    EXPECT_EQ(file.size(), 0);
}

TEST_F(PageWriter, PageRecordsThenObjectsInOrderAndRoundTrip)
{
    THmPageData page;
    Fill(page);
    std::vector<std::uint8_t> stream;
    const prj::PageWriteResult r = prj::WritePageData(page, stream, 0, prj::ObjList::Objects);
    EXPECT_TRUE(r.Outcome.Ok);
    EXPECT_EQ(r.End, stream.size());
    EXPECT_EQ(Codes(stream), (std::vector<std::uint16_t>{rcPageHide, rcPageJump, rcPageJump, rcFunctionKey,
                                 rcAlarm, rcPageNumberWrite, otStaticText, otShape, otStaticText}));

    // The page records are exactly the groups' own bytes.
    std::vector<std::uint8_t> records;
    prj::AppendPageHideRecord(records, page.PageHide);
    prj::AppendPgJmpRecords(records, page.PgJumps);
    prj::AppendFunKeyRecords(records, page.FunKeys);
    prj::AppendPgSysRecords(records, page.PgSysRecs);
    prj::AppendValSetRecord(records, rcPageNumberWrite, page.PageWriteRec);
    // This has to stop the test on failure: first() and subspan() are undefined for a count beyond
    // the span's size.
    ASSERT_GE(stream.size(), records.size());
    EXPECT_EQ(ToHex(std::span(stream).first(records.size())), ToHex(records));
    // Positions are stored as edges, not as sizes: left 1 and width 8 give the right edge 1 + 8 -
    // 1 = 8, and left 7 gives 14, or 0E. The top 0 and height 8 give the bottom 7.
    EXPECT_EQ(ToHex(std::span(stream).subspan(records.size())),
        "00 01 00 0F 00 01 00 00 00 08 00 07 00 08 01" // head and left of the first text
        " 00 11 00 06 AB CD"
        " 00 01 00 0F 00 07 00 00 00 0E 00 07 00 08 07");
}

TEST_F(PageWriter, FileAndMemoryGetTheSameBytesAtAnOffset)
{
    THmPageData page;
    Fill(page);
    std::vector<std::uint8_t> memory = Hex("77 77 77");
    // The returned end is a position in the target, not a count of bytes written, so it includes
    // the three bytes already there.
    const std::uint32_t end = prj::WritePageData(page, memory, 3, prj::ObjList::Objects).End;

    QBuffer file;
    file.open(QIODevice::ReadWrite);
    file.write("\x77\x77\x77", 3);
    EXPECT_EQ(prj::WritePageData(page, file, 3, prj::ObjList::Objects).End, end);
    const QByteArray bytes = file.data();
    EXPECT_EQ(ToHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())), ToHex(memory));
    EXPECT_EQ(end, memory.size());
}

TEST_F(PageWriter, SelectionAndRecordOnlyLists)
{
    THmPageData page;
    Fill(page);
    // Selected out of page order, and with a kind that has no writer in the middle. The expected
    // codes, text before shape, therefore show that the selection's own order counts and that the
    // dial leaves no gap.
    page.Selection = {page.Objects[6].get(), page.Objects[1].get(), page.Objects[5].get()};
    const std::vector<std::uint16_t> pageRecords = {
        rcPageHide, rcPageJump, rcPageJump, rcFunctionKey, rcAlarm, rcPageNumberWrite};
    auto with = [&](std::vector<std::uint16_t> objects) {
        std::vector<std::uint16_t> codes = pageRecords;
        codes.insert(codes.end(), objects.begin(), objects.end());
        return codes;
    };

    std::vector<std::uint8_t> clip;
    prj::WritePageData(page, clip, 0, prj::ObjList::Selection);
    EXPECT_EQ(Codes(clip), (std::vector<std::uint16_t>{otStaticText, otShape})) << "a copied selection";

    // The same selection written to a file does get the page records in front, unlike the one
    // written to memory above.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    const std::uint32_t end = prj::WritePageData(page, file, 0, prj::ObjList::Selection).End;
    const QByteArray bytes = file.data();
    EXPECT_EQ(end, std::uint32_t(bytes.size()));
    EXPECT_EQ(Codes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
        with({otStaticText, otShape}));

    std::vector<std::uint8_t> recordsOnly;
    prj::WritePageData(page, recordsOnly, 0, prj::ObjList::None);
    EXPECT_EQ(Codes(recordsOnly), pageRecords);
}

TEST_F(PageWriter, KindsWithoutAWriterAreRefusedOrSilent)
{
    // Registration fails for kinds that store no record as well as for numbers outside the table,
    // such as -1 and 1000, and a later lookup still gives null.
    for (TKaObjType type : {TKaObjType(0), TKaObjType(otQuarterDialMeter), TKaObjType(otPage), TKaObjType(22),
             TKaObjType(-1), TKaObjType(1000)}) {
        EXPECT_FALSE(prj::SetObjRecordWriter(type, WriteTestRecord)) << type;
        EXPECT_EQ(prj::FindObjRecordWriter(type), nullptr) << type;
    }
    EXPECT_NE(prj::FindObjRecordWriter(otShape), nullptr);
}

TEST_F(PageWriter, RefusedWritesAreReported)
{
    THmPageData page;
    Fill(page);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(prj::WritePageData(page, readOnly, 0, prj::ObjList::Objects).Outcome.Ok);
}

TEST_F(PageWriter, FieldAndHeaderWriters)
{
    std::vector<std::uint8_t> out;
    ka::MemoryRecordSink sink(out);
    const std::uint8_t value[] = {0x78, 0x56, 0x34, 0x12}; // little-endian 0x12345678
    // The base 2 and the offset 1 add up to position 3, and the bytes before it are filled with
    // zeros. True reverses the value to 12 34 56 78; false keeps its order, from position 2 + 5 =
    // 7.
    prj::WriteField(sink, 2, true, value, 1);
    prj::WriteField(sink, 2, false, value, 5);
    EXPECT_EQ(ToHex(out), "00 00 00 12 34 56 78 78 56 34 12");

    TKaObj obj;
    obj.SetObjType(otNumericDisplay);
    obj.SetBounds(4, 2, 6, 3);
    obj.Bmp.canvas().font = gfx::Font{QStringLiteral("Small Fonts"), 0, gfx::fsItalic};
    out.clear();
    EXPECT_EQ(prj::WriteObjHeader(obj, sink, 0), 14);
    // The length at offset 2 is still 0, since the writer of the kind adds it afterwards. The
    // edges are left 4, top 2, right 4 + 6 - 1 = 9 and bottom 2 + 3 - 1 = 4.
    EXPECT_EQ(ToHex(out), "00 02 00 00 00 04 00 02 00 09 00 04 02 08");
}

TEST(FontCheck, FontsNotInstalledTakeTheMainFormsFont)
{
    ResetGorm();
    Gorm().Font = gfx::Font{QStringLiteral("Main Face"), 10, gfx::fsBold};
    prj::SetFontInstalledCheck([](const QString& face) { return face == QLatin1String("Here"); });

    gfx::Font installed{QStringLiteral("Here"), 0, 0};
    prj::CheckObjFont(installed);
    EXPECT_EQ(installed, (gfx::Font{QStringLiteral("Here"), 0, 0}));

    // With a size of its own, a missing font changes only its face: 12 and italic survive.
    gfx::Font missing{QStringLiteral("Gone"), 12, gfx::fsItalic};
    prj::CheckObjFont(missing);
    EXPECT_EQ(missing, (gfx::Font{QStringLiteral("Main Face"), 12, gfx::fsItalic}));

    // Size 0 makes the replacement complete: size 10 and bold come from the main form's font, and
    // italic is lost.
    gfx::Font missingNoSize{QStringLiteral("Gone"), 0, gfx::fsItalic};
    prj::CheckObjFont(missingNoSize);
    EXPECT_EQ(missingNoSize, Gorm().Font);

    prj::SetFontInstalledCheck({});
}

TEST(FontCheck, AsksForEachFaceOnceUntilTheFontsChange)
{
    QStringList asked;
    prj::SetFontInstalledCheck([&asked](const QString& face) {
        asked << face;
        return face == QLatin1String("Here");
    });
    // The second round must be answered from memory, so two faces asked for twice reach the check
    // only twice.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(prj::FontInstalled(QStringLiteral("Here")));
        EXPECT_FALSE(prj::FontInstalled(QStringLiteral("Gone")));
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Here"), QStringLiteral("Gone")}));

    // What the application emits when fonts are added or removed.
    emit qGuiApp->fontDatabaseChanged();
    // The signal discards the remembered answers, so this is the third question.
    EXPECT_FALSE(prj::FontInstalled(QStringLiteral("Gone")));
    EXPECT_EQ(asked.size(), 3);

    // Another check answers anew.
    prj::SetFontInstalledCheck([&asked](const QString& face) {
        asked << face;
        return true;
    });
    EXPECT_TRUE(prj::FontInstalled(QStringLiteral("Gone")));
    EXPECT_EQ(asked.size(), 4);
    // The check holds a reference to the local list, so it must be gone before the list is
    // destroyed.
    prj::SetFontInstalledCheck({});
}
