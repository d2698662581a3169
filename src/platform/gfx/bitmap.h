#pragma once
// An in-memory picture with its own canvas: the object images, state pictures
// and scratch pictures of the screen objects. Resizing keeps the top-left part
// and makes new area white.
#include "canvas.h"

#include <QImage>

namespace gfx {

class Bitmap {
public:
    Bitmap();
    // A white picture; an empty one when its image cannot be made (memory).
    Bitmap(int width, int height);
    explicit Bitmap(const QImage& image);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);

    // A picture may have a width and no height (or the reverse), as the
    // objects size their pictures one side at a time.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Resize; false, and the picture unchanged, when the image of that size
    // cannot be made (memory).
    bool SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    // Stretch the top-left width x height area over the whole picture: the
    // last step of drawing at panel resolution and growing by the dot size.
    void StretchTopLeft(int width, int height);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    bool IsBlack(int x, int y) const { return Pixel(x, y) == clBlack; }

    void Fill(TColor color);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    void Assign(const QImage& image);

private:
    QImage image_; // null while the picture is empty
    int width_ = 0;
    int height_ = 0;
    Canvas canvas_;
};

} // namespace gfx
