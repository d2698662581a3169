/*
 * Moves page snapshots between an undo and a redo list, each used as a stack with its newest step
 * at the back.
 */
#include "pagehistory.h"

#include <utility>

namespace {

std::optional<TSnapshotRec> Take(std::deque<TSnapshotRec>& from, std::deque<TSnapshotRec>& to,
                                 const std::function<TSnapshotRec()>& now)
{
    if (from.empty())
        return std::nullopt;
    // The present page is stored before the step leaves its list, so undo and redo mirror each
    // other.
    to.push_back(now());
    TSnapshotRec step = std::move(from.back());
    from.pop_back();
    return step;
}

} // namespace

void TPageHistory::Record(TSnapshotRec before)
{
    // One step goes for the one that comes: ten stay ten, and a hundred direct steps stay a
    // hundred.
    if (int(UndoList.size()) >= kUndoDepth)
        UndoList.pop_front();
    RedoList.clear();
    UndoList.push_back(std::move(before));
    // Sent last, so a handler asking CanUndo or CanRedo sees the new lists.
    Notify();
}

void TPageHistory::AppendDirect(TSnapshotRec before)
{
    if (int(UndoList.size()) >= kDirectUndoLimit)
        UndoList.pop_front();
    UndoList.push_back(std::move(before));
    Notify();
}

std::optional<TSnapshotRec> TPageHistory::TakeUndo(const std::function<TSnapshotRec()>& now)
{
    std::optional<TSnapshotRec> step = Take(UndoList, RedoList, now);
    if (step)
        Notify();
    return step;
}

std::optional<TSnapshotRec> TPageHistory::TakeRedo(const std::function<TSnapshotRec()>& now)
{
    std::optional<TSnapshotRec> step = Take(RedoList, UndoList, now);
    if (step)
        Notify();
    return step;
}

void TPageHistory::Clear()
{
    UndoList.clear();
    RedoList.clear();
}
