/*
 * Loads picture files into TStBmp and checks the cropped black and white picture, the control size
 * that follows from it, and that a failed load leaves the object as it was. The files are written
 * with Qt into a temporary directory, so each test makes its own input, and most are also handed
 * to SaveSeedFile. Two short tests cover copying a bitmap in and the page number drawn by TKaPage.
 */
#include "common/bytes.h"
#include "common/fuzzseed.h"
#include "objects/kapage.h"
#include "objects/stbmp.h"
#include "picturerows.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

// A 100 x 40 white picture with dark pixels at (0, 0), (63, 39) and (64, 0),
// the last one outside a 64-pixel-wide object.
QImage Picture100x40()
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint p : {QPoint(0, 0), QPoint(63, 39), QPoint(64, 0)})
        image.setPixel(p, qRgb(0, 0, 0));
    return image;
}

} // namespace

TEST(StBmp, LoadKeepsTheTopLeftPartAndSizesTheControl)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.bmp");
    ASSERT_TRUE(Picture100x40().save(file, "BMP"));
    testing_fuzz::SaveSeedFile("bmp-100x40", file);

    TStBmp pic;
    EXPECT_EQ(pic.ObjType, otStaticPicture);
    EXPECT_EQ(pic.Bmp.Width(), 16);
    // The zoom is set before loading because the load sizes the control from it: 64 x 40 at zoom 2
    // gives 128 x 80.
    pic.ObjSize = 2;
    ASSERT_TRUE(pic.BmpLoad(file, 64, 64));
    EXPECT_EQ(pic.Bmp.Width(), 64);
    EXPECT_EQ(pic.Bmp.Height(), 40);
    EXPECT_EQ(pic.Width(), 128);
    EXPECT_EQ(pic.Height(), 80);
    EXPECT_TRUE(pic.Bmp.IsBlack(0, 0));
    EXPECT_TRUE(pic.Bmp.IsBlack(63, 39));
    // White here shows that the picture was cut at column 64 and not shrunk, which could have
    // pulled the dark pixel at (64, 0) inside.
    EXPECT_FALSE(pic.Bmp.IsBlack(63, 0));

    // Resizing the control leaves the picture alone.
    pic.SetWidth(300);
    pic.SetHeight(10);
    pic.BmpRePaint();
    EXPECT_EQ(pic.Bmp.Width(), 64);
    EXPECT_EQ(pic.Bmp.Height(), 40);
    EXPECT_TRUE(pic.Bmp.IsBlack(63, 39));

    // With dots of 2 x 2 every picture pixel becomes a 2 x 2 block; the
    // panel picture is the same.
    TStBmp dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 2;
    // The limit of 64 counts panel pixels, not dots, so the picture may become 128 wide. Source
    // pixel (63, 39) fills the block from (126, 78) to (127, 79).
    ASSERT_TRUE(dotted.BmpLoad(file, 64, 64));
    EXPECT_EQ(dotted.Bmp.Width(), 128);
    EXPECT_EQ(dotted.Bmp.Height(), 80);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(126, 78), QPoint(127, 79)})
        EXPECT_TRUE(dotted.Bmp.IsBlack(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(dotted.Bmp.IsBlack(2, 0));
    EXPECT_EQ(ToHex(dotted.BmpData()), ToHex(pic.BmpData()));
}

TEST(StBmp, ReadsOtherFormatsInBlackAndWhite)
{
    QTemporaryDir dir;
    // Left half dark grey, right half light grey; a transparent PNG part
    // counts as background.
    QImage jpeg(16, 8, QImage::Format_RGB32);
    jpeg.fill(qRgb(200, 200, 200));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            jpeg.setPixel(x, y, qRgb(40, 40, 40));
    ASSERT_TRUE(jpeg.save(dir.filePath("p.jpg"), "JPEG", 100));
    QImage png(16, 8, QImage::Format_ARGB32);
    // Transparent pixels are stored as black with alpha 0. A reader that dropped the alpha would
    // turn the whole picture black.
    png.fill(Qt::transparent);
    png.setPixel(3, 3, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(png.save(dir.filePath("p.png"), "PNG"));
    testing_fuzz::SaveSeedFile("jpeg-greys", dir.filePath("p.jpg"));
    testing_fuzz::SaveSeedFile("png-with-transparency", dir.filePath("p.png"));

    TStBmp pic;
    ASSERT_TRUE(pic.BmpLoad(dir.filePath("p.jpg"), 100, 100));
    EXPECT_EQ(pic.Bmp.Width(), 16);
    // The samples lie well away from the grey edge at column 8, where JPEG loss could change a
    // pixel.
    EXPECT_TRUE(pic.Bmp.IsBlack(2, 4));
    EXPECT_EQ(pic.Bmp.Pixel(13, 4), gfx::clWhite);

    ASSERT_TRUE(pic.BmpLoad(dir.filePath("p.png"), 100, 100));
    // The fourth byte is column 3 and 08 is its bit 3, counted from the top, so exactly the opaque
    // pixel is set.
    EXPECT_EQ(ToHex(pic.BmpData()), ToHex(testing_bytes::Hex("00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 00")));
}

// A format that does not state its picture's size before it is decoded (the
// icon format of another system) could cost anything, so it is refused.
TEST(StBmp, ReadsEveryFormatItsLibraryWritesThatStatesItsSize)
{
    QTemporaryDir dir;
    QImage image(16, 16, QImage::Format_RGB32); // square, for the icon formats
    image.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    // The list depends on the image plugins installed, so the set of formats can differ between
    // machines.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        SCOPED_TRACE(format.toStdString());
        const QString file = dir.filePath(QStringLiteral("p.") + QString::fromLatin1(format));
        QImageWriter writer(file, format);
        writer.setQuality(100);
        ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        testing_fuzz::SaveSeedFile(format.constData(), file);

        TStBmp pic;
        // Qt is asked whether the reader can tell the size before decoding. If not, the load has
        // to fail with a message that says so.
        if (!QImageReader(file).supportsOption(QImageIOHandler::Size)) {
            EXPECT_TRUE(pic.BmpLoad(file, 100, 100).Error.contains(QStringLiteral("does not state")));
            continue;
        }
        ASSERT_TRUE(pic.BmpLoad(file, 100, 100));
        EXPECT_EQ(pic.Bmp.Width(), 16);
        EXPECT_EQ(pic.Bmp.Height(), 16);
        // One sample is inside the dark 4 x 4 corner and one far from it, so lossy formats pass as
        // well.
        EXPECT_TRUE(pic.Bmp.IsBlack(1, 1));
        EXPECT_EQ(pic.Bmp.Pixel(12, 12), gfx::clWhite);
    }
}

TEST(StBmp, AFileThatIsNoPictureChangesNothing)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The text starts with the BMP signature, so it can be taken for a bitmap and has to fail at
    // the header behind it.
    junk.write("BM this is not a bitmap");
    junk.close();

    TStBmp pic;
    pic.SetWidth(16);
    pic.SetHeight(16);
    // A marked pixel makes a cleared or replaced picture show up in the comparison.
    pic.Bmp.SetPixel(5, 5, gfx::clBlack);
    const auto before = Rows(pic.Bmp);
    // The last entry is an empty file name, which must fail like a missing file.
    for (const QString& file : {dir.filePath("junk.bmp"), dir.filePath("missing.bmp"), QString()}) {
        EXPECT_FALSE(pic.BmpLoad(file, 64, 64)) << file.toStdString();
        EXPECT_EQ(Rows(pic.Bmp), before);
        EXPECT_EQ(pic.Width(), 16);
    }
}

TEST(StBmp, CopyInTakesThePictureAsItIs)
{
    TStBmp pic;
    gfx::Bitmap picture(5, 3);
    picture.SetPixel(4, 2, gfx::clBlack);
    // The bitmap is 5 x 3, no multiple of eight in either direction, and its last pixel is set so
    // that a cut edge would be noticed.
    pic.BmpCopyIn(picture, 7);
    EXPECT_EQ(Rows(pic.Bmp), Rows(picture));
}

TEST(KaPage, ShowsItsPageNumber)
{
    TKaPage page;
    EXPECT_EQ(page.ObjType, otPage);
    EXPECT_EQ(page.PageNumber, 0);
    EXPECT_EQ(page.Bmp.Width(), 16);
    page.SetPgNum(-1);
    // Negative numbers are kept and shown with their sign.
    EXPECT_EQ(page.PageNumber, -1);

    gfx::Bitmap expected(16, 16);
    expected.Fill(gfx::clWhite);
    expected.canvas().TextOut(0, 0, "P.-1");
    EXPECT_EQ(page.Bmp.Image(), expected.Image());
    EXPECT_NE(Rows(page.Bmp), Rows(gfx::Bitmap(16, 16))); // the text is there
    EXPECT_EQ(page.Bmp.Pixel(15, 15), gfx::clWhite);
}
