#pragma once
// The page data stream writer: a page's records (hide, page-change
// conditions, function keys, alarms, page-number write address) followed by
// one record per object in drawing order. The same bytes go to a file at a
// position (page compile) or into a growing memory buffer (clipboard, undo).
// Writing reads the page and changes nothing of it.
#include "objects/recordsink.h"
#include "objects/result.h"
#include "project/pagedata.h"

#include <cstdint>
#include <span>
#include <vector>

class QIODevice;

namespace prj {

// Which objects follow the page records.
enum class ObjList {
    None, // page records only
    Objects, // the whole page
    Selection, // the selected objects; in memory mode without the page records
};

// Where the stream goes: 1 an open file, 2 a memory buffer.
inline constexpr int kWriteToFile = 1;
inline constexpr int kWriteToMemory = 2;

// What a write gave: where the stream ends and how many objects were refused,
// beside the outcome.
struct PageWriteResult {
    ka::Result Outcome; // failed (with the offset of the write) when the target refused bytes
    std::uint32_t End = 0; // offset just behind the last byte written
    // Objects whose record cannot be stored: what the readers would refuse
    // (a field too large for its record, a head bound outside 16 bits, a
    // picture too large), or a kind without a writer. The stream holds the
    // other records whole.
    std::size_t Refused = 0;
};

// Writes the stream at pos; mode says where it goes.
PageWriteResult WritePageData(const THmPageData& page, ka::RecordSink& sink, std::uint32_t pos, int mode,
    ObjList list);
PageWriteResult WritePageData(const THmPageData& page, QIODevice& file, std::uint32_t pos, ObjList list);
PageWriteResult WritePageData(const THmPageData& page, std::vector<std::uint8_t>& buffer, std::uint32_t pos,
    ObjList list);

// Writes source at base + offset, byte-reversed when swap is set (the bytes of
// a little-endian value then land big-endian).
bool WriteField(ka::RecordSink& sink, std::uint32_t base, bool swap, std::span<const std::uint8_t> source,
    std::uint32_t offset);

// The 14-byte object record head at base, its length field left 0 for the
// record's writer to fill in last; returns 14.
int WriteObjHeader(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

// The page's records in stream order, each group only with what is in use.
std::size_t AppendPageRecords(std::vector<std::uint8_t>& out, const THmPageData& page);

} // namespace prj
