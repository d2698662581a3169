/*
 * Edits the project's page list and keeps everything that refers to pages by number or pointer in
 * step. The three NumberAfter functions are plain arithmetic, and the delete and move operations
 * pass theirs to the host to renumber open windows. In those operations the list changes first,
 * then the windows, and PagesChanged goes out last, so listeners see matching numbers.
 */
#include "pagelist.h"

#include "model/projectmodel.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"

namespace prj {

namespace {

bool IsPage(int at) { return at >= 0 && std::size_t(at) < Gorm().PageRecs.size(); }

} // namespace

int NumberAfterInsert(int pageNo, int at) { return pageNo >= at ? pageNo + 1 : pageNo; }

int NumberAfterDelete(int pageNo, int at)
{
    if (pageNo == at)
        return -1;
    return pageNo > at ? pageNo - 1 : pageNo;
}

// Pages between the two places shift by one to fill the gap. Moving 1 to 3 turns 1 into 3, 2 into
// 1 and 3 into 2; pages 0 and 4 keep their numbers.
int NumberAfterMove(int pageNo, int from, int to)
{
    if (pageNo == from)
        return to;
    if (from > to && pageNo >= to && pageNo < from)
        return pageNo + 1;
    if (from < to && pageNo > from && pageNo <= to)
        return pageNo - 1;
    return pageNo;
}

int AddPage()
{
    TProjectModel& g = Gorm();
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.CurPageRec = g.PageRecs.back().get();
    MarkChanged();
    emit Notifier().PagesChanged();
    return int(g.PageRecs.size()) - 1;
}

void MovePage(int from, int to)
{
    // MoveEntry would ignore bad indices too, but the windows would still be renumbered and the
    // project marked changed.
    if (!IsPage(from) || !IsPage(to) || from == to)
        return;
    MoveEntry(Gorm().PageRecs, from, to);
    ProjectHost().RenumberPageWindows([from, to](int n) { return NumberAfterMove(n, from, to); });
    MarkChanged();
    emit Notifier().PagesChanged();
}

void DeletePage(int at)
{
    TProjectModel& g = Gorm();
    if (!IsPage(at))
        return;
    // CurPageRec does not own its record, so it is compared and cleared before erase destroys the
    // page.
    if (g.CurPageRec == g.PageRecs[std::size_t(at)].get())
        g.CurPageRec = nullptr;
    g.PageRecs.erase(g.PageRecs.begin() + at);
    ProjectHost().RenumberPageWindows([at](int n) { return NumberAfterDelete(n, at); });
    MarkChanged();
    emit Notifier().PagesChanged();
}

void RenamePage(int at, const QString& title)
{
    if (!IsPage(at) || !Gorm().PageRecs[std::size_t(at)])
        return;
    Gorm().PageRecs[std::size_t(at)]->Title = title;
    MarkChanged();
    emit Notifier().PagesChanged();
}

void ReplacePages(std::vector<std::unique_ptr<PgDataStr>> pages)
{
    TProjectModel& g = Gorm();
    g.PageRecs = std::move(pages);
    g.CurPageRec = g.PageRecs.empty() ? nullptr : g.PageRecs.back().get();
    emit Notifier().PagesChanged();
}

} // namespace prj
