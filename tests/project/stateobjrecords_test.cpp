/*
 * Builds screen objects, has their byte records written and compares these with bytes put together
 * by hand. Place sets bounds, picture and font, the test fills the fields of the class, an Append
 * function adds the record, and Cat joins the expected pieces. A record opens with 14 bytes: type,
 * total length, the four bounds, font style and font size, with words stored high byte first.
 * Later tests cover missing fonts, records that are refused and the writers that work through a
 * file or memory sink. The fixture counts every face as installed unless a test replaces that
 * check.
 */
#include "recordtesting.h"

#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/objrecwriters.h"
#include "project/pagewriter.h"
#include "project/stateobjrecords.h"

#include <QBuffer>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using namespace rec_testing;
using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Bold and underline together give the style byte 05 in the record head, followed by the size 09.
const gfx::Font kArial9BoldUnderline{QStringLiteral("Arial"), 9, gfx::fsBold | gfx::fsUnderline};
const gfx::Font kArial8{QStringLiteral("Arial"), 8, 0};

// The lines of a static-text record as the reader takes them, or nothing
// when it would take the area for single-byte lines.
std::optional<QStringList> ReadWideLines(const Bytes& rec)
{
    // The fixed part before the area is 20 bytes long, with the area's length T in its last two. T
    // covers the font name with its zero and all line blocks, but not the picture behind them.
    const std::size_t area = ka::layout::kStTxtAreaAt;
    const std::size_t T = ka::GetBE16(&rec[18]);
    const std::size_t f = std::strlen(reinterpret_cast<const char*>(&rec[area])) + 1;
    const std::uint16_t c = ka::GetBE16(&rec[area + f]);
    // Counts the bytes before the first zero, starting at the first line's count. In a UTF-16
    // record that count normally opens with a zero byte, as in 00 08, so the result is 0.
    const std::size_t afterName = std::strlen(reinterpret_cast<const char*>(&rec[area + f]));
    // Single-byte lines are assumed when the first count exceeds the rest of the area or matches a
    // zero-ended text. For the record below, 26 - 6 = 20 is not less than 8 and 0 is not 7, so the
    // lines count as UTF-16.
    if (std::uint16_t(T - f) < c || afterName == std::size_t(c) - 1)
        return std::nullopt;
    QStringList lines;
    for (std::size_t p = area + f; p < area + T;) {
        // L counts what follows it: a two-byte text length and the characters. For AbC it is 8, so
        // three characters are read from p + 4 and the next line starts 10 bytes on. An empty line
        // has L = 2 and yields no character.
        const std::size_t L = ka::GetBE16(&rec[p]);
        QString line;
        for (std::size_t i = 0; i + 2 <= L - 2; i += 2)
            line += QChar(char16_t(rec[p + 4 + i] << 8 | rec[p + 5 + i]));
        lines << line;
        p += L + 2;
    }
    return lines;
}

using StateRecords = RecordTest;

TEST_F(StateRecords, StaticTextCarriesFontLinesAndPicture)
{
    const Bytes picture = Hex("01 02 04 08 10 20 40 80 FF 00 81 42 24 18 3C 7E");
    TStTxt obj;
    Place(obj, 8, 4, 16, 8, picture, kArial9BoldUnderline);
    obj.ObjFrame = 4;
    obj.TxtDir = 0;
    obj.TxtHPos = 2;
    obj.TxtVPos = 1;
    obj.Lines = {TTextItem(QStringLiteral("AbC")), TTextItem(QStringLiteral("中")), TTextItem(QString())};

    Bytes rec;
    // 14 bytes of head, 6 of frame, positions and T, 26 of area, 2 of picture count and 16 of
    // picture make 64.
    ASSERT_EQ(prj::AppendStTxtRecord(rec, obj), 64u);
    const Bytes expected = Cat({
        Hex("00 01 00 40 00 08 00 04 00 17 00 0B 05 09"), // head
        Hex("04 00 02 01 00 1A"), // frame, direction, positions, T = 6 + 10 + 6 + 4
        Hex("41 72 69 61 6C 00"), // "Arial"
        Hex("00 08 00 06 00 41 00 62 00 43"), // a line of 3 characters takes 10 bytes
        Hex("00 04 00 02 4E 2D"),
        Hex("00 02 00 00"),
        Hex("00 10"), picture,
    });
    EXPECT_EQ(ToHex(rec), ToHex(expected));
    const auto lines = ReadWideLines(rec);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({QStringLiteral("AbC"), QStringLiteral("中"), QString()}));

    // No lines: the area is the font name alone, the picture still follows.
    obj.Lines.clear();
    rec.clear();
    // The three line blocks took 20 bytes, so 44 remain and T falls to the 6 bytes of the font
    // name.
    ASSERT_EQ(prj::AppendStTxtRecord(rec, obj), 44u);
    EXPECT_EQ(ToHex(Bytes(rec.begin() + 14, rec.begin() + 28)), ToHex(Hex("04 00 02 01 00 06 41 72 69 61 6C 00 00 10")));
}

TEST_F(StateRecords, PictureRecordsCarryTheirFieldsAndThePicture)
{
    const Bytes picture = Hex("81 42 24 18 18 24 42 81");
    // One row for each class. make and append of a row must name the same class, because append
    // casts the base reference down without a check.
    struct Case {
        std::function<std::unique_ptr<TKaObj>()> make;
        std::function<std::size_t(Bytes&, TKaObj&)> append;
        std::string expected;
    };
    // The bounds are inclusive: an object at 2, 3 that is 8 by 8 ends at 9, 10. The fields of the
    // class follow the head, then the picture count and the picture, so the scale record takes 14
    // + 13 + 2 + 8 = 37 bytes, or 25 in hex.
    const Case cases[] = {
        {[] { return std::make_unique<TStBmp>(); },
         [](Bytes& out, TKaObj& o) { return prj::AppendStBmpRecord(out, static_cast<TStBmp&>(o)); },
         "00 05 00 18 00 02 00 03 00 09 00 0A 00 08  00 08"},
        {[] {
             auto s = std::make_unique<TScale>();
             s->ScaleDir = 0x12;
             s->MainDivs = 6;
             s->SubDivs = 3;
             s->MaxVal = 1000;
             s->MinVal = -50;
             s->ScaleExtra = 7;
             s->Is32Bit = 1;
             return s;
         },
         [](Bytes& out, TKaObj& o) { return prj::AppendScaleRecord(out, static_cast<TScale&>(o)); },
         "00 07 00 25 00 02 00 03 00 09 00 0A 00 08  12 06 03 00 00 03 E8 FF FF FF CE 07 01 00 08"},
        {[] {
             auto m = std::make_unique<TMetrol>();
             m->MetrolTypeSet(3);
             m->MetrolIndexSet(2);
             return m;
         },
         [](Bytes& out, TKaObj& o) { return prj::AppendMetrolRecord(out, static_cast<TMetrol&>(o)); },
         "00 13 00 1A 00 02 00 03 00 09 00 0A 00 08  03 02 00 08"},
    };
    for (const Case& c : cases) {
        // The object is held by its base class, which is enough for Place and lets one loop serve
        // all three rows.
        std::unique_ptr<TKaObj> obj = c.make();
        Place(*obj, 2, 3, 8, 8, picture, kArial8);
        Bytes rec;
        const std::size_t length = c.append(rec, *obj);
        EXPECT_EQ(ToHex(rec), ToHex(Cat({Hex(c.expected), picture})));
        EXPECT_EQ(length, rec.size());
    }
}

TEST_F(StateRecords, MultiStatePictureStoresValuesPicturesAndBoundsOfTheLargest)
{
    TActBmp obj;
    Place(obj, 10, 20, 16, 16, {}, kArial8);
    obj.DevAddr = 0x1234;
    obj.UseDevName = true;
    obj.PanelMem = true;
    obj.Station = 3;
    obj.Port = 1;
    obj.RefSpare = 0x5A;
    obj.DevCode = 4;
    obj.ValType = 2;
    obj.RangeOrder = 1;
    obj.StateMode = 0x11;
    obj.SetStateNum(3);
    // The widest and the highest picture are different ones, so the bounds must take 24 from the
    // first and 20 from the second. From 10, 20 this gives 33, 39, although the control itself is
    // 16 by 16.
    obj.StatePics = {Picture(24, 10, {{0, 0}, {23, 9}}), Picture(4, 20, {{1, 17}}), Picture(4, 4)};
    obj.StateVals = {0x12345678, 7, 0xFFFFFFFF};

    Bytes rec;
    const std::size_t length = prj::AppendActBmpRecord(rec, obj);
    // A picture byte holds eight dots of one column, the topmost in the lowest bit, and bands of
    // eight rows follow one another. Ten rows need two bands of 24 bytes, so the point 23, 9 is
    // bit 1 of byte 24 + 23.
    Bytes pic0(48, 0);
    pic0[0] = 0x01;
    pic0[24 + 23] = 0x02;
    // Twenty rows round up to three bands of 4 bytes. Row 17 is the second row of the third band,
    // so the point 1, 17 sets bit 1 of byte 8 + 1.
    Bytes pic1(12, 0);
    pic1[8 + 1] = 0x02;
    const Bytes expected = Cat({
        Hex("00 06"), Be16(int(length)), Hex("00 0A 00 14 00 21 00 27 00 08"), // bounds 10..33 x 20..39
        Hex("00 00 12 34 11 03 01 5A 04  12 11 03"),
        Hex("12 34 56 78  00 18 00 0A 00 30"), pic0,
        Hex("00 00 00 07  00 04 00 14 00 0C"), pic1,
        Hex("FF FF FF FF  00 04 00 04 00 04 00 00 00 00"),
    });
    EXPECT_EQ(ToHex(rec), ToHex(expected));

    // Bit mode stores a zero value word for every state; the bit-of-a-word
    // mode keeps the values.
    for (const auto& [mode, first] : {std::pair{0x00, 0u}, std::pair{0x20, 0x12345678u}}) {
        obj.StateMode = std::uint8_t(mode);
        rec.clear();
        prj::AppendActBmpRecord(rec, obj);
        // The first state starts at 26, behind the 14 bytes of head and 12 of device and state
        // fields.
        EXPECT_EQ(ka::GetBE32(&rec[26]), first) << mode;
        // The second value lies behind the first value, the 6 bytes of width, height and count,
        // and the 48 bytes of picture, which are stored in bit mode too.
        EXPECT_EQ(ka::GetBE32(&rec[26 + 4 + 6 + 48]), mode ? 7u : 0u) << mode;
    }

    // Without state pictures the record keeps the object's own bounds.
    obj.SetStateNum(0);
    rec.clear();
    ASSERT_EQ(prj::AppendActBmpRecord(rec, obj), 26u);
    // The right and bottom edges are 10 + 15 = 25 and 20 + 15 = 35, and the state count in the
    // last byte is 0.
    EXPECT_EQ(ToHex(Bytes(rec.begin() + 8, rec.begin() + 12)), "00 19 00 23");
    EXPECT_EQ(rec[25], 0);
}

TEST_F(StateRecords, MessageTextStoresEachStateWithItsRenderedText)
{
    TMsgTxt obj;
    Place(obj, 0, 0, 40, 16, {}, kArial8);
    obj.DevAddr = 0x1234;
    obj.UseDevName = true;
    obj.PanelMem = true;
    obj.Station = 3;
    obj.Port = 1;
    obj.RefSpare = 0x5A;
    obj.DevCode = 4;
    obj.ValType = 2;
    obj.RangeOrder = 1;
    obj.StateMode = 0x10;
    obj.Effect = 0x21;
    obj.Interval = 3;
    obj.SetStateNum(3);
    obj.StateTexts = {TTextItem(QString()), TTextItem(QStringLiteral("Hi")), TTextItem(QStringLiteral("中文"))};
    // Two of the values do not fit in 16 bits, so a value cut to one word would show.
    obj.StateVals = {5, 0xFFFFFFFE, 0x10000};
    // The expected blocks are taken from the object, as their size depends on the font at hand.
    // With a width of 0 the comparison could pass without any rendered text.
    ASSERT_GT(obj.TxtWidth(1), 0);

    Bytes rec;
    const std::size_t length = prj::AppendMsgTxtRecord(rec, obj);
    const Bytes expected = Cat({
        Hex("00 0C"), Be16(int(length)), Hex("00 00 00 00 00 27 00 0F 00 08"),
        Hex("00 00 12 34 11 03 01 5A 04  12 10 03 21 03  00 06 41 72 69 61 6C 00"),
        // An empty message: a text block of count 0, then its rendered block.
        Hex("00 00 00 05  00 00  00 00 00 00 00 00"),
        Hex("FF FF FF FE  00 04 00 48 00 69"), Rendered(obj.TxtWidth(1), obj.TxtHeight(1), obj.MsgBmpData(1)),
        Hex("00 01 00 00  00 04 4E 2D 65 87"), Rendered(obj.TxtWidth(2), obj.TxtHeight(2), obj.MsgBmpData(2)),
    });
    EXPECT_EQ(ToHex(rec), ToHex(expected));
    EXPECT_EQ(length, rec.size());
    // The readers take both texts for UTF-16: "Hi" at 52, the next text
    // behind the first rendered picture.
    EXPECT_TRUE(ReadAsWide(rec, 52));
    // The text Hi starts at 52 and takes 6 bytes, its rendered header 6 more and the next value 4
    // after the picture, which gives 68 plus the picture's size. That text has no zero among its
    // four bytes, so the byte count cannot match the single-byte rule.
    EXPECT_TRUE(ReadAsWide(rec, 68 + obj.MsgBmpData(1).size()));
}

TEST_F(StateRecords, LampStoresPicturesTextsAndRenderedTexts)
{
    TLight obj;
    Place(obj, 4, 8, 24, 16, {}, kArial8);
    obj.DevAddr = 0x800;
    obj.UseDevName = false;
    obj.PanelMem = false;
    obj.Station = 2;
    obj.Port = 0;
    obj.RefSpare = 1;
    obj.DevCode = 9;
    obj.ValType = 3;
    obj.RangeOrder = 1;
    obj.StateMode = 0x21;
    obj.TxtHPos = 1;
    obj.TxtVPos = 2;
    obj.BmpHPos = 0;
    obj.BmpVPos = 3;
    obj.LightSpare = 0x77;
    // The states must exist before StatePics[0] is assigned through its index. Only the first gets
    // a picture, so the second shows how an empty picture is stored.
    obj.SetStateNum(2);
    obj.StatePics[0] = Picture(8, 8, {{3, 2}});
    obj.StateTexts = {TTextItem(QStringLiteral("A")), TTextItem(QString())};
    obj.StateVals = {0xA, 0xB};

    Bytes rec;
    const std::size_t length = prj::AppendLightRecord(rec, obj);
    Bytes pic0(8, 0);
    // The point 3, 2 lies in column 3, and row 2 is bit 2, hence 04.
    pic0[3] = 0x04;
    // TxtBmpSizeGet has to run before the two members are read. The initializers are evaluated
    // from left to right, so h is taken after that call.
    const int w = obj.TxtBmpSizeGet(0) ? obj.TxtBmpWidth : 0, h = obj.TxtBmpHeight;
    ASSERT_GT(w, 0);
    // The second state has neither picture nor text, yet each of its blocks is present with zero
    // sizes. A reader can thus step through the states without a special case.
    const Bytes expected = Cat({
        Hex("00 12"), Be16(int(length)), Hex("00 04 00 08 00 1B 00 17 00 08"),
        Hex("00 00 08 00 00 02 00 01 09  13 21 02  01 02 00 03 77  00 06 41 72 69 61 6C 00"),
        Hex("00 00 00 0A  00 08 00 08 00 08"), pic0, Hex("00 02 00 41"), Rendered(w, h, obj.TxtBmpData(0)),
        Hex("00 00 00 0B  00 00 00 00 00 00  00 00  00 00 00 00 00 00"),
    });
    EXPECT_EQ(ToHex(rec), ToHex(expected));
    EXPECT_EQ(length, rec.size());
}

TEST_F(StateRecords, FontNotInstalledTakesTheMainFormsFontBeforeTheSaveNotDuringIt)
{
    // Only this one face counts as missing. The fixture's TearDown clears the check again, so it
    // does not reach other tests.
    prj::SetFontInstalledCheck([](const QString& face) { return face != QLatin1String("Gone Face"); });
    Gorm().Font.Name = QStringLiteral("Tahoma");
    TMsgTxt obj;
    Place(obj, 0, 0, 20, 10, {}, gfx::Font{QStringLiteral("Gone Face"), 8, 0});
    // A save stores the font as it is and leaves the object alone.
    Bytes rec;
    prj::AppendMsgTxtRecord(rec, obj);
    // The count of 10 covers the nine characters of the name and its zero. It stands at 28, behind
    // the head and 14 bytes of fields.
    EXPECT_EQ(ToHex(Bytes(rec.begin() + 28, rec.begin() + 40)), ToHex(Hex("00 0A 47 6F 6E 65 20 46 61 63 65 00")));
    EXPECT_EQ(obj.Bmp.canvas().font.Name, QStringLiteral("Gone Face"));
    // The explicit step, run where objects are put on a page, settles it.
    prj::PrepareObjForStore(obj);
    EXPECT_EQ(obj.Bmp.canvas().font.Name, QStringLiteral("Tahoma"));
    rec.clear();
    prj::AppendMsgTxtRecord(rec, obj);
    EXPECT_EQ(ToHex(Bytes(rec.begin() + 28, rec.begin() + 37)), ToHex(Hex("00 07 54 61 68 6F 6D 61 00")));
}

// A count that would wrap its 16-bit field, or a state count beyond a byte,
// drops the whole record instead of corrupting the stream behind it.
TEST_F(StateRecords, RecordsTooLargeForTheirCountsAreRefused)
{
    TStTxt longLine;
    longLine.Lines = {TTextItem(QString(32767, u'x'))}; // 2m + 2 = 65536
    TStTxt longArea;
    // Each line alone fits, with a count of 40002, but together they take 80008 bytes and T can
    // hold no more than 65535.
    longArea.Lines = {TTextItem(QString(20000, u'x')), TTextItem(QString(20000, u'y'))};
    TActBmp manyStates;
    manyStates.ResizeStates(256, QSize(1, 1));
    manyStates.TotalState = 255;

    // The byte already in the buffer shows that a refusal takes nothing away and leaves no partial
    // record behind.
    Bytes rec = Hex("AA");
    EXPECT_EQ(prj::AppendStTxtRecord(rec, longLine), 0u);
    EXPECT_EQ(prj::AppendStTxtRecord(rec, longArea), 0u);
    EXPECT_EQ(prj::AppendActBmpRecord(rec, manyStates), 0u);
    EXPECT_EQ(ToHex(rec), "AA");

    // In a page the refused record is missing, reported, and the next record
    // stands where it belongs.
    THmPageData page;
    auto big = std::make_unique<TStTxt>();
    big->Lines = longLine.Lines;
    page.Objects.push_back(std::move(big));
    auto pic = std::make_unique<TStBmp>();
    Place(*pic, 0, 0, 8, 8, Hex("01 02 03 04 05 06 07 08"), kArial8);
    Bytes alone;
    // The reference record is made before the object is moved into the page, since pic is null
    // after that.
    prj::AppendStBmpRecord(alone, *pic);
    page.Objects.push_back(std::move(pic));
    Bytes stream;
    const prj::PageWriteResult r = prj::WritePageData(page, stream, 0, prj::ObjList::Objects);
    EXPECT_EQ(r.Refused, 1u);
    // End moves on by the accepted record alone, so the refused one leaves no gap in the stream.
    EXPECT_EQ(r.End, alone.size());
    EXPECT_EQ(ToHex(stream), ToHex(alone));
}

TEST_F(StateRecords, WritersPutTheSameBytesIntoAFileAndMemoryAndRefuseOtherClasses)
{
    // The casts below go by position: 0 is the static text, 4 the message text and 5 the lamp. A
    // new class belongs at the end, or the indexes must change with it.
    std::vector<std::unique_ptr<TKaObj>> objs;
    objs.push_back(std::make_unique<TStTxt>());
    objs.push_back(std::make_unique<TStBmp>());
    objs.push_back(std::make_unique<TActBmp>());
    objs.push_back(std::make_unique<TScale>());
    objs.push_back(std::make_unique<TMsgTxt>());
    objs.push_back(std::make_unique<TLight>());
    objs.push_back(std::make_unique<TMetrol>());
    static_cast<TMsgTxt&>(*objs[4]).StateTexts[1] = TTextItem(QStringLiteral("On"));
    static_cast<TLight&>(*objs[5]).StateTexts[0] = TTextItem(QStringLiteral("Off"));
    static_cast<TStTxt&>(*objs[0]).Lines = {TTextItem(QStringLiteral("Text"))};
    for (const auto& obj : objs)
        obj->SetBounds(0, 0, 16, 16);

    for (const auto& obj : objs) {
        const prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj->ObjType);
        ASSERT_NE(writer, nullptr) << obj->ObjType;
        // The three bytes in front stand for earlier records. Writing from position 3 must leave
        // them as they are, in memory as in the file.
        Bytes memory = Hex("EE EE EE");
        ka::MemoryRecordSink memorySink(memory);
        const int length = writer(*obj, memorySink, 3);
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        // Writing the same three bytes also puts the file at position 3, where the record is to
        // start.
        file.write("\xEE\xEE\xEE");
        ka::FileRecordSink fileSink(file);
        EXPECT_EQ(writer(*obj, fileSink, 3), length);
        // A record of 14 bytes would be a bare head, so a greater length shows that the class
        // added its own fields.
        ASSERT_GT(length, 14) << obj->ObjType;
        EXPECT_EQ(ToHex(memory), ToHex(Bytes(file.data().begin(), file.data().end()))) << obj->ObjType;
        EXPECT_EQ(std::size_t(length) + 3, memory.size());
        // With the three bytes in front, the type stands at 3 and the length at 5. The stored
        // length counts the record alone, without that prefix.
        EXPECT_EQ(int(ka::GetBE16(&memory[3])), int(obj->ObjType));
        EXPECT_EQ(int(ka::GetBE16(&memory[5])), length);

        // This object claims the type number but is a plain TKaObj. The writer must go by the real
        // class, return 0 and write nothing, because the fields it would read do not exist here.
        TKaObj other;
        other.SetObjType(obj->ObjType);
        Bytes none;
        ka::MemoryRecordSink noneSink(none);
        EXPECT_EQ(writer(other, noneSink, 0), 0);
        EXPECT_TRUE(none.empty());
    }
}

} // namespace
