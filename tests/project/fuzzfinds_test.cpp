// Inputs the fuzzer found troublesome, kept as they were found: each is read
// as a page data stream and as a common area, and what is read is drawn.
#include "common/objcreator.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pagestreamreader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FuzzFinds, EveryFindIsReadWithoutHarm)
{
    ResetGorm();
    prj::ConverterLib lib;
    ASSERT_TRUE(lib.Load()) << lib.Error().toStdString();
    const QDir dir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));
    const QStringList files = dir.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
            std::size_t(data.size()));
        THmPageData page;
        std::vector<std::unique_ptr<TKaObj>> objects;
        prj::ReadPageStream(bytes, lib.Converters(), page, testing_objects::CreateObj, objects);
        for (const auto& obj : objects)
            if (obj->Width() <= 1024 && obj->Height() <= 1024) // as the fuzz target does
                obj->BmpRePaint();
        prj::DecodeCommonArea(bytes, lib.Converters());
    }
    ResetGorm();
}
