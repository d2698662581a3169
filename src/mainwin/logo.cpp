/*
 * Builds the start-up splash in its constructor: a picture label filling the window, with the
 * version row laid out over its lower right corner. FormCreate runs last, because it needs Image1
 * to exist. Without a picture file the label keeps its plain background, and PictureLoaded tells
 * the two cases apart.
 */
#include "logo.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace mw {

namespace {
constexpr int kWidth = 600;
constexpr int kHeight = 460;

QLabel* OverPictureLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    return label;
}
} // namespace

TLogo::TLogo(QWidget* owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Logo"));
    setFixedSize(kWidth, kHeight);
    Image1 = ui::Named(new QLabel(this), "Image1");
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setScaledContents(true);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Image1->setStyleSheet(QStringLiteral("background: #203040;"));

    VersionLabel = ui::Named(OverPictureLabel(QStringLiteral("Version"), this), "VersionLabel");
    VersionNumber = ui::Named(OverPictureLabel(QStringLiteral("1.8"), this), "VersionNumber");
    auto* version = new QHBoxLayout;
    version->addStretch();
    version->addWidget(VersionLabel);
    version->addWidget(VersionNumber);
    auto* top = new QVBoxLayout(this);
    top->addStretch();
    top->addLayout(version);
    top->setContentsMargins(0, 0, 24, 18);

    // Without a primary screen the window stays where the platform puts it. On a free area of 1920
    // x 1080 at 0,0 the centres are (959, 539) and (299, 229), so the splash moves to (660, 310).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

void TLogo::FormCreate()
{
    // A missing or unreadable file gives a null pixmap, not an error.
    const QPixmap picture(Gorm().AppPath + QStringLiteral("SplashPageQv.jpg"));
    if (!picture.isNull())
        Image1->setPixmap(picture);
}

bool TLogo::PictureLoaded() const { return !Image1->pixmap().isNull(); }

} // namespace mw
