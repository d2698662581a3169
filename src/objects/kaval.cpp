/*
 * Draws a number in two ways: as an editor placeholder and as the text of CurVal on a composed
 * page. For the placeholder, BeginPlaceholder shrinks and clears the picture and measures a cell,
 * PlaceholderLayout turns the measures into positions, and FinishPlaceholder draws them and grows
 * the picture back. ComposeValue shrinks, draws and grows in the same way. Both paths use the
 * object's one Bmp, so the last one run decides what it holds.
 */
#include "kaval.h"

#include "frameinset.h"
#include "pagecompose.h"
#include "panelfont.h"
#include "valuetext.h"

#include <algorithm>

namespace {

bool HasSignPlace(int valType) { return valType == dtSigned || valType == dtFloat; }

} // namespace

TKaVal::TKaVal(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QStringLiteral("D0"))
{
    Bmp.SetSize(48, 16);
    // ResizeBmp is switched on only after these two calls, so sizing the control by the zoom
    // leaves the picture at 48 x 16.
    SetWidth(48 * Zoom());
    SetHeight(16 * Zoom());
    ResizeBmp = true;
    SetObjType(otNumericDisplay);
    // FontSet ignores kinds without a panel font, so the type has to be set first.
    FontSet(0);
    BmpRePaint();
}

QString TKaVal::ValToStr(std::uint32_t value) const
{
    return ka::DisplayValueText(value, ValType, Is32Bit != 0, IntDigits, DecDigits, DispMode == 2);
}

int TKaVal::ValueCharCount(int valType, int intDigits, int decDigits)
{
    const int sign = HasSignPlace(valType) ? 1 : 0;
    // The point takes a place only when there are decimals: a signed value with 5 and 2 digits
    // needs 1 + 5 + 3 = 9.
    return sign + intDigits + (decDigits > 0 ? decDigits + 1 : 0);
}

TValuePlaceholder TKaVal::PlaceholderLayout(int w, int h, int c, int ch) const
{
    const ka::TFrameInset inset = ka::FrameInset(ObjFrame, w, h);
    const int s = inset.Margins;
    const int innerW = inset.Inner.width();
    // For a signed value with 5 and 2 digits n is 9, and without leading zeros t spans 9 - 5 + 1 =
    // 5 cells.
    const int n = ValueCharCount(ValType, IntDigits, DecDigits);
    // Only one integer digit is drawn unless leading zeros are shown.
    const int t = DispMode == 2 ? c * n : c * (n - IntDigits + 1);

    TValuePlaceholder layout;
    layout.Y = ch / 2 < (h - s) / 2 ? (h - s) / 2 - ch / 2 : 0;

    int x0 = 0;
    if (t < w - s) {
        switch (HPos) {
        case 0: x0 = 0; break;
        case 1: x0 = innerW - t; break;
        case 2: x0 = (innerW - t) / 2; break;
        // Any other position code leaves Items empty, so no text is drawn.
        default: return layout;
        }
    } else {
        // With innerW 40 and t 48 the text starts at -8, which keeps the last digits visible.
        x0 = HPos == 0 ? 0 : innerW - t; // cut at the left
    }

    int q = 0;
    const auto at = [&](int pos) { return x0 + pos * c; };
    if (HasSignPlace(ValType)) {
        layout.Items.push_back({at(0), QStringLiteral("$")});
        q = 1;
    }
    if (DispMode == 2) {
        layout.Items.push_back({at(q), QString(IntDigits, u'0')});
        q += IntDigits;
    } else {
        // The cell is counted even when its zero is left out, so the point and decimals keep their
        // places.
        if (!(HPos == 0 && IntDigits == 0))
            layout.Items.push_back({at(q), QStringLiteral("0")});
        q += 1;
    }
    if (DecDigits > 0) {
        layout.Items.push_back({at(q) + c / 2, QStringLiteral(".")});
        q += 1;
        layout.Items.push_back({at(q), QString(DecDigits, u'0')});
    }
    return layout;
}

std::optional<TKaVal::TPlaceholderMetrics> TKaVal::BeginPlaceholder(TKaObj& obj)
{
    if (obj.Bmp.Empty())
        return std::nullopt;
    obj.ShrinkToPanel();
    obj.FontSet(obj.fontsize);
    obj.BmpClear();
    TPlaceholderMetrics m;
    m.W = obj.Bmp.Width();
    m.H = obj.Bmp.Height();
    m.C = std::max(obj.GetWideTextWidth(QStringLiteral("0")), int(obj.GlyphWidth));
    m.Ch = obj.GetWideTextHeight(QStringLiteral("0"));
    return m;
}

void TKaVal::FinishPlaceholder(TKaObj& obj, const TValuePlaceholder& layout)
{
    const ka::TFrameInset inset = ka::FrameInset(obj.ObjFrame, obj.Bmp.Width(), obj.Bmp.Height());
    if (!inset.Inner.isEmpty() && !layout.Items.empty()) {
        // A separate bitmap clips the text to the inner area, so a long value cannot run over the
        // frame.
        gfx::Bitmap inner(inset.Inner.width(), inset.Inner.height());
        inner.canvas().font = obj.Bmp.canvas().font;
        for (const TValuePlaceholder::Item& item : layout.Items)
            obj.TextOutBmp(inner, item.X, layout.Y, item.Text);
        obj.Bmp.canvas().Draw(inset.Inner.x(), inset.Inner.y(), inner.Image());
    }
    if (obj.ObjFrame != 0)
        obj.ObjFramePaint();
    // Undoes the shrink of BeginPlaceholder, so each successful Begin needs one Finish.
    obj.GrowToDots();
}

void TKaVal::BmpRePaint()
{
    const std::optional<TPlaceholderMetrics> m = BeginPlaceholder(*this);
    if (!m)
        return;
    FinishPlaceholder(*this, PlaceholderLayout(m->W, m->H, m->C, m->Ch));
    Invalidate();
}

QPoint TKaVal::ValueTextPlace(QSize image, QSize value, TAlignCode hpos, TAlignCode vpos, std::uint8_t frame)
{
    // With room 48 and size 40, codes 0, 2 and 1 give 0, 4 and 8.
    const auto place = [](int room, int size, TAlignCode pos) {
        switch (pos) {
        case 0: return 0;
        case 2: return (room - size) / 2;
        default: return room - size;
        }
    };
    const int offset = ka::FrameValueOffset(frame);
    return {place(image.width(), value.width(), hpos) + offset, place(image.height(), value.height(), vpos) + offset};
}

void TKaVal::DrawValueText(gfx::Bitmap& image, int font, const QString& text, TAlignCode hpos, TAlignCode vpos,
                           std::uint8_t frame)
{
    if (text.isEmpty())
        return;
    gfx::Bitmap value;
    ka::DrawPanelText(value, font, text.toLatin1().toStdString());
    const QPoint at = ValueTextPlace(QSize(image.Width(), image.Height()), QSize(value.Width(), value.Height()), hpos,
                                     vpos, frame);
    image.canvas().Draw(at.x(), at.y(), value.Image());
}

void TKaVal::ComposeValue(TKaObj& obj, const QString& text, TAlignCode hpos, TAlignCode vpos, int w, int h,
                          std::span<std::uint8_t> page)
{
    if (!obj.Bmp.Empty()) {
        // The page shows the value alone, not the placeholder below it.
        obj.ShrinkToPanel();
        obj.BmpClear();
        if (obj.ObjFrame != 0)
            obj.ObjFramePaint();
        DrawValueText(obj.Bmp, obj.fontsize, text, hpos, vpos, obj.ObjFrame);
        obj.GrowToDots();
    }
    // Reached for an empty picture too. The picture keeps the value until BmpRePaint draws the
    // placeholder again.
    ka::ComposeIntoPage(obj, w, h, page);
}

void TKaVal::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    ComposeValue(*this, ValToStr(CurVal), HPos, VPos, w, h, page);
}

int TKaVal::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
