// The inputs the language-file fuzz target found troublesome, kept in
// tests/data/fuzzfinds ("lanfiles-...") and read again as it reads them.
#include "mainwin/laninput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FuzzFinds, LanguageAndMessageFiles)
{
    const QDir dir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"));
    const QStringList names = dir.entryList({QStringLiteral("lanfiles-*")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(laninput::ReadLanFiles(f.readAll()));
    }
}
