#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/light.h"
#include "objects/picturefile.h"
#include "objects/stbmp.h"
#include "picturerows.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using testing_pictures::Rows;

namespace {

// The header of a 24-bit BMP of width x height pixels, with no pixel data:
// what a file that claims a picture it does not hold looks like.
QByteArray BmpHeaderOnly(int width, int height)
{
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, std::uint32_t v) { qToLittleEndian(v, bytes.data() + at); };
    auto put16 = [&bytes](int at, std::uint16_t v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    put32(2, 54 + rowBytes * std::uint32_t(height));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, rowBytes * std::uint32_t(height));
    return bytes;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QString WritePicture(const QTemporaryDir& dir, const QString& name, int width, int height)
{
    const QString path = dir.filePath(name);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

} // namespace

// The size a header states is checked against what can be kept and stored
// before anything is decoded: the part kept packs into at most 65,535 bytes
// (width x height / 8), and no side is longer than any panel screen.
TEST(PictureFile, SizesAreCheckedAgainstWhatIsKept)
{
    QTemporaryDir dir;
    const QSize whole(INT_MAX, INT_MAX), screen(240, 128);
    const struct {
        int width, height;
        QSize keep;
        bool read;
    } cases[] = {
        {4095, 128, whole, true}, // 65,520 bytes
        {4096, 128, whole, false}, // 65,536 bytes
        {4096, 128, screen, true}, // cut to the screen first
        {4096, 1, whole, true},
        {4097, 1, screen, false}, // longer than any screen
        {1, 4097, screen, false},
        {512, 1016, whole, true},
        {512, 1024, whole, false},
        {512, 1024, screen, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " kept in " << c.keep.width());
        const QString file = WritePicture(dir, QStringLiteral("p.png"), c.width, c.height);
        gfx::Bitmap picture(3, 3);
        const ka::Result r = ka::ReadPictureFile(file, picture, c.keep);
        EXPECT_EQ(r.Ok, c.read) << r.Error.toStdString();
        if (c.read) {
            EXPECT_EQ(picture.Width(), std::min(c.width, c.keep.width()));
            EXPECT_EQ(picture.Height(), std::min(c.height, c.keep.height()));
        } else {
            EXPECT_TRUE(r.Error.contains(file));
            EXPECT_TRUE(r.Error.contains(QStringLiteral("%1 x %2").arg(c.width).arg(c.height)));
            EXPECT_EQ(picture.Width(), 3);
        }
    }
}

// A small file that claims a huge picture is refused by every kind that
// loads one, with one message and the object as it was; before, the whole
// claimed picture was decoded, thresholded and copied first.
TEST(PictureFile, AFileClaimingAHugePictureIsRefusedByEveryLoad)
{
    QTemporaryDir dir;
    const QString file = Write(dir, QStringLiteral("huge.bmp"), BmpHeaderOnly(512, 65535));
    gfx::Bitmap read;
    const ka::Result expected = ka::ReadPictureFile(file, read, QSize(240, 128));
    ASSERT_FALSE(expected.Ok);
    EXPECT_TRUE(expected.Error.contains(QStringLiteral("512 x 65535")));

    TStBmp still;
    const auto stillBefore = Rows(still.Bmp);
    EXPECT_EQ(still.BmpLoad(file, 240, 128).Error, expected.Error);
    EXPECT_EQ(Rows(still.Bmp), stillBefore);

    TActBmp states;
    EXPECT_EQ(states.BmpLoad(file, 0, 0).Error, expected.Error);
    EXPECT_EQ(states.StatePics[0].Width(), 16);

    TLight lamp;
    EXPECT_EQ(lamp.BmpLoad(file, 240, 128).Error, expected.Error);
    EXPECT_TRUE(lamp.StatePics[0].Empty());

    TKaBtn button;
    EXPECT_EQ(button.BmpLoad(file).Error, expected.Error);
    EXPECT_TRUE(button.StatePics[0].Empty());
}

// An icon whose directory states 16 x 16 but holds a PNG of 5600 x 5600:
// the decoder refuses the PNG before it decodes it (bench_project measures
// the time and memory), for every kind that loads a picture.
TEST(PictureFile, AnIconHoldingALargerPictureThanItStatesIsRefusedUndecoded)
{
    const QString file = QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/picturefile-ico-16x16-holding-png-5600x5600.ico");
    const int limit = QImageReader::allocationLimit();
    gfx::Bitmap read;
    const ka::Result expected = ka::ReadPictureFile(file, read);
    ASSERT_FALSE(expected.Ok);
    EXPECT_TRUE(expected.Error.contains(file) && expected.Error.contains(QStringLiteral("16 x 16")))
        << expected.Error.toStdString();
    EXPECT_EQ(QImageReader::allocationLimit(), limit) << "the program's limit is restored";

    TStBmp still;
    EXPECT_EQ(still.BmpLoad(file, 240, 128).Error, expected.Error);
    TActBmp states;
    EXPECT_EQ(states.BmpLoad(file, 0, 0).Error, expected.Error);
    TLight lamp;
    EXPECT_EQ(lamp.BmpLoad(file, 240, 128).Error, expected.Error);
    TKaBtn button;
    EXPECT_EQ(button.BmpLoad(file).Error, expected.Error);
    EXPECT_TRUE(button.StatePics[0].Empty());
}

TEST(PictureFile, WhatIsNoPictureIsRefusedByName)
{
    QTemporaryDir dir;
    const QString cases[] = {
        Write(dir, QStringLiteral("junk.bmp"), "BM this is not a bitmap"),
        Write(dir, QStringLiteral("empty.bmp"), {}),
        Write(dir, QStringLiteral("zero.bmp"), BmpHeaderOnly(0, 0)),
        dir.filePath(QStringLiteral("missing.bmp")),
    };
    for (const QString& file : cases) {
        gfx::Bitmap picture(3, 3);
        const ka::Result r = ka::ReadPictureFile(file, picture);
        EXPECT_FALSE(r.Ok) << file.toStdString();
        EXPECT_TRUE(r.Error.contains(file)) << r.Error.toStdString();
        EXPECT_EQ(picture.Width(), 3);
    }
    gfx::Bitmap picture;
    EXPECT_FALSE(ka::ReadPictureFile(QString(), picture).Ok);
}
