#pragma once
// Which writer stores the record of each object kind in a page data stream.
// The table is filled once, on first use, by InstallObjRecordWriters in
// objrecwriters.cpp, where each kind's writer is listed; a kind without a
// writer stores nothing.
#include "objects/kaobjtype.h"

#include <cstdint>

class TKaObj;
namespace ka {
class RecordSink;
}

namespace prj {

// Writes obj's whole record at base (its length last) and returns the length.
using ObjRecordWriter = int (*)(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

// The writer of a kind; nullptr for a kind that stores nothing.
ObjRecordWriter FindObjRecordWriter(TKaObjType type);

// Installs (nullptr: removes) the writer of a kind. Refused (false) for codes
// outside 1..21 and for the kinds that never store a record: the quarter-dial
// meter and the page object.
bool SetObjRecordWriter(TKaObjType type, ObjRecordWriter writer);

} // namespace prj
