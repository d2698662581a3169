#pragma once
// The page data stream writer: a page's records (hide, page-change
// conditions, function keys, alarms, page-number write address) followed by
// one record per object in drawing order. The same bytes go to a file at a
// position (page compile) or into a growing memory buffer (clipboard, undo).
#include "objects/recordsink.h"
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

inline constexpr int kWriteToFile = 1;
inline constexpr int kWriteToMemory = 2;

struct PageWriteResult {
    std::uint32_t End = 0; // offset just behind the last byte written
    bool Ok = true; // false when the target refused a write
    // Objects whose record could not be stored (a field too large for its
    // record); the stream holds the other records whole.
    std::size_t Refused = 0;
};

// Sets page.WriteMode to mode and writes the stream at pos.
PageWriteResult WritePageData(THmPageData& page, ka::RecordSink& sink, std::uint32_t pos, int mode, ObjList list);
PageWriteResult WritePageData(THmPageData& page, QIODevice& file, std::uint32_t pos, ObjList list);
PageWriteResult WritePageData(THmPageData& page, std::vector<std::uint8_t>& buffer, std::uint32_t pos, ObjList list);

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
