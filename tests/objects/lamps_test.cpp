/*
 * Checks the objects that pick a built-in picture by state: TKaDevBmp has an on and an off
 * picture, TKaAdvDevBmp can take its state from one bit of a word, and TVrgBmp takes it from the
 * range a value falls in. Shown names a picture by comparing its rows with the built-in ones, so
 * the tests need not spell out pixels. The setters used here redraw at once, while a field written
 * directly shows only after a setter, a repaint or PaintData.
 */
#include "common/bytes.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kadevbmp.h"
#include "objects/panelbitmap.h"
#include "objects/pictureresource.h"
#include "objects/vrgbmp.h"
#include "picturerows.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

std::vector<std::string> Resource(const char* name)
{
    // An unknown name gives no rows, which cannot equal a picture that has some.
    const std::optional<gfx::Bitmap> picture = ka::FindPictureResource(QString::fromLatin1(name));
    return picture ? Rows(*picture) : std::vector<std::string>{};
}

// What a lamp shows, as the name of the built-in picture it matches.
std::string Shown(const TKaObj& obj)
{
    // The first match in the list wins; ? means that no listed picture fits, so a failed check
    // prints a readable name.
    const auto rows = Rows(obj.Bmp);
    for (const char* name : {"BIT-0",  "BIT-1",  "BIT-2",  "BIT-3",  "BIT-4",  "BIT-5",  "BIT-6",
                             "BIT-7",  "BIT-8",  "BIT-9",  "BIT-10", "BIT-11", "BIT-12", "BIT-13",
                             "BIT-14", "BIT-15", "BIT-16", "BIT-17", "BIT-18", "VBIT-0"})
        if (rows == Resource(name))
            return name;
    return "?";
}

} // namespace

TEST(BitLamp, NewLamps)
{
    TKaDevBmp lamp;
    EXPECT_EQ(lamp.ObjType, otBitLamp);
    EXPECT_EQ(lamp.DevAddr, 0x800u);
    EXPECT_TRUE(lamp.DevText.isEmpty());
    EXPECT_EQ(lamp.OnBmp, 0);
    EXPECT_EQ(lamp.OffBmp, 0);
    EXPECT_EQ(lamp.CurPt, 0);
    EXPECT_FALSE(lamp.ResizeBmp);
    EXPECT_EQ(Shown(lamp), "BIT-0"); // blank until redrawn
    // A new lamp is off, and off picture number 0 is BIT-1. The TKaAdvDevBmp below shows that
    // picture without a repaint.
    lamp.BmpRePaint();
    EXPECT_EQ(Shown(lamp), "BIT-1");

    TKaAdvDevBmp adv;
    EXPECT_EQ(adv.ObjType, otBitLampWithValue);
    EXPECT_EQ(adv.BitNo, 0);
    EXPECT_EQ(adv.WordMode, 0);
    EXPECT_EQ(Shown(adv), "BIT-1");
}

TEST(BitLamp, PictureNumbers)
{
    struct Case {
        std::uint8_t n;
        const char* shown;
    };
    // Number n shows BIT-(n + 1), held at 18, so 17 and 254 both give BIT-18. 255 stands apart and
    // gives BIT-0.
    const Case cases[] = {{0, "BIT-1"}, {1, "BIT-2"}, {17, "BIT-18"}, {18, "BIT-18"},
                          {40, "BIT-18"}, {254, "BIT-18"}, {255, "BIT-0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ka::LampPictureName(c.n), QString::fromLatin1(c.shown)) << int(c.n);
        TKaDevBmp lamp;
        // The setter shows the picture it was given whatever the state: the lamp is off, yet its
        // on picture appears. The number is stored as given, so 40 stays 40 although BIT-18 is
        // shown.
        lamp.SetOnBmp(c.n);
        EXPECT_EQ(lamp.OnBmp, c.n);
        EXPECT_EQ(Shown(lamp), c.shown) << "on " << int(c.n);
        lamp.SetOffBmp(c.n);
        EXPECT_EQ(lamp.OffBmp, c.n);
        EXPECT_EQ(Shown(lamp), c.shown) << "off " << int(c.n);
    }

    // The picture is grown by the dot size.
    TKaDevBmp dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 3;
    dotted.SetOnBmp(3);
    EXPECT_EQ(dotted.Bmp.Width(), 32);
    EXPECT_EQ(dotted.Bmp.Height(), 48);
    gfx::Bitmap panel(16, 16);
    // BmpData works in panel pixels, not dots, so the 32 x 48 picture comes back as 16 x 16.
    ka::UnpackPanelBitmap(panel, dotted.BmpData());
    EXPECT_EQ(Rows(panel), Resource("BIT-4"));
}

TEST(BitLamp, ShownState)
{
    TKaDevBmp lamp;
    lamp.OnBmp = 1;
    lamp.OffBmp = 0;
    lamp.SetCurPt(1);
    EXPECT_EQ(Shown(lamp), "BIT-2");
    lamp.SetCurPt(0);
    EXPECT_EQ(Shown(lamp), "BIT-1");
    // 2 counts as OFF when set, as ON when redrawn.
    lamp.SetCurPt(2);
    EXPECT_EQ(Shown(lamp), "BIT-1");
    lamp.BmpRePaint();
    EXPECT_EQ(Shown(lamp), "BIT-2");
}

TEST(BitLamp, WordModeFollowsTheBit)
{
    struct Case {
        std::uint8_t wordMode, bitNo;
        int curPtBefore;
        std::uint32_t value;
        int curPt;
    };
    // Columns are mode, bit number, state before, value and state after. Bit 3 is set in 8 but not
    // in 7. The word mode rows start from the opposite state, so a call that did nothing would
    // fail. Bit 200 has to be ruled out before shifting, because a shift of a 32-bit value by 32
    // or more is undefined.
    const Case cases[] = {
        {0x10, 3, 0, 8, 1},          {0x10, 3, 1, 7, 0},    {0x10, 0, 0, 1, 1},
        {0x10, 15, 0, 0x8000, 1},    {0x10, 15, 1, 0x7FFF, 0},
        {0x10, 200, 1, 0xFFFFFFFF, 0}, // a bit number past the value shows OFF
        {0x00, 3, 1, 0, 1},          {0x00, 3, 0, 8, 0}, // bit mode keeps the state
    };
    for (const Case& c : cases) {
        TKaAdvDevBmp lamp;
        lamp.OnBmp = 1;
        lamp.OffBmp = 0;
        lamp.WordMode = c.wordMode;
        lamp.BitNo = c.bitNo;
        // Written directly, so the picture still shows the old state. SetCurVal has to redraw even
        // in bit mode, where it leaves CurPt alone.
        lamp.CurPt = c.curPtBefore;
        lamp.SetCurVal(c.value);
        EXPECT_EQ(lamp.CurVal, c.value);
        EXPECT_EQ(lamp.CurPt, c.curPt) << int(c.bitNo) << " " << c.value;
        EXPECT_EQ(Shown(lamp), c.curPt == 1 ? "BIT-2" : "BIT-1") << int(c.bitNo) << " " << c.value;
    }
}

TEST(BitLamp, BitAndModeByte)
{
    struct Case {
        std::uint8_t bitNo, wordMode, stored, readMode, readBit;
    };
    // The stored byte is 0x10 for word mode plus the bit number in the low four bits: bit 5 gives
    // 0x15. Reading keeps just those parts, so 31 comes back as 15, and 0x33 as mode 0x10 with bit
    // 3.
    const Case cases[] = {
        {5, 0x10, 0x15, 0x10, 5},  {0, 0x10, 0x10, 0x10, 0}, {15, 0x10, 0x1F, 0x10, 15},
        {5, 0x00, 0x00, 0x00, 0},  // a bit lamp stores no bit number and comes back as a bit lamp
        {31, 0x10, 0x1F, 0x10, 15}, {3, 0x30, 0x33, 0x10, 3},
    };
    for (const Case& c : cases) {
        TKaAdvDevBmp lamp;
        lamp.BitNo = c.bitNo;
        lamp.WordMode = c.wordMode;
        EXPECT_EQ(lamp.BitWordByte(), c.stored) << int(c.bitNo) << " " << int(c.wordMode);
        TKaAdvDevBmp back;
        back.SetBitWordByte(lamp.BitWordByte());
        EXPECT_EQ(back.WordMode, c.readMode);
        EXPECT_EQ(back.BitNo, c.readBit);
    }
}

TEST(ValueRangePicture, NewObject)
{
    TVrgBmp vrg;
    EXPECT_EQ(vrg.ObjType, otValueRangePicture);
    EXPECT_EQ(vrg.DevAddr, 0x1000u);
    EXPECT_TRUE(vrg.DevText.isEmpty());
    EXPECT_EQ(vrg.TotalState, 5);
    EXPECT_EQ(vrg.CurPt, -1);
    EXPECT_EQ(vrg.Width(), 16);
    EXPECT_EQ(Shown(vrg), "VBIT-0");
}

TEST(ValueRangePicture, StateSelection)
{
    using Bounds = std::array<std::uint32_t, 5>;
    // Keeps the low 16 bits, so -20 becomes 0xFFEC and the comparison has to bring the sign back.
    const auto s16 = [](int v) { return std::uint32_t(v) & 0xFFFF; };
    const auto s32 = [](int v) { return std::uint32_t(v); };
    struct Case {
        const char* name;
        std::uint8_t valType, is32, order;
        Bounds bounds;
        std::uint32_t v;
        int state;
    };
    // With order 0 the state is the last bound not above the value: for 15 in {0, 30, 10, 40, 20}
    // bounds 0 and 2 hold, which gives 2. With order 1, 15 lies from 10 up to 20 and gives 1. A
    // value below all bounds gives 4, the same as the top range, so the state alone cannot tell
    // them apart. 0xFFF1 is 65521 unsigned but -15 as signed 16.
    const Case cases[] = {
        {"inside", 0, 0, 0, {0, 10, 20, 30, 40}, 25, 2},
        {"on the last bound", 0, 0, 0, {0, 10, 20, 30, 40}, 40, 4},
        {"first range", 0, 0, 0, {0, 10, 20, 30, 40}, 5, 0},
        {"below every bound: state 4", 0, 0, 0, {10, 20, 30, 40, 50}, 5, 4},
        {"unordered bounds: the last that holds", 0, 0, 0, {0, 30, 10, 40, 20}, 15, 2},
        {"ordered: closed above", 0, 0, 1, {0, 10, 20, 30, 40}, 15, 1},
        {"ordered: above the last bound", 0, 0, 1, {0, 10, 20, 30, 40}, 99, 4},
        {"ordered: below every bound", 0, 0, 1, {10, 20, 30, 40, 50}, 5, 4},
        {"unsigned: 0xFFF1 is large", 0, 0, 0, {0, 10, 20, 30, 40}, 0xFFF1, 4},
        {"signed 16: -15", 1, 0, 0, {s16(-20), s16(-10), 0, 10, 20}, s16(-15), 0},
        {"signed 16: -5", 1, 0, 0, {s16(-20), s16(-10), 0, 10, 20}, s16(-5), 1},
        {"signed 16: 15", 1, 0, 0, {s16(-20), s16(-10), 0, 10, 20}, 15, 3},
        {"signed 16: sign-extended value", 1, 0, 0, {s16(-20), s16(-10), 0, 10, 20}, s32(-5), 1},
        {"signed 16: below all", 1, 0, 1, {s16(-20), s16(-10), 0, 10, 20}, s16(-30), 4},
        {"signed 16 ordered", 1, 0, 1, {s16(-20), s16(-10), 0, 10, 20}, s16(-15), 0},
        {"signed 32", 1, 1, 0, {s32(-200000), s32(-10), 0, 10, 200000}, s32(-100000), 0},
        {"signed 32 positive", 1, 1, 0, {s32(-200000), s32(-10), 0, 10, 200000}, 300000, 4},
        {"signed 32 negative below", 1, 1, 0, {s32(-20), s32(-10), 0, 10, 20}, s32(-300000), 4},
    };
    for (const Case& c : cases) {
        TVrgBmp vrg;
        vrg.ValType = c.valType;
        vrg.Is32Bit = c.is32;
        vrg.RangeOrder = c.order;
        vrg.RangeVals = c.bounds;
        EXPECT_EQ(vrg.SelectState(c.v), c.state) << c.name;
        vrg.SetCurrentRange(c.v);
        EXPECT_EQ(vrg.CurPt, c.state) << c.name;
        // Choosing a range does not store the value.
        EXPECT_EQ(vrg.CurVal, 0u);
    }
}

TEST(ValueRangePicture, ShownPicture)
{
    TVrgBmp vrg;
    vrg.StatePicNos = {0, 1, 2, 3, 255};
    vrg.SetCurPt(1);
    EXPECT_EQ(Shown(vrg), "BIT-2");
    vrg.SetCurPt(4);
    EXPECT_EQ(Shown(vrg), "BIT-0");
    // State pictures follow the lamp numbering, so 20 is held at BIT-18.
    vrg.StatePicNos[0] = 20;
    vrg.SetCurPt(0);
    EXPECT_EQ(Shown(vrg), "BIT-18");

    // Reverse order: state i shows the picture of state 4 - i.
    vrg.RangeOrder = 1;
    vrg.RangeVals = {0, 10, 20, 30, 40};
    // 15 gives state 1, whose picture is StatePicNos[4 - 1] = 3, so BIT-4. CurPt keeps the state
    // before it is reversed.
    vrg.SetCurrentRange(15);
    EXPECT_EQ(vrg.CurPt, 1);
    EXPECT_EQ(Shown(vrg), "BIT-4");

    // Indexes that name no state show the new-object picture.
    for (int n : {-1, 5, 1000, -1000}) {
        // The index has to be checked before the table is read. RangeOrder is still 1, so -1 would
        // become 4 + 1 = 5, past the last entry.
        vrg.SetCurPt(n);
        EXPECT_EQ(Shown(vrg), "VBIT-0") << n;
    }
}

TEST(Lamps, ComposeTheirPictureIntoThePage)
{
    TKaDevBmp lamp;
    lamp.SetBounds(8, 8, 16, 16);
    // Written directly, so the lamp's own picture is out of date; PaintData has to choose off
    // picture number 2, BIT-3, by itself.
    lamp.OffBmp = 2;
    // 32 rows make 4 bands of 8, with one byte per column in each.
    std::vector<std::uint8_t> page(32 * 4, 0);
    lamp.PaintData(32, 32, page);
    gfx::Bitmap expected(32, 32);
    expected.canvas().Draw(8, 8, ka::FindPictureResource(u"BIT-3")->Image());
    std::vector<std::uint8_t> want(page.size());
    ka::PackFullBands(expected, want);
    EXPECT_EQ(ToHex(page), ToHex(want));
}
