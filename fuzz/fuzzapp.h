#pragma once
// What the fuzz targets of the drawing readers share: a Qt application with
// no display, and a stop the fuzzer reports when a check found a fault.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace fuzz_app {

// The application is never destroyed: at exit it would go after Qt's own
// statics (QtSql's list of connections) that its destructor still reaches,
// and every run would end in a crash.
inline void Start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
}

// A folder of the run's own for the files a target writes, with a final
// separator; it goes when the run ends.
inline QString WorkFolder()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}

// fault: what a check found wrong, empty when nothing.
inline void StopOnFault(const char* reader, const std::string& fault)
{
    if (fault.empty())
        return;
    std::fprintf(stderr, "%s: %s\n", reader, fault.c_str());
    __builtin_trap();
}

} // namespace fuzz_app
