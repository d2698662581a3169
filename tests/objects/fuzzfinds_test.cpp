// The inputs the screen objects' fuzz targets found troublesome, kept in
// tests/data/fuzzfinds and read again as the targets read them: shape records
// ("shape-..."), packed pictures ("packedpicture-...") and picture files
// ("picturefile-...").
#include "objects/fuzzinputs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList Finds(const QString& pattern)
{
    const QDir dir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));
    QStringList paths;
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

std::vector<std::uint8_t> Bytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray data = f.readAll();
    return {data.begin(), data.end()};
}

} // namespace

TEST(FuzzFinds, ShapeRecords)
{
    const QStringList paths = Finds(QStringLiteral("shape-*"));
    ASSERT_FALSE(paths.isEmpty());
    for (const QString& path : paths)
        EXPECT_EQ(objects_fuzz::ReadShapeRecord(Bytes(path)), "") << path.toStdString();
}

TEST(FuzzFinds, PackedPictures)
{
    for (const QString& path : Finds(QStringLiteral("packedpicture-*")))
        EXPECT_EQ(objects_fuzz::UnpackPackedPicture(Bytes(path)), "") << path.toStdString();
}

TEST(FuzzFinds, PictureFiles)
{
    for (const QString& path : Finds(QStringLiteral("picturefile-*")))
        EXPECT_EQ(objects_fuzz::LoadPictureFile(path), "") << path.toStdString();
}
