#pragma once
// Turns a page data stream back into objects and page records through the
// converters: the reading half of page activation, undo and redo, paste and
// the off-screen page. Walks the stream with the one record walker; a record
// no converter takes is skipped by its length, and so is one whose content a
// converter refuses: one damaged object must not cost the page.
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
// Takes each object as soon as its converter has filled it, in stream order.
using ObjSink = std::function<void(std::unique_ptr<TKaObj> obj)>;

// What a read kept and lost.
struct PageLoadResult {
    // The walk itself: a record whose length cannot be trusted ends it, and
    // what follows is lost.
    ka::Result Read;
    std::size_t Damaged = 0; // records a converter refused, skipped; their objects are dropped
    std::size_t OutsideScreen = 0; // objects beyond the screen, dropped by the page loader
};

enum class PageReadMode {
    Load, // page records into the page, objects into the list
    Paste, // objects only; page records are skipped
};

// Reads stream with the converters of table. Load empties the page's
// page-change list first; page records that are absent keep what they held;
// each page record read gets its post-load fix-up (which moves references
// only while the page pastes). Every object read goes to place in stream
// order, not yet fixed up, placed on the page, redrawn or checked against
// the screen (the caller does that as it puts each on the page). A record
// whose type has no reader, or whose key slot (14 or more) or alarm index
// (not 0 or 1) names nothing, is skipped. A record a converter finds damaged
// is skipped by its length and counted; its object is dropped. A record with
// a length below its head and one that runs past the end stop the read with
// an error.
PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, const ObjSink& place, PageReadMode mode = PageReadMode::Load);
// The objects appended to objects.
PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, const ConverterTable& table, THmPageData& page,
    const ObjCreator& create, std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode = PageReadMode::Load);

// The same with the converter library loaded for this read and freed after
// it; an error, and nothing read, when the library cannot be loaded.
PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    const ObjSink& place, PageReadMode mode = PageReadMode::Load);
PageLoadResult ReadPageStream(std::span<const std::uint8_t> stream, THmPageData& page, const ObjCreator& create,
    std::vector<std::unique_ptr<TKaObj>>& objects, PageReadMode mode = PageReadMode::Load);

} // namespace prj
