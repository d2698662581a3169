/*
 * Holds a 32-bit picture as an image, a separately stored size and a canvas that draws into that
 * image. The size is kept apart because one side may be positive while the other is zero, when the
 * image is null. Whatever replaces the image must update the size and attach the canvas again.
 */
#include "bitmap.h"

#include <QPainter>
#include <algorithm>

namespace gfx {

static QImage NewImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // QImage leaves new pixels uninitialised, so the fill is what makes added area white.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQRgb(clWhite));
    return image;
}

// A size with both sides positive needs an image; without one the picture
// must not claim that size.
static bool ImageMissing(const QImage& image, int width, int height)
{
    return width > 0 && height > 0 && image.isNull();
}

Bitmap::Bitmap() { canvas_.Attach(&image_); }

Bitmap::Bitmap(int width, int height) : image_(NewImage(width, height))
{
    if (!ImageMissing(image_, width, height)) {
        width_ = std::max(0, width);
        height_ = std::max(0, height);
    }
    canvas_.Attach(&image_);
}

Bitmap::Bitmap(const QImage& image) { Assign(image); }

Bitmap::Bitmap(const Bitmap& other)
    : image_(other.image_), width_(other.width_), height_(other.height_), canvas_(other.canvas_)
{
    // The copied canvas still targets the other picture's image and must be pointed at this one.
    canvas_.Attach(&image_);
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        image_ = other.image_;
        width_ = other.width_;
        height_ = other.height_;
        canvas_ = other.canvas_;
        canvas_.Attach(&image_);
    }
    return *this;
}

void Bitmap::Assign(const QImage& image)
{
    // Pixel access casts scan lines to QRgb, which relies on this 32-bit format.
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    width_ = image_.width();
    height_ = image_.height();
    canvas_.Attach(&image_);
}

bool Bitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_)
        return true;
    QImage grown = NewImage(width, height);
    if (ImageMissing(grown, width, height))
        return false;
    // Limits come from the image, not the stored size: growing 20x0 to 20x10 starts from a null
    // image, so no row is copied.
    const int w = std::min(width, image_.width());
    const int h = std::min(height, image_.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(grown.scanLine(y)));
    // Members change only after the new image exists, which keeps the old picture whole on
    // failure.
    image_ = std::move(grown);
    width_ = width;
    height_ = height;
    canvas_.Attach(&image_);
    return true;
}

void Bitmap::StretchTopLeft(int width, int height)
{
    if (Empty() || width <= 0 || height <= 0)
        return;
    if (width == Width() && height == Height())
        return;
    // The source is copied out first because the painter overwrites the same image. On a 16x16
    // picture, an 8x8 area turns each pixel into a 2x2 block.
    const QImage part = image_.copy(0, 0, width, height);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(image_.rect(), part);
}

TColor Bitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clWhite;
    return FromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Bitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    // The non-const scanLine detaches shared image data, so copies of this picture keep their
    // pixels.
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(color);
}

void Bitmap::Fill(TColor color)
{
    if (!image_.isNull())
        image_.fill(ToQRgb(color));
}

} // namespace gfx
