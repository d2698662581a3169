#include "picturefile.h"

#include "panelbitmap.h"
#include "recordlayout.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace ka {

namespace {

Result NoPicture(const QString& fileName)
{
    return Result::Failed(QStringLiteral("\"%1\" is no picture that can be read.").arg(fileName));
}

Result SizeUnstated(const QString& fileName)
{
    return Result::Failed(
        QStringLiteral("\"%1\" does not state the size of its picture before it is read, so it is not read.")
            .arg(fileName));
}

Result TooLarge(const QString& fileName, QSize size)
{
    return Result::Failed(QStringLiteral("\"%1\" holds a picture of %2 x %3 pixels, more than can be loaded: a "
                                         "picture file may be at most %4 x %4 pixels, and a panel picture at most "
                                         "65,535 bytes (width x height / 8).")
                              .arg(fileName)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(kMaxPictureFileSide));
}

Result LargerThanStated(const QString& fileName, QSize stated)
{
    return Result::Failed(QStringLiteral("\"%1\" could not be read: it is damaged, or its picture is larger than the "
                                         "%2 x %3 pixels its header states.")
                              .arg(fileName)
                              .arg(stated.width())
                              .arg(stated.height()));
}

// While it lives, Qt's decoders refuse to allocate more than what a picture
// of the stated size needs (at 8 bytes a pixel, the deepest format they
// decode to), and never more than the largest picture file we read needs:
// a file whose image is larger than its header states (an icon holding a
// bigger PNG) is refused before it is decoded. Qt's limit is one for the
// whole program; pictures are read on the user-interface thread only.
class DecodeLimit {
public:
    explicit DecodeLimit(QSize stated) : previous_(QImageReader::allocationLimit())
    {
        constexpr qint64 kMegabyte = 1 << 20;
        constexpr qint64 kMostBytes = qint64(kMaxPictureFileSide) * kMaxPictureFileSide * 4;
        const qint64 bytes = std::min(qint64(stated.width()) * stated.height() * 8, kMostBytes);
        QImageReader::setAllocationLimit(int(std::max<qint64>((bytes + kMegabyte - 1) / kMegabyte, 1)));
    }
    ~DecodeLimit() { QImageReader::setAllocationLimit(previous_); }
    DecodeLimit(const DecodeLimit&) = delete;
    DecodeLimit& operator=(const DecodeLimit&) = delete;

private:
    int previous_;
};

QSize Kept(QSize file, QSize keep)
{
    return {std::clamp(keep.width(), 0, file.width()), std::clamp(keep.height(), 0, file.height())};
}

// What decoding a picture of this size would cost, and what of it would be
// stored, both bounded.
bool Fits(QSize file, QSize keep)
{
    if (file.width() > kMaxPictureFileSide || file.height() > kMaxPictureFileSide)
        return false;
    const QSize kept = Kept(file, keep);
    return PanelBitmapSize(kept.width(), kept.height()) <= layout::kMaxCount;
}

} // namespace

Result ReadPictureFile(const QString& fileName, gfx::Bitmap& picture, QSize keep)
{
    if (fileName.isEmpty())
        return NoPicture(fileName);
    QImageReader reader(fileName);
    if (!reader.canRead())
        return NoPicture(fileName);
    if (!reader.supportsOption(QImageIOHandler::Size))
        return SizeUnstated(fileName);
    const QSize stated = reader.size();
    if (stated.isEmpty())
        return NoPicture(fileName);
    if (!Fits(stated, keep))
        return TooLarge(fileName, stated);
    // Where the format can, only the part kept is decoded.
    const QSize kept = Kept(stated, keep);
    if (kept != stated)
        reader.setClipRect(QRect(0, 0, std::max(kept.width(), 1), std::max(kept.height(), 1)));
    QImage loaded;
    {
        const DecodeLimit limit(stated);
        loaded = reader.read();
    }
    if (loaded.isNull())
        return LargerThanStated(fileName, stated);
    // The pixels decoded are what counts, whatever the header said.
    if (!Fits(loaded.size(), keep))
        return TooLarge(fileName, loaded.size());

    const QSize part = Kept(loaded.size(), keep);
    if (part.isEmpty()) {
        picture = gfx::Bitmap();
        return {};
    }
    // Transparent parts of a picture are background, i.e. white.
    QImage white(part, QImage::Format_RGB32);
    white.fill(Qt::white);
    {
        QPainter painter(&white);
        painter.drawImage(QPoint(0, 0), loaded, QRect(QPoint(0, 0), part));
    }
    picture.Assign(white);
    return {};
}

} // namespace ka
