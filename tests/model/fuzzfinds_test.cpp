// The inputs the model's fuzz targets found troublesome, kept in
// tests/data/fuzzfinds and read again as the targets read them: device files
// ("devicefile-...") with the codec over what they give, and machine files
// ("machinefiles-...", "ini-...").
#include "model/fuzzinputs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Finds(const QStringList& patterns)
{
    const QDir dir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));
    QStringList paths;
    for (const QString& name : dir.entryList(patterns, QDir::Files))
        paths << dir.filePath(name);
    return paths;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(FuzzFinds, DeviceFiles)
{
    for (const QString& path : Finds({QStringLiteral("devicefile-*")})) {
        SCOPED_TRACE(path.toStdString());
        fuzzinputs::ReadDeviceFile(Bytes(path));
    }
}

TEST(FuzzFinds, MachineFiles)
{
    const QStringList paths = Finds({QStringLiteral("machinefiles-*"), QStringLiteral("ini-*")});
    ASSERT_FALSE(paths.isEmpty());
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("HMI")));
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        fuzzinputs::ReadMachineFiles(Bytes(path), folder.path() + u'/');
    }
}
