#pragma once
// A page's objects and page records rebuilt from its page data stream (page
// activation, undo and redo, a whole page from the clipboard), a copied
// selection pasted onto a page, and the live page compiled back into its
// record. What the reading could not keep is counted, and every caller shows
// it to the user with ReportPageLoad.
#include "project/readresult.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prj {

struct PageLoadResult {
    // The walk itself: a record whose length cannot be trusted ends it, and
    // what follows is lost.
    ReadResult Read;
    std::size_t Damaged = 0; // records a converter refused; their objects are not on the page
    std::size_t OutsideScreen = 0; // objects beyond the screen, dropped
};

// Tells the user, in one message, what the read of page pageNo lost; nothing
// when it lost nothing.
void ReportPageLoad(const PageLoadResult& result, int pageNo);

// A clipboard block of page data: the stream's length as a 4-byte
// little-endian number, then the stream.
std::vector<std::uint8_t> ClipboardBlock(std::span<const std::uint8_t> stream);
// The stream of a clipboard block; an error, and stream left empty, when the
// block is shorter than its length says. Bytes behind the stream are ignored.
ReadResult ClipboardStream(std::span<const std::uint8_t> block, std::span<const std::uint8_t>& stream);

} // namespace prj
