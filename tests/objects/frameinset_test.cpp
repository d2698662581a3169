/*
 * Runs a table of frame kinds and object sizes through three functions: FrameInset gives the box
 * and margin total for a value, FrameValueOffset gives an offset from the frame kind alone, and
 * TextFrameInset gives the box for static text.
 */
#include "objects/frameinset.h"

#include <gtest/gtest.h>

TEST(FrameInset, ValuesAndStaticTextKeepOffTheFrameLines)
{
    struct Case {
        std::uint8_t frame;
        int w, h;
        QRect inner; // values
        int margins;
        int valueOffset;
        QRect textArea; // static text
    };
    // Margins is what both sides take together: frame 2 at 20 x 10 leaves 20 - 6 by 10 - 6 at (3,
    // 3), and static text gives up one more column and row, 13 x 3. At 8 x 20 the same frame has
    // no room and takes no margins, yet its offset stays 3.
    const Case cases[] = {
        {0, 20, 10, QRect(0, 0, 20, 10), 0, 0, QRect(0, 0, 20, 10)},
        {1, 20, 10, QRect(1, 1, 18, 8), 2, 1, QRect(1, 1, 17, 7)},
        {4, 5, 5, QRect(1, 1, 3, 3), 2, 0, QRect(1, 1, 2, 2)},
        // From 4 pixels on a thin frame holds static text, not a value.
        {5, 4, 10, QRect(0, 0, 4, 10), 0, 0, QRect(1, 1, 1, 7)},
        {1, 3, 10, QRect(0, 0, 3, 10), 0, 1, QRect(0, 0, 3, 10)},
        {2, 20, 10, QRect(3, 3, 14, 4), 6, 3, QRect(3, 3, 13, 3)},
        {2, 8, 20, QRect(0, 0, 8, 20), 0, 3, QRect(0, 0, 8, 20)},
        {3, 7, 7, QRect(2, 2, 3, 3), 4, 2, QRect(2, 2, 2, 2)},
        {3, 6, 20, QRect(0, 0, 6, 20), 0, 2, QRect(0, 0, 6, 20)},
        {9, 20, 10, QRect(0, 0, 20, 10), 0, 0, QRect(0, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        const ka::TFrameInset inset = ka::FrameInset(c.frame, c.w, c.h);
        EXPECT_EQ(inset.Inner, c.inner) << int(c.frame) << " " << c.w << "x" << c.h;
        EXPECT_EQ(inset.Margins, c.margins) << int(c.frame) << " " << c.w << "x" << c.h;
        EXPECT_EQ(ka::FrameValueOffset(c.frame), c.valueOffset) << int(c.frame);
        EXPECT_EQ(ka::TextFrameInset(c.frame, c.w, c.h).Inner, c.textArea) << int(c.frame) << " " << c.w << "x" << c.h;
    }
}
