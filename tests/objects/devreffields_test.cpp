#include "common/bytes.h"
#include "objects/devreffields.h"
#include "objects/kaobj.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

struct RefObj : TKaObj, TDevRefFields {
    RefObj() : TDevRefFields(ka::kWordDevAddr, QStringLiteral("D0")) {}
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override { return ka::PrePrnDevRef(*this, sheet, x, y, DevText); }
};

std::string Encoded(const TRecDevRef& rec)
{
    std::uint8_t bytes[TRecDevRef::kSize];
    rec.Encode(bytes);
    return ToHex(bytes);
}

} // namespace

TEST(DevRefFields, DefaultsAndStoredForm)
{
    RefObj obj;
    obj.RefSpare = 0x5A;
    EXPECT_EQ(obj.DevAddr, 0x1000u);
    EXPECT_EQ(obj.DevText, "D0");
    EXPECT_EQ(Encoded(obj.DevRefRec(obj.RefSpare)), ToHex(Hex("00 00 10 00 01 01 00 5A 00")));

    TRecDevRef rec;
    ASSERT_TRUE(rec.Decode(Hex("00 00 08 00 10 07 01 33 05")));
    obj.SetDevRefRec(rec);
    EXPECT_EQ(obj.DevAddr, 0x800u);
    EXPECT_FALSE(obj.UseDevName);
    EXPECT_TRUE(obj.PanelMem);
    EXPECT_EQ(obj.Station, 7);
    EXPECT_EQ(obj.Port, 1);
    EXPECT_EQ(obj.DevCode, 5);
    EXPECT_EQ(obj.DevText, "D0"); // the codec rebuilds texts, records do not carry them
}

TEST(DevRefFields, ThreeReferencesKeepTheirOwnSpareBytes)
{
    TTriDevRefFields refs(ka::kBitDevAddr, QString());
    EXPECT_EQ(Encoded(refs.WriteRefRec()), ToHex(Hex("00 00 08 00 01 01 00 00 00")));
    EXPECT_EQ(Encoded(refs.ReadRefRec()), ToHex(Hex("FF FF FF FF 01 01 00 00 00")));
    EXPECT_EQ(Encoded(refs.CallRefRec()), ToHex(Hex("FF FF FF FF 01 01 00 00 00")));
    EXPECT_FALSE(refs.ReadUsed);
    EXPECT_FALSE(refs.CallUsed);

    TRecDevRef rec;
    ASSERT_TRUE(rec.Decode(Hex("00 00 00 2A 11 03 01 77 04")));
    refs.SetReadRefRec(rec);
    EXPECT_EQ(Encoded(refs.ReadRefRec()), Encoded(rec));
    EXPECT_EQ(refs.WriteSpare, 0);
    EXPECT_EQ(refs.CallSpare, 0);
    EXPECT_EQ(refs.ReadSpare, 0x77);
}

TEST(DevRefFields, PrintsTheReferenceLineBelowTheBaseLines)
{
    for (const QString& text : {QStringLiteral("D0"), QString()}) {
        RefObj obj;
        obj.DevText = text;
        obj.SetBounds(4, 4, 20, 10);

        gfx::Bitmap sheet(300, 0);
        const int y = obj.PrePrnObjInf(sheet, 2, 0);

        gfx::Bitmap base(300, 0);
        const int baseY = obj.PrePrnObjBasicInf(base, 2, 0);
        const QString line = "Reference Device:" + text;
        EXPECT_EQ(y, baseY + sheet.canvas().TextHeight(line));
        EXPECT_EQ(sheet.Height(), base.Height() + gfx::PointsToPixels(sheet.canvas().font.Size));

        gfx::Bitmap expected = base;
        expected.SetHeight(sheet.Height());
        expected.canvas().TextOut(2, baseY, line);
        EXPECT_EQ(sheet.Image(), expected.Image()) << text.toStdString();
    }
}

TEST(DevRefFields, ComposesOnlyTheObjectRectangleIntoThePage)
{
    // A 16 x 16 page, all dark; an object at panel (12, 4) of 8 x 8 panel
    // pixels, drawn with dots of 2 x 1 at zoom 2, reaching beyond the right edge.
    std::vector<std::uint8_t> page(16 * 2, 0xFF);
    page.push_back(0xAB); // beyond the page: untouched
    RefObj obj;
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

TEST(DevRefFields, FrameInsets)
{
    struct Case {
        std::uint8_t frame;
        int w, h;
        QRect inner;
        int margins;
        int valueOffset;
    };
    const Case cases[] = {
        {0, 20, 10, QRect(0, 0, 20, 10), 0, 0},
        {1, 20, 10, QRect(1, 1, 18, 8), 2, 1},
        {4, 5, 5, QRect(1, 1, 3, 3), 2, 0},
        {5, 4, 10, QRect(0, 0, 4, 10), 0, 0},
        {2, 20, 10, QRect(3, 3, 14, 4), 6, 3},
        {2, 8, 20, QRect(0, 0, 8, 20), 0, 3},
        {3, 7, 7, QRect(2, 2, 3, 3), 4, 2},
        {3, 6, 20, QRect(0, 0, 6, 20), 0, 2},
        {9, 20, 10, QRect(0, 0, 20, 10), 0, 0},
    };
    for (const Case& c : cases) {
        const ka::TFrameInset inset = ka::FrameInset(c.frame, c.w, c.h);
        EXPECT_EQ(inset.Inner, c.inner) << int(c.frame) << " " << c.w << "x" << c.h;
        EXPECT_EQ(inset.Margins, c.margins) << int(c.frame) << " " << c.w << "x" << c.h;
        EXPECT_EQ(ka::FrameValueOffset(c.frame), c.valueOffset) << int(c.frame);
    }
}
