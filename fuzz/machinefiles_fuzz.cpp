// Arbitrary bytes as the machine files HMI/HMI.hmi and HMI/MachineList2.hmi,
// read by the INI reader and the model context (see model/fuzzinputs.h).
#include "model/fuzzinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {
QString appPath;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("HMI"));
    appPath = folder.path() + u'/';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzinputs::ReadMachineFiles(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), appPath);
    return 0;
}
