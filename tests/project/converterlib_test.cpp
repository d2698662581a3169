// The converter library is loaded only from the program's own folder.
#include "project/converterlib.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Unload has to clear the converter table along with the loaded flag, since pointers left in it
// could lead into code that is gone. The second Load runs on the same object, so a ConverterLib
// must be able to load again after Unload.
TEST(ConverterLib, LoadsFromTheProgramFolderAndResolvesEveryConverter)
{
    prj::ConverterLib lib;
    const ka::Result loaded = lib.Load();
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    EXPECT_TRUE(loaded.Error.isEmpty());
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.Converters().Complete());
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.Converters().Complete());

    // A path that reaches the folder by a detour is the same file.
    const QString detour = prj::ProgramLibFolder() + QStringLiteral("/../bin/../") +
        QFileInfo(prj::ProgramLibFolder()).fileName() + u'/' + QLatin1String(prj::kConverterLibFileName);
    EXPECT_TRUE(lib.Load(detour).Ok);
}

// The first two cases use a real copy of the library, so only the place it lies in can get it
// refused, even when a link makes it look local.
TEST(ConverterLib, RefusesALibraryOutsideTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QLatin1String(prj::kConverterLibFileName));
    ASSERT_TRUE(QFile::copy(prj::ConverterLibPath(), copy));
    const QString link = prj::ProgramLibFolder() + QStringLiteral("/norvik-test-link.so");
    // QFile::link does not overwrite, so a link left behind by an aborted run has to go first.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(copy, link));

    struct Case {
        const char* name;
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {"a copy elsewhere", copy, "outside the program's folder"},
        {"a link in the folder to a copy elsewhere", link, "outside the program's folder"},
        {"a bare name", QString::fromLatin1(prj::kConverterLibFileName), "absolute path"},
        {"a relative path", QStringLiteral("./libkelvor.so"), "absolute path"},
        {"no such file", prj::ProgramLibFolder() + QStringLiteral("/libnothere.so"), "was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prj::ConverterLib lib;
        const ka::Result loaded = lib.Load(c.path);
        EXPECT_FALSE(loaded.Ok);
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_TRUE(loaded.Error.contains(QLatin1String(c.says))) << loaded.Error.toStdString();
    }
    // The loop uses EXPECT only, so a failed case still gets here and the link does not stay in
    // the program's folder.
    QFile::remove(link);
}

// This library lies in the permitted folder, so the refusal comes from the missing converter and
// not from the path.
TEST(ConverterLib, NamesTheConverterALibraryLacks)
{
    prj::ConverterLib lib;
    const ka::Result loaded = lib.Load(prj::ProgramLibFolder() + QStringLiteral("/libnorvik_noconverters.so"));
    EXPECT_FALSE(loaded.Ok);
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_TRUE(loaded.Error.contains(QLatin1String("has no converter \"_DataToKaObj\"")))
        << loaded.Error.toStdString();
}
