#pragma once
// A page's objects and page records rebuilt from its page data stream (page
// activation, undo and redo, a whole page from the clipboard), a copied
// selection pasted onto a page, and the live page compiled back into its
// record. What the reading could not keep is counted, and every caller shows
// it to the user with ReportPageLoad.
#include "project/pagestreamreader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prj {

// Rebuilds page from stream: its page records (the page-change list emptied
// first; records absent from the stream keep what they held) and its objects,
// appended deselected in stream order. Objects beyond the screen are dropped.
// While page.Pasting is set (a whole page from the clipboard) references the
// controller cannot name move to its defaults.
PageLoadResult LoadObjects(THmPageData& page, std::span<const std::uint8_t> stream);
PageLoadResult LoadObjects(THmPageData& page, std::span<const std::uint8_t> stream, const ConverterTable& table);

// Adds the objects of a copied selection to page, at the positions stored in
// their records, on top of what is there; page records in the stream are
// skipped. The earlier selection is cleared; the pasted objects become the
// selection unless selectPasted is false (the multiple-copy dialog is open),
// and the last one the current object. page.Pasting is set during the read.
PageLoadResult PasteObjects(THmPageData& page, std::span<const std::uint8_t> stream, bool selectPasted);
PageLoadResult PasteObjects(
    THmPageData& page, std::span<const std::uint8_t> stream, bool selectPasted, const ConverterTable& table);

struct PageStoreResult {
    ka::Result Outcome; // failed, and nothing changed, when the page has no record
    std::size_t Size = 0; // bytes of the stored stream
    std::size_t Refused = 0; // objects whose record could not be stored
};

// Compiles the live page (page records, then every object in drawing order)
// into Gorm().PageRecs[page.PageNo], replacing its stream whole, and makes it
// Gorm().CurPageRec. The page stays as it is.
PageStoreResult StoreObjects(THmPageData& page);

// Tells the user, in one message, what the read of page pageNo lost, naming
// the page and the file its record came from; nothing when it lost nothing.
void ReportPageLoad(const PageLoadResult& result, int pageNo);
// While one lives, the page records are named as read from file (a backup
// copy being opened); otherwise from the project's own file, when it has one.
class PageRecordsFileScope {
public:
    explicit PageRecordsFileScope(const QString& file);
    ~PageRecordsFileScope();
    PageRecordsFileScope(const PageRecordsFileScope&) = delete;
    PageRecordsFileScope& operator=(const PageRecordsFileScope&) = delete;

private:
    QString previous_;
};
// The same for a screen named where ("Boot screen").
void ReportPageLoad(const PageLoadResult& result, const QString& where);

// A clipboard block of page data: the stream's length as a 4-byte
// little-endian number, then the stream.
std::vector<std::uint8_t> ClipboardBlock(std::span<const std::uint8_t> stream);
// The stream of a clipboard block; an error, and stream left empty, when the
// block is shorter than its length says or a record of the stream is framed
// wrong (a length below its head, or past the stream's end). Bytes behind
// the stream are ignored.
ka::Result ClipboardStream(std::span<const std::uint8_t> block, std::span<const std::uint8_t>& stream);

} // namespace prj
