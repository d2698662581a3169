/*
 * Carries page data to and from the system clipboard as one block under a MIME type per format.
 * Reading hands back the raw bytes, so the caller has to check them before use.
 */
#include "editor/pageclipboard.h"

#include "project/pageload.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ed {

const char* MimeType(ClipFormat format)
{
    return format == ClipFormat::WholePage ? kMimeWholePage : kMimeSelection;
}

void PutOnClipboard(ClipFormat format, std::span<const std::uint8_t> stream)
{
    const std::vector<std::uint8_t> block = prj::ClipboardBlock(stream);
    auto* data = new QMimeData;
    // The new data holds this one format, so a copied selection also ends an earlier whole-page
    // block, and the reverse.
    data->setData(QString::fromLatin1(MimeType(format)),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
}

bool ClipboardHolds(ClipFormat format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(MimeType(format)));
}

std::optional<QByteArray> ClipboardBlock(ClipFormat format)
{
    if (!ClipboardHolds(format))
        return std::nullopt;
    return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(MimeType(format)));
}

} // namespace ed
