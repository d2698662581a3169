// The page window: painting, the drawing tools, selecting, moving and
// resizing objects, the arrow keys, undo and redo, and switching pages.
#include "pagetesting.h"

#include "objects/geom.h"
#include "project/pagewriter.h"

#include <QScreen>
#include <QTest>

using page_testing::PageTest;

namespace {

class PageWindow : public PageTest {
protected:
    // An object of type made on page at (x, y) in window pixels, w x h panel
    // pixels, put on the page.
    TKaObj& Put(THmPage& page, TKaObjType type, int x, int y, int w, int h)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        // The image size has to be set by hand, since SetBounds is given only the position. The
        // window size follows from image and zoom: a 16 x 8 image at zoom 4 covers 64 x 32 window
        // pixels.
        obj->Bmp.SetSize(w, h);
        obj->SetBounds(x, y, 0, 0);
        TKaObj* raw = obj.get();
        page.AttachObj(std::move(obj));
        return *raw;
    }
    static int BlackPixels(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    }
};

} // namespace

TEST_F(PageWindow, SnapsToPanelPixelsAndShowsPositionsInPanelPixels)
{
    THmPage& page = OpenPage(4);
    EXPECT_EQ(page.size(), QSize(512, 256));
    // Snapping rounds down to a multiple of the zoom: 13 / 4 is 3, and 3 * 4 = 12. The status text
    // below shows the quotients themselves, 13 / 4 = 3 and 21 / 4 = 5.
    EXPECT_EQ(page.SnapX(13), 12);
    Move(page, {13, 21}, Qt::NoButton);
    EXPECT_EQ(Host.Status[0], QStringLiteral("X:3 Y:5"));

    TKaObj& text = Put(page, otStaticText, 12, 16, 16, 8);
    Press(page, {30, 20});
    EXPECT_EQ(Host.Status[1], QStringLiteral("Static Text (3,4) [W=16,H=8] "));
    EXPECT_TRUE(page.IsSelected(text));
}

TEST_F(PageWindow, GridDotsOnePerPanelPixelAboveZoomOne)
{
    THmPage& page = OpenPage(2);
    EXPECT_EQ(BlackPixels(page.PaintedImage()), 128 * 64);
    Host.GridShown = false;
    EXPECT_EQ(BlackPixels(page.PaintedImage()), 0);

    Host.GridShown = true;
    page_.reset();
    // The grid is still switched on here, so the missing dots are due to the zoom alone.
    THmPage& one = OpenPage(1);
    EXPECT_EQ(BlackPixels(one.PaintedImage()), 0);
}

TEST_F(PageWindow, ADraggedObjectTakesTheDragAtLeastFourPanelPixels)
{
    THmPage& page = OpenPage(4);
    struct Case {
        QPoint from, to;
        QRect bounds; // window pixels
        QSize image;
    };
    // The first drag runs up and to the left and is turned round. The second covers 8 window
    // pixels, 2 panel pixels, and is raised to 4, which is 16 in the window. The third is cut at
    // 512 x 256, leaving 32 x 56.
    const Case cases[] = {
        {{40, 40}, {8, 8}, {8, 8, 32, 32}, {8, 8}},
        {{8, 8}, {16, 16}, {8, 8, 16, 16}, {4, 4}},
        {{480, 200}, {600, 300}, {480, 200, 32, 56}, {8, 14}}, // released beyond the page: at its edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.x());
        // The selection holds raw pointers to the objects, so it is emptied before they are
        // destroyed.
        page.Page.ClearSelection();
        page.Page.Objects.clear();
        page.ToolType = otBarGraph;
        Drag(page, c.from, c.to);
        ASSERT_EQ(page.Page.Objects.size(), 1u);
        const TKaObj& bar = *page.Page.Objects.back();
        EXPECT_EQ(bar.BoundsRect(), c.bounds);
        EXPECT_EQ(QSize(bar.Bmp.Width(), bar.Bmp.Height()), c.image);
        EXPECT_TRUE(page.IsSelected(bar));
    }
}

TEST_F(PageWindow, APolylineEndsWithADoubleClickInOneStep)
{
    THmPage& page = OpenPage(4);
    page.ToolType = otShape;
    page.GeomKind = gtPolyline;
    Click(page, {8, 8});
    Click(page, {40, 8});
    Click(page, {40, 40});
    // Three clicks give three points; the double-click adds two more, one for its first press and
    // one for the double-click itself, which makes the five below.
    DoubleClick(page, {80, 60});
    ASSERT_EQ(page.Page.Objects.size(), 1u);
    const auto& shape = static_cast<const TGeom&>(*page.Page.Objects[0]);
    EXPECT_EQ(shape.PointCount, 5);
    EXPECT_EQ(shape.GeomKind, gtPolyline);
    EXPECT_EQ(page.History.UndoList.size(), 1u);
    EXPECT_EQ(page.GeomKind, 0); // the tool acts as the pointer now
}

TEST_F(PageWindow, AZoneOfTheObjectPicksTheEdgesADragMoves)
{
    THmPage& page = OpenPage(1);
    Put(page, otStaticText, 20, 20, 40, 20);
    // Points are offsets into the 40 x 20 object. Each hex digit stands for one edge: 0x1000
    // right, 0x100 left, 0x10 bottom, 0x1 top. A corner combines two, so left and top give 0x101,
    // and 0 in the middle means the whole object moves.
    const std::pair<QPoint, int> cases[] = {
        {{1, 1}, 0x101},    {{1, 10}, 0x100},   {{1, 19}, 0x110}, {{39, 1}, 0x1001}, {{39, 10}, 0x1000},
        {{39, 19}, 0x1010}, {{20, 1}, 0x1},     {{20, 19}, 0x10}, {{10, 10}, 0},
    };
    for (const auto& [at, flags] : cases) {
        SCOPED_TRACE(at.x() * 100 + at.y());
        Press(page, at + QPoint(20, 20));
        EXPECT_EQ(page.HandleFlags, flags);
        Release(page, at + QPoint(20, 20));
    }
}

TEST_F(PageWindow, DraggingTheSelectionStopsAtThePageEdge)
{
    THmPage& page = OpenPage(1);
    TKaObj& obj = Put(page, otStaticText, 10, 10, 40, 10);
    Press(page, {20, 15});
    ASSERT_EQ(page.HandleFlags, 0);
    // The offset is taken from the press point, not from the last clamped place: x = 5 gives 10 -
    // 15 = -5, held at 0, and x = 8 gives -2, also 0. Only x = 12 gives 10 - 8 = 2.
    Move(page, {5, 15});
    EXPECT_EQ(obj.SelRgn[0].x(), 0);
    Move(page, {8, 15});
    EXPECT_EQ(obj.SelRgn[0].x(), 0);
    Move(page, {12, 15});
    EXPECT_EQ(obj.SelRgn[0].x(), 2);
    EXPECT_EQ(obj.Left(), 10); // only the outline moves while dragging
    // Counted in mid-drag, so the one step added below belongs to the release.
    const std::size_t steps = page.History.UndoList.size();
    Release(page, {12, 15});
    EXPECT_EQ(obj.Left(), 2);
    EXPECT_EQ(page.History.UndoList.size(), steps + 1);
}

TEST_F(PageWindow, WhatTheWindowShowsFollowsEveryStepOfADrag)
{
    // Each step paints only what changed; the window must still show what
    // painting the whole page shows, outlines and all.
    THmPage& page = OpenPage(4);
    TKaObj& a = Put(page, otStaticText, 40, 40, 20, 10);
    TKaObj& b = Put(page, otBitLamp, 60, 48, 16, 16);
    Put(page, otStaticText, 200, 100, 30, 12);
    const auto shown = [&page] {
        // Pending paint events must run before the grab, or it would show the previous step. The
        // conversion matters too, because QImage equality also compares the formats.
        QApplication::processEvents();
        return page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        const QImage full = page.PaintedImage();
        ASSERT_EQ(shown(), full);
    };
    same("opened");
    page.Select(a);
    page.Select(b);
    Press(page, {100, 60});
    same("pressed");
    // The third point pushes the pair against the top left of the page and the last one against
    // the bottom right, so clamped outlines are compared as well.
    for (const QPoint at : {QPoint(104, 60), QPoint(180, 92), QPoint(20, 4), QPoint(500, 250)}) {
        Move(page, at);
        same("moved");
    }
    Release(page, {500, 250});
    same("dropped");
    Press(page, {8, 200}); // the empty page: a rubber band
    // The band first grows, then shrinks, and at last turns over to the other side of its starting
    // point, so pixels it no longer covers have to be restored.
    for (const QPoint at : {QPoint(300, 240), QPoint(120, 210), QPoint(4, 180)}) {
        Move(page, at);
        same("band");
    }
    Release(page, {4, 180});
    same("band gone");
}

TEST_F(PageWindow, ALeftEdgeDraggedPastTheRightEdgeBecomesTheRightEdge)
{
    THmPage& page = OpenPage(1);
    TKaObj& obj = Put(page, otStaticText, 10, 10, 20, 20);
    Press(page, {10, 20});
    ASSERT_EQ(page.HandleFlags, 0x100);
    // The right edge is at 30, so 35 lies beyond it. The outline now runs from 35 to 55, still 20
    // wide, and the flag changes from left to right so that the rest of the drag pulls the right
    // edge.
    Move(page, {35, 20});
    EXPECT_EQ(obj.SelRgn[0].x(), 35);
    EXPECT_EQ(obj.SelRgn[1].x(), 55);
    EXPECT_EQ(page.HandleFlags, 0x1000);
}

TEST_F(PageWindow, AMeterResizedByItsCornerStaysSquare)
{
    THmPage& page = OpenPage(1);
    TKaObj& meter = Put(page, otCircularMeter, 0, 0, 20, 20);
    Press(page, {19, 19});
    ASSERT_EQ(page.HandleFlags, 0x1010);
    // The pointer moves by 20 and 4, which alone would give 40 x 24; the meter takes the shorter
    // side, 24, for both.
    Move(page, {39, 23});
    Release(page, {39, 23});
    EXPECT_EQ(meter.Width(), 24);
    EXPECT_EQ(meter.Height(), 24);

    // A picture cannot be resized: the outline snaps back.
    TKaObj& picture = Put(page, otStaticPicture, 60, 0, 16, 16);
    Press(page, {75, 15});
    Move(page, {100, 40});
    Release(page, {100, 40});
    EXPECT_EQ(picture.BoundsRect(), QRect(60, 0, 16, 16));
    // SelRgn[2] is the bottom right corner, one past the last pixel: 60 + 16 = 76 and 0 + 16 = 16.
    EXPECT_EQ(picture.SelRgn[2], QPoint(76, 16));
}

TEST_F(PageWindow, ArrowKeysMoveAndShiftArrowsResizeByOnePanelPixel)
{
    THmPage& page = OpenPage(2);
    TKaObj& obj = Put(page, otStaticText, 2, 10, 1, 8);
    Click(page, {2, 12});
    ASSERT_TRUE(page.IsSelected(obj));
    const std::size_t steps = page.History.UndoList.size();
    QTest::keyClick(&page, Qt::Key_Left);
    EXPECT_EQ(obj.Left(), 0);
    EXPECT_EQ(page.History.UndoList.size(), steps + 1);
    // Already at the edge, the object stays, yet the key press still records a step.
    QTest::keyClick(&page, Qt::Key_Left);
    EXPECT_EQ(obj.Left(), 0);
    EXPECT_EQ(page.History.UndoList.size(), steps + 2);

    // One panel pixel is 2 window pixels at this zoom and is also the least width, so the object
    // cannot get narrower. Resizing by key adds no undo step.
    QTest::keyClick(&page, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(obj.Width(), 2);
    QTest::keyClick(&page, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(obj.Width(), 4);
    EXPECT_EQ(page.History.UndoList.size(), steps + 2);
    QTest::keyClick(&page, Qt::Key_Tab);
    EXPECT_EQ(obj.BoundsRect(), QRect(0, 10, 4, 16));
}

TEST_F(PageWindow, RecordedStepsKeepTenDirectOnesAreNotCounted)
{
    THmPage& page = OpenPage(1);
    page.ToolType = otStaticText;
    // Three columns 42 apart and rows 16 apart keep each click clear of the objects already
    // placed. Twelve steps leave ten in the list, so ten undos bring the page back to two objects.
    for (int i = 0; i < 12; ++i)
        Click(page, {i % 3 * 42, i / 3 * 16}); // each on the empty page
    EXPECT_EQ(page.Page.Objects.size(), 12u);
    EXPECT_EQ(page.History.UndoList.size(), 10u);
    for (int i = 0; i < 10; ++i)
        page.PopUndoClick();
    EXPECT_EQ(page.Page.Objects.size(), 2u);
    EXPECT_TRUE(page.History.UndoList.empty());
    EXPECT_TRUE(page.Page.Selection.empty());
    page.Undo(); // nothing left to undo
    EXPECT_EQ(page.Page.Objects.size(), 2u);
    EXPECT_EQ(page.History.RedoList.size(), 10u);
    page.PopRedoClick();
    EXPECT_EQ(page.Page.Objects.size(), 3u);

    page.ToolType = 0;
    page.History.UndoList.clear();
    TKaObj& obj = *page.Page.Objects[0];
    // A drag's step is added without trimming the list, so eleven drags leave eleven steps. The
    // centre is read anew each time because the object has moved by one pixel.
    for (int i = 0; i < 11; ++i)
        Drag(page, obj.BoundsRect().center(), obj.BoundsRect().center() + QPoint(1, 0));
    EXPECT_EQ(page.History.UndoList.size(), 11u);
    page.ToolType = otStaticText;
    Click(page, {100, 50});
    EXPECT_EQ(page.Page.Objects.size(), 4u);
    EXPECT_EQ(page.History.UndoList.size(), 11u); // the oldest of eleven dropped, the new one added
    EXPECT_TRUE(page.History.RedoList.empty());
}

TEST_F(PageWindow, UndoRestoresThePageRecordsOfTheStep)
{
    THmPage& page = OpenPage(1);
    // Set before the click, so it is part of the step that the click records; the two changes
    // after the click are what Undo must take back.
    page.Page.PageHide[0] = 1;
    page.ToolType = otStaticText;
    Click(page, {0, 0});
    page.Page.PageHide[0] = 0;
    page.Page.ObjKeyUsed[3] = 1;
    page.Undo();
    EXPECT_TRUE(page.Page.Objects.empty());
    EXPECT_EQ(page.Page.PageHide[0], 1);
    EXPECT_EQ(page.Page.ObjKeyUsed[3], 0);
}

TEST_F(PageWindow, TheRubberBandSelectsWhatItTouches)
{
    THmPage& page = OpenPage(1);
    TKaObj& a = Put(page, otStaticText, 10, 10, 10, 10);
    TKaObj& b = Put(page, otStaticText, 50, 10, 10, 10);
    // The press has to land on the empty page, or it would pick up an object instead of starting a
    // band. Object a covers x = 10 to 19, so reaching 20 is enough to count as touching.
    Drag(page, {30, 0}, {20, 40}); // touches a's right edge only
    EXPECT_TRUE(page.IsSelected(a));
    EXPECT_FALSE(page.IsSelected(b));
}

TEST_F(PageWindow, APolylineTakesAHundredVerticesAndCtrlAbandonsIt)
{
    THmPage& page = OpenPage(1);
    page.ToolType = otShape;
    page.GeomKind = gtPolyline;
    // The clicks after the hundredth are ignored, so the last vertex kept is the one for i = 99.
    for (int i = 0; i < 105; ++i)
        Click(page, {i, i % 7});
    EXPECT_EQ(page.PolyCount, THmPage::kMaxPolyPts);
    EXPECT_EQ(page.PolyPts.back(), QPoint(99, 99 % 7));
    Press(page, {50, 50}, Qt::ControlModifier);
    Release(page, {50, 50});
    EXPECT_EQ(page.PolyCount, 0);
    EXPECT_TRUE(page.Page.Objects.empty());
    EXPECT_EQ(Host.PointerChosen, 1);
    EXPECT_EQ(page.ToolType, 0);
}

TEST_F(PageWindow, ARightPressKeepsTheSelectionAndATransferLocksThePage)
{
    THmPage& page = OpenPage(1);
    TKaObj& obj = Put(page, otStaticText, 10, 10, 10, 10);
    Click(page, {12, 12});
    ASSERT_TRUE(page.IsSelected(obj));
    // The press lies outside the object: the selection survives, but CurObj becomes null.
    Press(page, {100, 50}, {}, Qt::RightButton);
    Release(page, {100, 50}, Qt::RightButton);
    EXPECT_TRUE(page.IsSelected(obj));
    EXPECT_EQ(page.Page.CurObj, nullptr);

    Host.Transfer = true;
    // A tool is chosen on purpose: without the lock this click would add a second object and the
    // key would move the first.
    page.ToolType = otStaticText;
    Click(page, {60, 40});
    QTest::keyClick(&page, Qt::Key_Right);
    EXPECT_EQ(page.Page.Objects.size(), 1u);
    EXPECT_EQ(obj.Left(), 10);
}

TEST_F(PageWindow, TheGridMenuPaintsTheDotsWhiteOverObjects)
{
    THmPage& page = OpenPage(2);
    TKaObj& obj = Put(page, otStaticPicture, 0, 0, 8, 8);
    obj.Bmp.Fill(gfx::clBlack);
    Host.GridShown = false;
    const QImage image = page.PaintedImage();
    // Switching the grid off does not drop the dots but paints them white. At zoom 2 the pixel (2,
    // 2) is the top left of a panel pixel and carries the dot; (3, 3) in the same block keeps the
    // object's black.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
}

TEST_F(PageWindow, ClosingTheLastPageWindowCompilesItAndPutsThePageCommandsOff)
{
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    THmPage& page = OpenPage(1);
    // OpenPage does not enter the page in PageWins, so the test does it to make this the last open
    // window.
    PageWins().push_back(&page);
    page.ToolType = otStaticText;
    Click(page, {4, 4});
    ASSERT_TRUE(Gorm().Modified);
    EXPECT_TRUE(page.close());
    EXPECT_FALSE(Gorm().PageRecs[0]->Data.empty());
    EXPECT_TRUE(PageWins().isEmpty());
    EXPECT_FALSE(Host.Enabled[QStringLiteral("MmUndo")]);
    EXPECT_FALSE(Host.Enabled[QStringLiteral("MmEle")]);
    // count() tells a command that was never mentioned from one switched off; operator[] would add
    // the name and return false.
    EXPECT_EQ(Host.Enabled.count(QStringLiteral("MmCompile")), 0u); // the project still has its page
}
