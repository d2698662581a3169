#include "pagewriter.h"

#include "objects/objrechead.h"
#include "project/objrecwriters.h"
#include "project/pagerecords.h"

namespace prj {

namespace {

// Remembers whether any write was refused, so a half-written stream is not
// taken for a whole one.
class CheckedSink : public ka::RecordSink {
public:
    explicit CheckedSink(ka::RecordSink& target) : target_(target) {}
    bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) override
    {
        const bool ok = target_.WriteAt(pos, bytes);
        ok_ = ok_ && ok;
        return ok;
    }
    bool Ok() const { return ok_; }

private:
    ka::RecordSink& target_;
    bool ok_ = true;
};

template <typename List>
void WriteObjects(const List& list, CheckedSink& sink, std::uint32_t& pos, std::size_t& refused)
{
    for (const auto& obj : list) {
        if (!obj)
            continue;
        // A kind no record holds would vanish from the page: count it.
        const ObjRecordWriter writer = FindObjRecordWriter(obj->ObjType);
        if (!writer) {
            ++refused;
            continue;
        }
        const int length = writer(*obj, sink, pos);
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
    if (page.PageHide[0] != 0)
        n += AppendPageHideRecord(out, page.PageHide);
    n += AppendPgJmpRecords(out, page.PgJumps);
    n += AppendFunKeyRecords(out, page.FunKeys);
    n += AppendPgSysRecords(out, page.PgSysRecs);
    if (page.PageWriteRec.Addr != -1)
        n += AppendValSetRecord(out, rcPageNumberWrite, page.PageWriteRec);
    return n;
}

PageWriteResult WritePageData(THmPageData& page, ka::RecordSink& target, std::uint32_t pos, int mode, ObjList list)
{
    page.WriteMode = mode;
    CheckedSink sink(target);
    if (!(mode == kWriteToMemory && list == ObjList::Selection)) {
        std::vector<std::uint8_t> records;
        AppendPageRecords(records, page);
        if (!records.empty())
            sink.WriteAt(pos, records);
        pos += std::uint32_t(records.size());
    }
    std::size_t refused = 0;
    if (list == ObjList::Objects)
        WriteObjects(page.Objects, sink, pos, refused);
    else if (list == ObjList::Selection)
        WriteObjects(page.Selection, sink, pos, refused);
    return {pos, sink.Ok(), refused};
}

PageWriteResult WritePageData(THmPageData& page, QIODevice& file, std::uint32_t pos, ObjList list)
{
    ka::FileRecordSink sink(file);
    return WritePageData(page, sink, pos, kWriteToFile, list);
}

PageWriteResult WritePageData(THmPageData& page, std::vector<std::uint8_t>& buffer, std::uint32_t pos, ObjList list)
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
    head.Length = 0;
    std::uint8_t bytes[TObjRecHead::kSize];
    head.Encode(bytes);
    sink.WriteAt(base, bytes);
    return int(TObjRecHead::kSize);
}

} // namespace prj
