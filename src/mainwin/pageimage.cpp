/*
 * Draws a page into pictures and packs pictures into the byte and text forms of the dumps. The
 * page pictures come either from a new render of the objects at zoom 1 or from the bitmaps the
 * objects already hold. The packers then reduce pixels to one bit each. Each function returns a
 * new value and keeps no state.
 */
#include "pageimage.h"

#include "editor/hmpage.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/panelbitmap.h"
#include "objects/valuetext.h"
#include "project/prntmp.h"

#include <QPainter>
#include <algorithm>

namespace mw {

QByteArray HexDumpText(std::span<const std::uint8_t> bytes)
{
    QByteArray text;
    text.reserve(qsizetype(bytes.size()) * 6);
    for (std::uint8_t b : bytes) {
        const std::array<char, 2> hex = ka::ByteToHexPair(b);
        text.append("0x", 2);
        text.append(hex[0]);
        text.append(hex[1]);
        text.append(',');
        text.append('\0');
    }
    return text;
}

std::vector<std::uint8_t> PackRowsHorizontal(const QImage& image)
{
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0)
        return {};
    // Rounded up to whole bytes: a width of 10 gives 17 / 8 = 2 bytes.
    const int rowBytes = (width + 7) / 8;
    std::vector<std::uint8_t> out(std::size_t(rowBytes) * std::size_t(height), 0);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* row = out.data() + std::size_t(y) * std::size_t(rowBytes);
        // The mask drops the alpha byte, so pure black alone sets a bit. Pixel 10 goes to byte 1
        // as 0x80 >> 2 = 0x20.
        for (int x = 0; x < width; ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                row[x / 8] |= std::uint8_t(0x80u >> (x % 8));
    }
    return out;
}

QImage PagePicture(const THmPage& page)
{
    gfx::Bitmap picture;
    prj::RenderObjects(picture, page.Page.Objects);
    return picture.Image();
}

QImage PageClientPicture(const THmPage& page)
{
    return PagePicture(page).scaled(page.ClientSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::vector<std::uint8_t> PagePanelBytes(const THmPage& page)
{
    const TProjectModel& g = Gorm();
    return ka::PackPanelBitmap(gfx::Bitmap(PagePicture(page)), std::max(g.GridWidth, 1), std::max(g.GridHeight, 1));
}

QImage PageObjectsPicture(const THmPage& page)
{
    QImage picture(page.ClientSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Places are stored zoomed: 30 at zoom 2 is drawn at 15. Later objects cover earlier ones.
    for (const std::unique_ptr<TKaObj>& obj : page.Page.Objects)
        painter.drawImage(obj->Left() / obj->Zoom(), obj->Top() / obj->Zoom(), obj->Bmp.Image());
    return picture;
}

} // namespace mw
