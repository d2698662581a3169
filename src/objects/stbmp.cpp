/*
 * Takes a picture from a file or from another bitmap and keeps it as the object's content, so a
 * repaint only refreshes the control.
 */
#include "stbmp.h"

#include "pagecompose.h"
#include "picturefile.h"
#include "recordcheck.h"

TStBmp::TStBmp(gfx::ControlHost* owner) : TKaObj(owner)
{
    SetObjType(otStaticPicture);
    ResizeBmp = false;
    Bmp.SetSize(16, 16);
    FixedScale = false;
}

ka::Result TStBmp::BmpLoad(const QString& fileName, int w, int h)
{
    gfx::Bitmap picture;
    if (ka::Result read = ka::ReadPictureFile(fileName, picture, QSize(w, h)); !read)
        return read;
    BmpModify(picture);

    w = picture.Width();
    h = picture.Height();
    // Bmp is widened to dots first because the control's size is taken from it; StretchTopLeft
    // then spreads the picture over that area. With DotW() = 2, a picture 40 wide makes Bmp 80
    // wide.
    Bmp.SetSize(w * DotW(), h * DotH());
    Bmp.canvas().Draw(0, 0, picture.Image());
    SetWidth(Bmp.Width() * Zoom());
    SetHeight(Bmp.Height() * Zoom());
    Bmp.StretchTopLeft(w, h);
    return {};
}

ka::Result TStBmp::BmpCopyIn(const gfx::Bitmap& picture, int)
{
    gfx::Bitmap kept = Bmp;
    // Goes in before the check, which examines this object as it stands.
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
