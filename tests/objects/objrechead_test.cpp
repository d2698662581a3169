/*
 * Checks the 14-byte head that starts an object's record, in both directions, and the byte-order
 * helpers beneath it. Geometry is held in pixels by the object and in dots by the record, with the
 * right and bottom edges inclusive, so the tests concentrate on that conversion. The same head is
 * written to memory and to a file through record sinks, and the results must be identical.
 */
#include "common/bytes.h"
#include "objects/bigendian.h"
#include "objects/kaobj.h"
#include "objects/recordsink.h"

#include <QBuffer>
#include <gtest/gtest.h>

using testing_bytes::ToHex;

TEST(ObjRecHead, PageHeadOfANumericDisplay)
{
    TKaObj obj;
    obj.SetObjType(otNumericDisplay);
    obj.ObjSize = 2;
    // With ObjSize 2 the left edge is 16 / 2 = 8 and the inclusive right edge (16 + 32) / 2 - 1 =
    // 23, written as 00 17. Vertically this gives 4 and 11.
    obj.SetBounds(16, 8, 32, 16);
    obj.Bmp.canvas().font.Size = 6;
    TObjRecHead head = obj.PageRecHead();
    // The length is left to the caller, so it is filled in before encoding.
    head.Length = 31;
    std::uint8_t bytes[14];
    head.Encode(bytes);
    EXPECT_EQ(ToHex(bytes), "00 02 00 1F 00 08 00 04 00 17 00 0B 00 06");
}

TEST(ObjRecHead, StyleBitsAndDefaultSize)
{
    TKaObj obj;
    obj.SetBounds(0, 0, 1, 1); // one pixel: X1 = X0
    obj.Bmp.canvas().font = gfx::Font{QStringLiteral("Small Fonts"), 6, gfx::fsBold | gfx::fsUnderline};
    TObjRecHead head = obj.PageRecHead();
    EXPECT_EQ(head.X1, head.X0);
    EXPECT_EQ(head.Y1, head.Y0);
    EXPECT_EQ(head.Style, 0x05);
    EXPECT_EQ(head.Size, 6);
    obj.Bmp.canvas().font.Size = 0;
    // A font size of 0 is written as 8.
    EXPECT_EQ(obj.PageRecHead().Size, 8);
}

TEST(ObjRecHead, FileAndMemoryWritersGiveTheSameBytes)
{
    TKaObj obj;
    obj.SetObjType(otShape);
    obj.ObjSize = 2;
    obj.DotWidth = 3;
    // One dot is 2 * 3 = 6 pixels wide. The right edge is 22 / 6 = 3 whole dots less 1, so X1 = 2;
    // subtracting before the division would give 21 / 6 = 3.
    obj.SetBounds(12, 4, 10, 8); // Left + Width is not a whole number of dots
    obj.Bmp.canvas().font.Size = 9;

    std::vector<std::uint8_t> memory;
    // Writing at offset 5 extends the empty vector to 19 bytes, with zeros in the gap. The file
    // below starts with five zeros to match.
    EXPECT_EQ(obj.BaseObjDataChx(memory, 5), 14);

    QBuffer file;
    file.open(QIODevice::ReadWrite);
    file.write(QByteArray(5, '\0'));
    ka::FileRecordSink sink(file);
    EXPECT_EQ(obj.BaseObjTempChx(sink, 5), 14);

    const QByteArray& written = file.data();
    ASSERT_EQ(std::size_t(written.size()), memory.size());
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), reinterpret_cast<const std::uint8_t*>(written.data())));
    EXPECT_EQ(ToHex(std::span(memory).subspan(5)), "00 11 00 00 00 02 00 02 00 02 00 05 00 09");
}

TEST(ObjRecHead, ReadingAHeadRestoresGeometry)
{
    TKaObj obj;
    obj.ObjSize = 2;
    obj.ResizeBmp = true;
    const auto rec = testing_bytes::Hex("00 02 00 1F 00 08 00 04 00 17 00 0B 00 06");
    EXPECT_EQ(obj.DataToBaseObj(rec), 14);
    EXPECT_EQ(obj.ObjType, otNumericDisplay);
    // The inclusive edges are turned back into sizes: (23 - 8 + 1) * 2 = 32 and (11 - 4 + 1) * 2 =
    // 16.
    EXPECT_EQ(obj.BoundsRect(), QRect(16, 8, 32, 16));
    EXPECT_EQ(obj.Bmp.Width(), 16);
    EXPECT_EQ(obj.Bmp.Height(), 8);
    EXPECT_EQ(obj.Bmp.canvas().font.Size, 6);

    TKaObj damaged;
    // One byte short of a head gives -1, and the object's type stays untouched.
    EXPECT_EQ(damaged.DataToBaseObj(std::span(rec).first(13)), -1);
    EXPECT_EQ(damaged.ObjType, 0);
}

TEST(ObjRecHead, InvertedRectangleFromOutsideKeepsAPositiveSize)
{
    TKaObj obj;
    // The right edge 2 lies before the left edge 48, which would give a width of 2 - 48 + 1 = -45
    // dots.
    const auto rec = testing_bytes::Hex("00 02 00 1F 00 30 00 30 00 02 00 01 00 06");
    EXPECT_EQ(obj.DataToBaseObj(rec), 14);
    EXPECT_GE(obj.Width(), 1);
    EXPECT_GE(obj.Height(), 1);
}

TEST(ByteOrder, ReversalAndBigEndianFields)
{
    const std::uint32_t value = 0x12345678;
    std::uint8_t le[4];
    std::memcpy(le, &value, 4);
    std::uint8_t be[2];
    TKaObj::ByteSwap(be, le, 2); // low 16 bits, most significant first
    EXPECT_EQ(ToHex(be), "56 78");

    std::vector<std::uint8_t> out;
    ka::BEWriter w(out);
    w.U16(0x1ABCD); // a 2-byte field keeps the low 16 bits
    w.U32(0xFFFFFFFF);
    // Overwrites the first two bytes in place, so the length stays at six.
    w.PutU16At(0, 7);
    EXPECT_EQ(ToHex(out), "00 07 FF FF FF FF");

    ka::BEReader r(out);
    EXPECT_EQ(r.U16(), 7);
    EXPECT_EQ(r.I32(), -1);
    EXPECT_TRUE(r.Ok());
    // The two reads above used up all six bytes. A further read yields 0 and turns Ok false, so a
    // caller can check once after several reads.
    EXPECT_EQ(r.U8(), 0); // past the end
    EXPECT_FALSE(r.Ok());
}

TEST(ByteOrder, TempRecordWritesReversedOrAsIs)
{
    std::vector<std::uint8_t> buffer;
    ka::MemoryRecordSink sink(buffer);
    const std::uint8_t src[] = {1, 2, 3};
    EXPECT_TRUE(TKaObj::TempRecord(sink, 2, src, true));
    // Offset 5 directly follows the three bytes written at 2. The gap before offset 2 is filled
    // with zeros.
    EXPECT_TRUE(TKaObj::TempRecord(sink, 5, src, false));
    EXPECT_EQ(ToHex(buffer), "00 00 03 02 01 01 02 03");
}
