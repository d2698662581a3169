#pragma once
// Which writer stores the record of each object kind in a page data stream.
// The table is filled once, on first use, by InstallObjRecordWriters in
// objrecwriters.cpp, where each kind's writer is listed. An object of a kind
// without a writer is refused (and counted) by the page writer, never
// dropped silently.
#include "objects/kaobjtype.h"
#include "objects/result.h"

#include <cstdint>

class TKaObj;
namespace ka {
class RecordSink;
}

namespace prj {

// Writes obj's whole record at base (its length last) and returns the length;
// 0, and nothing written, when it cannot be stored. obj is not changed.
using ObjRecordWriter = int (*)(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

// The writer of a kind; nullptr for a kind that stores nothing.
ObjRecordWriter FindObjRecordWriter(TKaObjType type);

// Installs (nullptr: removes) the writer of a kind. Refused (false) for codes
// outside 1..kLastObjCode and for the kinds that never store a record: the
// quarter-dial meter and the page object.
bool SetObjRecordWriter(TKaObjType type, ObjRecordWriter writer);

// Whether obj's record can be stored as obj stands: its writer builds it
// into a scratch buffer. The objects ask this (ka::CheckRecord) before they
// take a picture; it is installed wherever the writers are linked in.
ka::Result CheckObjRecord(const TKaObj& obj);

// What an object's stored form needs settled before a save, run where
// objects are put on a page (inserted, loaded, pasted) so that saving never
// changes an object: the font name that static texts, message texts and
// lamps store falls back to the main form's font when its face is not
// installed here (CheckObjFont), and a numeric input of floating point is a
// 32-bit entry, as the panel keeps it.
void PrepareObjForStore(TKaObj& obj);

} // namespace prj
