#include "stbmp.h"

#include "pagecompose.h"
#include "recordcheck.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

TStBmp::TStBmp(gfx::ControlHost* owner) : TKaObj(owner)
{
    SetObjType(otStaticPicture);
    ResizeBmp = false;
    Bmp.SetSize(16, 16);
    FixedScale = false;
}

bool TStBmp::BmpLoad(const QString& fileName, int w, int h)
{
    if (fileName.isEmpty())
        return false;
    QImage loaded = QImageReader(fileName).read();
    if (loaded.isNull())
        return false;

    w = std::clamp(w, 0, loaded.width());
    h = std::clamp(h, 0, loaded.height());
    // Transparent parts of a picture are background, i.e. white.
    QImage part(w, h, QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        painter.drawImage(QPoint(0, 0), loaded, QRect(0, 0, w, h));
    }
    gfx::Bitmap picture(part);
    BmpModify(picture);

    Bmp.SetSize(w * DotW(), h * DotH());
    Bmp.canvas().Draw(0, 0, picture.Image());
    SetWidth(Bmp.Width() * Zoom());
    SetHeight(Bmp.Height() * Zoom());
    Bmp.StretchTopLeft(w, h);
    return true;
}

ka::Result TStBmp::BmpCopyIn(const gfx::Bitmap& picture, int)
{
    gfx::Bitmap kept = Bmp;
    Bmp.Assign(picture.Image());
    ka::Result stored = ka::CheckRecord(*this);
    if (!stored)
        Bmp = kept;
    return stored;
}

void TStBmp::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    RecordSelRgn();
    Invalidate();
}

void TStBmp::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}
