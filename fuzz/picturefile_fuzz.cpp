// Bytes as a picture file that the user loads into a static picture, a state
// of a multi-state picture, a lamp or a button.
#include "fuzzapp.h"

#include "objects/fuzzinputs.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    fuzz_app::StopOnFault("picture file", objects_fuzz::LoadPictureFile(path));
    return 0;
}
