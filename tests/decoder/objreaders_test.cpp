// What the object readers do beyond taking the stored fields: defaults they
// keep, values they derive or drop, pictures they cut, texts they tell apart.
#include "common/bytes.h"
#include "decoder/converters.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kabtn.h"
#include "objects/light.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;

namespace {

// A record from its head's type and bounds and its fields, with its length.
std::vector<std::uint8_t> Record(int type, int x1, int y1, int size, const std::string& fields)
{
    std::vector<std::uint8_t> rec = Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    rec[1] = std::uint8_t(type);
    rec[9] = std::uint8_t(x1);
    rec[11] = std::uint8_t(y1);
    rec[13] = std::uint8_t(size);
    const auto tail = Hex(fields);
    rec.insert(rec.end(), tail.begin(), tail.end());
    rec[2] = std::uint8_t(rec.size() >> 8);
    rec[3] = std::uint8_t(rec.size());
    return rec;
}

int Read(TKaObj& obj, const std::vector<std::uint8_t>& rec)
{
    return _DatatoObjInfo(&obj, rec.data(), 0, rec.size());
}

const std::string kRef = "00 00 10 00 01 01 00 00 00";

} // namespace

TEST(ObjectReaders, ValueRangePictureWithVariableRangesKeepsItsRangeValues)
{
    const auto rec = Record(otValueRangePicture, 15, 15, 8, kRef + " 00 10 01 02 03 04 05");
    ASSERT_EQ(rec.size(), 30u);
    TVrgBmp obj;
    const auto defaults = obj.RangeVals;
    ASSERT_EQ(Read(obj, rec), 30);
    EXPECT_EQ(obj.VarRange, 0x10);
    EXPECT_EQ(obj.StatePicNos, (std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(obj.RangeVals, defaults);
    EXPECT_EQ(obj.CurPt, 0);
}

TEST(ObjectReaders, StateValuesByStateMode)
{
    // Two states, values 5 and 6, 1 x 1 pictures.
    const std::string states = " 00 00 00 05 00 01 00 01 00 01 01  00 00 00 06 00 01 00 01 00 01 00";
    for (std::uint8_t mode : {kStateFromBit, kStateFromValue, kStateFromWordBit}) {
        SCOPED_TRACE(int(mode));
        char modeHex[4];
        std::snprintf(modeHex, sizeof modeHex, "%02X", mode);
        TActBmp act;
        ASSERT_GT(Read(act, Record(otMultiStatePicture, 15, 15, 8, kRef + " 00 " + modeHex + " 02" + states)), 0);
        // Kept for every mode but the plain bit, as the writer stores them.
        const bool kept = mode != kStateFromBit;
        EXPECT_EQ(act.StateVals, (std::vector<std::uint32_t>{kept ? 5u : 0u, kept ? 6u : 0u}));
        EXPECT_EQ(act.StatePics[0].Pixel(0, 0), gfx::clBlack);

        // The lamp likewise.
        const std::string lampStates = " 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                       " 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
        TLight lamp;
        ASSERT_GT(Read(lamp, Record(otLamp, 15, 15, 8,
                                 kRef + " 00 " + modeHex + " 02 00 00 00 00 00 00 06 41 72 69 61 6C 00" + lampStates)),
            0);
        const bool lampKept = mode != kStateFromBit;
        EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{lampKept ? 5u : 0u, lampKept ? 6u : 0u}));
        EXPECT_EQ(lamp.Bmp.canvas().font.Name, QStringLiteral("Arial"));
    }
}

TEST(ObjectReaders, ButtonOfAnUnknownKindHasNoTail)
{
    // Kind 200; one state right at 63: no picture, the text "AB", no rendering.
    const auto rec = Record(otButton, 31, 15, 9,
        "00 00 08 00 01 01 00 00 00  FF FF FF FF 01 01 00 00 00  FF FF FF FF 01 01 00 00 00"
        " 00 01 FF 00 00 00 00 01 02 02 02 02 00 00 00 00 00 00 00 00 00 C8"
        " 00 00 00 00 00 00  00 04 00 41 00 42  00 00 00 00 00 00");
    TKaBtn btn;
    ASSERT_EQ(Read(btn, rec), int(rec.size()));
    EXPECT_EQ(btn.BtnKind, bkNone);
    EXPECT_EQ(btn.StateTarget, kStateFromValue);
    ASSERT_EQ(btn.StateTexts.size(), 1u);
    EXPECT_EQ(btn.StateTexts[0].text, QStringLiteral("AB"));
    EXPECT_EQ(btn.WideText, 1);
    EXPECT_EQ(btn.fontsize, 1); // 9 points
}

TEST(ObjectReaders, ButtonPictureWiderThanTheButtonIsCut)
{
    // A 40 x 16 picture on a 32 x 16 button: pixel (1, 0) in the first band,
    // (1, 15) in the second.
    std::string picture = "00 28 00 10 00 50";
    for (int i = 0; i < 80; ++i)
        picture += i == 1 ? " 01" : i == 41 ? " 80" : " 00";
    const auto rec = Record(otButton, 31, 15, 8,
        "00 00 08 00 01 01 00 00 00  FF FF FF FF 01 01 00 00 00  FF FF FF FF 01 01 00 00 00"
        " 00 01 FF 00 00 00 00 01 02 02 02 02 00 00 00 00 00 00 00 00 00 00 "
        + picture + " 00 00  00 00 00 00 00 00");
    TKaBtn btn;
    ASSERT_EQ(Read(btn, rec), int(rec.size())); // every stored byte consumed
    const gfx::Bitmap& pic = btn.StatePics[0];
    EXPECT_EQ(pic.Width(), 32);
    EXPECT_EQ(pic.Height(), 16);
    EXPECT_EQ(pic.Pixel(1, 0), gfx::clBlack);
    EXPECT_EQ(pic.Pixel(1, 15), gfx::clBlack); // the second band where it was packed
    EXPECT_EQ(pic.Pixel(9, 15), gfx::clWhite);
}

TEST(ObjectReaders, StaticTextOfOlderSingleByteLines)
{
    // Area: the font name, a line repeating it, a second line.
    const auto rec = Record(otStaticText, 31, 15, 8,
        "00 03 01 02 00 12  41 72 69 61 6C 00  41 72 69 61 6C 00  4C 69 6E 65 32 00  00 00");
    for (int version : {108, 120}) {
        SCOPED_TRACE(version);
        TStTxt txt;
        txt.DataVersion = version;
        ASSERT_EQ(Read(txt, rec), int(rec.size()));
        QStringList lines;
        for (const TTextItem& line : txt.Lines)
            lines << line.text;
        const QStringList expected = version == 108 ? QStringList{"Line2"} : QStringList{"Arial", "Line2"};
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(txt.WideText, 0);
        EXPECT_EQ(txt.Bmp.canvas().font.Name, QStringLiteral("Arial"));
        EXPECT_EQ(txt.TxtDir, 3);
        EXPECT_EQ(txt.TxtHPos, 1);
        EXPECT_EQ(txt.TxtVPos, 2);
    }
}

// Single-byte lines whose first line is empty start with a zero: no UTF-16
// count explains that, whatever the picture count behind the area.
TEST(ObjectReaders, StaticTextSingleByteLinesStartingEmpty)
{
    std::string seventyA;
    for (int i = 0; i < 70; ++i)
        seventyA += " 41";
    struct Case {
        const char* name;
        std::string lines; // behind the font name "F"
        int pictureBytes;
        QStringList expected;
    };
    const Case cases[] = {
        {"empty alone", "00", 0, {""}},
        {"empty alone, picture of 256 bytes", "00", 256, {""}},
        {"empty before 70 A", "00" + seventyA + " 00", 0, {"", QString(70, u'A')}},
        {"empty between", "41 00 00 42 00", 0, {"A", "", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t area = 2 + Hex(c.lines).size();
        char counts[32];
        std::snprintf(counts, sizeof counts, "%02X %02X 46 00 ", unsigned(area >> 8), unsigned(area & 0xFF));
        std::string picture = c.pictureBytes ? " 01 00" : " 00 00";
        for (int i = 0; i < c.pictureBytes; ++i)
            picture += " 00";
        const auto rec = Record(otStaticText, 15, 15, 8, "00 03 00 00 " + std::string(counts) + c.lines + picture);
        TStTxt txt;
        txt.DataVersion = kCurrentDataVersion;
        ASSERT_EQ(Read(txt, rec), int(rec.size()));
        QStringList lines;
        for (const TTextItem& line : txt.Lines)
            lines << line.text;
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(txt.WideText, 0);
    }
}

TEST(ObjectReaders, CircularMeterLimits)
{
    const auto rec = Record(otCircularMeter, 47, 47, 8, kRef + " 00 FF FF FF CE 03 02 01 03 00 00 00");
    TCirMeter meter;
    ASSERT_EQ(Read(meter, rec), 35);
    EXPECT_EQ(meter.MaxVal, 65535u);
    EXPECT_EQ(meter.MinVal, -50);
    EXPECT_TRUE(meter.Is360);
}

// A state picture block claims width x height; it may not claim more bytes
// than it holds, and the states together may not need bounds that no record
// could carry (the writer covers every state picture with its bounds).
TEST(ObjectReaders, StatePicturesClaimNoMoreThanTheirRecordHolds)
{
    const auto state = [](int w, int h, std::size_t held) {
        char size[32];
        std::snprintf(size, sizeof size, " 00 00 00 00 %02X %02X %02X %02X %02X %02X", w >> 8, w & 0xFF, h >> 8,
            h & 0xFF, int(held >> 8), int(held & 0xFF));
        std::string s = size;
        for (std::size_t i = 0; i < held; ++i)
            s += " 00";
        return s;
    };
    struct Case {
        const char* name;
        std::string states; // two
        bool read;
    };
    const Case cases[] = {
        {"each holding its bytes", state(16, 9, 32) + state(3, 8, 3), true},
        {"more bytes than it needs", state(2, 8, 5) + state(0, 0, 0), true},
        {"a width and no height", state(500, 0, 0) + state(1, 1, 1), true},
        {"one byte short", state(16, 9, 31) + state(3, 8, 3), false},
        {"8191 x 64 holding nothing", state(8191, 64, 0) + state(1, 1, 1), false},
        {"2000 x 8 and 8 x 300, bounds of 76,000 bytes", state(2000, 8, 2000) + state(8, 300, 304), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rec = Record(otMultiStatePicture, 15, 15, 8, kRef + " 00 10 02" + c.states);
        TActBmp act;
        EXPECT_EQ(Read(act, rec), c.read ? int(rec.size()) : kvDamaged);
    }
}

TEST(ObjectReaders, APageObjectConsumesNoMoreThanItsRecord)
{
    TKaObj page;
    page.SetObjType(otPage);
    const auto whole = Record(otPage, 15, 15, 8, "");
    EXPECT_EQ(Read(page, whole), 14);
    const auto six = Hex("00 0B 00 06 00 00");
    EXPECT_EQ(Read(page, six), kvDamaged);
}
