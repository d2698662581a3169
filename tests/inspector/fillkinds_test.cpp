// The rows of every object kind from index 5, for a new object and for one
// with other values: class, value, limits, text and visibility of each row.
#include "fillfixture.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <functional>

using namespace testing_fill;

namespace {

// One pass of Run. Rows may be a partial list: a row that is not named in it is not checked. Check
// is for what the fill does to the object itself, such as a corrected width, which the rows alone
// cannot prove.
struct KindCase {
    const char* Name;
    TKaObjType Type;
    std::function<void(TKaObj&)> Set; // from the factory's object to the case's
    RowTable Rows;
    std::function<void(TKaObj&)> Check = {}; // the object after the fill
};

// Wraps a setter or check written for class T so that it fits KindCase. The cast is to a
// reference, so an object of another class throws std::bad_cast and the case fails instead of
// being skipped. T has to be named at the call, since it cannot be deduced from a lambda.
template <class T>
std::function<void(TKaObj&)> As(std::function<void(T&)> f)
{
    return [f](TKaObj& o) { f(dynamic_cast<T&>(o)); };
}

// Run calls Set without testing it, and an empty std::function would throw when called, so a case
// that changes nothing needs this one.
const std::function<void(TKaObj&)> kAsMade = [](TKaObj&) {};

// The four rows of a reference from first as a new object shows them.
RowTable RefRows(int first, const char* text, bool visible = true)
{
    // The flag reaches the last three rows only; the first is expected hidden either way.
    // RefRows(5, "D0") covers rows 5 to 8, so the rows after a reference go on at first + 4.
    const std::string v = visible ? "+" : "-";
    return {{first, "-c206/2=0 'm206'"},
            {first + 1, v + "t'" + text + "'"},
            {first + 2, v + "c171/2=0 'm171'"},
            {first + 3, v + "n1 [0,255]"}};
}

// Keeps the parts in order and drops nothing. If two parts name the same row, ExpectRows checks
// both entries, so a later part cannot override an earlier one.
RowTable Join(std::initializer_list<RowTable> parts)
{
    RowTable all;
    for (const RowTable& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class FillKinds : public FillTest {
protected:
    // Each case gets its own object, which is gone when its pass ends, while logic keeps the rows
    // of the last case. Code after Run may therefore read those rows, but must not fill or apply
    // them again without a new object.
    void Run(const std::vector<KindCase>& cases)
    {
        for (const KindCase& c : cases) {
            SCOPED_TRACE(c.Name);
            auto obj = Make(c.Type);
            // A failed ASSERT leaves Run, not the test body that called it, so statements after
            // Run still execute.
            ASSERT_NE(obj, nullptr);
            c.Set(*obj);
            Fill(*obj);
            ExpectRows(c.Rows);
            if (c.Check)
                c.Check(*obj);
        }
    }
};

} // namespace

TEST_F(FillKinds, StaticText)
{
    // A choice row's text is message base plus index: TxtDir 3 in the list from 159 gives m162,
    // and a vertical or horizontal position of 0 gives the base message itself.
    Run({{"new",
          otStaticText,
          kAsMade,
          {{5, "+c153/6=1 'm154'"},
           {6, "+c159/4=3 'm162'"},
           {7, "+c163/3=0 'm163'"},
           {8, "+c166/3=0 'm166'"},
           {9, "+font '{Name:MS Sans Serif,Size:8}'"}}},
         {"framed past the list, right, middle",
          otStaticText,
          As<TStTxt>([](TStTxt& o) {
              // The frame list has six entries, so 9 has no message. The row still holds 9, with
              // an empty text, so the stored frame is not silently replaced by another.
              o.ObjFrame = 9;
              o.TxtDir = 0;
              o.TxtHPos = 2;
              o.TxtVPos = 1;
              // The font row has no field of its own in the object; it is read from the canvas of
              // the text's bitmap, and its text is put together from name and size.
              o.Bmp.canvas().font = {QStringLiteral("Sans"), 9};
          }),
          {{5, "+c153/6=9 ''"},
           {6, "+c159/4=0 'm159'"},
           {7, "+c163/3=2 'm165'"},
           {8, "+c166/3=1 'm167'"},
           {9, "+font '{Name:Sans,Size:9}'"}}}});
}

TEST_F(FillKinds, NumericDisplay)
{
    // Row 16 is bounded by the value of row 15: five digits in all allow 0 to 5 decimals. The
    // later cases with fewer digits show this limit moving.
    Run({{"new", otNumericDisplay, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c153/6=0 'm153'"},
                 {10, "+c173/4=0 'm173'"},
                 {11, "+c163/3=0 'm163'"},
                 {12, "+c179/2=0 'm179'"},
                 {13, "+c250/7=0 'm250'"},
                 {14, "+c169/2=0 'm169'"},
                 {15, "+n5 [1,5]"},
                 {16, "+n0 [0,5]"}}})},
         {"float",
          otNumericDisplay,
          As<TKaVal>([](TKaVal& o) {
              // Type 7 is shown as entry 6, message 250 + 6 = 256, because type 6 has no entry.
              // The last case has type 6 at the same index 6 but with an empty text, so the index
              // alone does not tell the two apart.
              o.ValType = 7;
              // Set so that the check can see the fill clear it: for this kind a float has no
              // width choice, and row 14 is hidden. The digits set below are likewise not offered,
              // and rows 15 and 16 read 0 of 0.
              o.Is32Bit = 1;
              o.DispMode = 2;
              o.IntDigits = 6;
              o.DecDigits = 2;
              o.DevAddr = 0x400A; // R10
              o.Port = 1;
              o.Station = 7;
              o.ObjFrame = 2;
              o.fontsize = 3;
              o.HPos = 1;
          }),
          {{5, "-c206/2=0 'm206'"},
           {6, "+t'R10'"},
           {7, "+c171/2=1 'm172'"},
           {8, "+n7 [0,255]"},
           {9, "+c153/6=2 'm155'"},
           {10, "+c173/4=3 'm176'"},
           {11, "+c163/3=1 'm164'"},
           {12, "-c0/0=-1 ''"},
           {13, "+c250/7=6 'm256'"},
           {14, "-c0/0=-1 ''"},
           {15, "-n0 [0,0]"},
           {16, "-n0 [0,0]"}},
          As<TKaVal>([](TKaVal& o) { EXPECT_EQ(o.Is32Bit, 0); })},
         {"unsigned of width 255, leading zeros",
          otNumericDisplay,
          As<TKaVal>([](TKaVal& o) {
              // A width of 255 does not count as 32-bit. Row 14 shows choice 0, the digits stay
              // limited to 5, and the fill writes 0 back into the object.
              o.Is32Bit = 255;
              o.DispMode = 2;
              o.IntDigits = 4;
              // Nine decimals do not fit into four digits, so row 16 shows 4 with the limits 0 to
              // 4.
              o.DecDigits = 9;
          }),
          {{12, "+c179/2=1 'm180'"}, {14, "+c169/2=0 'm169'"}, {15, "+n4 [1,5]"}, {16, "+n4 [0,4]"}},
          As<TKaVal>([](TKaVal& o) {
              EXPECT_EQ(o.Is32Bit, 0);
              EXPECT_EQ(o.DecDigits, 9); // the row is bounded, the object keeps its value
          })},
         {"32-bit hexadecimal",
          otNumericDisplay,
          As<TKaVal>([](TKaVal& o) {
              o.ValType = 2;
              o.Is32Bit = 1;
              // Eight hexadecimal digits cover 32 bits, hence the limits 1 to 8 in row 15.
              // Hexadecimal has no decimals, so row 16 is hidden.
              o.IntDigits = 8;
          }),
          {{13, "+c250/7=2 'm252'"}, {14, "+c169/2=1 'm170'"}, {15, "+n8 [1,8]"}, {16, "-n0 [0,0]"}}},
         {"binary",
          otNumericDisplay,
          As<TKaVal>([](TKaVal& o) {
              o.ValType = 5;
              // As with the float, the width is cleared by the fill. Binary also hides the digit
              // rows, while row 12 stays visible.
              o.Is32Bit = 1;
          }),
          {{12, "+c179/2=0 'm179'"}, {13, "+c250/7=5 'm255'"}, {14, "-c0/0=-1 ''"}, {15, "-n0 [0,0]"}},
          As<TKaVal>([](TKaVal& o) { EXPECT_EQ(o.Is32Bit, 0); })},
         {"octal has no entry of its own",
          otNumericDisplay,
          As<TKaVal>([](TKaVal& o) { o.ValType = 6; }),
          {{13, "+c250/7=6 ''"}}}});
}

TEST_F(FillKinds, BitLamp)
{
    Run({{"new", otBitLamp, kAsMade,
          Join({RefRows(5, "M0"), {{9, "+c177/2=0 'm177'"}, {10, "+pic0 of 18 lamps"}, {11, "+pic0 of 18 lamps"}}})},
         {"on, in panel memory, blank off picture",
          otBitLamp,
          As<TKaDevBmp>([](TKaDevBmp& o) {
              o.CurPt = 1;
              o.OnBmp = 5;
              o.OffBmp = 255;
              // Panel memory changes how the address is named: 5 is shown as @B5 here, whereas the
              // new lamp's address reads M0. Row 5 moves to choice 1 but stays hidden.
              o.PanelMem = true;
              o.DevAddr = 5;
          }),
          {{5, "-c206/2=1 'm207'"},
           {6, "+t'@B5'"},
           {9, "+c177/2=1 'm178'"},
           {10, "+pic5 of 18 lamps"},
           {11, "+pic255 of 18 lamps"}}}});
    // A lamp picture row picks from the inspector's lamp pictures; 255 shows none.
    auto* off = logic->Items().RowAs<TPropComboBmp>(11);
    // These are the rows that Run's last case left behind. A case added after it would change what
    // rows 10 and 11 hold and so break the checks below.
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->Images, &logic->ImageList1);
    EXPECT_TRUE(off->Picture().Empty());
    EXPECT_FALSE(logic->Items().RowAs<TPropComboBmp>(10)->Picture().Empty());
}

TEST_F(FillKinds, BitLampWithValue)
{
    // In bit mode the bit number in row 10 is hidden, and the shown state and both pictures can be
    // edited. Word mode below turns this round.
    Run({{"bit mode", otBitLampWithValue, kAsMade,
          Join({RefRows(5, "M0"),
                {{9, "+c242/2=0 'm242'"},
                 {10, "-p0 of 0+16"},
                 {11, "+c183/2=0 'm183'"},
                 {12, "+pic0 of 18 lamps"},
                 {13, "+pic0 of 18 lamps"}}})},
         {"word mode",
          otBitLampWithValue,
          As<TKaAdvDevBmp>([](TKaAdvDevBmp& o) {
              // The high half 1 selects word mode. Rows 11 to 13 are then hidden but still filled
              // from the object: state 1 and pictures 3 and 4 are there, just not shown.
              o.WordMode = 0x10;
              o.BitNo = 7;
              // A word address: 0x1005 is named D5, while in bit mode the factory's address is
              // named M0.
              o.DevAddr = 0x1005;
              o.CurPt = 1;
              o.OnBmp = 3;
              o.OffBmp = 4;
          }),
          {{6, "+t'D5'"},
           {9, "+c242/2=1 'm243'"},
           {10, "+p7 of 0+16"},
           {11, "-c183/2=1 'm184'"},
           {12, "-pic3 of 18 lamps"},
           {13, "-pic4 of 18 lamps"}}}});
}

TEST_F(FillKinds, StaticPicture)
{
    // The text in brackets tells three conditions apart: a picture without a file gives [Bitmap],
    // a file name is shown as it is, and a bitmap of size 0 x 0 gives [None].
    Run({{"new: a picture without a file", otStaticPicture, kAsMade, {{5, "+f'' '[Bitmap]'"}}},
         {"loaded from a file",
          otStaticPicture,
          As<TStBmp>([](TStBmp& o) { o.FileName = QStringLiteral("lamp.bmp"); }),
          {{5, "+f'lamp.bmp' '[lamp.bmp]'"}}},
         {"no picture", otStaticPicture, As<TStBmp>([](TStBmp& o) { o.Bmp.SetSize(0, 0); }), {{5, "+f'' '[None]'"}}}});
}

TEST_F(FillKinds, Scale)
{
    // Values and limits are described as unsigned 32-bit numbers, so the lower limit 4294934528 of
    // row 12 is -32768. The two limits bound each other: the largest value may not go below 0, nor
    // the smallest above 100.
    Run({{"new",
          otScale,
          kAsMade,
          {{5, "+c183/2=0 'm183'"},
           {6, "+c185/4=0 'm185'"},
           {7, "+c173/4=0 'm173'"},
           {8, "+n5 [2,32]"},
           {9, "+n2 [0,30]"},
           {10, "+c169/2=0 'm169'"},
           {11, "+v100 [0,32767] t1w0 '100'"},
           {12, "+v0 [4294934528,100] t1w0 '0'"}}},
         {"reverse, right, 32-bit, too many divisions",
          otScale,
          As<TScale>([](TScale& o) {
              // One byte feeds two rows: the high half 1 is the choice in row 5, and the low half
              // 3 gives message 185 + 3 = 188 in row 6.
              o.ScaleDir = 0x13;
              // Row 8 stops at its limit of 32, but only in the row. The check makes sure that
              // merely showing the object does not change the stored 40.
              o.MainDivs = 40;
              o.Is32Bit = 1;
              o.MaxVal = 100000;
              // Seen as unsigned, -5 is 4294967291. It is both the value of row 12 and the lower
              // limit of row 11, while the text still reads -5.
              o.MinVal = -5;
          }),
          {{5, "+c183/2=1 'm184'"},
           {6, "+c185/4=3 'm188'"},
           {8, "+n32 [2,32]"},
           {10, "+c169/2=1 'm170'"},
           {11, "+v100000 [4294967291,2147483647] t1w1 '100000'"},
           {12, "+v4294967291 [2147483648,100000] t1w1 '-5'"}},
          As<TScale>([](TScale& o) { EXPECT_EQ(o.MainDivs, 40); })}});
}

TEST_F(FillKinds, BarGraph)
{
    Run({{"new", otBarGraph, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c159/4=0 'm159'"},
                 {10, "+c250/4=0 'm250'"},
                 {11, "+c169/2=0 'm169'"},
                 {12, "+v9999 [0,65535] t0w0 '9999'"},
                 {13, "+v0 [0,9999] t0w0 '0'"}}})},
         {"32-bit hexadecimal, downwards",
          otBarGraph,
          As<TProgBar>([](TProgBar& o) {
              o.ProgBarDirect = 3;
              o.ValType = 2;
              o.Is32Bit = 1;
              // 0x12345 is 74565, which row 12 holds as its value while its text is in
              // hexadecimal. It needs more than 16 bits, so the width set above also has to raise
              // the upper limit to 4294967295.
              o.MaxVal = 0x12345;
              o.MinVal = 0x10;
          }),
          {{9, "+c159/4=3 'm162'"},
           {10, "+c250/4=2 'm252'"},
           {11, "+c169/2=1 'm170'"},
           {12, "+v74565 [16,4294967295] t2w1 '12345'"},
           {13, "+v16 [0,74565] t2w1 '10'"}}},
         {"ASCII keeps its stored limits",
          otBarGraph,
          As<TProgBar>([](TProgBar& o) {
              // Type 4 lies past the four types that row 10 offers. The limits are still filled,
              // 0x4142 as 16706 and 0x2020 as 8224, and still bound each other, but they get no
              // text.
              o.ValType = 4;
              o.MaxVal = 0x4142;
              o.MinVal = 0x2020;
          }),
          {{12, "+v16706 [8224,65535] t4w0 ''"}, {13, "+v8224 [0,16706] t4w0 ''"}}}});
}

TEST_F(FillKinds, CircularMeter)
{
    Run({{"new", otCircularMeter, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c189/2=0 'm189'"},
                 {10, "+c173/4=0 'm173'"},
                 {11, "+n3 [2,32]"},
                 {12, "+n2 [0,60]"},
                 {13, "+c250/4=0 'm250'"},
                 {14, "+n3 [1,5]"},
                 {15, "+n0 [0,3]"},
                 {16, "+v100 [0,65535] t0w0 '100'"},
                 {17, "+v0 [0,100] t0w0 '0'"}}})},
         {"hexadecimal, full circle",
          otCircularMeter,
          As<TCirMeter>([](TCirMeter& o) {
              // A full circle is the second choice of row 9, message 189 + 1 = 190.
              o.Is360 = true;
              // Row 12 accepts 0 to 60, so 70 is shown as 60.
              o.SubDivs = 70;
              // Sixteen bits take at most four hexadecimal digits, so row 14 goes from 1 to 4
              // instead of 1 to 5, and the decimals in row 15 are hidden. Binary, in the last
              // case, hides both rows.
              o.ValType = 2;
              o.MaxVal = 0xFFFF;
              o.MinVal = 0x10;
          }),
          {{9, "+c189/2=1 'm190'"},
           {12, "+n60 [0,60]"},
           {13, "+c250/4=2 'm252'"},
           {14, "+n3 [1,4]"},
           {15, "-n0 [0,0]"},
           {16, "+v65535 [16,65535] t2w0 'FFFF'"},
           {17, "+v16 [0,65535] t2w0 '10'"}}},
         {"binary",
          otCircularMeter,
          As<TCirMeter>([](TCirMeter& o) { o.ValType = 5; }),
          {{14, "-n0 [0,0]"}, {15, "-n0 [0,0]"}}}});
}

TEST_F(FillKinds, Curves)
{
    Run({{"trend, new", otTrendCurve, kAsMade,
          Join({RefRows(5, "D0"), {{9, "+v1000 [0,65535] t0w0 '1000'"}, {10, "+v0 [0,1000] t0w0 '0'"}}})},
         {"trend, beyond 16 bits",
          otTrendCurve,
          As<TKaCurve>([](TKaCurve& o) {
              // The curve rows are 16 bits wide, so row 9 shows 65535. Row 10 takes its upper
              // limit from the stored 70000, not from the shown value, and the object keeps 70000.
              o.VMax = 70000;
              o.VMin = 200;
          }),
          {{9, "+v65535 [200,65535] t0w0 '65535'"}, {10, "+v200 [0,70000] t0w0 '200'"}},
          As<TKaCurve>([](TKaCurve& o) { EXPECT_EQ(o.VMax, 70000); })},
         {"XY, new", otXYCurve, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+v1000 [0,65535] t0w0 '1000'"},
                 {10, "+v0 [0,1000] t0w0 '0'"},
                 {11, "+v1000 [0,65535] t0w0 '1000'"},
                 {12, "+v0 [0,1000] t0w0 '0'"}}})},
         {"XY in panel memory",
          otXYCurve,
          As<TKaXyCurve>([](TKaXyCurve& o) {
              o.PanelMem = true;
              // In panel memory 0x30003 is named @V3, while the bit lamp's plain 5 is named @B5:
              // the address itself tells bits from values.
              o.DevAddr = 0x30003;
              // The horizontal limits have rows 11 and 12 to themselves and bound each other
              // there, apart from the vertical pair in rows 9 and 10.
              o.HMax = 500;
              o.HMin = 50;
          }),
          {{5, "-c206/2=1 'm207'"},
           {6, "+t'@V3'"},
           {11, "+v500 [50,65535] t0w0 '500'"},
           {12, "+v50 [0,500] t0w0 '50'"}}}});
}

TEST_F(FillKinds, Clock)
{
    Run({{"new: panel clock written", otClock, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c153/6=0 'm153'"},
                 {10, "+c163/3=0 'm163'"},
                 {11, "+c173/4=0 'm173'"},
                 {12, "+c210/2=0 'm210'"},
                 {13, "+c179/2=1 'm180'"},
                 {14, "+c212/3=0 'm212'"}}})},
         {"panel clock without reference", otClock, As<TRtc>([](TRtc& o) {
              // The low half 1 is the choice in row 14, message 212 + 1 = 213. The high half gives
              // row 12: 2 stands for choice 0 here, and 1 gives choice 1 in the next case.
              o.TimeType = 0x21;
              // This address stands for no reference. Row 13 then reads 0, and the reference rows
              // are hidden with an empty address text, though the other reference fields are still
              // filled.
              o.DevAddr = 0xFFFFFFFF;
          }),
          Join(
              {RefRows(5, "", false), {{12, "+c210/2=0 'm210'"}, {13, "+c179/2=0 'm179'"}, {14, "+c212/3=1 'm213'"}}})},
         {"controller clock",
          otClock,
          As<TRtc>([](TRtc& o) {
              // With the controller's clock row 13 is hidden, but the reference rows stay visible
              // and still name D0.
              o.TimeType = 0x12;
              o.ObjFrame = 1;
              o.HPos = 2;
              o.fontsize = 1;
          }),
          {{6, "+t'D0'"},
           {9, "+c153/6=1 'm154'"},
           {10, "+c163/3=2 'm165'"},
           {11, "+c173/4=1 'm174'"},
           {12, "+c210/2=1 'm211'"},
           {13, "-c179/2=1 'm180'"},
           {14, "+c212/3=2 'm214'"}}}});
}

TEST_F(FillKinds, UnitSymbol)
{
    // The kind in row 5 decides both the prefix and the number of symbols in row 6: seven for kind
    // 0, three for kind 5. An unknown kind keeps its index in row 5 with no text and falls back to
    // the seven of kind 0.
    Run({{"new", otUnitSymbol, kAsMade, {{5, "+c215/7=0 'm215'"}, {6, "+pic0 of 7 SLENGTH_"}}},
         {"time",
          otUnitSymbol,
          As<TMetrol>([](TMetrol& o) {
              o.MetrolTypeSet(5);
              // The index counts within the kind, so 2 is the last of the three time symbols.
              o.MetrolIndexSet(2);
          }),
          {{5, "+c215/7=5 'm220'"}, {6, "+pic2 of 3 STIME_"}}},
         {"unknown kind offers lengths",
          otUnitSymbol,
          As<TMetrol>([](TMetrol& o) { o.MetrolType = 9; }),
          {{5, "+c215/7=9 ''"}, {6, "+pic0 of 7 SLENGTH_"}}}});
    // The time symbols are the pictures "STIME_1" to "STIME_3".
    auto obj = Make(otUnitSymbol);
    dynamic_cast<TMetrol&>(*obj).MetrolTypeSet(5);
    Fill(*obj);
    auto* row = logic->Items().RowAs<TPropComboBmp>(6);
    ASSERT_NE(row, nullptr);
    // Without an image list the row finds its pictures by prefix and number, unlike the lamp
    // picture rows, which point to ImageList1.
    EXPECT_EQ(row->Images, nullptr);
    for (int i = 0; i < row->PictureCount; ++i) {
        // The index starts at 0 and the names at 1, so index 2 has to find STIME_3. Walking
        // through them all catches an offset that is wrong by one, which would miss a picture at
        // one end.
        row->PictureIndex = i;
        EXPECT_FALSE(row->Picture().Empty()) << i;
    }
}

TEST_F(FillKinds, ValueRangePicture)
{
    Run({{"new: no state shown becomes state 0", otValueRangePicture, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c250/4=0 'm250'"},
                 {10, "+c169/2=0 'm169'"},
                 {11, "+p0 of 0+5"},
                 {12, "+v0 [0,65535] t0w0 '0'"},
                 {13, "+pic0 of 18 lamps"},
                 {14, "+c285/2=0 'm285'"}}})},
         {"signed, small to large",
          otValueRangePicture,
          As<TVrgBmp>([](TVrgBmp& o) {
              o.ValType = 1;
              o.RangeOrder = 1;
              // Values are stored from large to small whatever the order. With RangeOrder 1 the
              // states count from the other end, so state 1 of five reads entry 5 - 1 - 1 = 3,
              // which is -50. Its neighbours in storage, -100 and 0, are the limits.
              o.RangeVals = {100, 50, 0, 0xFFFFFFCE, 0xFFFFFF9C}; // 100 .. -100
              // The pictures follow the same turned index as the values: entry 3 holds picture 4,
              // which row 13 shows.
              o.StatePicNos = {1, 2, 3, 4, 5};
              o.CurPt = 1;
          }),
          {{9, "+c250/4=1 'm251'"},
           {11, "+p1 of 0+5"},
           {12, "+v4294967246 [4294967196,0] t1w0 '-50'"},
           {13, "+pic4 of 18 lamps"},
           {14, "+c285/2=1 'm286'"}}}});
}

TEST_F(FillKinds, StateValueIsBoundedByItsNeighboursInStorage)
{
    // Value is the expected row 12 and Picture the expected row 13.
    struct Case {
        int Order, State;
        const char *Value, *Picture;
    };
    // An inner entry is held between its neighbours, so 60 may move from 40 to 80. The first entry
    // has no larger neighbour and is limited by 65535, the last by 0. In order 1 state 0 is the
    // last entry, so it shows 20 and picture 5.
    for (const Case c : {Case{0, 2, "+v60 [40,80] t0w0 '60'", "+pic3 of 18 lamps"},
                         Case{0, 0, "+v100 [80,65535] t0w0 '100'", "+pic1 of 18 lamps"},
                         Case{0, 4, "+v20 [0,40] t0w0 '20'", "+pic5 of 18 lamps"},
                         Case{1, 0, "+v20 [0,40] t0w0 '20'", "+pic5 of 18 lamps"},
                         Case{1, 4, "+v100 [80,65535] t0w0 '100'", "+pic1 of 18 lamps"}}) {
        SCOPED_TRACE(testing::Message() << "order " << c.Order << " state " << c.State);
        auto obj = Make(otValueRangePicture);
        auto& o = dynamic_cast<TVrgBmp&>(*obj);
        // The limits depend on this falling order: the next entry is the lower limit and the
        // previous one the upper.
        o.RangeVals = {100, 80, 60, 40, 20};
        o.StatePicNos = {1, 2, 3, 4, 5};
        o.RangeOrder = std::uint8_t(c.Order);
        o.CurPt = c.State;
        Fill(o);
        ExpectRows({{12, c.Value}, {13, c.Picture}});
    }
}

TEST_F(FillKinds, MultiStatePicture)
{
    // In bit mode there are two states and no values, so the rows for type, width, state count,
    // state value and order are hidden. The count still reads 2 with the limits 2 to 2.
    Run({{"new: bit mode", otMultiStatePicture, kAsMade,
          Join({RefRows(5, "M0"),
                {{9, "+c242/2=0 'm242'"},
                 {10, "-c0/0=0 ''"},
                 {11, "-c0/0=0 ''"},
                 {12, "-n2 [2,2]"},
                 {13, "+p0 of 0+2"},
                 {14, "-v0 [0,0] t0w0 ''"},
                 {15, "+f'' '[Bitmap]'"},
                 {16, "-c0/0=-1 ''"}}})},
         {"32-bit values, small to large",
          otMultiStatePicture,
          As<TActBmp>([](TActBmp& o) {
              // The high half 1 selects value mode and the low half 1 the 32-bit width, seen as
              // choice 1 in rows 9 and 11.
              o.StateMode = 0x11;
              o.DevAddr = 0x1000;
              // The count is set first and the lists below are then assigned whole, with three
              // entries each, so they agree with it.
              o.SetStateNum(3);
              o.StateVals = {300, 200, 100};
              o.StateFiles = QStringList{QString(), QStringLiteral("s1.bmp"), QString()};
              o.RangeOrder = 1;
              // State 1 is the middle one of three, so both orders lead to entry 1: the value 200
              // between 100 and 300, and the file s1.bmp. This case therefore checks row 16 but
              // not the turned index.
              o.CurPt = 1;
          }),
          {{6, "+t'D0'"},
           {9, "+c242/2=1 'm243'"},
           {10, "+c250/4=0 'm250'"},
           {11, "+c169/2=1 'm170'"},
           {12, "+n3 [1,255]"},
           {13, "+p1 of 0+3"},
           {14, "+v200 [100,300] t0w1 '200'"},
           {15, "+f's1.bmp' '[s1.bmp]'"},
           {16, "+c285/2=1 'm286'"}}},
         {"32-bit first state reaches the 32-bit limit",
          otMultiStatePicture,
          As<TActBmp>([](TActBmp& o) {
              o.StateMode = 0x11;
              // Entry 0 has no larger neighbour, so its upper limit is that of the width, here
              // 4294967295. A 16-bit limit would cut off 70000.
              o.StateVals = {70000, 5};
          }),
          {{14, "+v70000 [5,4294967295] t0w1 '70000'"}}},
         {"no state shown becomes state 0",
          otMultiStatePicture,
          As<TActBmp>([](TActBmp& o) { o.CurPt = -1; }),
          {{13, "+p0 of 0+2"}},
          As<TActBmp>([](TActBmp& o) { EXPECT_EQ(o.CurPt, 0); })}});
}

TEST_F(FillKinds, MessageText)
{
    // A static text has neither direction nor interval, so rows 11 and 12 are hidden, as they are
    // for the flashing text in the last case. The text and font rows stay visible in bit mode.
    Run({{"new: static, bit mode", otMessageText, kAsMade,
          Join({RefRows(5, "M0"),
                {{9, "+c242/2=0 'm242'"},
                 {10, "+c191/3=0 'm191'"},
                 {11, "-c0/0=0 ''"},
                 {12, "-c0/0=0 ''"},
                 {13, "-c0/0=0 ''"},
                 {14, "-c0/0=0 ''"},
                 {15, "-n2 [2,2]"},
                 {16, "+p0 of 0+2"},
                 {17, "-v0 [0,0] t0w0 ''"},
                 {18, "+t''"},
                 {19, "+font '{Name:MS Sans Serif,Size:8}'"},
                 {20, "-c0/0=-1 ''"}}})},
         {"running, signed values",
          otMessageText,
          As<TMsgTxt>([](TMsgTxt& o) {
              // The high half 2 is the effect, message 191 + 2 = 193, and the low half 1 the
              // direction, message 159 + 1 = 160. The last case has effect 1 with a low half of 3,
              // which is not shown.
              o.Effect = 0x21;
              o.Interval = 3;
              o.StateMode = 0x10;
              o.DevAddr = 0x1000;
              o.ValType = 1;
              // 0xFFFFFFF6 is -10, described as 4294967286. As the last entry of a signed 16-bit
              // list it may go down to -32768, and up to the 10 stored before it.
              o.StateVals = {10, 0xFFFFFFF6};
              o.StateTexts = {TTextItem(QStringLiteral("Run")), TTextItem(QStringLiteral("Alarm"))};
              o.CurPt = 1;
          }),
          {{6, "+t'D0'"},
           {9, "+c242/2=1 'm243'"},
           {10, "+c191/3=2 'm193'"},
           {11, "+c159/4=1 'm160'"},
           {12, "+c199/5=3 'm202'"},
           {13, "+c250/4=1 'm251'"},
           {14, "+c169/2=0 'm169'"},
           {15, "+n2 [1,255]"},
           {16, "+p1 of 0+2"},
           {17, "+v4294967286 [4294934528,10] t1w0 '-10'"},
           {18, "+t'Alarm'"},
           {20, "+c285/2=0 'm285'"}}},
         {"flashing",
          otMessageText,
          As<TMsgTxt>([](TMsgTxt& o) { o.Effect = 0x13; }),
          {{10, "+c191/3=1 'm192'"}, {11, "-c0/0=0 ''"}, {12, "-c0/0=0 ''"}}}});
}

TEST_F(FillKinds, Lamp)
{
    // The same layout as the multi-state picture up to row 15; the text and font rows then push
    // the order row from 16 to 18.
    Run({{"new: bit mode", otLamp, kAsMade,
          Join({RefRows(5, "M0"),
                {{9, "+c242/2=0 'm242'"},
                 {10, "-c0/0=0 ''"},
                 {11, "-c0/0=0 ''"},
                 {12, "-n2 [2,2]"},
                 {13, "+p0 of 0+2"},
                 {14, "-v0 [0,0] t0w0 ''"},
                 {15, "+f'' '[Bitmap]'"},
                 {16, "+t''"},
                 {17, "+font '{Name:MS Sans Serif,Size:8}'"},
                 {18, "-c0/0=-1 ''"}}})},
         {"hexadecimal values, third state",
          otLamp,
          As<TLight>([](TLight& o) {
              o.StateMode = 0x10;
              o.DevAddr = 0x1003;
              o.ValType = 2;
              // Has to come before the writes to entry 2 below: a new lamp has two states, so that
              // entry exists only once the count is three.
              o.SetStateNum(3);
              // State 2 is the last entry, 0x10, which reads 16 as a number and 10 as hexadecimal
              // text. The entry before it, 0x20, gives the upper limit 32.
              o.StateVals = {0x30, 0x20, 0x10};
              o.StateTexts[2] = TTextItem(QStringLiteral("Low"));
              o.StateFiles[2] = QStringLiteral("low.bmp");
              o.CurPt = 2;
          }),
          {{6, "+t'D3'"},
           {10, "+c250/4=2 'm252'"},
           {11, "+c169/2=0 'm169'"},
           {12, "+n3 [1,255]"},
           {13, "+p2 of 0+3"},
           {14, "+v16 [0,32] t2w0 '10'"},
           {15, "+f'low.bmp' '[low.bmp]'"},
           {16, "+t'Low'"},
           {18, "+c285/2=0 'm285'"}}}});
}

TEST_F(FillKinds, NumericInput)
{
    // There are three references here, from rows 5, 10 and 15. The last two are not in use on a
    // new object, so their rows are hidden with empty texts, and rows 9 and 14, which tell whether
    // they are used, read 0.
    Run({{"new", otNumericInput, kAsMade,
          Join({RefRows(5, "D0"),
                {{9, "+c179/2=0 'm179'"}},
                RefRows(10, "", false),
                {{14, "+c179/2=0 'm179'"}},
                RefRows(15, "", false),
                {{19, "-c225/2=0 'm225'"},
                 {20, "-c227/2=0 'm227'"},
                 {21, "+c179/2=0 'm179'"},
                 {22, "-c271/14=255 ''"},
                 {23, "+p0 of 0+5"},
                 {24, "+c153/6=0 'm153'"},
                 {25, "+c173/4=0 'm173'"},
                 {26, "+c163/3=2 'm165'"},
                 {27, "+c166/3=2 'm168'"},
                 {28, "+c250/4=0 'm250'"},
                 {29, "+c169/2=0 'm169'"},
                 {30, "+n5 [1,5]"},
                 {31, "+n0 [0,5]"},
                 {32, "+v65535 [0,65535] t0w0 '65535'"},
                 {33, "+v0 [0,65535] t0w0 '0'"}}})},
         {"float with read and notify addresses",
          otNumericInput,
          As<TKaGetVal>([](TKaGetVal& o) {
              // A float changes the list behind row 28: five choices from message 310, of which it
              // is entry 4. Unlike the numeric display, this kind keeps the 32-bit width and shows
              // the digit rows.
              o.ValType = 7;
              o.Is32Bit = 1;
              o.IntDigits = 6;
              o.DecDigits = 2;
              // Only the addresses are set, not the flags. The fill derives ReadUsed and CallUsed
              // from them, which the check confirms, and rows 9 and 14 turn to 1.
              o.ReadAddr = 0x1002;
              o.CallAddr = 0x805;
              o.CallOpts = 0x11;
              // Key 3 gives message 271 + 3 = 274 and turns row 21 to 1. A new object has 255 for
              // no key, which leaves row 21 at 0 and hides row 22.
              o.RefKey = 3;
              o.UserLevel = 2;
              // For a float the limits run over the signed 32-bit range, so 4294967196 in the rows
              // is -100.
              o.MaxVal = 1000;
              o.MinVal = 0xFFFFFF9C; // -100
          }),
          {{9, "+c179/2=1 'm180'"},
           {11, "+t'D2'"},
           {12, "+c171/2=0 'm171'"},
           {13, "+n1 [0,255]"},
           {14, "+c179/2=1 'm180'"},
           {16, "+t'M80'"},
           {17, "+c171/2=0 'm171'"},
           {18, "+n1 [0,255]"},
           {19, "+c225/2=1 'm226'"},
           {20, "+c227/2=1 'm228'"},
           {21, "+c179/2=1 'm180'"},
           {22, "+c271/14=3 'm274'"},
           {23, "+p2 of 0+5"},
           {28, "+c310/5=4 'm314'"},
           {29, "+c169/2=1 'm170'"},
           {30, "+n6 [1,10]"},
           {31, "+n2 [0,6]"},
           {32, "+v1000 [4294967196,2147483647] t7w1 '1000'"},
           {33, "+v4294967196 [2147483648,1000] t7w1 '-100'"}},
          As<TKaGetVal>([](TKaGetVal& o) {
              EXPECT_TRUE(o.ReadUsed);
              EXPECT_TRUE(o.CallUsed);
          })},
         {"decimals grow once the digits have",
          otNumericInput,
          As<TKaGetVal>([](TKaGetVal& o) {
              // Three limits depend on one another: 32 bits raise the digits from 5 to 10, and
              // eight digits raise the decimals from 5 to 8. Rows filled in another order would be
              // held to the old limits.
              o.Is32Bit = 1;
              o.IntDigits = 8;
              o.DecDigits = 3;
          }),
          {{30, "+n8 [1,10]"}, {31, "+n3 [0,8]"}}},
         {"binary",
          otNumericInput,
          As<TKaGetVal>([](TKaGetVal& o) {
              // Binary is not among the four types of row 28, so index 5 has no text. The width is
              // cleared in the object, and the digit rows are hidden.
              o.ValType = 5;
              o.Is32Bit = 1;
          }),
          {{28, "+c250/4=5 ''"}, {29, "-c0/0=-1 ''"}, {30, "-n0 [0,0]"}, {31, "-n0 [0,0]"}},
          As<TKaGetVal>([](TKaGetVal& o) { EXPECT_EQ(o.Is32Bit, 0); })}});
}

TEST_F(FillKinds, Button)
{
    // The rows of all button kinds are present at once, and the kind in row 5 decides which are
    // visible. Hidden rows are listed with their values too, so a change that fills them
    // differently is noticed.
    Run({{"new: set on", otButton, kAsMade,
          Join({{{5, "+c229/13=0 'm229'"}},
                RefRows(6, "M0"),
                {{10, "+c179/2=0 'm179'"}},
                RefRows(11, "", false),
                {{15, "+c179/2=0 'm179'"}},
                RefRows(16, "", false),
                {{20, "-c225/2=0 'm225'"},
                 {21, "-c227/2=0 'm227'"},
                 {22, "+c179/2=0 'm179'"},
                 {23, "-c271/14=255 ''"},
                 {24, "+p0 of 0+5"},
                 {25, "+c245/5=1 'm246'"},
                 {26, "+c173/4=0 'm173'"},
                 {27, "-c242/3=0 'm242'"},
                 {28, "-c181/2=0 'm181'"},
                 {29, "-v0 [0,65535] t0w0 '0'"},
                 {30, "-v0 [0,65535] t0w0 '0'"},
                 {31, "-v0 [0,0] t0w0 '0'"},
                 {32, "-p0 of 0+0"},
                 {33, "-c250/4=0 'm250'"},
                 {34, "-c0/0=-1 ''"},
                 {35, "-n0 [0,0]"},
                 {36, "-n0 [0,0]"},
                 {37, "-v0 [0,0] t0w0 '0'"},
                 {38, "-v0 [0,65535] t0w0 '0'"},
                 {39, "-n0 [0,0]"},
                 {40, "+p0 of 0+2"},
                 {41, "+t''"},
                 {42, "+f'' '[Bitmap]'"},
                 {43, "+c166/3=2 'm168'"},
                 {44, "+c163/3=2 'm165'"},
                 {45, "+c166/3=2 'm168'"},
                 {46, "+c163/3=2 'm165'"}}})},
         {"no kind becomes set on",
          otButton,
          As<TKaBtn>([](TKaBtn& o) { o.BtnKind = bkNone; }),
          {{5, "+c229/13=0 'm229'"}},
          As<TKaBtn>([](TKaBtn& o) { EXPECT_EQ(o.BtnKind, bkSetOn); })},
         {"multi-state on a value, third state",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkMultiState;
              // The high half 1 makes the states stand for values, choice 1 of row 27, and allows
              // up to 256 of them. The value 0x20 in the next case means bits of a word, which
              // limits the count to 16.
              o.StateTarget = 0x10;
              o.WriteAddr = 0x1000;
              o.ReadAddr = 0x1001;
              o.StateStep = true;
              // Entry 2 of the texts and files is written below, so the count must be raised from
              // two to three first.
              o.SetStateNum(3);
              o.StateTexts[2] = TTextItem(QStringLiteral("Three"));
              o.StateFiles[2] = QStringLiteral("three.bmp");
              o.CurPt = 2;
              // The last of the 14 keys: 271 + 13 = 284.
              o.RefKey = 13;
              o.Surface = 3;
              // Text and picture have separate positions: rows 43 and 44 are the text's, rows 45
              // and 46 the picture's. One of each pair is changed, so mixed-up rows would show.
              o.TxtVPos = 0;
              o.BmpHPos = 1;
          }),
          {{5, "+c229/13=6 'm235'"},
           {7, "+t'D0'"},
           {10, "+c179/2=1 'm180'"},
           {12, "+t'D1'"},
           {15, "+c179/2=0 'm179'"},
           {22, "+c179/2=1 'm180'"},
           {23, "+c271/14=13 'm284'"},
           {25, "+c245/5=3 'm248'"},
           {27, "+c242/3=1 'm243'"},
           {28, "+c181/2=1 'm182'"},
           {33, "-c250/4=0 'm250'"},
           {39, "+n3 [1,256]"},
           {40, "+p2 of 0+3"},
           {41, "+t'Three'"},
           {42, "+f'three.bmp' '[three.bmp]'"},
           {43, "+c166/3=0 'm166'"},
           {46, "+c163/3=1 'm164'"}},
          As<TKaBtn>([](TKaBtn& o) { EXPECT_TRUE(o.ReadUsed); })},
         {"multi-state on bits of a word",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkMultiState;
              o.StateTarget = 0x20;
              o.SetStateNum(12);
          }),
          {{27, "+c242/3=2 'm244'"}, {39, "+n12 [1,16]"}, {40, "+p0 of 0+12"}}},
         {"multi-state on a bit",
          otButton,
          As<TKaBtn>([](TKaBtn& o) { o.BtnKind = bkMultiState; }),
          {{27, "+c242/3=0 'm242'"}, {39, "-n0 [0,0]"}, {40, "+p0 of 0+2"}}},
         {"maintained has no user level",
          otButton,
          As<TKaBtn>([](TKaBtn& o) { o.BtnKind = bkMaintained; }),
          {{24, "-p0 of 0+5"}, {40, "+p0 of 0+2"}}},
         {"input value reading its value",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkInputValue;
              o.StateTarget = 0x10;
              o.ReadAddr = 0x1001;
              o.ValType = 1;
              o.Is32Bit = 1;
              o.IntDigits = 7;
              o.DecDigits = 2;
              // What KindVal1 means depends on the kind. Here it is the largest value, in row 38,
              // with KindVal2 as the smallest in row 37; the hidden row 29 is filled from it as
              // well.
              o.KindVal1 = 1000;
              o.KindVal2 = 0xFFFFFFF6;
              // This kind shows no states even when one is set: row 40 reads -1 of 0, and the
              // state text and file rows are hidden.
              o.SetStateNum(1);
          }),
          {{10, "+c179/2=1 'm180'"},
           {29, "-v1000 [2147483648,2147483647] t1w1 '1000'"},
           {33, "+c250/4=1 'm251'"},
           {34, "+c169/2=1 'm170'"},
           {35, "+n7 [1,10]"},
           {36, "+n2 [0,7]"},
           {37, "+v4294967286 [2147483648,1000] t1w1 '-10'"},
           {38, "+v1000 [4294967286,2147483647] t1w1 '1000'"},
           {39, "-n0 [0,0]"},
           {40, "-p-1 of 0+0"},
           {41, "-t''"},
           {42, "-f'' '[Bitmap]'"},
           {43, "+c166/3=2 'm168'"},
           {44, "+c163/3=2 'm165'"},
           {45, "-c166/3=2 'm168'"},
           {46, "-c163/3=2 'm165'"}}},
         {"input value of binary type",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkInputValue;
              o.ValType = 5;
              // The set width does not show: for binary row 34 is hidden and reads 0, as are the
              // digit rows.
              o.Is32Bit = 1;
          }),
          {{33, "+c250/4=5 ''"}, {34, "-c169/2=0 'm169'"}, {35, "-n0 [0,0]"}, {36, "-n0 [0,0]"}}},
         {"set constant",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkSetConstant;
              // The same value lands in rows 29 and 30, of which only 29 is visible for this kind,
              // and it becomes the upper limit of the hidden row 37.
              o.KindVal1 = 77;
          }),
          {{10, "-c179/2=0 'm179'"},
           {15, "+c179/2=0 'm179'"},
           {29, "+v77 [0,65535] t0w0 '77'"},
           {30, "-v77 [0,65535] t0w0 '77'"},
           {33, "+c250/4=0 'm250'"},
           {34, "+c169/2=0 'm169'"},
           {35, "-n0 [0,0]"},
           {37, "-v0 [0,77] t0w0 '0'"}}},
         {"decrement",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkDecrement;
              // For this kind row 30 is the visible one, and KindVal2 is its lower limit: 5 may go
              // down to 2, and the 2 in row 31 up to 5.
              o.KindVal1 = 5;
              o.KindVal2 = 2;
          }),
          {{29, "-v5 [0,65535] t0w0 '5'"},
           {30, "+v5 [2,65535] t0w0 '5'"},
           {31, "+v2 [0,5] t0w0 '2'"},
           {33, "+c250/4=0 'm250'"},
           {40, "-p-1 of 0+0"}}}});
}

TEST_F(FillKinds, ButtonChangingPageOffersThePagesOfTheProject)
{
    // The fill takes the number of choices in row 32 from the project's pages, so they must exist
    // before Run. Empty page records are enough, since only their count matters here.
    for (int i = 0; i < 5; ++i)
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    Run({{"change page",
          otButton,
          As<TKaBtn>([](TKaBtn& o) {
              o.BtnKind = bkChangePage;
              // Here KindVal1 is the index of the target page, 3 of 5. The kind has no use for the
              // write reference, so rows 7 to 9 are hidden but still filled.
              o.KindVal1 = 3;
          }),
          {{5, "+c229/13=11 'm240'"},
           {7, "-t'M0'"},
           {8, "-c171/2=0 'm171'"},
           {9, "-n1 [0,255]"},
           {10, "-c179/2=0 'm179'"},
           {15, "-c179/2=0 'm179'"},
           {32, "+p3 of 0+5"},
           {33, "-c250/4=0 'm250'"},
           {40, "-p-1 of 0+0"}}},
         {"set password",
          otButton,
          As<TKaBtn>([](TKaBtn& o) { o.BtnKind = bkSetPassword; }),
          {{7, "-t'M0'"}, {10, "-c179/2=0 'm179'"}, {15, "-c179/2=0 'm179'"}, {32, "-p0 of 0+5"}}}});
}
