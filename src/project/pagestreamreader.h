#pragma once
// Turns a page data stream back into objects and page records through the
// converters: the reading half of page activation, undo and redo, paste and
// the off-screen page. Walks the stream with the one record walker; a record
// no converter takes is skipped by its length.
#include "objects/kaobj.h"
#include "project/converterlib.h"
#include "project/pagedata.h"
#include "project/readresult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace prj {

// The object of a stored code, with the project's defaults, for the
// converter to fill; nullptr for a code that names no object.
using ObjCreator = std::function<std::unique_ptr<TKaObj>(TKaObjType code)>;

enum class PageReadMode {
    Load, // page records into the page, objects into the list
    Paste, // objects only; page records are skipped
};

// Reads stream with the converters of table. Load empties the page's
// page-change list first; page records that are absent keep what they held.
// Every object read is appended to objects in stream order, not yet placed
// on the page, redrawn or checked against the screen (the caller does that
// as it puts each on the page). A record whose type has no reader, or whose
// key slot (14 or more) or alarm index (not 0 or 1) names nothing, is
// skipped. A record with a length below its head, one that runs past the
// end, and one a converter finds damaged stop the read with an error; the
// object of a damaged record is dropped.
ReadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode = PageReadMode::Load);

// The same with the converter library loaded for this read and freed after
// it; an error, and nothing read, when the library cannot be loaded.
ReadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode = PageReadMode::Load);

} // namespace prj
