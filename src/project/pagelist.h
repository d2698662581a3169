#pragma once
// The project's list of screen pages (Gorm().PageRecs), changed only here.
// Each operation changes the list, renumbers the open page windows through
// the project host and announces PagesChanged, so no caller can change the
// pages and forget to tell the views.
#include <QString>

#include <memory>
#include <vector>

struct PgDataStr;

namespace prj {

// The number page pageNo takes when a new page is inserted at index at.
int NumberAfterInsert(int pageNo, int at);
// The number page pageNo takes when page at is deleted; -1 for that page.
int NumberAfterDelete(int pageNo, int at);
// The number page pageNo takes when page from is moved to index to.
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

// An empty page at the end, made the current record; its number. The
// project changed.
int AddPage();
// Page from goes to index to. The project changed.
void MovePage(int from, int to);
// Page at goes; its window must be closed first. The project changed.
void DeletePage(int at);
// Page at is titled title. The project changed.
void RenamePage(int at, const QString& title);
// The project's pages become pages (an upload, a controller change); the
// current record is the last of them. Whether the project changed is the
// caller's to say.
void ReplacePages(std::vector<std::unique_ptr<PgDataStr>> pages);

} // namespace prj
