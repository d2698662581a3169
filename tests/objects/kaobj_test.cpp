/*
 * Checks the base panel object through its fields and setters: size limits, zoom, location texts,
 * painting, keys, frames and print lines. Sizes on screen are panel pixels times the dot size
 * times ObjSize, while Bmp leaves the zoom out, so the two have different numbers. Painting goes
 * onto a small bitmap that Row turns into text, '#' for black. Each test builds its own object, so
 * no state passes between them.
 */
#include "objects/kaobj.h"

#include <gtest/gtest.h>

namespace {

// A page window that has every object it holds selected.
struct SelectingHost : gfx::ControlHost {
    void InvalidateArea(const QRect&) override {}
    bool IsSelected(const gfx::Control&) const override { return true; }
};

std::string Row(const gfx::Bitmap& b, int y)
{
    std::string s;
    for (int x = 0; x < b.Width(); ++x)
        s += b.Pixel(x, y) == gfx::clBlack ? '#' : '.';
    return s;
}

} // namespace

TEST(KaObj, StartsAsTheBaseDescribesIt)
{
    TKaObj obj;
    EXPECT_FALSE(obj.Selected()); // only a page selects
    EXPECT_EQ(obj.ObjSize, 1);
    EXPECT_EQ(obj.DotWidth, 1);
    EXPECT_EQ(obj.DotHeight, 1);
    EXPECT_EQ(obj.Left(), 0);
    EXPECT_EQ(obj.Top(), 0);
    EXPECT_FALSE(obj.Transparent);
    EXPECT_TRUE(obj.Bmp.Empty());
}

TEST(KaObj, SizeSettersKeepAtLeastOneDot)
{
    TKaObj obj;
    obj.ObjSize = 2;
    obj.DotWidth = 3;
    obj.DotHeight = 3;
    obj.ResizeBmp = true;
    // The least size is one dot at the zoom, 2 * 3 = 6, so a request for 1 ends at 6. With
    // ResizeBmp on, the picture follows without the zoom: 6 / 2 = 3.
    obj.SetWidth(1);
    obj.SetHeight(1);
    EXPECT_EQ(obj.OWidth, 6);
    EXPECT_EQ(obj.OHeight, 6);
    EXPECT_EQ(obj.Width(), 6);
    EXPECT_EQ(obj.Bmp.Width(), 3); // the picture is kept at zoom 1
    EXPECT_EQ(obj.Bmp.Height(), 3);
}

TEST(KaObj, ZoomRescalesGeometryButNotThePicture)
{
    TKaObj obj;
    obj.ObjSize = 2;
    obj.SetLeft(5);
    obj.SetTop(9);
    obj.SetWidth(10);
    obj.SetHeight(4);
    obj.Bmp.SetSize(5, 2);
    // Multiplying comes before dividing: 5 * 3 / 2 gives 7, while 5 / 2 * 3 in whole numbers would
    // give 6.
    obj.SetObjSize(3);
    EXPECT_EQ(obj.Left(), 7); // 15 / 2 rounded down
    EXPECT_EQ(obj.Top(), 13);
    EXPECT_EQ(obj.Width(), 15);
    EXPECT_EQ(obj.Height(), 6);
    EXPECT_EQ(obj.Bmp.Width(), 5);
    // The bottom right corner is 7 + 15 = 22 and 13 + 6 = 19, so a zoom has to refresh this region
    // too.
    EXPECT_EQ(obj.SelRgn[2], QPoint(22, 19));
}

TEST(KaObj, LocationTextsInPanelPixels)
{
    TKaObj obj;
    obj.ObjSize = 2;
    obj.DotWidth = 2;
    obj.SetBounds(12, 8, 16, 6);
    // One panel pixel is 2 * 2 = 4 wide and 2 * 1 = 2 high here, so 12 / 4 = 3 and 8 / 2 = 4.
    EXPECT_EQ(obj.GetObjLocate(), "(3,4)");
    EXPECT_EQ(obj.GetObjSize(), "(4,3)");
    EXPECT_EQ(obj.GetObjLocateSize(), "(X,Y)=(3,4),(W,H)=(4,3)");
}

TEST(KaObj, ZeroZoomOrDotFromOutsideDoesNotDivideByZero)
{
    TKaObj obj;
    // Writing the fields directly goes round the limit SetObjSize applies, so the code that
    // divides by them has to cope with 0 and -1.
    obj.ObjSize = 0;
    obj.DotWidth = 0;
    obj.DotHeight = -1;
    obj.ResizeBmp = true;
    obj.Bmp.SetSize(4, 4);
    obj.SetWidth(3);
    obj.SetHeight(3);
    EXPECT_EQ(obj.GetObjLocate(), "(0,0)");
    EXPECT_GE(obj.BmpSizeGet(), 0);
    EXPECT_EQ(obj.BmpData().size(), std::size_t(obj.BmpSizeGet()));
    obj.SetObjSize(0);
    EXPECT_EQ(obj.ObjSize, 1);
    gfx::Bitmap surface(8, 8);
    obj.PaintOn(surface.Image());
}

TEST(KaObj, PaintStretchesThePicture)
{
    TKaObj obj;
    obj.SetBounds(0, 0, 4, 2);
    obj.Bmp.SetSize(2, 1);
    obj.Bmp.SetPixel(0, 0, gfx::clBlack);
    gfx::Bitmap surface(4, 2);
    obj.PaintOn(surface.Image());
    EXPECT_EQ(Row(surface, 0), "##..");
    EXPECT_EQ(Row(surface, 1), "##..");
}

TEST(KaObj, AnEmptyPictureStillShowsItsHandles)
{
    SelectingHost page;
    TKaObj obj(&page);
    EXPECT_TRUE(obj.Selected());
    obj.SetBounds(0, 0, 8, 8);
    gfx::Bitmap surface(8, 8);
    // The middle handle covers pixels 3 and 4 of the 8, so row 2 lies between two handles and
    // stays blank.
    obj.PaintOn(surface.Image());
    // Corner handles are 2 x 2 at zoom 1; the middle of the edges has handles too.
    EXPECT_EQ(Row(surface, 0), "##.##.##");
    EXPECT_EQ(Row(surface, 2), "........");
    EXPECT_EQ(Row(surface, 3), "##....##");
    EXPECT_EQ(Row(surface, 7), "##.##.##");
}

TEST(KaObj, FixedScaleScalesByZoomAndDot)
{
    TKaObj obj;
    obj.FixedScale = true;
    obj.ObjSize = 2;
    obj.SetBounds(0, 0, 8, 2);
    obj.Bmp.SetSize(2, 1);
    obj.Bmp.SetPixel(1, 0, gfx::clBlack);
    gfx::Bitmap surface(8, 2);
    obj.PaintOn(surface.Image());
    // Picture pixel 1 is 2 wide at zoom 2 and lands on columns 2 and 3; a stretch to the full
    // width of 8 would put it on 4 to 7.
    EXPECT_EQ(Row(surface, 0), "..##....");
}

TEST(KaObj, KeyDownPassesTheRealModifiers)
{
    TKaObj obj;
    int seenKey = 0;
    Qt::KeyboardModifiers seen;
    obj.KeyDown(Qt::Key_Left, Qt::ShiftModifier); // nothing hooked: nothing happens
    obj.OnKeyDown = [&](TKaObj& sender, int& key, Qt::KeyboardModifiers shift) {
        EXPECT_EQ(&sender, &obj);
        seenKey = key;
        seen = shift;
    };
    obj.KeyDown(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(seenKey, Qt::Key_Right);
    EXPECT_EQ(seen, Qt::ShiftModifier | Qt::ControlModifier);
}

TEST(KaObj, FramesDrawnIntoThePicture)
{
    struct Case {
        std::uint8_t kind;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {1, {"######", "#....#", "#....#", "#....#", "#....#", "######"}},
        {2, {"######", "#....#", "#.##.#", "#.##.#", "#....#", "######"}},
        {3, {"######", "######", "##..##", "##..##", "######", "######"}},
        {5, {"###..#", ".....#", ".....#", "#.....", "#.....", "#..###"}},
        {0, {"......", "......", "......", "......", "......", "......"}},
        {9, {"......", "......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        TKaObj obj;
        obj.Bmp.SetSize(6, 6);
        // Kind 5 is dashed: each side, followed clockwise, reads ###..#. Kinds 0 and 9 draw
        // nothing.
        obj.SetObjFrame(c.kind);
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(Row(obj.Bmp, y), c.rows[std::size_t(y)]) << "frame " << int(c.kind) << " row " << y;
        // Later drawing on this canvas would inherit a changed pen, so the frame must leave it
        // thin and solid.
        EXPECT_EQ(obj.Bmp.canvas().pen.Width, 1);
        EXPECT_EQ(obj.Bmp.canvas().pen.Style, gfx::PenStyle::Solid);
    }
}

TEST(KaObj, PrintLinesGrowTheSheet)
{
    TKaObj obj;
    obj.ObjSize = 2;
    obj.SetBounds(4, 6, 20, 10);
    obj.NoteText = QStringLiteral("Numeric Display");
    // The sheet starts with no rows, so printing has to add them; the returned y is the first row
    // below the text.
    gfx::Bitmap sheet(200, 0);
    const int y = obj.PrePrnObjBasicInf(sheet, 0, 0);
    EXPECT_GT(y, 0);
    EXPECT_EQ(sheet.Height(), y);
}
