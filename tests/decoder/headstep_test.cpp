// The head every object reader reads first, the dispatch by the object's
// type, and the text conventions of the object readers.
#include "common/bytes.h"
#include "decoder/converters.h"
#include "decoder/textreaders.h"
#include "objects/kabtn.h"
#include "objects/kapage.h"
#include "objects/kaval.h"
#include "objects/rectmeter.h"
#include "objects/sttxt.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;

// Bounds are inclusive: X0 2 to X1 9 is 8 dots wide, Y0 1 to Y1 4 is 4 dots high.
TEST(HeadStep, GeometryAtZoomAndDotSize)
{
    // X0 2, Y0 1, X1 9, Y1 4 at zoom 4, dots 1 x 2.
    const auto rec = Hex("00 02 00 0E 00 02 00 01 00 09 00 04 00 08");
    TKaVal obj;
    // Zoom and dot height must be set before the read, which scales the stored dots by them.
    obj.SetObjSize(4);
    obj.DotHeight = 2;
    ASSERT_EQ(_DataToKaObj(&obj, rec.data(), 0, rec.size()), 14);
    // The zoom scales the object but not its bitmap: width 8 x 4 = 32 against 8. The dot height
    // counts in both: height 4 x 4 x 2 = 32 against 4 x 2 = 8.
    EXPECT_EQ(obj.Left(), 8);
    EXPECT_EQ(obj.Width(), 32);
    EXPECT_EQ(obj.Bmp.Width(), 8);
    EXPECT_EQ(obj.Top(), 8);
    EXPECT_EQ(obj.Height(), 32);
    EXPECT_EQ(obj.Bmp.Height(), 8);
}

// The low four style bits are kept, so 0xFF gives 15. Which panel font a size picks depends on the
// class: 9 points picks font 1 on a button and none on a value.
TEST(HeadStep, FontStyleAndPanelFontBySize)
{
    struct Case {
        const char* name;
        bool button;
        std::uint8_t style, size;
        std::uint8_t wantStyle;
        int wantPanelFont; // -1: unchanged
    };
    const Case cases[] = {
        {"bold and underline", false, 5, 8, gfx::fsBold | gfx::fsUnderline, 2},
        {"no style", false, 0, 6, 0, 0},
        {"all four, upper bits dropped", false, 0xFF, 10, 15, 3},
        {"9 points picks no panel font", false, 0, 9, 0, -1},
        {"button: 9 points", true, 2, 9, gfx::fsItalic, 1},
        {"button: 6 points picks none", true, 0, 6, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = Hex("00 02 00 0E 00 00 00 00 00 0F 00 0F 00 00");
        rec[0x0C] = c.style;
        rec[0x0D] = c.size;
        std::unique_ptr<TKaObj> obj;
        if (c.button) {
            rec[1] = otButton;
            obj = std::make_unique<TKaBtn>();
        } else {
            obj = std::make_unique<TKaVal>();
        }
        // Starting from font 1 shows that a size without a panel font leaves the earlier choice
        // alone.
        obj->FontSet(1);
        ASSERT_EQ(_DataToKaObj(obj.get(), rec.data(), 0, rec.size()), 14);
        EXPECT_EQ(obj->Bmp.canvas().font.Style, c.wantStyle);
        EXPECT_EQ(obj->Bmp.canvas().font.Size, c.size);
        EXPECT_EQ(obj->fontsize, c.wantPanelFont < 0 ? 1 : c.wantPanelFont);
    }
}

TEST(HeadStep, TypesWithoutReaderAndThePageObject)
{
    const auto rec = Hex("00 0A 00 12 00 02 00 02 00 20 00 20 00 08 01 02 03 04");
    TRectMeter meter;
    const int left = meter.Left(), width = meter.Width();
    // The refusal must leave the object untouched: the bounds 2 to 32 in the record do not move or
    // resize the meter.
    EXPECT_EQ(_DatatoObjInfo(&meter, rec.data(), 0, rec.size()), kvNoReader);
    EXPECT_EQ(meter.Left(), left);
    EXPECT_EQ(meter.Width(), width);

    TKaPage page;
    auto pageRec = rec;
    pageRec[1] = otPage;
    // Only the head is consumed for a page, 14 bytes, although the record's length says 18.
    EXPECT_EQ(_DatatoObjInfo(&page, pageRec.data(), 0, pageRec.size()), 14);
}

TEST(HeadStep, DamagedHeads)
{
    // The first record ends two bytes short of a 14-byte head; the second has a whole head but
    // claims 32 bytes where 14 are held.
    TStTxt obj;
    const auto shortRec = Hex("00 01 00 0C 00 00 00 00 00 01 00 01");
    EXPECT_EQ(_DataToKaObj(&obj, shortRec.data(), 0, shortRec.size()), kvDamaged);
    const auto pastEnd = Hex("00 01 00 20 00 00 00 00 00 01 00 01 00 08");
    EXPECT_EQ(_DataToKaObj(&obj, pastEnd.data(), 0, pastEnd.size()), kvDamaged);
    // A 65535 x 65535 object: no record could carry its picture.
    const auto huge = Hex("00 01 00 0E 00 00 00 00 FF FF FF FF 00 08");
    EXPECT_EQ(_DataToKaObj(&obj, huge.data(), 0, huge.size()), kvDamaged);
    EXPECT_EQ(_DatatoObjInfo(nullptr, huge.data(), 0, huge.size()), kvDamaged);
}

TEST(ObjectTexts, CountedTextFormByItsZeroByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        QString text;
        std::uint8_t wide;
    };
    // For older data the first zero byte decides: as the last byte it ends single-byte text;
    // earlier, or absent, it means UTF-16. So 41 42 00 is single-byte, but 00 41 00 is UTF-16.
    const Case cases[] = {
        {"UTF-16", "00 41 00 42", QStringLiteral("AB"), 1},
        {"single-byte", "41 42 00", QStringLiteral("AB"), 0},
        {"single-byte, code page", "E9 00", QStringLiteral("\u00E9"), 0},
        {"UTF-16 ideographs", "65 B0 7D 30", QStringLiteral("\u65B0\u7D30"), 1},
        {"odd UTF-16 count drops the last byte", "00 41 00", QStringLiteral("A"), 1},
        {"empty", "", QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = Hex(c.bytes);
        // Neither 0 nor 1, so a reader that leaves the flag unset is noticed.
        std::uint8_t wide = 9;
        EXPECT_EQ(kv::ReadCountedText(bytes, wide, 0), c.text);
        EXPECT_EQ(wide, c.wide);
    }
}

// The same four bytes are read under two versions: the current one takes an even count as UTF-16,
// the one before it sees a closing zero and takes single-byte text.
TEST(ObjectTexts, CurrentDataIsReadAsWideEvenWhenItLooksSingleByte)
{
    const auto yi = Hex("7B 2C 4E 00"); // "第一": its one zero byte is the last
    std::uint8_t wide = 9;
    EXPECT_EQ(kv::ReadCountedText(yi, wide, kCurrentDataVersion), QStringLiteral("\u7B2C\u4E00"));
    EXPECT_EQ(wide, 1);
    // Older data may hold the single-byte form, told apart by the zero byte.
    EXPECT_NE(kv::ReadCountedText(yi, wide, kCurrentDataVersion - 1), QStringLiteral("\u7B2C\u4E00"));
    EXPECT_EQ(wide, 0);
    // An odd count can only be single-byte text.
    EXPECT_EQ(kv::ReadCountedText(Hex("41 42 00"), wide, kCurrentDataVersion), QStringLiteral("AB"));
    EXPECT_EQ(wide, 0);
}
