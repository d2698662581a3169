#pragma once
// Page numbers after the page list inserts, deletes or moves a page: where
// each page number goes, the records moved to match, and the text of a list
// entry and a window caption. Pure operations; the page list applies them to
// the project's records, its entries and the open page windows together.
#include "project/pagedata.h"

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace mw {

using prj::PageEntryText;
// The title in an entry: the text after its first colon.
QString TitleOfEntry(const QString& entry);

// The number page n takes when a new page is inserted at index at.
int NumberAfterInsert(int pageNo, int at);
// The number page n takes when page at is deleted; -1 for the deleted page.
int NumberAfterDelete(int pageNo, int at);
// The number page n takes when page from is moved to index to.
int NumberAfterMove(int pageNo, int from, int to);

// Moves the element at from to index to, the others keeping their order.
// Indices out of range change nothing.
template <typename T>
void MoveEntry(std::vector<T>& items, int from, int to)
{
    const auto count = int(items.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    T moved = std::move(items[std::size_t(from)]);
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, std::move(moved));
}

} // namespace mw
