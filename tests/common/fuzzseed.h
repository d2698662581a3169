#pragma once
// Inputs of the tests kept as the fuzzers' seed corpora: written
// only when NORVIK_FUZZ_SEEDS names a folder, e.g.
//   NORVIK_FUZZ_SEEDS=$PWD/fuzz/corpus/streams build-test/bin/test_project
#include "objects/recordwalker.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <span>
#include <string>

namespace testing_fuzz {

inline void SaveSeed(const char* name, std::span<const std::uint8_t> bytes)
{
    const QString folder = qEnvironmentVariable("NORVIK_FUZZ_SEEDS");
    if (folder.isEmpty())
        return;
    QFile file(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".bin")));
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// A file the test wrote, as it is.
inline void SaveSeedFile(const char* name, const QString& path)
{
    QFile file(path);
    if (qEnvironmentVariableIsEmpty("NORVIK_FUZZ_SEEDS") || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    SaveSeed(name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
}

// Each record of a stream on its own, named prefix-offset.
inline void SaveRecordSeeds(const char* prefix, std::span<const std::uint8_t> stream)
{
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    while (walker.Next(rec))
        SaveSeed((std::string(prefix) + '-' + std::to_string(rec.Offset)).c_str(), rec.Bytes);
}

} // namespace testing_fuzz
