// The inputs found troublesome for a converter, kept in tests/data/fuzzfinds
// ("cv_<converter>-...", or "converters-..." for a record every converter
// is given) and read again as the converters' fuzz target reads
// them, through the converter library the program loads.
#include "project/converterinputs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ConverterFinds, EachConverterReadsItsFindsWithinTheRecord)
{
    prj::ConverterLib lib;
    const ka::Result loaded = lib.Load();
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    const QDir dir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));
    for (const QString& name :
         dir.entryList({QStringLiteral("cv_*"), QStringLiteral("converters-*")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        EXPECT_EQ(converter_fuzz::ConvertRecord(bytes, lib.Converters()), "") << name.toStdString();
    }
}
