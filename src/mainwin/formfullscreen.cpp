/*
 * Works out where an object's device texts fit inside the page and paints them into the picture
 * shown by a full-screen dialog. PlaceIoTexts is pure geometry fed by a measuring callback, and
 * DrawIoPoints builds that callback from its painter's font metrics, so the sizes used for placing
 * are those of the drawn text. Painting changes Picture alone; ShowPicture turns it into the
 * label's pixmap, so it has to run after the drawing for the texts to be seen.
 */
#include "mainwin/formfullscreen.h"

#include "editor/hmpage.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kaobj.h"
#include "objects/kindrules.h"
#include "objects/rectmeter.h"
#include "ui/uiprompt.h"

#include <QLabel>
#include <QPalette>
#include <QMouseEvent>
#include <QPainter>

namespace mw {

namespace {

// The one device text of a kind that has one; null for the others.
const QString* SingleDevText(const TKaObj& obj)
{
    // The kind rule decides first whether a single text is drawn at all; the casts then find which
    // class holds it. An object whose kind passes but whose class is neither of the two yields
    // null.
    const ka::TKindRule* rule = ka::KindRule(obj.ObjType);
    if (!rule || !rule->IoTextsDrawn || rule->DevTexts != ka::KindRefs::One)
        return nullptr;
    if (const auto* refs = dynamic_cast<const TDevRefFields*>(&obj))
        return &refs->DevText;
    // The quarter-dial meter keeps its text outside the reference fields.
    if (const auto* meter = dynamic_cast<const TRectMeter*>(&obj))
        return &meter->DevText;
    return nullptr;
}

} // namespace

std::vector<TIoText> PlaceIoTexts(const TKaObj& obj, int wmax, int hmax,
                                  const std::function<QSize(const QString&)>& measure)
{
    int x = obj.Left();
    int y = obj.Top();
    if (const QString* text = SingleDevText(obj)) {
        const QSize size = measure(*text);
        // The text is moved just far enough to end at the edge: with hmax 100, a top of 95 and a
        // height of 12, y becomes 88.
        if (y + size.height() > hmax)
            y = hmax - size.height();
        if (x + size.width() > wmax)
            x = wmax - size.width();
        return {{*text, {x, y}}};
    }
    if (ka::KindDevTexts(obj.ObjType) != ka::KindRefs::WriteReadNotify)
        return {};
    const auto* refs = dynamic_cast<const TTriDevRefFields*>(&obj);
    if (!refs)
        return {};
    const QSize write = measure(refs->WriteText);
    // The write text alone sets the block's height, three lines and two gaps of one pixel. With a
    // line height of 10, hmax 100 and a top of 90, y becomes 68 and the lines start at 68, 79 and
    // 90, so the last ends at 100.
    if (y + 3 * write.height() + 2 > hmax)
        y = hmax - (3 * write.height() + 2);
    if (x + write.width() > wmax)
        x = wmax - write.width();
    std::vector<TIoText> texts{{refs->WriteText, {x, y}}};
    if (refs->ReadUsed)
        texts.push_back({refs->ReadText, {x, y + measure(refs->ReadText).height() + 1}});
    if (refs->CallUsed)
        texts.push_back({refs->CallText, {x, y + 2 * measure(refs->CallText).height() + 2}});
    return texts;
}

TFormFullScreen::TFormFullScreen(QWidget* owner) : QDialog(owner, Qt::FramelessWindowHint)
{
    ui::Named(this, "FormFullScreen", "TFormFullScreen");
    setModal(true);
    // The panel is black and white, and so is the screen around its page.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    ImgPage = ui::Named(new QLabel(this), "ImgPage", "TImage");
    ImgPage->setGeometry(0, 0, 105, 105);
    ImgPage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture = QImage(105, 105, QImage::Format_RGB32);
    Picture.fill(Qt::white);
}

void TFormFullScreen::ShowPicture()
{
    ImgPage->resize(Picture.size());
    ImgPage->setPixmap(QPixmap::fromImage(Picture));
}

void TFormFullScreen::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The picture does not take clicks: they reach the window here.
    if (ImgPage->geometry().contains(event->position().toPoint()))
        ImgPageClick();
    else
        FormClick();
}

void TFormFullScreen::DrawIoPoints()
{
    const TProjectModel& g = Gorm();
    THmPage* page = HmPage();
    if (g.ViewMode != 3 || Tag != 1 || !page)
        return;
    const int zoom = page->Page.Zoom;
    const int wmax = KaType().ScreenWidth * g.GridWidth * zoom;
    const int hmax = KaType().ScreenHeight * g.GridHeight * zoom;
    // Points as on the screen the view shows on.
    const qreal dpi = logicalDpiY();
    // Dots per inch become dots per metre, 96 giving 3780. This has to be set before the painter
    // opens, because a font in points takes its pixel size from the resolution of the image.
    Picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    Picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&Picture);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = painter.font();
    font.setPointSize(IoFontPoints(zoom));
    font.setStyleStrategy(QFont::NoAntialias); // black letters, no grey edges
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const auto measure = [&metrics](const QString& text) {
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    };
    for (const std::unique_ptr<TKaObj>& obj : page->Page.Objects)
        for (const TIoText& text : PlaceIoTexts(*obj, wmax, hmax, measure))
            painter.drawText(QRect(text.At, measure(text.Text)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             text.Text);
}

} // namespace mw
