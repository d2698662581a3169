/*
 * Builds buttons in memory, serialises each with prj::AppendBtnRecord and compares the big-endian
 * bytes with hand-written hex. The first test pins one whole record, the second sweeps the part
 * that depends on the button's kind, and the third walks the state blocks by their stored lengths.
 * Together they fix the layout: a common part up to byte 61, the kind at byte 62, a tail whose
 * length depends on the kind, then picture, text and rendered text for each state.
 */
#include "recordtesting.h"

#include "objects/kabtn.h"
#include "project/btnrecord.h"

using namespace rec_testing;
using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

using BtnRecord = RecordTest;

// The edges are stored inclusive: x 16 with width 40 gives a right edge of 55 (0x37), and y 8 with
// height 24 gives 31 (0x1F). In a reference the flag byte has WritePanelMem in its high digit and
// WriteUseDevName in the low one, so true and false give 0x10.
TEST_F(BtnRecord, InputValueButtonWithReferencesAppearanceAndStates)
{
    TKaBtn btn;
    btn.btnFontSet(2); // 10 points: the head's size
    Place(btn, 16, 8, 40, 24, {}, btn.Bmp.canvas().font);
    btn.WriteAddr = 0x01020304;
    btn.WriteUseDevName = false;
    btn.WritePanelMem = true;
    btn.WriteStation = 2;
    btn.WritePort = 1;
    btn.WriteSpare = 0x33;
    btn.WriteDevCode = 5;
    btn.ReadUsed = true;
    btn.ReadAddr = 0x2000;
    btn.CallUsed = false; // its fields are stored, its address is not
    btn.CallAddr = 0x3000;
    btn.CallPanelMem = true;
    btn.CallStation = 4;
    btn.CallPort = 1;
    btn.CallSpare = 9;
    btn.CallDevCode = 7;
    btn.CallOrder = true;
    btn.RefKey = 3;
    btn.Surface = 2;
    btn.TxtHPos = 1;
    btn.TxtVPos = 2;
    btn.BmpHPos = 0;
    btn.BmpVPos = 3;
    btn.UserLevel = 3;
    btn.BtnKind = bkInputValue;
    btn.ValType = 1;
    btn.Is32Bit = 1;
    btn.IntDigits = 5;
    btn.DecDigits = 2;
    btn.KindVal1 = 1000;
    // Stored as two's complement, so -100 becomes FF FF FF 9C.
    btn.KindVal2 = std::uint32_t(-100);
    btn.StatePics[0] = Picture(8, 8, {{3, 2}});
    // The second state has neither picture nor text; it still takes 14 bytes, all zero.
    btn.StateTexts = {TTextItem(QStringLiteral("OK")), TTextItem(QString())};
    ASSERT_GT(btn.TxtWidth(0), 0);

    Bytes rec;
    const std::size_t length = prj::AppendBtnRecord(rec, btn);
    Bytes pic0(8, 0);
    pic0[3] = 0x04;
    const Bytes expected = Cat({
        Hex("00 0D"), Be16(int(length)), Hex("00 10 00 08 00 37 00 1F 00 0A"),
        Hex("01 02 03 04 10 02 01 33 05"), // write
        Hex("00 00 20 00 01 01 00 00 00"), // read
        Hex("FF FF FF FF 11 04 01 09 07"), // notify, not used
        Hex("01 02 03  00 00 00 00  02 01 02 00 03  00 03  00 00 00 00 00 00 00  07"),
        Hex("01 01 05 02 00 00 03 E8 FF FF FF 9C"),
        Hex("00 08 00 08 00 08"), pic0, Hex("00 04 00 4F 00 4B"),
        Rendered(btn.TxtWidth(0), btn.TxtHeight(0), btn.TxtBmpData(0)),
        Hex("00 00 00 00 00 00  00 00  00 00 00 00 00 00"),
    });
    EXPECT_EQ(ToHex(rec), ToHex(expected));
    EXPECT_EQ(length, rec.size());
    // Byte 89 is the first state's text length: the states start at 75, followed by 6 bytes of
    // picture header and 8 of pixels.
    EXPECT_TRUE(ReadAsWide(rec, 75 + 6 + 8));
}

TEST_F(BtnRecord, KindTailsAndWhereTheStatesBegin)
{
    struct Case {
        std::uint8_t kind;
        const char* tail; // from byte 62
    };
    const Case cases[] = {
        {bkSetOn, "00"},
        {bkMaintained, "05"},
        {bkMultiState, "06 21"},
        {bkInputValue, "07 02 00 04 01 00 00 01 2C 00 01 00 02"},
        {bkSetConstant, "08 02 00 00 00 01 2C"},
        {bkIncrement, "09 02 00 01 2C 00 01 00 02"},
        {bkDecrement, "0A 02 00 01 2C 00 01 00 02"},
        {bkChangePage, "0B 01 2C"}, // page 300
        {bkSetPassword, "0C"},
        {200, "C8"},
        {bkNone, "FF"},
    };
    TKaBtn btn;
    btn.SetBounds(0, 0, 30, 16);
    // With no states the record ends where they would begin, so its length can be compared with
    // BtnStatesOffset.
    btn.SetStateNum(0);
    btn.StateStep = true;
    // Shares one byte with StateStep: 0x20 and 1 give the 0x21 in the multi-state tail.
    btn.StateTarget = 0x20;
    btn.ValType = 2;
    btn.IntDigits = 4;
    btn.DecDigits = 1;
    btn.KindVal1 = 300;
    // Needs more than 16 bits, so a tail that kept only two bytes of KindVal2 would be noticed.
    btn.KindVal2 = 0x10002;
    btn.UserLevel = 0x104; // a single byte
    for (const Case& c : cases) {
        btn.BtnKind = c.kind;
        Bytes rec;
        const std::size_t length = prj::AppendBtnRecord(rec, btn);
        EXPECT_EQ(length, prj::BtnStatesOffset(c.kind)) << int(c.kind);
        ASSERT_EQ(rec.size(), length);
        EXPECT_EQ(ToHex(Bytes(rec.begin() + 62, rec.end())), ToHex(Hex(c.tail))) << int(c.kind);
        // Unused read and notify references, reserved bytes zero.
        EXPECT_EQ(ToHex(Bytes(rec.begin() + 23, rec.begin() + 27)), "FF FF FF FF");
        EXPECT_EQ(ToHex(Bytes(rec.begin() + 32, rec.begin() + 36)), "FF FF FF FF");
        EXPECT_EQ(ToHex(Bytes(rec.begin() + 44, rec.begin() + 48)), "00 00 00 00");
        EXPECT_EQ(ToHex(Bytes(rec.begin() + 53, rec.begin() + 62)), "00 04 00 00 00 00 00 00 00");
    }
}

TEST_F(BtnRecord, ButtonOfKindSetOnWithTwoStates)
{
    TKaBtn btn;
    btn.SetBounds(0, 0, 30, 16);
    btn.BtnKind = bkSetOn;
    btn.StateTexts = {TTextItem(QStringLiteral("A")), TTextItem(QStringLiteral("B"))};
    Bytes rec;
    const std::size_t length = prj::AppendBtnRecord(rec, btn);
    ASSERT_EQ(length, rec.size());
    EXPECT_EQ(rec[42], 2);
    // Two state blocks follow the kind byte directly.
    std::size_t p = 63;
    for (int s = 0; s < 2; ++s) {
        // The data length sits at offset 4, after width and height; the text has only a two-byte
        // length.
        p += 6 + ka::GetBE16(&rec[p + 4]); // picture
        p += 2 + ka::GetBE16(&rec[p]); // text
        p += 6 + ka::GetBE16(&rec[p + 4]); // rendered text
    }
    EXPECT_EQ(p, length);
}

} // namespace
