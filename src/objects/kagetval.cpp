/*
 * Draws the placeholder of a numeric input field and composes its value into a page. BmpRePaint
 * gets the measures from TKaVal, PlaceholderLayout turns them into positioned text pieces and
 * TKaVal draws those.
 */
#include "kagetval.h"

#include "frameinset.h"
#include "valuetext.h"

TKaGetVal::TKaGetVal(gfx::ControlHost* owner)
    : TKaObj(owner), TTriDevRefFields(ka::kWordDevAddr, QStringLiteral("D0"))
{
    Bmp.SetSize(48, 16);
    SetWidth(48 * Zoom());
    SetHeight(16 * Zoom());
    ResizeBmp = true;
    SetObjType(otNumericInput);
    // FontSet ignores kinds without a panel font, so the type has to be set before it.
    FontSet(0);
    BmpRePaint();
}

void TKaGetVal::SetSurface(std::uint8_t s)
{
    Surface = s;
    FixedScale = false;
    BmpRePaint();
}

QString TKaGetVal::ValToStr(std::uint32_t value) const
{
    return ka::DisplayValueText(value, ValType, Is32Bit != 0, IntDigits, DecDigits, false);
}

TValuePlaceholder TKaGetVal::PlaceholderLayout(int w, int h, int c, int ch) const
{
    const ka::TFrameInset inset = ka::FrameInset(ObjFrame, w, h);
    const int s = inset.Margins;
    const int innerW = inset.Inner.width();
    const int t = c * TKaVal::ValueCharCount(ValType, IntDigits, DecDigits);

    TValuePlaceholder layout;
    // A character too tall for the room leaves Y at its default. With h 16, s 2 and ch 8, the
    // centre gives 3, the top 2 and the bottom 6.
    if (ch / 2 < (h - s) / 2) {
        switch (VPos) {
        case 2: layout.Y = (h - s) / 2 - ch / 2; break;
        case 0: layout.Y = s; break;
        default: layout.Y = h - s - ch; break;
        }
    }

    int x0 = 0;
    // Text that is too wide starts at 0; an unknown HPos returns a layout without items.
    if (t < w - s) {
        switch (HPos) {
        case 0: x0 = 0; break;
        case 1: x0 = innerW - t; break;
        case 2: x0 = (innerW - t) / 2; break;
        default: return layout;
        }
    }

    int q = 0;
    const auto at = [&](int pos) { return x0 + pos * c; };
    if (ValType == dtSigned || ValType == dtFloat) {
        layout.Items.push_back({at(0), QStringLiteral("$")});
        q = 1;
    }
    layout.Items.push_back({at(q), QString(IntDigits, u'#')});
    q += IntDigits;
    if (DecDigits > 0) {
        // The point sits half a cell into its place. For a signed value with 5 and 2 digits, c 8
        // and x0 0, the digits start at 8, the point at 52 and the decimals at 56.
        layout.Items.push_back({at(q) + c / 2, QStringLiteral(".")});
        q += 1;
        layout.Items.push_back({at(q), QString(DecDigits, u'#')});
    }
    return layout;
}

void TKaGetVal::BmpRePaint()
{
    const std::optional<TKaVal::TPlaceholderMetrics> m = TKaVal::BeginPlaceholder(*this);
    if (!m)
        return;
    TKaVal::FinishPlaceholder(*this, PlaceholderLayout(m->W, m->H, m->C, m->Ch));
    RecordSelRgn();
    Invalidate();
}

void TKaGetVal::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    TKaVal::ComposeValue(*this, ValToStr(CurVal), HPos, VPos, w, h, page);
}

int TKaGetVal::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, WriteText);
}
