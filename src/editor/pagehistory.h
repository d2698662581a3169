#pragma once
// The undo and redo steps of a page window, without the window: each step
// is the page's objects as the page data stream. The window takes the
// snapshots and reads a step back; the history keeps the lists and their
// limits, alike for the screen page and the image page.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// One undo or redo step: the page data stream of the whole page.
struct TSnapshotRec {
    std::vector<std::uint8_t> Data;
    int Size() const { return int(Data.size()); }
};

class TPageHistory {
public:
    static constexpr int kUndoDepth = 10; // steps a recorded change keeps
    static constexpr int kDirectUndoLimit = 100; // steps at most, however appended

    std::deque<TSnapshotRec> UndoList, RedoList; // oldest first

    // The page before a change: an undo step; the redo steps go. One step
    // goes when kUndoDepth are kept, even when direct steps made them more.
    void Record(TSnapshotRec before);
    // A step appended as it is (mouse drags, arrow keys): the redo steps stay.
    void AppendDirect(TSnapshotRec before);
    // The step to read back for an undo (a redo), with the page as it is now
    // kept for the way back; nothing when there is no step, and then nothing
    // changes: the page is not snapshot and no way back is kept.
    std::optional<TSnapshotRec> TakeUndo(const std::function<TSnapshotRec()>& now);
    std::optional<TSnapshotRec> TakeRedo(const std::function<TSnapshotRec()>& now);
    // Both lists emptied, without Changed: it goes with a page being set up
    // or unloaded, whose activation shows the state anyway.
    void Clear();
    bool CanUndo() const { return !UndoList.empty(); }
    bool CanRedo() const { return !RedoList.empty(); }

    // Called after a step was recorded, appended or taken: what Undo and
    // Redo offer may have changed.
    std::function<void()> Changed;

private:
    void Notify() const
    {
        if (Changed)
            Changed();
    }
};
