/*
 * Checks the stored bytes of the objects that show or enter device values, by comparing hex dumps
 * of whole records with expected text. A test gives an object the common place, font and device
 * reference, sets the fields of its own kind, and has the record written through the writer found
 * for its type code. The expected text is built the same way: a 14-byte head, in most cases a
 * 9-byte reference, then the kind's own fields, numbers high byte first. The last test writes a
 * page of these objects to memory and to a file and walks the stream record by record.
 */
#include "common/bytes.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/progbar.h"
#include "objects/recordsink.h"
#include "objects/recordwalker.h"
#include "objects/rtc.h"
#include "objects/vrgbmp.h"
#include "project/devobjrecords.h"
#include "project/objrecwriters.h"
#include "project/pagewriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

using testing_bytes::ToHex;

namespace {

// Every object sits at panel pixels (16, 8), 40 x 16, with a bold and
// underlined 10-point image font: head bytes 4 to 13 are the same for all.
void Place(TKaObj& obj)
{
    obj.SetBounds(16, 8, 40, 16);
    obj.Bmp.canvas().font.Style = gfx::fsBold | gfx::fsUnderline;
    obj.Bmp.canvas().font.Size = 10;
}

// The argument is the type code and the record length, two bytes each. The rest follows from
// Place: left 16 and top 8, then the last pixel inside the object, 16 + 40 - 1 = 55 (0x37) and 8 +
// 16 - 1 = 23 (0x17), the style bits 05 and the font size 10 (0A).
std::string Head(const char* typeAndLength) { return std::string(typeAndLength) + " 00 10 00 08 00 37 00 17 05 0A"; }

// Named, in panel memory, station 3, COM2, spare 0x5A, device code 7.
constexpr const char* kRef = "00 01 23 45 11 03 01 5A 07";
// Callers pass the same object twice: once for RefSpare, which belongs to the object, and once as
// its reference fields. In the stored flag byte the high nibble is PanelMem and the low one
// UseDevName, so both set give 11.
void SetRef(TKaObj& obj, TDevRefFields& ref)
{
    ref.DevAddr = 0x00012345;
    ref.UseDevName = true;
    ref.PanelMem = true;
    ref.Station = 3;
    ref.Port = 1;
    ref.DevCode = 7;
    obj.RefSpare = 0x5A;
}

// The record as the page writer stores it, through the kind's table entry.
std::string Record(TKaObj& obj)
{
    // A missing writer is reported with EXPECT and an empty string, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    const prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj.ObjType);
    EXPECT_NE(writer, nullptr) << obj.ObjType;
    if (!writer)
        return {};
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    const int length = writer(obj, sink, 0);
    // The length a writer returns must be the number of bytes it appended, as a page writer places
    // the next record by it.
    EXPECT_EQ(std::size_t(length), bytes.size());
    return ToHex(bytes);
}

} // namespace

TEST(DevObjRecords, NumericDisplay)
{
    TKaVal v;
    Place(v);
    SetRef(v, v);
    v.ValType = 1;
    v.Is32Bit = 1;
    v.IntDigits = 4;
    v.DecDigits = 2;
    v.ObjFrame = 2;
    v.DispMode = 1;
    v.HPos = 1;
    v.VPos = 0;
    EXPECT_EQ(Record(v), Head("00 02 00 1F") + " " + kRef + " 01 01 04 02 02 01 01 00");
}

TEST(DevObjRecords, BitLamps)
{
    TKaDevBmp lamp;
    Place(lamp);
    lamp.DevAddr = 0x800;
    lamp.UseDevName = false;
    lamp.Station = 2;
    lamp.DevCode = 3;
    lamp.SetOnBmp(4);
    lamp.SetOffBmp(255);
    EXPECT_EQ(Record(lamp), Head("00 03 00 19") + " 00 00 08 00 00 02 00 00 03 04 FF");

    struct Case {
        std::uint8_t bitNo, wordMode;
        const char* byte23;
    };
    // A bit device stores no bit number: the dialog keeps 255 there, which
    // would otherwise read back as word mode.
    const Case cases[] = {{5, 0x10, "15"}, {0, 0x10, "10"}, {255, 0x00, "00"}};
    // Byte 23 joins the mode in the high nibble with the bit number in the low one: 0x10 and bit 5
    // give 15. With mode 0 the bit number is dropped, so 255 leaves 00 and not FF.
    for (const Case& c : cases) {
        TKaAdvDevBmp word;
        Place(word);
        SetRef(word, word);
        word.BitNo = c.bitNo;
        word.WordMode = c.wordMode;
        word.SetOnBmp(2);
        word.SetOffBmp(1);
        EXPECT_EQ(Record(word), Head("00 15 00 1A") + " " + kRef + " " + c.byte23 + " 02 01") << int(c.bitNo);
    }
}

// The byte after the reference holds RangeOrder in its high nibble and ValType in its low one; the
// next holds the variable-range flag and Is32Bit. With constant ranges, five pairs of a 4-byte
// value and a picture number follow: 14 + 9 + 2 + 5 * 5 = 50 bytes (0x32). Picture 17 is stored as
// 11 and 70000 as 00 01 11 70.
TEST(DevObjRecords, ValueRangePictureWithConstantAndVariableRanges)
{
    TVrgBmp pic;
    Place(pic);
    SetRef(pic, pic);
    pic.ValType = 1;
    pic.RangeOrder = 1;
    pic.Is32Bit = 1;
    pic.StatePicNos = {0, 3, 7, 17, 255};
    pic.RangeVals = {0xFFFFFFF6, 0, 100, 0x12345, 70000};
    EXPECT_EQ(Record(pic), Head("00 04 00 32") + " " + kRef +
                               " 11 01"
                               " FF FF FF F6 00 00 00 00 00 03 00 00 00 64 07 00 01 23 45 11 00 01 11 70 FF");

    // Variable ranges: the five picture numbers only, the range values left out.
    for (std::uint8_t varRange : {std::uint8_t(0x10), std::uint8_t(1)}) {
        // Any nonzero VarRange has to be stored as 1. Shifting 0x10 into the high nibble of a byte
        // would lose it and make the record claim constant ranges. Without the five values the
        // length is 50 - 20 = 30 (0x1E).
        pic.VarRange = varRange;
        EXPECT_EQ(Record(pic), Head("00 04 00 1E") + " " + kRef + " 11 11 00 03 07 11 FF") << int(varRange);
    }

    // Any order beyond a nibble still means reversed.
    pic.RangeOrder = 16;
    // An order of 16 is held at 15, the largest a nibble can store, which gives F1. Its low four
    // bits alone would be 0, the order not reversed.
    EXPECT_EQ(Record(pic), Head("00 04 00 1E") + " " + kRef + " F1 11 00 03 07 11 FF");
}

// The limits are 32-bit two's complement, maximum first: 100000 is 00 01 86 A0 and -100 is FF FF
// FF 9C.
TEST(DevObjRecords, BarGraph)
{
    TProgBar bar;
    Place(bar);
    SetRef(bar, bar);
    bar.ValType = 1;
    bar.Is32Bit = 1;
    bar.MaxVal = 100000;
    bar.MinVal = std::uint32_t(-100);
    bar.SetBarDir(3);
    EXPECT_EQ(Record(bar), Head("00 08 00 22") + " " + kRef + " 01 01 00 01 86 A0 FF FF FF 9C 03");
}

TEST(DevObjRecords, CircularMeterWithItsPicture)
{
    TCirMeter meter;
    Place(meter);
    SetRef(meter, meter);
    meter.ValType = 1;
    meter.MaxVal = 0x12345; // low 16 bits stored
    meter.MinVal = -50;
    meter.MainDivs = 5;
    meter.SubDivs = 4;
    meter.Is360 = true;
    meter.IntDigits = 3;
    meter.DecDigits = 1;
    // A 24 x 24 dial: three bands of 24 columns, drawn in panel font 0 (6
    // points).
    meter.Bmp.SetSize(24, 24);
    // The dial has to be painted before its bytes are taken. Its 3 * 24 = 72 bytes (0x48) follow
    // 35 bytes of fields, so the record is 107 long (0x6B). The head's font size is 06 here, not
    // the 0A set by Place.
    meter.BmpRePaint();
    const std::string dial = ToHex(meter.BmpData());
    const std::string fields =
        std::string("00 09 00 6B 00 10 00 08 00 37 00 17 05 06 ") + kRef + " 01 23 45 FF CE 05 04 01 03 01 00 48 ";
    EXPECT_EQ(Record(meter), fields + dial);
    // A compile draws the needle into the picture; the record still stores
    // the dial alone.
    std::vector<std::uint8_t> page(24 * 3);
    meter.CurVal = 20;
    meter.PaintData(24, 24, page);
    // This makes sure the needle really changed the bitmap; otherwise the comparison below would
    // prove nothing.
    EXPECT_NE(ToHex(meter.BmpData()), dial);
    EXPECT_EQ(Record(meter), fields + dial);
}

// The bitmap is 121 pixels high, which is 40 dots of 3 and one row left over. DialData must match
// the drawn bitmap down to that row, and must stay the same after MeterPoint.
TEST(DevObjRecords, CircularMeterOnDotsStoresItsDialAsDrawn)
{
    TCirMeter meter;
    meter.DotWidth = 2;
    meter.DotHeight = 3;
    meter.SetBounds(0, 0, 2 * 48, 3 * 40);
    meter.Bmp.SetSize(2 * 48, 3 * 40 + 1); // not a whole number of dots high
    meter.BmpRePaint();
    const std::vector<std::uint8_t> drawn = meter.BmpData();
    EXPECT_EQ(ToHex(meter.DialData()), ToHex(drawn));
    meter.MeterPoint(70);
    EXPECT_EQ(ToHex(meter.DialData()), ToHex(drawn));
}

TEST(DevObjRecords, CircularMeterPictureTooLargeForTheRecordIsRefused)
{
    struct Case {
        int width;
        std::size_t length; // 0: refused
    };
    // One band: the picture's byte count is its width; 35 + count must fit 16 bits.
    const Case cases[] = {{65500, 65535}, {65501, 0}};
    for (const Case& c : cases) {
        TCirMeter meter;
        Place(meter);
        meter.Bmp.SetSize(c.width, 8);
        std::vector<std::uint8_t> bytes = {0x77};
        ka::MemoryRecordSink sink(bytes);
        // The record is written from position 1, behind a filler byte, so the picture's byte count
        // at record offset 33 is found at 34: 65500 is FF DC. One column more would need a length
        // of 65536, and the refusal must return 0 and append nothing.
        EXPECT_EQ(std::size_t(prj::WriteCirMeterRecord(meter, sink, 1)), c.length) << c.width;
        if (c.length == 0) {
            EXPECT_EQ(bytes.size(), 1u);
        } else {
            ASSERT_EQ(bytes.size(), 1 + c.length);
            EXPECT_EQ(ToHex(std::span(bytes).subspan(1, 4)), "00 09 FF FF");
            EXPECT_EQ(ToHex(std::span(bytes).subspan(34, 2)), "FF DC");
        }
    }
}

// MaxPoints keeps its low 16 bits, so 0x10064 is stored as 00 64. ResetIndex and TrigIndex share
// the next byte, high and low nibble: 3 and 2 give 32. The XY curve adds its horizontal limits
// after the vertical ones, 4 bytes more.
TEST(DevObjRecords, TrendAndXyCurves)
{
    TKaCurve curve;
    Place(curve);
    SetRef(curve, curve);
    curve.MaxPoints = 0x10064;
    curve.TrigIndex = 2;
    curve.ResetIndex = 3;
    curve.VMin = -5;
    curve.VMax = 3000;
    EXPECT_EQ(Record(curve), Head("00 0E 00 1E") + " " + kRef + " 00 64 32 FF FB 0B B8");

    // The XY curve stores its own panel-memory flag, not the trend curve's.
    TKaXyCurve xy;
    Place(xy);
    SetRef(xy, xy);
    xy.TKaCurve::PanelMem = false;
    xy.PanelMem = true;
    xy.MaxPoints = 50;
    xy.TrigIndex = 4;
    xy.ResetIndex = 1;
    xy.VMin = 0;
    xy.VMax = 200;
    xy.HMin = -100;
    xy.HMax = 500;
    EXPECT_EQ(Record(xy), Head("00 0F 00 22") + " " + kRef + " 00 32 14 00 00 00 C8 FF 9C 01 F4");
    // The two flags swap values, so the record shows which one is read. A byte takes three
    // characters in the dump, so 3 * 18 is the start of the flag byte, which falls from 11 to 01.
    xy.PanelMem = false;
    xy.TKaCurve::PanelMem = true;
    EXPECT_EQ(Record(xy).substr(3 * 18, 2), "01");
}

TEST(DevObjRecords, Clock)
{
    TRtc rtc;
    Place(rtc);
    SetRef(rtc, rtc);
    rtc.TimeType = 2;
    rtc.ObjFrame = 1;
    rtc.HPos = 2;
    rtc.VPos = 1;
    EXPECT_EQ(Record(rtc), Head("00 10 00 1B") + " " + kRef + " 02 01 02 01");
}

namespace {

// ValType and Is32Bit are left to the caller, since they decide how the limits are stored.
// Integer, fraction and float limits are all filled, so a test can see which of them reach the
// record.
void FillNumericInput(TKaGetVal& in)
{
    Place(in);
    in.WriteAddr = 0x1234;
    in.WriteUseDevName = false;
    in.WritePanelMem = true;
    in.WriteStation = 4;
    in.WritePort = 1;
    in.WriteSpare = 0x11;
    in.WriteDevCode = 2;
    // The read reference is switched off but keeps its address.
    in.ReadUsed = false;
    in.ReadAddr = 0x2000;
    in.ReadUseDevName = true;
    in.ReadStation = 5;
    in.ReadSpare = 0x22;
    in.ReadDevCode = 9;
    in.CallUsed = false; // the notify address stays -1
    in.CallStation = 6;
    in.CallSpare = 0x33;
    in.CallOpts = 0x11;
    in.DispMode = 2;
    in.RefKey = 13;
    in.UserLevel = 0x103; // low byte stored
    in.ObjFrame = 3;
    in.HPos = 0;
    in.VPos = 1;
    in.IntDigits = 6;
    in.DecDigits = 3;
    in.MaxVal = 999999;
    in.MinVal = std::uint32_t(-999);
    in.MaxFrac = 0x3F000000;
    in.MinFrac = 0xBF000000;
    in.MaxFloat = 0x447A0000; // 1000.0f
    in.MinFloat = 0xC47A0000; // -1000.0f
}

// The write, read and notify references in that order, 9 bytes each. A reference that is switched
// off is still stored with its address and station.
constexpr const char* kInputRefs = "00 00 12 34 10 04 01 11 02"
                                   " 00 00 20 00 01 05 00 22 09"
                                   " FF FF FF FF 01 06 00 33 00";

} // namespace

// For ValType 7 the float limits come first, then the integer parts and the fractions, maximum
// before minimum in each pair: 55 + 6 * 4 = 79 bytes (0x4F).
TEST(DevObjRecords, NumericInputOfFloatCarriesSixLimitWords)
{
    TKaGetVal in;
    FillNumericInput(in);
    in.ValType = 7;
    in.Is32Bit = 0;
    EXPECT_EQ(Record(in), Head("00 14 00 4F") + " " + kInputRefs +
                              " 11 02 0D 03 00 00 00 03 00 01 07 00 06 03"
                              " 44 7A 00 00 C4 7A 00 00"
                              " 00 0F 42 3F FF FF FC 19 3F 00 00 00 BF 00 00 00");
    // The save stores the width as it is and changes nothing; the step run
    // where inputs are put on a page makes a float input a 32-bit entry.
    EXPECT_EQ(in.Is32Bit, 0);
    prj::PrepareObjForStore(in);
    EXPECT_EQ(in.Is32Bit, 1);
    // Byte 52 is the entry width: 14 of head, 27 of references, then 11 fields before it.
    EXPECT_EQ(Record(in).substr(3 * 52, 2), "01");
}

// The integer limits take the place the float limits have in a float input. Sixteen zero bytes
// fill the rest, so the record is 79 bytes long for both types, and the fraction and float limits
// set above must not show up in it.
TEST(DevObjRecords, NumericInputOfIntegerStoresZerosBehindItsLimits)
{
    TKaGetVal in;
    FillNumericInput(in);
    in.ValType = 1;
    in.Is32Bit = 0;
    EXPECT_EQ(Record(in), Head("00 14 00 4F") + " " + kInputRefs +
                              " 11 02 0D 03 00 00 00 03 00 01 01 00 06 03"
                              " 00 0F 42 3F FF FF FC 19"
                              " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(in.Is32Bit, 0);
}

// The lamp carries the type code of a numeric display, so a writer that trusted the code would
// treat it as a TKaVal. The class of the object has to decide.
TEST(DevObjRecords, ObjectOfAnotherClassWritesNothing)
{
    TKaDevBmp lamp;
    lamp.SetObjType(otNumericDisplay);
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    EXPECT_EQ(prj::WriteKaValRecord(lamp, sink, 0), 0);
    EXPECT_EQ(prj::WriteKaXyCurveRecord(lamp, sink, 0), 0);
    EXPECT_TRUE(bytes.empty());
}

TEST(DevObjRecords, PageOfEveryDeviceKindWritesTheSameBytesToFileAndMemory)
{
    THmPageData page;
    page.Objects.push_back(std::make_unique<TKaVal>());
    page.Objects.push_back(std::make_unique<TKaDevBmp>());
    page.Objects.push_back(std::make_unique<TVrgBmp>());
    page.Objects.push_back(std::make_unique<TProgBar>());
    page.Objects.push_back(std::make_unique<TCirMeter>());
    auto huge = std::make_unique<TCirMeter>();
    huge->Bmp.SetSize(65501, 8); // refused, the rest of the stream stays whole
    page.Objects.push_back(std::move(huge));
    page.Objects.push_back(std::make_unique<TKaCurve>());
    page.Objects.push_back(std::make_unique<TKaXyCurve>());
    page.Objects.push_back(std::make_unique<TRtc>());
    page.Objects.push_back(std::make_unique<TKaGetVal>());
    page.Objects.push_back(std::make_unique<TKaAdvDevBmp>());
    for (auto& obj : page.Objects)
        Place(*obj);

    // Three filler bytes stand before the stream in both targets, so writing starts at position 3
    // and the whole contents can be compared from the first byte.
    std::vector<std::uint8_t> memory = {0x77, 0x77, 0x77};
    const prj::PageWriteResult inMemory = prj::WritePageData(page, memory, 3, prj::ObjList::Objects);
    EXPECT_TRUE(inMemory.Outcome.Ok);
    EXPECT_EQ(inMemory.Refused, 1u);
    EXPECT_EQ(inMemory.End, memory.size());

    QBuffer file;
    file.open(QIODevice::ReadWrite);
    file.write("\x77\x77\x77", 3);
    const prj::PageWriteResult inFile = prj::WritePageData(page, file, 3, prj::ObjList::Objects);
    EXPECT_EQ(inFile.End, inMemory.End);
    EXPECT_EQ(inFile.Refused, 1u);
    const QByteArray written = file.data();
    EXPECT_EQ(ToHex(std::span(reinterpret_cast<const std::uint8_t*>(written.constData()), std::size_t(written.size()))),
        ToHex(memory));

    // Each record ends where the next begins, with the length of its kind.
    const std::size_t meterLength = 35 + std::size_t(page.Objects[4]->BmpSizeGet()); // then its picture
    // In page order, without the refused meter at index 5. Had that one left even part of a record
    // behind, the walker would lose its place and the kinds after it would not match.
    const std::vector<std::pair<int, std::size_t>> expected = {{otNumericDisplay, 31}, {otBitLamp, 25},
        {otValueRangePicture, 50}, {otBarGraph, 34}, {otCircularMeter, meterLength}, {otTrendCurve, 30},
        {otXYCurve, 34}, {otClock, 27}, {otNumericInput, 79}, {otBitLampWithValue, 26}};
    std::vector<std::pair<int, std::size_t>> found;
    ka::RecordWalker walker{std::span(memory).subspan(3)};
    ka::StreamRecord rec;
    while (walker.Next(rec))
        found.emplace_back(rec.Code, rec.Bytes.size());
    EXPECT_TRUE(walker.AtEnd());
    EXPECT_EQ(found, expected);
}
