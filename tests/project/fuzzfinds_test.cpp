// Inputs the fuzzer found troublesome, kept as they were found: each is
// loaded onto a page as a page data stream, pasted as a clipboard block and
// read as a common area, as the fuzz target does.
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pageload.h"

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
        prj::LoadObjects(page, bytes, lib.Converters());
        std::span<const std::uint8_t> pasted;
        if (prj::ClipboardStream(bytes, pasted))
            prj::PasteObjects(page, pasted, true, lib.Converters());
        prj::DecodeCommonArea(bytes, lib.Converters());
    }
    ResetGorm();
}
