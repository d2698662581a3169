/*
 * Rebuilds a page from its stored stream. The ReadPageStream overloads all end in one
 * PageStreamReader, whose Run walks the records and hands each to Record. Object codes go to a
 * freshly created object and then to the sink; other codes go to ReadPageRecord, which fills the
 * page through places_. A refused record is only counted, while a broken walk ends the read and is
 * reported in the result.
 */
#include "pagestreamreader.h"

#include "objects/recordwalker.h"
#include "project/loadfixup.h"
#include "project/pagerecordreader.h"

namespace prj {

namespace {

const QString kWhat = QStringLiteral("the page data");

// Serves one read. It holds references to the caller's table, page and callbacks, and its fix-up
// lambdas capture this, so it must not be copied, moved or kept beyond the call.
class PageStreamReader {
public:
    PageStreamReader(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
        const ObjCreator& create, const ObjSink& place, PageReadMode mode)
        : stream_(stream), t_(table), page_(page), create_(create), place_(place), mode_(mode)
    {
        // Each page record read gets its post-load fix-up.
        places_.Hide = &page_.PageHide;
        // ClockWrite, PowerOn and Parameters stay null, so a record of those project-wide kinds in
        // a page stream comes back as NoPlace and changes nothing.
        places_.Jumps = &page_.PgJumps;
        places_.LastJump = &page_.NewPgJump;
        places_.Keys = page_.FunKeys.data();
        places_.KeyUsed = page_.PgKeyUsed.data();
        places_.Alarms = page_.PgSysRecs.data();
        places_.PageNumberWrite = &page_.PageWriteRec;
        places_.JumpRead = [this](TPgJmpRec& rec) { FixPgJmpAfterLoad(page_, rec); };
        places_.KeyRead = [this](TPgFunKeyRec& rec) { FixPgFunKeyAfterLoad(page_, rec); };
        places_.AlarmRead = [this](TPgSysRec& rec) { FixPgSysAfterLoad(page_, rec); };
    }

    PageLoadResult Run()
    {
        PageLoadResult result;
        // Conditions are appended as they are read, so without this a second load would add to the
        // old list. Paste leaves the list alone.
        if (mode_ == PageReadMode::Load)
            page_.ClearPgJumps();
        ka::RecordWalker walker(stream_);
        ka::StreamRecord rec;
        while (walker.Next(rec))
            if (Record(rec) == RecordRead::Damaged)
                ++result.Damaged; // the walker steps over it by its length
        if (!walker.Ok())
            result.Read = WalkStopped(walker, kWhat);
        return result;
    }

private:
    RecordRead Record(const ka::StreamRecord& rec)
    {
        // The converters may read from the record to the end of the stream;
        // each checks the record's own length against it.
        const std::span<const std::uint8_t> avail = stream_.subspan(rec.Offset);
        if (IsObjectCode(rec.Code))
            return Object(rec, avail);
        // Tested after the object codes, so that a paste still gets its objects while the target
        // page keeps its own records.
        if (mode_ == PageReadMode::Paste)
            return RecordRead::Skipped;
        // 1005 and codes no page holds are skipped by their length.
        return ReadPageRecord(rec, avail, t_, places_);
    }

    RecordRead Object(const ka::StreamRecord& rec, std::span<const std::uint8_t> avail)
    {
        std::unique_ptr<TKaObj> obj = create_ ? create_(TKaObjType(rec.Code)) : nullptr;
        if (!obj)
            return RecordRead::Skipped;
        const int n = t_.DatatoObjInfo(obj.get(), avail.data(), int(rec.Offset), avail.size());
        // Tested ahead of the general n <= 0, so that a refused record reaches the Damaged count
        // instead of passing as a kind without a reader. Either way obj is freed on return.
        if (n == kvDamaged)
            return RecordRead::Damaged;
        if (n <= 0)
            return RecordRead::Skipped; // a kind without a reader
        // With an empty sink the object is dropped here, though the record still counts as read.
        if (place_)
            place_(std::move(obj));
        return RecordRead::Read;
    }

    std::span<const std::uint8_t> stream_;
    const ConverterTable& t_;
    THmPageData& page_;
    const ObjCreator& create_;
    const ObjSink& place_;
    PageReadMode mode_;
    PageRecordPlaces places_;
};

} // namespace

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, const ObjSink& place, PageReadMode mode)
{
    // Checked before Run, so a failure here leaves the page untouched, its page-change list
    // included.
    if (!table.Complete())
        return {ka::Result::Failed(QStringLiteral("The converters are missing; the page data is not read."))};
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
    // The table is fetched only once loading has succeeded; on failure the page is not touched.
    if (ka::Result loaded = LoadProgramConverters(); !loaded)
        return {loaded};
    return ReadPageStream(stream, ProgramConverters(), page, create, place, mode);
}

PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode)
{
    return ReadPageStream(
        stream, page, create, [&objects](std::unique_ptr<TKaObj> obj) { objects.push_back(std::move(obj)); }, mode);
}

} // namespace prj
