/*
 * Builds the dialog from labels and one button in the constructor, and leaves what depends on the
 * running program, the language texts and the icon, to FormShow, which showEvent runs at each
 * show. The link is an ordinary label: the dialog watches it through an event filter, and
 * eventFilter turns a left-button release on it into a call of Label1Click, which opens the page
 * with the desktop's own handler.
 */
#include "aboutbox.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mw {

namespace {
QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text shows markup characters as they are.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    ProgramIcon = ui::Named(new QLabel(this), "ProgramIcon");
    ProgramIcon->setFixedSize(33, 33);
    ProgramIcon->setScaledContents(true);
    ProductName = ui::Named(PlainLabel(QStringLiteral("Quorrelix"), this), "ProductName", "TLabel");
    QFont big = ProductName->font();
    big.setBold(true);
    ProductName->setFont(big);
    Version = ui::Named(PlainLabel(QStringLiteral("Version 1.8"), this), "Version", "TLabel");
    Copyright = ui::Named(PlainLabel(QStringLiteral("Screen editor for operator panels"), this), "Copyright", "TLabel");
    Label1 = ui::Named(PlainLabel(QString::fromLatin1(kAboutUrl), this), "Label1", "TLabel");
    QFont link = Label1->font();
    link.setUnderline(true);
    Label1->setFont(link);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Label1->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so without this filter a click on the link would do nothing.
    Label1->installEventFilter(this);
    OKButton = ui::Named(new QPushButton(QStringLiteral("OK"), this), "OKButton", "TButton");
    OKButton->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addWidget(Copyright);
    texts->addWidget(Label1);
    auto* head = new QHBoxLayout;
    head->addWidget(ProgramIcon, 0, Qt::AlignTop);
    head->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addSpacing(12);
    top->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Runs before the base handler so that texts and icon are in place first. It can run more than
    // once for one dialog, so FormShow must stay repeatable.
    FormShow();
    QDialog::showEvent(event);
}

void TAboutBox::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    // A missing icon leaves the place empty.
    const QIcon icon(Gorm().AppPath + QStringLiteral("Wemdo.ico"));
    // QIcon may return a smaller pixmap than asked for; the label's scaled contents stretch it to
    // 33 by 33.
    ProgramIcon->setPixmap(icon.pixmap(33, 33));
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid only for a mouse event. Returning true
    // ends the handling of the release; other events go on to the base class.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::Label1Click()
{
    // The colour changes whether or not the page opens, and nothing in this class turns it back to
    // blue.
    Label1->setStyleSheet(QStringLiteral("color: #800080;"));
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kAboutUrl)));
}

} // namespace mw
