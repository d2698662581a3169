// Inputs the fuzzer or acceptance found troublesome, kept as they were found:
// each is loaded onto a page as a page data stream, pasted as a clipboard
// block and read as a common area, as the fuzz target does; those named after
// a single converter ("cv_objinfo-...") are also handed to it alone.
#include "common/bytes.h"
#include "common/objcreator.h"
#include "model/projectmodel.h"
#include "objects/recordsink.h"
#include "project/commonarea.h"
#include "project/objrecwriters.h"
#include "project/pageload.h"
#include "project/pagewriter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QDir kFinds(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));

std::vector<std::uint8_t> Bytes(const QString& name)
{
    QFile file(kFinds.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

// The record an object's writer stores; empty when it stores none.
std::vector<std::uint8_t> Saved(const TKaObj& obj)
{
    std::vector<std::uint8_t> out;
    ka::MemoryRecordSink sink(out);
    if (const prj::ObjRecordWriter write = prj::FindObjRecordWriter(obj.ObjType))
        write(obj, sink, 0);
    return out;
}

class FuzzFinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        const ka::Result loaded = lib_.Load();
        ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    }
    void TearDown() override { ResetGorm(); }

    // One record on a heap block of exactly its size, as the converter
    // library is handed records: what it consumes stays within the record,
    // and what it read saves and reads back to the same bytes.
    void ReadAlone(TKaObjType code, std::span<const std::uint8_t> rec)
    {
        const std::vector<std::uint8_t> block(rec.begin(), rec.end());
        std::unique_ptr<TKaObj> obj = testing_objects::CreateObj(code);
        const int n = lib_.Converters().DatatoObjInfo(obj.get(), block.data(), 0, block.size());
        EXPECT_LE(n, int(block.size()));
        if (n <= 0)
            return;
        const std::vector<std::uint8_t> first = Saved(*obj);
        if (first.empty())
            return;
        std::unique_ptr<TKaObj> again = testing_objects::CreateObj(code);
        ASSERT_EQ(lib_.Converters().DatatoObjInfo(again.get(), first.data(), 0, first.size()), int(first.size()));
        EXPECT_EQ(Saved(*again), first);
    }

    prj::ConverterLib lib_;
};

// What the page writer stores of a page loaded from stream.
std::vector<std::uint8_t> SavedPage(std::span<const std::uint8_t> stream, const prj::ConverterTable& converters)
{
    THmPageData page;
    prj::LoadObjects(page, stream, converters);
    std::vector<std::uint8_t> out;
    const prj::PageWriteResult r = prj::WritePageData(page, out, 0, prj::ObjList::Objects);
    out.resize(r.End);
    return out;
}

} // namespace

// A page saved with no edit is saved again as it was: the first save may
// drop what the writer cannot store, the second and third give equal bytes
// (a button whose head says point size 0 once gave other bytes each time).
TEST_F(FuzzFinds, EveryFindAndSeedPageSavesTheSameFromItsSecondSaveOn)
{
    QStringList paths;
    for (const QString& name : kFinds.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name))
        paths << kFinds.filePath(name);
    const QDir seeds(QStringLiteral(NORVIK_TEST_DATA "/../../fuzz/corpus/streams"));
    for (const QString& name : seeds.entryList(QDir::Files, QDir::Name))
        paths << seeds.filePath(name);
    ASSERT_GT(paths.size(), kFinds.entryList({QStringLiteral("*.bin")}, QDir::Files).size());
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        const std::vector<std::uint8_t> first = SavedPage(bytes, lib_.Converters());
        const std::vector<std::uint8_t> second = SavedPage(first, lib_.Converters());
        EXPECT_EQ(testing_bytes::ToHex(SavedPage(second, lib_.Converters())), testing_bytes::ToHex(second));
    }
}

TEST_F(FuzzFinds, EveryFindIsReadWithoutHarm)
{
    const QStringList files = kFinds.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::vector<std::uint8_t> bytes = Bytes(name);
        THmPageData page;
        prj::LoadObjects(page, bytes, lib_.Converters());
        std::span<const std::uint8_t> pasted;
        if (prj::ClipboardStream(bytes, pasted))
            prj::PasteObjects(page, pasted, true, lib_.Converters());
        prj::DecodeCommonArea(bytes, lib_.Converters());
    }
}

// A file for _DatatoObjInfo holds the code of the object to read into (its
// first byte, taken modulo the 21 object codes), four bytes more for the
// harness, then the record.
TEST_F(FuzzFinds, ObjectRecordsAreReadAloneWithinThemselves)
{
    constexpr std::size_t kRecordAt = 5;
    const QStringList files = kFinds.entryList({QStringLiteral("cv_objinfo-*.bin")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::vector<std::uint8_t> bytes = Bytes(name);
        ASSERT_GT(bytes.size(), kRecordAt);
        ReadAlone(TKaObjType(bytes[0] % kLastObjCode + 1), std::span(bytes).subspan(kRecordAt));
    }
    // A page object's record of 6 bytes is no whole record of one.
    const std::vector<std::uint8_t> page = Bytes(QStringLiteral("cv_objinfo-page-object-claims-14-of-6-bytes.bin"));
    TKaPage pageObj;
    EXPECT_EQ(lib_.Converters().DatatoObjInfo(&pageObj, page.data() + kRecordAt, 0, page.size() - kRecordAt),
        kvDamaged);
    // State pictures of 1000 x 8 and 8 x 1000 that hold no bytes.
    const std::vector<std::uint8_t> states = Bytes(QStringLiteral("cv_objinfo-actbmp-wide-and-tall-states.bin"));
    TActBmp act;
    EXPECT_EQ(lib_.Converters().DatatoObjInfo(&act, states.data() + kRecordAt, 0, states.size() - kRecordAt),
        kvDamaged);
}

// Records of 255 states that claim pictures of 8191 x 64 and hold no bytes:
// each refused at its first state, before any picture is made
// (bench_project reads them for time and memory).
TEST_F(FuzzFinds, StatePicturesClaimingMoreThanTheyHoldAreRefused)
{
    const struct {
        const char* name;
        std::size_t records;
    } finds[] = {{"streams-actbmp-255-states-1rec.bin", 1}, {"streams-actbmp-255-states-8rec-timeout.bin", 8}};
    for (const auto& find : finds) {
        SCOPED_TRACE(find.name);
        THmPageData page;
        const prj::PageLoadResult r = prj::LoadObjects(page, Bytes(QLatin1String(find.name)), lib_.Converters());
        EXPECT_TRUE(r.Read.Ok);
        EXPECT_EQ(r.Damaged, find.records);
        EXPECT_TRUE(page.Objects.empty());
    }
}
