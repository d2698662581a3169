// Arbitrary bytes as a message file and as a language text file: the
// message list stays within its bound, a form takes whatever texts the file
// gives without fault, and the skeleton of those texts reads back as the
// same texts (mainwin/laninput.h).
#include "mainwin/laninput.h"

#include <QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!laninput::ReadLanFiles(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    return 0;
}
