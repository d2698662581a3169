// The off-screen page: a stored page rebuilt without a page window and
// rendered at the panel's size.
#include "imagetesting.h"

#include "objects/geom.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kaval.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/pagewriter.h"
#include "project/prntmp.h"

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sets up a panel of 128 x 64 pixels with a grid of 2, so one panel pixel covers 2 x 2 bitmap
// pixels. Many expected positions below are panel pixels times 2.
class OffScreenPage : public image_testing::ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        Gorm().GridWidth = 2;
        Gorm().GridHeight = 2;
        prj::SetFontInstalledCheck([](const QString&) { return true; });
        image_testing::SetMessage(kMsgIndicator, "Indicator");
        image_testing::SetMessage(kMsgGeometricFigure, "Geometric Figure");
    }

    static Bytes Stream(const std::function<void(THmPageData&)>& fill) { return image_testing::PageStream(fill); }

    // An object from the page's factory at panel pixel (x, y), w x h panel
    // pixels, drawn.
    template <typename T>
    static T& Put(THmPageData& page, TKaObjType type, int x, int y, int w, int h,
                  const std::function<void(T&)>& set = {})
    {
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page, type);
        // The cast to a reference throws if the factory made another class for this type, so a
        // wrong pairing of T and type ends the test at once.
        auto& typed = dynamic_cast<T&>(*obj);
        const int gw = Gorm().GridWidth, gh = Gorm().GridHeight;
        obj->SetBounds(x * gw, y * gh, w * gw, h * gh);
        obj->Bmp.SetSize(w * gw, h * gh);
        // The settings must come before the repaint, which draws the object with them. Shapes are
        // passed with size 0 because their callback sets the geometry through ObjGeomSet.
        if (set)
            set(typed);
        obj->BmpRePaint();
        page.Objects.push_back(std::move(obj));
        // Still valid after the move, since the page now owns the same object.
        return typed;
    }

    static void PutText(THmPageData& page, int x, int y, const char* text)
    {
        Put<TStTxt>(page, otStaticText, x, y, 40, 12, [text](TStTxt& t) {
            t.SetStatic_Txt({QString::fromLatin1(text)}, gfx::Font{QStringLiteral("Arial"), 9});
        });
    }

    static int BlackPixels(const gfx::Bitmap& b)
    {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                n += b.IsBlack(x, y);
        return n;
    }
};

// The bitmap is 128 * 2 by 64 * 2, so its scale follows the grid and not the Zoom of 4.
TEST_F(OffScreenPage, TheBitmapIsThePanelTimesItsPixelScaleAndWhiteWhereNoObjectLies)
{
    TPrntmp prn;
    EXPECT_EQ(prn.Zoom, 4);
    const Bytes stream = Stream([](THmPageData& page) { PutText(page, 10, 10, "Tank"); });
    ASSERT_TRUE(prn.LoadPage(stream, 0, stream.size()).Read.Ok);
    ASSERT_EQ(prn.Objects.size(), 1u);
    prn.RenderPage();
    ASSERT_EQ(prn.Bitmap.Width(), 256);
    ASSERT_EQ(prn.Bitmap.Height(), 128);
    int outside = 0, inside = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // The text lies at 10, 10 and measures 40 x 12 panel pixels, which gives columns 20 to
            // 99 and rows 20 to 43 in the bitmap.
            const bool inText = x >= 20 && x < 100 && y >= 20 && y < 44;
            (inText ? inside : outside) += prn.Bitmap.IsBlack(x, y);
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 10);

    const Bytes empty;
    // Loading an empty range into the same object must drop the text, otherwise the next rendering
    // would still show it.
    prn.LoadPage(empty, 0, 0);
    prn.RenderPage();
    EXPECT_EQ(BlackPixels(prn.Bitmap), 0);
}

// The shape comes later in the page and overlaps the text. If it were drawn opaque, its white
// inside would wipe out the letters, so the black pixels of the page with the text alone must be
// black here too.
TEST_F(OffScreenPage, AShapeOverAStaticTextShowsTheText)
{
    const Bytes textOnly = Stream([](THmPageData& page) { PutText(page, 10, 10, "Tank"); });
    const Bytes textAndShape = Stream([](THmPageData& page) {
        PutText(page, 10, 10, "Tank");
        Put<TGeom>(page, otShape, 0, 0, 0, 0,
                   [](TGeom& g) { g.ObjGeomSet(gtRectangle, {}, 8 * 2, 8 * 2, 60 * 2, 30 * 2); });
    });
    TPrntmp text, both;
    text.LoadPage(textOnly, 0, textOnly.size());
    both.LoadPage(textAndShape, 0, textAndShape.size());
    ASSERT_EQ(both.Objects.size(), 2u);
    text.RenderPage();
    both.RenderPage();
    int textPixels = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            if (text.Bitmap.IsBlack(x, y)) {
                ++textPixels;
                EXPECT_TRUE(both.Bitmap.IsBlack(x, y)) << x << "," << y;
            }
    EXPECT_GT(textPixels, 10);
    EXPECT_GT(BlackPixels(both.Bitmap), textPixels); // and the frame
    // The rectangle was given 8 * 2 for both coordinates, which lies above and to the left of the
    // text at 20, 20, so this pixel comes from the shape.
    EXPECT_TRUE(both.Bitmap.IsBlack(16, 16)); // its top-left corner
}

// The first two objects start just past the edges, at x 129 of 128 and y 65 of 64. They are
// counted in the result, and the load goes on to the third.
TEST_F(OffScreenPage, AnObjectBeyondThePageIsNeitherListedNorDrawn)
{
    const Bytes stream = Stream([](THmPageData& page) {
        Put<TKaVal>(page, otNumericDisplay, 129, 4, 24, 8);
        Put<TKaVal>(page, otNumericDisplay, 4, 65, 24, 8);
        Put<TKaVal>(page, otNumericDisplay, 4, 4, 24, 8);
    });
    TPrntmp prn;
    const prj::PageLoadResult r = prn.LoadPage(stream, 0, stream.size());
    EXPECT_EQ(r.OutsideScreen, 2u);
    ASSERT_EQ(prn.Objects.size(), 1u);
    // Loaded objects are placed with the zoom as well as the grid: 4 * 4 * 2 = 32. The rendered
    // page leaves the zoom out, so the same object appears at 4 * 2 = 8, as the loop below
    // expects.
    EXPECT_EQ(prn.Objects[0]->Left(), 4 * 4 * 2);
    prn.RenderPage();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            if (prn.Bitmap.IsBlack(x, y)) {
                // The object's 24 x 8 panel pixels cover 48 x 16 in the bitmap; a black pixel
                // elsewhere would belong to one of the dropped objects.
                ASSERT_TRUE(x >= 8 && x < 8 + 48 && y >= 8 && y < 8 + 16) << x << "," << y;
            }
}

// The same object is loaded twice, first from a stream with page records and then from one
// without. A missing record sets nothing, so old values would survive unless the load resets them
// first; -1 marks an address as unset.
TEST_F(OffScreenPage, EveryLoadStartsFromResetPageRecords)
{
    const Bytes withRecords = Stream([](THmPageData& page) {
        page.FunKeys[2].BtnKind = bkSetOn;
        page.PgSysRecs[1].DevAddr = 0x800;
        page.PageWriteRec.Addr = 0x1000;
        page.PageHide[0] = 1;
        page.AddPgJump()->DevAddr = 0x801;
    });
    TPrntmp prn;
    ASSERT_TRUE(prn.LoadPage(withRecords, 0, withRecords.size()).Read.Ok);
    EXPECT_EQ(prn.FunKeys[2].BtnKind, bkSetOn);
    EXPECT_EQ(prn.Alarms[1].DevAddr, 0x800);
    EXPECT_EQ(prn.PageNumRec.Addr, 0x1000);
    EXPECT_EQ(prn.Hide[0], 1);
    ASSERT_EQ(prn.PageJumps.size(), 1u);
    // This is a plain pointer into the list of jumps. It has to become null when the list is
    // emptied, or it would point to a destroyed record.
    EXPECT_EQ(prn.CurPgJump, prn.PageJumps[0].get());

    const Bytes without = Stream([](THmPageData&) {});
    ASSERT_TRUE(prn.LoadPage(without, 0, without.size()).Read.Ok);
    for (const TPgFunKeyRec& key : prn.FunKeys)
        EXPECT_EQ(key.BtnKind, bkNone);
    EXPECT_EQ(prn.Alarms[0].DevAddr, -1);
    EXPECT_EQ(prn.Alarms[1].DevAddr, -1);
    EXPECT_EQ(prn.PageNumRec.Addr, -1);
    EXPECT_EQ(prn.Hide[0], 0);
    EXPECT_TRUE(prn.PageJumps.empty());
    EXPECT_EQ(prn.CurPgJump, nullptr);
}

TEST_F(OffScreenPage, BitLampsWithValueAndShapesAreKeptWithTheirNotes)
{
    const Bytes stream = Stream([](THmPageData& page) {
        Put<TKaAdvDevBmp>(page, otBitLampWithValue, 4, 4, 16, 16, [](TKaAdvDevBmp& l) { l.SetOffBmp(3); });
        Put<TGeom>(page, otShape, 0, 0, 0, 0, [](TGeom& g) { g.ObjGeomSet(gtFilledRectangle, {}, 60, 20, 80, 40); });
    });
    TPrntmp prn;
    ASSERT_TRUE(prn.LoadPage(stream, 0, stream.size()).Read.Ok);
    ASSERT_EQ(prn.Objects.size(), 2u);
    EXPECT_EQ(prn.Objects[0]->ObjType, otBitLampWithValue);
    EXPECT_EQ(prn.Objects[0]->NoteText, QStringLiteral("Indicator"));
    EXPECT_EQ(prn.Objects[1]->NoteText, QStringLiteral("Geometric Figure"));
    prn.RenderPage();
    int lamp = 0;
    // The lamp at 4, 4 with 16 x 16 panel pixels covers 8 to 39 in both directions.
    for (int y = 8; y < 40; ++y)
        for (int x = 8; x < 40; ++x)
            lamp += prn.Bitmap.IsBlack(x, y);
    EXPECT_GT(lamp, 0);
    EXPECT_TRUE(prn.Bitmap.IsBlack(70, 30)); // inside the filled rectangle
}

TEST_F(OffScreenPage, OnlyTheBytesBetweenStartAndEndAreRead)
{
    const Bytes page = Stream([](THmPageData& p) { Put<TKaVal>(p, otNumericDisplay, 4, 4, 24, 8); });
    // Seven foreign bytes go before the page and five behind it, so the read succeeds only if it
    // starts at 7 and stops at 7 plus the page's size.
    Bytes data(7, 0xEE);
    data.insert(data.end(), page.begin(), page.end());
    data.insert(data.end(), 5, 0xEE);
    TPrntmp prn;
    EXPECT_TRUE(prn.LoadPage(data, 7, 7 + page.size()).Read.Ok);
    EXPECT_EQ(prn.Objects.size(), 1u);

    // One range ends before it starts, the other ends one byte past the data. Both must be refused
    // before any byte outside the data is read.
    for (const auto& [start, end] : {std::pair<std::size_t, std::size_t>{8, 7}, {0, data.size() + 1}}) {
        EXPECT_FALSE(prn.LoadPage(data, start, end).Read.Ok);
        EXPECT_TRUE(prn.Objects.empty()); // the previous page is gone all the same
    }
}

TEST_F(OffScreenPage, WithoutTheConvertersNothingIsLoadedAndThePageIsWhite)
{
    const Bytes stream = Stream([](THmPageData& page) { PutText(page, 10, 10, "Tank"); });
    TPrntmp prn;
    // An empty table replaces the default converters, so the text record cannot be turned into an
    // object. The load reports this as a failed read, and rendering afterwards still works and
    // gives a blank page.
    const prj::PageLoadResult r = prn.LoadPage(stream, 0, stream.size(), prj::ConverterTable{});
    EXPECT_FALSE(r.Read.Ok);
    EXPECT_TRUE(prn.Objects.empty());
    prn.RenderPage();
    EXPECT_EQ(BlackPixels(prn.Bitmap), 0);
}

} // namespace
