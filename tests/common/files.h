#pragma once
// Whole files as bytes, for tests of the files the program writes and reads.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace testing_files {

// The file's bytes; none when it cannot be read.
inline std::vector<std::uint8_t> ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// Replaces the file, making its folder when it is missing.
inline void WriteAll(const QString& path, std::span<const std::uint8_t> bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

} // namespace testing_files
