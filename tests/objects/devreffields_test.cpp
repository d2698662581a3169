/*
 * Exercises the device reference that objects carry: its default values, its nine-byte stored form
 * and the line it prints. Fields travel through a TRecDevRef, which is encoded to bytes or decoded
 * from them, so the tests compare hex text. The stored form holds a four-byte address with the
 * high byte first, then flags, station, port, a spare byte and the device code.
 */
#include "common/bytes.h"
#include "objects/devreffields.h"
#include "objects/kaobj.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// The smallest object with a reference: it joins the base object with the fields and prints
// through the shared ka::PrePrnDevRef.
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
    // The spare byte is passed in by the caller and comes out in eighth place, so unknown content
    // survives a load and save.
    EXPECT_EQ(Encoded(obj.DevRefRec(obj.RefSpare)), ToHex(Hex("00 00 10 00 01 01 00 5A 00")));

    TRecDevRef rec;
    // Flag byte 10 sets PanelMem and leaves UseDevName off; station 7, port 1, spare 33 and code 5
    // follow.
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
    // An unused reference is stored with an address of all ones. Only the write reference starts
    // with a real address.
    EXPECT_EQ(Encoded(refs.ReadRefRec()), ToHex(Hex("FF FF FF FF 01 01 00 00 00")));
    EXPECT_EQ(Encoded(refs.CallRefRec()), ToHex(Hex("FF FF FF FF 01 01 00 00 00")));
    EXPECT_FALSE(refs.ReadUsed);
    EXPECT_FALSE(refs.CallUsed);

    TRecDevRef rec;
    ASSERT_TRUE(rec.Decode(Hex("00 00 00 2A 11 03 01 77 04")));
    // Loading one reference must leave the spare bytes of the other two alone.
    refs.SetReadRefRec(rec);
    EXPECT_EQ(Encoded(refs.ReadRefRec()), Encoded(rec));
    EXPECT_EQ(refs.WriteSpare, 0);
    EXPECT_EQ(refs.CallSpare, 0);
    EXPECT_EQ(refs.ReadSpare, 0x77);
}

TEST(DevRefFields, PrintsTheReferenceLineBelowTheBaseLines)
{
    // The line is printed for an empty device text too, with the caption alone.
    for (const QString& text : {QStringLiteral("D0"), QString()}) {
        RefObj obj;
        obj.DevText = text;
        obj.SetBounds(4, 4, 20, 10);

        gfx::Bitmap sheet(300, 0);
        const int y = obj.PrePrnObjInf(sheet, 2, 0);

        gfx::Bitmap base(300, 0);
        const int baseY = obj.PrePrnObjBasicInf(base, 2, 0);
        const QString line = "Reference Device:" + text;
        // Two measures are at work: the next line starts lower by the measured text height, while
        // the sheet grows by the font size in pixels.
        EXPECT_EQ(y, baseY + sheet.canvas().TextHeight(line));
        EXPECT_EQ(sheet.Height(), base.Height() + gfx::PointsToPixels(sheet.canvas().font.Size));

        // The expected sheet is the base lines with the one extra line drawn by hand at the place
        // where they ended.
        gfx::Bitmap expected = base;
        expected.SetHeight(sheet.Height());
        expected.canvas().TextOut(2, baseY, line);
        EXPECT_EQ(sheet.Image(), expected.Image()) << text.toStdString();
    }
}
