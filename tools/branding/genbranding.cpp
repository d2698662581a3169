// Draws the program's icon and splash picture: genbranding <icon.ico> <splash.jpg>.
// Both are drawn here rather than kept as binary files.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// A small operator panel: a grey case, a dark-on-light screen and four keys.
void DrawPanel(QPainter& p, const QRectF& r)
{
    // Sizes are fractions of r, so one drawing serves both pictures: the pen is 1 pixel wide in
    // the 32-pixel icon and about 6.9 in the 220-pixel splash panel. It stays set for the screen
    // and the keys.
    p.setPen(QPen(QColor(40, 40, 40), r.width() / 32.0));
    p.setBrush(QColor(150, 155, 160));
    // The inset keeps the icon's outline inside its image, as half of the pen's width falls
    // outside the rectangle.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.width() / 10.0, r.width() / 10.0);
    const QRectF screen(r.left() + r.width() * 0.15, r.top() + r.height() * 0.15, r.width() * 0.7,
                        r.height() * 0.45);
    p.setBrush(QColor(200, 220, 170));
    p.drawRect(screen);
    // fillRect ignores the pen, so these bars get no outline.
    p.fillRect(QRectF(screen.left() + screen.width() * 0.1, screen.top() + screen.height() * 0.3,
                      screen.width() * 0.5, screen.height() * 0.15),
               Qt::black);
    p.fillRect(QRectF(screen.left() + screen.width() * 0.1, screen.top() + screen.height() * 0.6,
                      screen.width() * 0.7, screen.height() * 0.15),
               Qt::black);
    p.setBrush(QColor(60, 90, 140));
    const double key = r.width() * 0.13;
    // The last key starts at 0.15 + 3 * 0.19 = 0.72 of the width and ends at 0.85, in line with
    // the screen's right edge.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(r.left() + r.width() * 0.15 + i * r.width() * 0.19, r.top() + r.height() * 0.7, key, key));
}

QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so this must come before painting; the corners outside
    // the rounded case stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPanel(p, QRectF(0, 0, size, size));
    return image;
}

QImage Splash()
{
    // No alpha is needed, and no fill either, since the gradient covers the whole image.
    QImage image(600, 460, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's end repeats the image height; change both together.
    QLinearGradient sky(0, 0, 0, 460);
    sky.setColorAt(0, QColor(30, 50, 80));
    sky.setColorAt(1, QColor(10, 20, 35));
    p.fillRect(image.rect(), sky);
    DrawPanel(p, QRectF(60, 110, 220, 220));
    QFont title(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    // There is no word wrap here, so a longer title has to fit the 280 pixels on one line.
    p.drawText(QRectF(300, 150, 280, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorrelix"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.setPen(QColor(190, 205, 225));
    p.drawText(QRectF(300, 225, 280, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Screens for operator panels"));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: genbranding <icon.ico> <splash.jpg>\n");
        return 2;
    }
    // Qt picks its platform when the application object is built, so this has to be set before it;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // If the icon fails the splash is not tried; if only the splash fails, the icon stays on disk.
    if (!Icon(32).save(QString::fromLocal8Bit(argv[1]), "ICO") ||
        !Splash().save(QString::fromLocal8Bit(argv[2]), "JPG", 90)) {
        std::fprintf(stderr, "genbranding: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
