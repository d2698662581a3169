// Arbitrary bytes as the settings file: every line in its place or a
// default; once written, what was read reads and writes back the same (the
// first write may still drop what no line can hold).
#include "fuzzapp.h"
#include "project/settingsfile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prj::TSettingsFile read;
    prj::ParseSettingsFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), read);
    if (read.RecentFiles.size() > prj::kMaxRecentFiles)
        fuzz_app::StopOnFault("settingsfile", "more recent files kept than the list holds");
    prj::TSettingsFile once, twice;
    prj::ParseSettingsFile(prj::SettingsFileText(read), once);
    const QByteArray written = prj::SettingsFileText(once);
    prj::ParseSettingsFile(written, twice);
    if (prj::SettingsFileText(twice) != written)
        fuzz_app::StopOnFault("settingsfile", "write, read, write gives another text");
    return 0;
}
