/*
 * Changes the places of a page's objects and their drawing order. Alignment and step moves set new
 * positions and then call RecordSelRgn on each moved object; the order functions only rotate the
 * list, so the objects themselves stay where they are in memory and plain pointers to them remain
 * valid. Marking the page modified and recording undo are left to the caller.
 */
#include "editor/pagearrange.h"

#include "objects/kaobj.h"

#include <algorithm>
#include <climits>

namespace ed {
namespace {

TObjList::iterator Find(TObjList& objects, const TKaObj* obj)
{
    return std::ranges::find_if(objects, [obj](const std::unique_ptr<TKaObj>& o) { return o.get() == obj; });
}

bool Overlap(const TKaObj& a, const TKaObj& b)
{
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
}

} // namespace

void AlignObjects(const TObjList& objects, const std::vector<TKaObj*>& selection, int mode)
{
    if (selection.empty())
        return;
    // The start value loses to the first real edge: top and left look for the smallest, bottom and
    // right for the largest.
    int target = mode == amTop || mode == amLeft ? INT_MAX : INT_MIN;
    for (const TKaObj* o : selection) {
        switch (mode) {
        case amTop: target = std::min(target, o->Top()); break;
        case amBottom: target = std::max(target, o->Top() + o->Height()); break;
        case amLeft: target = std::min(target, o->Left()); break;
        case amRight: target = std::max(target, o->Left() + o->Width()); break;
        default: return;
        }
    }
    for (const std::unique_ptr<TKaObj>& o : objects) {
        if (std::ranges::find(selection, o.get()) == selection.end())
            continue;
        switch (mode) {
        case amTop: o->SetTop(target); break;
        case amBottom: o->SetTop(target - o->Height()); break;
        case amLeft: o->SetLeft(target); break;
        // Right edges at 50 and 80 give target 80, so an object 30 wide moves to left 50.
        case amRight: o->SetLeft(target - o->Width()); break;
        }
        o->RecordSelRgn();
    }
}

void StepObjects(const std::vector<TKaObj*>& selection, int dir, int step, QSize client)
{
    for (TKaObj* o : selection) {
        // In a client 320 wide, an object 30 wide has maxLeft 290: a step of 10 from 285 stops at
        // 290.
        const int maxTop = client.height() - o->Height(), maxLeft = client.width() - o->Width();
        switch (dir) {
        case sdUp: o->SetTop(o->Top() >= 1 ? std::max(o->Top() - step, 0) : 0); break;
        case sdDown: o->SetTop(o->Top() < maxTop ? std::min(o->Top() + step, maxTop) : maxTop); break;
        case sdLeft: o->SetLeft(o->Left() >= 1 ? std::max(o->Left() - step, 0) : 0); break;
        case sdRight: o->SetLeft(o->Left() < maxLeft ? std::min(o->Left() + step, maxLeft) : maxLeft); break;
        default: return;
        }
        o->RecordSelRgn();
        o->Invalidate();
    }
}

OrderChange MoveToTop(TObjList& objects, const TKaObj* cur)
{
    const auto it = Find(objects, cur);
    if (!cur || it == objects.end())
        return OrderChange::None;
    // [A, B, C] with cur A becomes [B, C, A]; the others keep their order.
    std::rotate(it, it + 1, objects.end());
    return OrderChange::Moved;
}

OrderChange MoveToBottom(TObjList& objects, const TKaObj* cur)
{
    const auto it = Find(objects, cur);
    if (!cur || it == objects.end())
        return OrderChange::None;
    // [A, B, C] with cur C becomes [C, A, B].
    std::rotate(objects.begin(), it, it + 1);
    return OrderChange::Moved;
}

OrderChange MoveOneStep(TObjList& objects, const TKaObj* cur, int dir, std::vector<TKaObj*>& overlaps)
{
    overlaps.clear();
    if (!cur)
        return OrderChange::None;
    // cur is taken by identity, since an object of zero width does not overlap even itself.
    for (const std::unique_ptr<TKaObj>& o : objects)
        if (o.get() == cur || Overlap(*cur, *o))
            overlaps.push_back(o.get());
    const auto k = std::ranges::find(overlaps, cur) - overlaps.begin();
    if (k == std::ssize(overlaps))
        return OrderChange::NotFound;
    const auto n = dir == 0 ? k + 1 : k - 1;
    if (n < 0 || n >= std::ssize(overlaps))
        return OrderChange::None;
    // The neighbour is looked up in the full list, so objects between the two are passed as well:
    // in [A, B, C, D] with A overlapping only C, going up gives [B, C, A, D].
    const auto from = Find(objects, cur);
    const auto to = Find(objects, overlaps[std::size_t(n)]);
    if (to == objects.end())
        return OrderChange::NotFound;
    // cur takes the neighbour's index: just above it going up, just below
    // it going down.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    return OrderChange::Moved;
}

} // namespace ed
