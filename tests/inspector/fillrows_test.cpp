// The frame of the inspector's fill: position rows, the row helpers, the
// digit limits and the bounds of a type, address texts rebuilt from the
// address, and what a fill leaves alone.
#include "fillfixture.h"
#include "inspector/catalogueschema.h"
#include "inspector/propvaluetext.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <gtest/gtest.h>

using namespace testing_fill;

namespace {

// Runs objects through the inspector's fill and compares the resulting rows with their expected
// descriptions. Most tests build an object with Make, set its fields directly, call Fill, and then
// read the rows back through ExpectRows, RowAt or Items; the helper tests call the static
// functions on bare rows or plain numbers and need no object. The last test spells out the order
// of calls on its own TDlgPropLogic: set InspectedObj, load the catalogue, then ObjToRows. PosCase
// holds the two factors that together turn panel pixels into window pixels.
struct PosCase {
    int Zoom;
    int Dot; // window pixels per panel pixel, both ways
};

} // namespace

TEST_F(FillTest, PositionRowsAreInPanelPixelsAtEveryZoomAndDotSize)
{
    // {2, 1} and {1, 2} give the same scale of 2 by different factors, so a fill that divides by
    // only one of them fails in one of the two.
    for (const PosCase c : {PosCase{1, 1}, PosCase{2, 1}, PosCase{4, 1}, PosCase{1, 2}, PosCase{4, 2}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.Zoom << " dot " << c.Dot);
        auto obj = Make(otStaticText);
        obj->DotWidth = obj->DotHeight = c.Dot;
        obj->ObjSize = c.Zoom;
        // Object and page are both stored in window pixels. At zoom 4 and dot 2 the scale is 8, so
        // the left edge is 240 on a page 1024 wide, and the row must still say 30.
        const int scale = c.Zoom * c.Dot;
        // 20 x 16 panel pixels at (30, 10) on a 128 x 64 page.
        obj->SetBounds(30 * scale, 10 * scale, 20 * scale, 16 * scale);
        obj->OWidth = 20 * scale;
        obj->OHeight = 16 * scale;
        logic->PageWidth = 128 * scale;
        logic->PageHeight = 64 * scale;
        Fill(*obj);
        // Each limit is the room the other value leaves: left goes up to 128 - 20 = 108 and top to
        // 64 - 16 = 48, while width goes up to 128 - 30 = 98 and height to 64 - 10 = 54. Positions
        // may be 0, but sizes start at 1.
        ExpectRows({{1, "-n30 [0,108]"}, {2, "-n10 [0,48]"}, {3, "-n20 [1,98]"}, {4, "-n16 [1,54]"}});
    }
}

// At two window pixels per panel pixel the object measures 150 x 100 on a 128 x 64 panel. The room
// for left would be 128 - 150 = -22 and has to end at 0, and the size rows show the largest size
// that fits, 128 and 64, instead of the object's own.
TEST_F(FillTest, AnObjectReachingPastThePageHasNoRoomLeft)
{
    auto obj = Make(otStaticText);
    obj->DotWidth = obj->DotHeight = 2;
    obj->SetBounds(0, 0, 300, 200);
    obj->OWidth = 300;
    obj->OHeight = 200;
    logic->PageWidth = 256;
    logic->PageHeight = 128;
    Fill(*obj);
    // Not the wrapped-around room of an unsigned difference.
    ExpectRows({{1, "-n0 [0,0]"}, {2, "-n0 [0,0]"}, {3, "-n128 [1,128]"}, {4, "-n64 [1,64]"}});
}

// Nothing is filled first: these are the values the logic object holds before a test sets a page
// size.
TEST_F(FillTest, PageSizeDefaultsToTheSmallestPanel)
{
    EXPECT_EQ(logic->PageWidth, 128);
    EXPECT_EQ(logic->PageHeight, 64);
    EXPECT_EQ(logic->ImageList1.size(), 18u);
}

TEST(FillHelpers, PictureFileRowNamesThePictureItShows)
{
    struct Case {
        const char* Name;
        int W, H;
        const char* Text;
    };
    // A picture counts only when both sides are non-zero; one zero side gives [None] even with a
    // file name. The name is still kept in FileName, and a picture without a name shows as
    // [Bitmap].
    for (const Case c : {Case{"", 0, 0, "[None]"}, Case{"lamp.bmp", 16, 16, "[lamp.bmp]"}, Case{"", 16, 16, "[Bitmap]"},
                         Case{"lamp.bmp", 0, 16, "[None]"}, Case{"lamp.bmp", 16, 0, "[None]"}}) {
        TPropBmpDlg row;
        TDlgPropLogic::SetPictureFileRow(&row, QString::fromLatin1(c.Name), c.W, c.H);
        EXPECT_EQ(row.FileName, QString::fromLatin1(c.Name));
        EXPECT_EQ(row.Text, QString::fromLatin1(c.Text)) << c.Name << " " << c.W << "x" << c.H;
    }
    TDlgPropLogic::SetPictureFileRow(nullptr, QStringLiteral("x"), 1, 1); // a missing row is skipped
}

TEST_F(FillTest, FontRowBorrowsTheImageFontAndShowsNameAndSize)
{
    auto obj = Make(otStaticText);
    obj->Bmp.canvas().font.Name = QStringLiteral("Sans");
    obj->Bmp.canvas().font.Size = 9;
    Fill(*obj);
    auto* row = logic->Items().RowAs<TPropFontDlg>(9);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Text, QStringLiteral("{Name:Sans,Size:9}"));
    // The row holds the address of the object's own font, not a copy, so it is valid only as long
    // as the object lives.
    EXPECT_EQ(row->Font, &obj->Bmp.canvas().font);
}

TEST(FillHelpers, ValRowSetsLimitsBeforeTheValue)
{
    TPropVal row;
    row.Max = 3;
    // The arguments after the row are maximum, minimum and value, in that order.
    TDlgPropLogic::SetValRow(&row, 10, 1, 8); // with the old Max first, 8 would be cut to 3
    EXPECT_EQ(row.Value, 8);
    // A value below the minimum is raised to it, so 0 becomes 1.
    TDlgPropLogic::SetValRow(&row, 10, 1, 0);
    EXPECT_EQ(row.Value, 1);
}

// Types 0 and 1 get 5 integer digits at 16 bits (65535 has five) and 10 at 32 bits, while type 7
// gets 10 at either width. Types 2, 3 and 4 get 4 or 8, one for each four bits, and the remaining
// types 1. Only types 0, 1 and 7 pass Other on as the number of decimals; the rest have none.
TEST(FillHelpers, DigitLimitsByTypeAndWidth)
{
    struct Case {
        int Type, Is32, Other, MaxInt, MaxDec;
    };
    for (const Case c :
         {Case{0, 0, 2, 5, 2}, Case{0, 1, 3, 10, 3}, Case{1, 0, 4, 5, 4}, Case{1, 1, 0, 10, 0}, Case{7, 0, 6, 10, 6},
          Case{7, 1, 6, 10, 6}, Case{2, 0, 4, 4, 0}, Case{2, 1, 4, 8, 0}, Case{3, 0, 1, 4, 0}, Case{3, 1, 1, 8, 0},
          Case{4, 0, 1, 4, 0}, Case{4, 1, 1, 8, 0}, Case{5, 0, 3, 1, 0}, Case{6, 1, 3, 1, 0}, Case{200, 1, 3, 1, 0},
          // A width byte that is neither 0 nor 1 counts as 16-bit and has no decimals.
          Case{0, 255, 5, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " is32 " << c.Is32);
        EXPECT_EQ(TDlgPropLogic::MaxIntDigits(std::uint8_t(c.Type), c.Is32, c.Other), c.MaxInt);
        EXPECT_EQ(TDlgPropLogic::MaxDecDigits(std::uint8_t(c.Type), c.Is32, c.Other), c.MaxDec);
    }
}

// Both bounds are unsigned 32-bit patterns, so a signed minimum appears sign-extended: -32768 is
// 0xFFFF8000 even for the 16-bit width. Comparing such a pair as plain unsigned numbers would put
// Min above Max; types 1 and 7 need a signed comparison.
TEST(FillHelpers, TypeBoundsReadTheLimitTextsAndOtherwiseSpanTheWidth)
{
    struct Case {
        int Type, Len;
        std::uint32_t Max, Min;
    };
    for (const Case c : {Case{0, 0, 65535, 0}, Case{0, 1, 0xFFFFFFFF, 0}, Case{1, 0, 32767, 0xFFFF8000},
                         Case{1, 1, 0x7FFFFFFF, 0x80000000}, Case{7, 1, 0x7FFFFFFF, 0x80000000}, Case{2, 0, 0xFFFF, 0},
                         Case{2, 1, 0xFFFFFFFF, 0}, // BCD limits are read as the hexadecimal digits they are stored as.
                         Case{3, 0, 0x9999, 0}, Case{3, 1, 0x99999999, 0},
                         // ASCII, binary, octal and unknown types keep any value of their width.
                         Case{4, 0, 0xFFFF, 0}, Case{4, 1, 0xFFFFFFFF, 0}, Case{5, 0, 0xFFFF, 0},
                         Case{6, 1, 0xFFFFFFFF, 0}, Case{200, 0, 0xFFFF, 0},
                         // Only 1 means 32-bit.
                         Case{0, 255, 65535, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " len " << c.Len);
        const insp::TTypeBounds b = insp::TypeBounds(c.Type, c.Len);
        EXPECT_EQ(b.Max, c.Max);
        EXPECT_EQ(b.Min, c.Min);
    }
}

TEST_F(FillTest, EveryAddressTextIsRebuiltFromItsAddress)
{
    auto val = Make(otNumericDisplay);
    auto& v = dynamic_cast<TKaVal&>(*val);
    v.DevAddr = 0x100A; // D10
    // The text deliberately differs from what the address yields, so the test shows that the
    // address wins: 0x100A is 10 past 0x1000, which reads D10.
    v.DevText = QStringLiteral("d0010");
    Fill(v);
    EXPECT_EQ(v.DevText, QStringLiteral("D10"));
    EXPECT_EQ(RowAt(6), "+t'D10'");

    auto xy = Make(otXYCurve);
    auto& c = dynamic_cast<TKaXyCurve&>(*xy);
    c.PanelMem = true; // the curve's own flag decides, not the inherited one
    c.DevAddr = 0x30003;
    c.DevText = QStringLiteral("v3");
    Fill(c);
    EXPECT_EQ(c.DevText, QStringLiteral("@V3"));
    EXPECT_EQ(RowAt(5), "-c206/2=1 'm207'");

    for (TKaObjType type : {otNumericInput, otButton}) {
        SCOPED_TRACE(type);
        auto obj = Make(type);
        // Input and button share these reference fields through a common base, so one loop body
        // serves both; the reference cast throws if a type lacks that base.
        auto& refs = dynamic_cast<TTriDevRefFields&>(*obj);
        refs.WriteAddr = 0x1001;
        refs.WriteText = QStringLiteral("typed");
        refs.ReadAddr = 0x1002;
        refs.ReadText = QStringLiteral("typed");
        refs.CallAddr = 0x805; // bits 80-95 of the bit device
        refs.CallText = QStringLiteral("typed");
        if (auto* btn = dynamic_cast<TKaBtn*>(obj.get()))
            btn->StateTarget = 0x10; // word references
        Fill(*obj);
        EXPECT_EQ(refs.WriteText, QStringLiteral("D1"));
        EXPECT_EQ(refs.ReadText, QStringLiteral("D2"));
        EXPECT_EQ(refs.CallText, QStringLiteral("M80"));
        // The button's references start one row later than the input's. The three address texts
        // then lie five rows apart: rows 6, 11 and 16 for the input, and 7, 12 and 17 for the
        // button.
        const int first = type == otButton ? 6 : 5;
        EXPECT_EQ(RowAt(first + 1), "+t'D1'");
        EXPECT_EQ(RowAt(first + 6), "+t'D2'");
        EXPECT_EQ(RowAt(first + 11), "+t'M80'");
    }
}

TEST_F(FillTest, FillChangesNoStoredFieldAndMarksNothingModified)
{
    // Set to true beforehand so that a fill which clears the flag is noticed at the end of the
    // loop.
    Gorm().Compiled = true;
    for (const auto& table : insp::kCatalogueTables) {
        SCOPED_TRACE(table.ObjType);
        auto obj = Make(TKaObjType(table.ObjType));
        if (auto* vrg = dynamic_cast<TVrgBmp*>(obj.get()))
            vrg->SetCurPt(0); // a shown state outside the states is the one correction here
        obj->BmpRePaint(); // the fill ends with a redraw
        // Taken after the redraw above, so that anything the redraw itself settles in the object
        // is not counted as a change made by the fill.
        const std::vector<std::uint8_t> before = RecordOf(*obj);
        const QString note = obj->NoteText;
        const int left = obj->Left(), width = obj->OWidth;
        Fill(*obj);
        EXPECT_EQ(RecordOf(*obj), before);
        EXPECT_EQ(obj->NoteText, note);
        EXPECT_EQ(obj->Left(), left);
        EXPECT_EQ(obj->OWidth, width);
        EXPECT_FALSE(Gorm().Modified);
        EXPECT_TRUE(Gorm().Compiled);
    }
}

TEST_F(FillTest, NoObjectNoRowsAndKindsWithoutRowsAreLeftAlone)
{
    logic->ObjToRows(); // no object: nothing to do
    // Loading the catalogue adds no rows by itself; the list is still empty until an object is
    // filled.
    EXPECT_TRUE(logic->LoadCatalogue().Ok);
    EXPECT_EQ(logic->Items().Count(), 0);
    for (TKaObjType type : {otQuarterDialMeter, otShape}) {
        auto obj = Make(type);
        Fill(*obj);
        EXPECT_EQ(logic->Items().Count(), 0);
    }
}

TEST_F(FillTest, TheGridsRowsCanBeFilled)
{
    TPropList gridRows;
    // The logic works on the caller's list by reference, so the list is declared first and
    // outlives it.
    TDlgPropLogic forGrid(gridRows);
    auto obj = Make(otStaticText);
    forGrid.InspectedObj = obj.get();
    ASSERT_TRUE(forGrid.LoadCatalogue().Ok);
    forGrid.ObjToRows();
    // Comparing addresses shows that the rows land in the grid's own list and not in a copy.
    EXPECT_EQ(&forGrid.Items(), &gridRows);
    EXPECT_EQ(Describe(gridRows.At(5)), "+c153/6=1 'm154'");
}
