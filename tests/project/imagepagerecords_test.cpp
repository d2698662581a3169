// The record stream of the boot screen and the user-menu screens, read back
// through the converter library, and the screen packed for the panel.
#include "common/bytes.h"
#include "model/katypedata.h"
#include "objects/geom.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/imagepagerecords.h"
#include "recordtesting.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace rec_testing;
using testing_bytes::Hex;

namespace {

// The converter library comes from the base fixture. Tests build objects with Text, store them
// with Stream and compare bytes.
class ImageRecords : public ConverterRecordTest {
protected:
    void SetUp() override
    {
        // Runs first, so the screen and grid below replace whatever the base leaves. They are
        // global state, set again before each test, which lets a test change them freely.
        ConverterRecordTest::SetUp();
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        Gorm().GridWidth = 1;
        Gorm().GridHeight = 1;
    }

    // A text of lines at (left, top), w x h window pixels at zoom.
    std::unique_ptr<TStTxt> Text(const QStringList& lines, int zoom = 4, int left = 8, int top = 16, int w = 64,
        int h = 32)
    {
        auto txt = std::make_unique<TStTxt>();
        txt->SetObjSize(zoom);
        txt->SetBounds(left, top, w, h);
        // The bitmap counts panel dots, not window pixels: 64 x 32 at zoom 4 is 16 x 8 dots, or 16
        // bytes at eight dots a byte.
        txt->Bmp.SetSize(w / zoom, h / zoom);
        gfx::Font font;
        font.Name = QStringLiteral("Small Fonts");
        font.Size = 8;
        font.Style = gfx::fsBold | gfx::fsUnderline;
        txt->Bmp.canvas().font = font;
        for (const QString& line : lines)
            txt->Lines.emplace_back(line);
        txt->ObjFrame = 0;
        txt->TxtDir = 0;
        txt->TxtHPos = 2;
        txt->TxtVPos = 2;
        // Comes last, once font, lines and alignment are set, since the record also carries the
        // painted bitmap.
        txt->BmpRePaint();
        return txt;
    }

    // The list holds plain pointers, so the objects must live until the write is done.
    Bytes Stream(const std::vector<std::unique_ptr<TKaObj>>& objects)
    {
        Bytes out;
        const auto list = prj::ObjPointers(objects);
        EXPECT_TRUE(prj::WriteImageObjRecs(list, out, 0).Outcome.Ok);
        return out;
    }
};

TEST_F(ImageRecords, StaticTextAndPictureRecordsAsStored)
{
    std::vector<std::unique_ptr<TKaObj>> objects;
    objects.push_back(Text({"AB", "C"}));
    // Taken from the object instead of spelled out, because the pixels depend on how the font is
    // drawn.
    const Bytes picture = objects[0]->BmpData();
    ASSERT_EQ(picture.size(), 16u);
    auto pic = std::make_unique<TStBmp>();
    pic->SetBounds(0, 0, 8, 8);
    pic->Bmp = Picture(8, 8, {{0, 0}});
    objects.push_back(std::move(pic));

    // Numbers are stored high byte first: type 1, then length 0x37, or 55, which counts the whole
    // record. The corners are in dots with the last one included: left 8 / 4 = 2, top 16 / 4 = 4,
    // right 2 + 16 - 1 = 0x11, bottom 4 + 8 - 1 = 0x0B. The later 00 11 equals the 17 bytes of
    // font name and lines, and 00 10 the 16 picture bytes.
    const Bytes text = Cat({Hex("00 01 00 37 00 02 00 04 00 11 00 0B 05 08 00 00 02 02 00 11"),
        Hex("53 6D 61 6C 6C 20 46 6F 6E 74 73 00  41 42 00  43 00  00 10"), picture});
    const Bytes memory = Stream(objects);
    ASSERT_EQ(memory.size(), 55u + 24u);
    EXPECT_EQ(Bytes(memory.begin(), memory.begin() + 55), text);
    EXPECT_EQ(Bytes(memory.begin() + 55, memory.begin() + 59), Hex("00 05 00 18"));

    // The file target writes the same bytes at the same places.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    // Three bytes in front make the start differ from 0, so End must be a position in the file,
    // not a length.
    file.write(QByteArray(3, 'x'));
    const auto written = prj::WriteImageObjRecs(prj::ObjPointers(objects), file, 3);
    EXPECT_EQ(written.End, 3u + memory.size());
    EXPECT_EQ(Bytes(file.data().begin() + 3, file.data().end()), memory);

    // Nothing at all for no objects.
    Bytes empty;
    // End stays at the start given, and the buffer is not even grown to reach it.
    EXPECT_EQ(prj::WriteImageObjRecs({}, empty, 7).End, 7u);
    EXPECT_TRUE(empty.empty());
}

// Store, load, store: the same bytes. A first line that is empty must still
// read as single-byte, and a text the code page lacks goes as UTF-16.
TEST_F(ImageRecords, StoreLoadStoreKeepsTheBytes)
{
    const struct {
        const char* name;
        QStringList lines;
        bool singleByte;
    } cases[] = {
        {"two lines", {"AB", "C"}, true},
        {"empty line alone", {""}, true},
        {"empty line before 70 A", {"", QString(70, u'A')}, true},
        {"no lines", {}, true},
        {"beyond the code page", {QStringLiteral("溫度"), "A"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TKaObj>> objects;
        objects.push_back(Text(c.lines));
        // A shape after the text shows that the text's length is right: a wrong one would make the
        // reader miss the second record.
        auto shape = std::make_unique<TGeom>();
        shape->SetObjSize(4);
        shape->ObjGeomSet(gtRectangle, {}, 4, 4, 40, 24);
        objects.push_back(std::move(shape));
        const Bytes first = Stream(objects);
        ASSERT_FALSE(first.empty());
        // Byte 32 follows the 20-byte head and the 12 bytes of the font name. It is nonzero for a
        // single-byte first line and 0 for UTF-16 text. With no line or an empty first one it
        // tells nothing, so those cases pass without it.
        EXPECT_EQ(first[20 + 12] != 0 || c.lines.isEmpty() || c.lines[0].isEmpty(), c.singleByte);

        std::vector<std::unique_ptr<TKaObj>> loaded;
        // Loaded at the zoom the objects were built with, so dot 2 becomes window pixel 8 again.
        const prj::PageLoadResult read = prj::LoadImageObjects(loaded, 4, first, lib_.Converters());
        ASSERT_TRUE(read.Read.Ok) << read.Read.Error.toStdString();
        EXPECT_EQ(read.Damaged, 0u);
        ASSERT_EQ(loaded.size(), 2u);
        QStringList back;
        for (const TTextItem& line : static_cast<TStTxt&>(*loaded[0]).Lines)
            back << line.text;
        EXPECT_EQ(back, c.lines);
        EXPECT_EQ(Stream(loaded), first);
    }
}

TEST_F(ImageRecords, LoadSkipsOtherRecordsAndStopsAtBadFraming)
{
    std::vector<std::unique_ptr<TKaObj>> objects;
    objects.push_back(Text({"A"}));
    const Bytes text = Stream(objects);
    const Bytes pageRecord = Hex("03 E8 00 06 00 00"); // a page record among objects
    const Bytes numericDisplay = Hex("00 02 00 06 00 00"); // no object of this screen

    std::vector<std::unique_ptr<TKaObj>> loaded;
    // Both foreign records have a valid length of 6, so the reader can step over them and still
    // find the second text.
    auto read = prj::LoadImageObjects(loaded, 4, Cat({pageRecord, text, numericDisplay, text}), lib_.Converters());
    EXPECT_TRUE(read.Read.Ok);
    EXPECT_EQ(loaded.size(), 2u);

    // Lengths of 0 and 3 are shorter than the four bytes of type and length. The third claims 64
    // bytes where 6 and the 52 of the text after it are left; a longer text there would make that
    // claim fit.
    for (const Bytes& bad : {Hex("00 01 00 00"), Hex("00 01 00 03 00"), Hex("00 01 00 40 00 00")}) {
        loaded.clear();
        read = prj::LoadImageObjects(loaded, 4, Cat({text, bad, text}), lib_.Converters());
        EXPECT_FALSE(read.Read.Ok);
        EXPECT_EQ(loaded.size(), 1u); // what came before the damage stays
    }
}

// --- the packed screen ---

std::unique_ptr<TKaObj> PictureAt(int x, int y, gfx::Bitmap bmp, TKaObjType type = otStaticPicture)
{
    std::unique_ptr<TKaObj> obj;
    if (type == otShape)
        obj = std::make_unique<TGeom>();
    else
        obj = std::make_unique<TStBmp>();
    obj->Bmp = std::move(bmp);
    // Measures the bitmap in the object, since bmp has been moved from.
    obj->SetBounds(x, y, obj->Bmp.Width(), obj->Bmp.Height());
    return obj;
}

TEST_F(ImageRecords, ScreenPacksInBandsOfEightRows)
{
    struct Case {
        const char* name;
        int height, grid;
        std::vector<std::pair<int, int>> black; // window pixels at zoom 1
        std::vector<std::pair<std::size_t, std::uint8_t>> expected; // nonzero bytes
        std::size_t size;
    };
    // A byte holds eight rows of one column, the top row in the lowest bit, at (y / 8) * 128 + x.
    // So (5, 59) is bit 3 of byte 7 * 128 + 5. Row 61 lies below a height of 60 and is dropped. At
    // grid 2, (2, 0) is the left pixel of cell 1, while x = 5 is the right pixel of cell 2 and is
    // not sampled.
    const Case cases[] = {
        {"top-left", 64, 1, {{0, 0}}, {{0, 0x01}}, 1024},
        {"bottom of the first band", 64, 1, {{0, 7}}, {{0, 0x80}}, 1024},
        {"second column, second band", 64, 1, {{1, 8}}, {{129, 0x01}}, 1024},
        {"height 60: 8 bands, the last half empty", 60, 1, {{5, 59}, {6, 61}}, {{7 * 128 + 5, 0x08}}, 1024},
        {"grid 2 samples the left pixel of each cell", 64, 2, {{2, 0}, {5, 2}}, {{1, 0x01}}, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KaType().ScreenHeight = c.height;
        Gorm().GridWidth = Gorm().GridHeight = c.grid;
        std::vector<std::unique_ptr<TKaObj>> objects;
        // Always 64 cells high, so at height 60 it is the screen height that cuts row 61, not the
        // edge of the picture.
        gfx::Bitmap bmp(128 * c.grid, 64 * c.grid);
        bmp.Fill(gfx::clWhite);
        for (auto [x, y] : c.black)
            bmp.SetPixel(x, y, gfx::clBlack);
        objects.push_back(PictureAt(0, 0, bmp));
        gfx::Bitmap image;
        // The filler must survive: packing starts at offset 3 and grows the buffer behind it.
        Bytes buffer(3, 0xEE);
        EXPECT_EQ(prj::BuildMonoImage(objects, image, buffer, 3), 3 + c.size);
        ASSERT_EQ(buffer.size(), 3 + c.size);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 3), Bytes(3, 0xEE));
        // The whole screen is compared, so a stray dot anywhere fails.
        Bytes expected(c.size, 0);
        for (auto [at, v] : c.expected)
            expected[at] = v;
        EXPECT_EQ(Bytes(buffer.begin() + 3, buffer.end()), expected);
    }
}

TEST_F(ImageRecords, LaterObjectsHideEarlierOnesShapesOnlyDarken)
{
    const auto box = [](int w, int h, gfx::TColor fill, std::initializer_list<std::pair<int, int>> black) {
        gfx::Bitmap b(w, h);
        b.Fill(fill);
        for (auto [x, y] : black)
            b.SetPixel(x, y, gfx::clBlack);
        return b;
    };
    std::vector<std::unique_ptr<TKaObj>> objects;
    objects.push_back(PictureAt(0, 0, box(8, 8, gfx::clBlack, {}))); // all black
    objects.push_back(PictureAt(4, 0, box(8, 8, gfx::clWhite, {{7, 0}}))); // hides columns 4..7
    // The shape's white covers columns 0 to 15 yet clears nothing; its dot at (15, 1) sets bit 1,
    // giving 0x02.
    objects.push_back(PictureAt(0, 0, box(16, 8, gfx::clWhite, {{15, 1}}), otShape)); // adds one dot
    objects.push_back(PictureAt(16, 0, box(1, 8, gfx::TColor(0x404040), {}))); // dark grey
    gfx::Bitmap image;
    Bytes buffer;
    prj::BuildMonoImage(objects, image, buffer, 0);
    // Columns 0 to 3 stay black, 4 to 10 are hidden, and 11 has the dot from x = 4 + 7. The dark
    // grey column 16 gives 0: it does not count as black.
    const Bytes expected = Cat({Bytes(4, 0xFF), Bytes(7, 0x00), Hex("01 00 00 00 02 00")});
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 17), expected);
}

} // namespace
