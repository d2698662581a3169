// Arbitrary bytes as a clipboard block of page data, under both formats:
// read back from the clipboard, checked, and pasted as a selection and as a
// whole page, as the page window does. A block the check passes must paste
// without harm; one it refuses is never read.
#include "common/linkedconverters.h"
#include "editor/pageclipboard.h"
#include "model/projectmodel.h"
#include "project/pageload.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const prj::ConverterTable table = testing_converters::Linked();
    for (const ed::ClipFormat format : {ed::ClipFormat::Selection, ed::ClipFormat::WholePage}) {
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(ed::MimeType(format)),
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        QApplication::clipboard()->setMimeData(mime);
        const std::optional<QByteArray> block = ed::ClipboardBlock(format);
        if (!block)
            continue;
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(block->constData()),
                                                  std::size_t(block->size()));
        std::span<const std::uint8_t> stream;
        if (!prj::ClipboardStream(bytes, stream))
            continue;
        THmPageData page;
        page.Pasting = 1;
        if (format == ed::ClipFormat::Selection)
            prj::PasteObjects(page, stream, true, table);
        else
            prj::LoadObjects(page, stream, table);
    }
    return 0;
}
