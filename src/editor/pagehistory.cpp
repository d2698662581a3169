#include "pagehistory.h"

#include <utility>

namespace {

std::optional<TSnapshotRec> Take(std::deque<TSnapshotRec>& from, std::deque<TSnapshotRec>& to,
                                 const std::function<TSnapshotRec()>& now)
{
    if (from.empty())
        return std::nullopt;
    to.push_back(now());
    TSnapshotRec step = std::move(from.back());
    from.pop_back();
    return step;
}

} // namespace

void TPageHistory::Record(TSnapshotRec before)
{
    if (int(UndoList.size()) >= kUndoDepth)
        UndoList.pop_front();
    RedoList.clear();
    UndoList.push_back(std::move(before));
}

void TPageHistory::AppendDirect(TSnapshotRec before)
{
    if (int(UndoList.size()) >= kDirectUndoLimit)
        UndoList.pop_front();
    UndoList.push_back(std::move(before));
}

std::optional<TSnapshotRec> TPageHistory::TakeUndo(const std::function<TSnapshotRec()>& now)
{
    return Take(UndoList, RedoList, now);
}

std::optional<TSnapshotRec> TPageHistory::TakeRedo(const std::function<TSnapshotRec()>& now)
{
    return Take(RedoList, UndoList, now);
}

void TPageHistory::Clear()
{
    UndoList.clear();
    RedoList.clear();
}
