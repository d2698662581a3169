// Alignment, step moves and drawing order over an object list.
#include "editor/pagearrange.h"
#include "objects/kaobj.h"

#include <gtest/gtest.h>

namespace {

// List order is drawing order: the first rectangle lies at the bottom and the last on top.
ed::TObjList Objects(std::initializer_list<QRect> rects)
{
    ed::TObjList list;
    for (const QRect& r : rects) {
        list.push_back(std::make_unique<TKaObj>());
        list.back()->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
    return list;
}

// Raw pointers still identify the objects after a reorder.
std::vector<TKaObj*> Order(const ed::TObjList& list)
{
    std::vector<TKaObj*> out;
    for (const auto& o : list)
        out.push_back(o.get());
    return out;
}

TEST(PageArrange, RightEdgesLineUpWithTheOutermostSelectedOnly)
{
    ed::TObjList list = Objects({{90, 0, 10, 5}, {110, 10, 20, 5}, {0, 20, 10, 5}});
    // The right edges are 90 + 10 = 100 and 110 + 20 = 130, so 130 is the target and the first
    // object moves to 120. The third counts neither for the target nor for the move.
    ed::AlignObjects(list, {list[0].get(), list[1].get()}, ed::amRight);
    EXPECT_EQ(list[0]->Left() + list[0]->Width(), 130);
    EXPECT_EQ(list[1]->Left() + list[1]->Width(), 130);
    EXPECT_EQ(list[2]->Left(), 0) << "unselected objects stay";

    ed::AlignObjects(list, {list[2].get()}, ed::amTop);
    EXPECT_EQ(list[2]->Top(), 20) << "a lone object stays";
}

TEST(PageArrange, StepsStopAtThePageEdges)
{
    ed::TObjList list = Objects({{0, 0, 10, 10}, {246, 3, 10, 10}});
    const std::vector<TKaObj*> sel = Order(list);
    ed::StepObjects(sel, ed::sdUp, 8, {256, 128});
    EXPECT_EQ(list[0]->Top(), 0);
    EXPECT_EQ(list[1]->Top(), 0);
    // Each object is held at the edge by itself: the second already ends at 246 + 10 = 256, yet
    // the first still moves its full 8.
    ed::StepObjects(sel, ed::sdRight, 8, {256, 128});
    EXPECT_EQ(list[0]->Left(), 8);
    EXPECT_EQ(list[1]->Left(), 246);

    // Off the step grid, a step stops at the edge instead of passing it.
    ed::TObjList offGrid = Objects({{3, 3, 10, 10}, {0, 115, 10, 10}});
    ed::StepObjects({offGrid[0].get()}, ed::sdUp, 8, {256, 128});
    // The lowest top for a height of 10 is 128 - 10 = 118, so the step from 115 is cut from 8 to
    // 3.
    ed::StepObjects({offGrid[1].get()}, ed::sdDown, 8, {256, 128});
    EXPECT_EQ(offGrid[0]->Top(), 0);
    EXPECT_EQ(offGrid[1]->Top(), 118);
}

TEST(PageArrange, OneStepPassesTheNextOverlappingObject)
{
    // A overlaps C only; B touches A's right edge.
    ed::TObjList list = Objects({{0, 0, 10, 10}, {10, 0, 10, 10}, {5, 5, 10, 10}});
    TKaObj *a = list[0].get(), *b = list[1].get(), *c = list[2].get();
    std::vector<TKaObj*> overlaps;
    // The 0 moves up the drawing order and the 1 used further down moves down it. B only shares
    // the edge at x = 10, which is no overlap, so A goes past B and C in one step.
    EXPECT_EQ(ed::MoveOneStep(list, a, 0, overlaps), ed::OrderChange::Moved);
    EXPECT_EQ(Order(list), (std::vector<TKaObj*>{b, c, a}));
    EXPECT_EQ(overlaps, (std::vector<TKaObj*>{a, c}));
    EXPECT_EQ(ed::MoveOneStep(list, a, 0, overlaps), ed::OrderChange::None) << "already on top";

    ed::TObjList down = Objects({{5, 5, 10, 10}, {10, 0, 10, 10}, {0, 0, 10, 10}}); // [C, B, A]
    TKaObj *c2 = down[0].get(), *b2 = down[1].get(), *a2 = down[2].get();
    EXPECT_EQ(ed::MoveOneStep(down, a2, 1, overlaps), ed::OrderChange::Moved);
    EXPECT_EQ(Order(down), (std::vector<TKaObj*>{a2, c2, b2}));

    ed::TObjList apart = Objects({{0, 0, 5, 5}, {50, 50, 5, 5}});
    const std::vector<TKaObj*> before = Order(apart);
    // Without an overlap there is nothing to step past, whereas MoveToTop below pays no heed to
    // overlaps.
    EXPECT_EQ(ed::MoveOneStep(apart, apart[0].get(), 0, overlaps), ed::OrderChange::None);
    EXPECT_EQ(ed::MoveOneStep(apart, nullptr, 0, overlaps), ed::OrderChange::None);
    EXPECT_EQ(ed::MoveToTop(apart, nullptr), ed::OrderChange::None);
    EXPECT_EQ(Order(apart), before);

    EXPECT_EQ(ed::MoveToTop(apart, apart[0].get()), ed::OrderChange::Moved);
    EXPECT_EQ(Order(apart), (std::vector<TKaObj*>{before[1], before[0]}));
    // before[0] names the moved object; apart[0] is by now the other one.
    EXPECT_EQ(ed::MoveToBottom(apart, before[0]), ed::OrderChange::Moved);
    EXPECT_EQ(Order(apart), before);
}

} // namespace
