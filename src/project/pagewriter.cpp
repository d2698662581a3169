/*
 * Writes a page as one continuous stream: first the page records, gathered in a vector and written
 * in one piece, then one record per object through the writer found for its type. WritePageData
 * carries the running offset pos through both steps and returns it as the end. Every write of that
 * path goes through a CheckedSink, so a refused write shows in the outcome even where its return
 * value is not looked at.
 */
#include "pagewriter.h"

#include "objects/objrechead.h"
#include "objects/recordlayout.h"
#include "project/objrecwriters.h"
#include "project/pagerecords.h"

namespace prj {

namespace {

// Remembers the first write the target refused, so a half-written stream is
// not taken for a whole one.
class CheckedSink : public ka::RecordSink {
public:
    explicit CheckedSink(ka::RecordSink& target) : target_(target) {}
    bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) override
    {
        const bool ok = target_.WriteAt(pos, bytes);
        // Only the first refusal is kept; later writes are still passed on and cannot overwrite
        // its offset.
        if (!ok && refusedAt_ < 0)
            refusedAt_ = std::int64_t(pos);
        return ok;
    }
    ka::Result Outcome() const
    {
        if (refusedAt_ < 0)
            return {};
        return ka::Result::Failed(
            QStringLiteral("The page data could not be written at offset %1.").arg(refusedAt_), std::size_t(refusedAt_));
    }

private:
    ka::RecordSink& target_;
    // Signed, with -1 for no refusal, because offset 0 is a position that can be refused.
    std::int64_t refusedAt_ = -1;
};

// Moves pos only past records that were stored, so the next object takes the place of a refused
// one. From 100, a 40-byte record, a refused one and a 30-byte one end at 170, with refused raised
// by 1. Null entries are not counted.
template <typename List>
void WriteObjects(const List& list, CheckedSink& sink, std::uint32_t& pos, std::size_t& refused)
{
    for (const auto& obj : list) {
        if (!obj)
            continue;
        // A kind no record holds would vanish from the page: count it.
        const ObjRecordWriter writer = FindObjRecordWriter(obj->ObjType);
        const int length = writer ? writer(*obj, sink, pos) : 0;
        if (length > 0)
            pos += std::uint32_t(length);
        else
            ++refused;
    }
}

} // namespace

std::size_t AppendPageRecords(std::vector<std::uint8_t>& out, const THmPageData& page)
{
    std::size_t n = 0;
    // The first flag alone decides: when it is 0 no hide record is written, whatever the second
    // holds.
    if (page.PageHide[0] != 0)
        n += AppendPageHideRecord(out, page.PageHide);
    n += AppendPgJmpRecords(out, page.PgJumps);
    n += AppendFunKeyRecords(out, page.FunKeys);
    n += AppendPgSysRecords(out, page.PgSysRecs);
    if (page.PageWriteRec.Addr != -1)
        n += AppendValSetRecord(out, rcPageNumberWrite, page.PageWriteRec);
    return n;
}

PageWriteResult WritePageData(const THmPageData& page, ka::RecordSink& target, std::uint32_t pos, int mode,
    ObjList list)
{
    CheckedSink sink(target);
    // Only a selection written to memory goes without page records; a selection written to a file
    // still has them in front.
    if (!(mode == kWriteToMemory && list == ObjList::Selection)) {
        std::vector<std::uint8_t> records;
        AppendPageRecords(records, page);
        if (!records.empty())
            sink.WriteAt(pos, records);
        // Advances even when the write was refused; the failure is then told by the outcome, not
        // by the end offset.
        pos += std::uint32_t(records.size());
    }
    std::size_t refused = 0;
    if (list == ObjList::Objects)
        WriteObjects(page.Objects, sink, pos, refused);
    else if (list == ObjList::Selection)
        WriteObjects(page.Selection, sink, pos, refused);
    return {sink.Outcome(), pos, refused};
}

PageWriteResult WritePageData(const THmPageData& page, QIODevice& file, std::uint32_t pos, ObjList list)
{
    ka::FileRecordSink sink(file);
    return WritePageData(page, sink, pos, kWriteToFile, list);
}

PageWriteResult WritePageData(const THmPageData& page, std::vector<std::uint8_t>& buffer, std::uint32_t pos,
    ObjList list)
{
    ka::MemoryRecordSink sink(buffer);
    return WritePageData(page, sink, pos, kWriteToMemory, list);
}

bool WriteField(ka::RecordSink& sink, std::uint32_t base, bool swap, std::span<const std::uint8_t> source,
    std::uint32_t offset)
{
    return TKaObj::TempRecord(sink, base + offset, source, swap);
}

int WriteObjHeader(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    TObjRecHead head = obj.PageRecHead();
    // A zero length marks the head as unfinished until the record's writer, which alone knows the
    // full size, fills it in.
    head.Length = 0;
    std::uint8_t bytes[ka::layout::kHeadSize];
    head.Encode(bytes);
    sink.WriteAt(base, bytes);
    return int(ka::layout::kHeadSize);
}

} // namespace prj
