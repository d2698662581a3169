// Bytes as a picture file that the user loads into a static picture, a state
// of a multi-state picture, a lamp or a button.
#include "objects/fuzzinputs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString PicturePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("picture"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = PicturePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::string fault = objects_fuzz::LoadPictureFile(path);
    if (!fault.empty()) {
        std::fprintf(stderr, "picture file: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
