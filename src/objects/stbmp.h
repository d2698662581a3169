#pragma once
// Static picture: a monochrome picture loaded from a file; the image is its
// content and is never redrawn from properties.
#include "kaobj.h"

class TStBmp : public TKaObj {
public:
    explicit TStBmp(gfx::ControlHost* owner = nullptr);

    QString FileName; // the file the picture was loaded from; not stored

    // Load a picture file (any format Qt reads: BMP, JPEG, PNG, ...), keep at
    // most its top-left w x h panel pixels in black and white and size the
    // control to it. Refused, with a message and the object unchanged, as
    // ka::ReadPictureFile refuses.
    ka::Result BmpLoad(const QString& fileName, int w, int h);
    // The picture's size and pixels as they are; state is not used.
    // Refused, with a message and the picture unchanged, when the object
    // could no longer be stored with it.
    ka::Result BmpCopyIn(const gfx::Bitmap& picture, int state) override;
    // The picture is content, not drawn: only the control is refreshed.
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
};
