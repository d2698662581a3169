#include "pagestreamreader.h"

#include "objects/recordwalker.h"
#include "project/loadfixup.h"
#include "project/projectrecords.h"

namespace prj {

namespace {

const QString kWhat = QStringLiteral("the page data");

constexpr std::size_t kKeySlotAt = 33;
constexpr std::size_t kFunKeyMinLength = 39;

bool IsObjectCode(std::uint16_t code) { return code >= 1 && code <= otBitLampWithValue; }

class PageStreamReader {
public:
    PageStreamReader(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
        const ObjCreator& create, const ObjSink& place, PageReadMode mode)
        : stream_(stream), t_(table), page_(page), create_(create), place_(place), mode_(mode)
    {
    }

    PageLoadResult Run()
    {
        PageLoadResult result;
        if (mode_ == PageReadMode::Load)
            page_.ClearPgJumps();
        ka::RecordWalker walker(stream_);
        ka::StreamRecord rec;
        while (walker.Next(rec))
            if (Record(rec) == kvDamaged)
                ++result.Damaged; // the walker steps over it by its length
        if (!walker.Ok())
            result.Read = WalkStopped(walker, kWhat);
        return result;
    }

private:
    // What the converter returned, or 0 for a record that is skipped.
    int Record(const ka::StreamRecord& rec)
    {
        // The converters may read from the record to the end of the stream;
        // each checks the record's own length against it.
        const std::uint8_t* at = rec.Bytes.data();
        const std::size_t avail = stream_.size() - rec.Offset;
        const int pos = int(rec.Offset);
        if (IsObjectCode(rec.Code))
            return Object(rec, at, pos, avail);
        if (mode_ == PageReadMode::Paste)
            return 0;
        switch (rec.Code) {
        case rcPageHide: return t_.DataToPgHide(&page_.PageHide, at, pos, avail);
        case rcPageNumberWrite: return t_.DataToPLCValSet(&page_.PageWriteRec, at, pos, avail);
        case rcPageJump: return PageJump(at, pos, avail);
        case rcFunctionKey: return FunctionKey(rec, at, pos, avail);
        case rcAlarm: return Alarm(at, pos, avail);
        default: return 0; // 1005 and codes no page holds: skipped by their length
        }
    }

    int Object(const ka::StreamRecord& rec, const std::uint8_t* at, int pos, std::size_t avail)
    {
        std::unique_ptr<TKaObj> obj = create_ ? create_(TKaObjType(rec.Code)) : nullptr;
        if (!obj)
            return 0;
        const int n = t_.DatatoObjInfo(obj.get(), at, pos, avail);
        if (n > 0 && place_)
            place_(std::move(obj));
        return n;
    }

    int PageJump(const std::uint8_t* at, int pos, std::size_t avail)
    {
        auto jump = std::make_unique<TPgJmpRec>();
        InitPgJmpRec(*jump);
        const int n = t_.DataToPgJmp(jump.get(), at, pos, avail);
        if (n > 0) {
            page_.NewPgJump = jump.get();
            page_.PgJumps.push_back(std::move(jump));
            FixPgJmpAfterLoad(page_, *page_.NewPgJump);
        }
        return n;
    }

    int FunctionKey(const ka::StreamRecord& rec, const std::uint8_t* at, int pos, std::size_t avail)
    {
        if (rec.Bytes.size() < kFunKeyMinLength)
            return kvDamaged;
        const std::uint8_t slot = rec.Bytes[kKeySlotAt];
        if (slot >= kFunKeyCount)
            return 0; // names no key of the panel
        TPgFunKeyRec& key = page_.FunKeys[slot];
        key.KeyIndex = slot;
        const int n = t_.DataToPgFunKey(&key, at, pos, avail);
        if (n > 0) {
            page_.PgKeyUsed[slot] = key.BtnKind != bkNone;
            FixPgFunKeyAfterLoad(page_, key);
        }
        return n;
    }

    int Alarm(const std::uint8_t* at, int pos, std::size_t avail)
    {
        // The converter takes the record only for the index it names.
        for (int index = 0; index < 2; ++index) {
            TPgSysRec& alarm = page_.PgSysRecs[std::size_t(index)];
            const int n = t_.DataToPgSys(&alarm, index, at, pos, avail);
            if (n > 0)
                FixPgSysAfterLoad(page_, alarm);
            if (n != kvOtherSlot)
                return n;
        }
        return 0;
    }

    std::span<const std::uint8_t> stream_;
    const ConverterTable& t_;
    THmPageData& page_;
    const ObjCreator& create_;
    const ObjSink& place_;
    PageReadMode mode_;
};

} // namespace

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, const ObjSink& place, PageReadMode mode)
{
    if (!table.Complete())
        return {ReadResult::Failed(QStringLiteral("The converters are missing; the page data is not read."))};
    return PageStreamReader(stream, table, page, create, place, mode).Run();
}

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode)
{
    return ReadPageStream(
        stream, table, page, create, [&objects](std::unique_ptr<TKaObj> obj) { objects.push_back(std::move(obj)); },
        mode);
}

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    const ObjSink& place, PageReadMode mode)
{
    ConverterLib lib;
    if (!lib.Load())
        return {ReadResult::Failed(lib.Error())};
    return ReadPageStream(stream, lib.Converters(), page, create, place, mode);
}

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode)
{
    return ReadPageStream(
        stream, page, create, [&objects](std::unique_ptr<TKaObj> obj) { objects.push_back(std::move(obj)); }, mode);
}

} // namespace prj
