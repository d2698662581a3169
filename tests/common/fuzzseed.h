#pragma once
// Streams of the read-back tests kept as the fuzzer's seed corpus: written
// only when NORVIK_FUZZ_SEEDS names a folder, e.g.
//   NORVIK_FUZZ_SEEDS=$PWD/fuzz/corpus/streams build-test/bin/test_project
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <span>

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

} // namespace testing_fuzz
