#include "common/bytes.h"
#include "objects/kaobj.h"
#include "objects/pagecompose.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;

TEST(PageCompose, ComposesOnlyTheObjectRectangleIntoThePage)
{
    // A 16 x 16 page, all dark; an object at panel (12, 4) of 8 x 8 panel
    // pixels, drawn with dots of 2 x 1 at zoom 2, reaching beyond the right edge.
    std::vector<std::uint8_t> page(16 * 2, 0xFF);
    page.push_back(0xAB); // beyond the page: untouched
    TKaObj obj;
    obj.ObjSize = 2;
    obj.DotWidth = 2;
    obj.SetBounds(12 * 4, 4 * 2, 8 * 4, 8 * 2);
    obj.Bmp.SetSize(16, 8); // white, one dark panel pixel at its top-left
    obj.Bmp.SetPixel(0, 0, gfx::clBlack);
    obj.Bmp.SetPixel(1, 0, gfx::clBlack);

    ka::ComposeIntoPage(obj, 16, 16, page);

    std::vector<std::uint8_t> expected(16 * 2, 0xFF);
    expected[12] = 0x1F; // rows 0..3 stay dark, row 4 is the object's dark pixel
    for (int x = 13; x < 16; ++x)
        expected[std::size_t(x)] = 0x0F;
    for (int x = 12; x < 16; ++x)
        expected[16 + std::size_t(x)] = 0xF0;
    expected.push_back(0xAB);
    EXPECT_EQ(ToHex(page), ToHex(expected));

    ka::ComposeIntoPage(obj, 0, 16, page); // nothing to compose into
    ka::ComposeIntoPage(obj, 16, 16, std::span<std::uint8_t>()); // no bytes given
    EXPECT_EQ(ToHex(page), ToHex(expected));
}
