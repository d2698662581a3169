/*
 * Keeps a button's states and draws the current one into Bmp. SetCurVal turns a device value into
 * the state index CurPt or, for an input-value button with a read device, into text over the
 * picture. BmpRePaint shrinks Bmp to panel pixels, draws the surface, lets DrawPlaceholder or
 * DrawState fill the inside and grows the result to the dot size; Paint then scales the finished
 * Bmp by the zoom. Text is measured with the font of Bmp's canvas, so the text sizes and packed
 * texts follow the last btnFontSet.
 */
#include "kabtn.h"

#include "actbmp.h"
#include "kaval.h"
#include "pagecompose.h"
#include "panelbitmap.h"
#include "panelfont.h"
#include "valuetext.h"

#include <algorithm>
#include <climits>

namespace {

// Offset of content of the given extent in room, m off the edges. Left and
// top placement may add a lead (the pictures and texts keep a column clear
// of the frame). Unknown positions go to the left (top).
int Placed(TAlignCode pos, int room, int extent, double m, int lead)
{
    // With room 20, extent 10, m 1 and lead 1, the right position gives 8, the centre 5 and the
    // left 2. Centring uses neither margin nor lead, so callers handle content wider than the room
    // inside the margins themselves.
    switch (pos) {
    case 1: return int(room - extent - m - lead);
    case 2: return (room - extent) / 2;
    default: return int(m + lead);
    }
}

// What is left of room inside two margins; never below 0.
int Inside(int room, double m) { return std::max(0, int(room - 2 * m)); }

} // namespace

TKaBtn::TKaBtn(gfx::ControlHost* owner) : TKaObj(owner), TTriDevRefFields(ka::kBitDevAddr, QString())
{
    // The order matters: BmpRePaint does nothing on an empty Bmp, and FontSet checks the object
    // type before it sets a font.
    Bmp.SetSize(20, 10);
    SetObjType(otButton);
    ResizeBmp = true;
    SetStateNum(2);
    FontSet(0);
    BmpRePaint();
}

const TTextItem* TKaBtn::StateText(int i) const
{
    if (i < 0 || i >= TotalState || i >= int(StateTexts.size()))
        return nullptr;
    return &StateTexts[std::size_t(i)];
}

void TKaBtn::SetSurface(TBtnSurface s)
{
    Surface = s;
    FixedScale = s == 3;
}

void TKaBtn::SetBtnPt(int n)
{
    CurPt = n;
    Bmp.Fill(gfx::clWhite);
    BmpRePaint();
}

void TKaBtn::SetStateNum(std::uint8_t n)
{
    // Must be taken before ResizeStates changes the list. Going from 4 states to 2 shows state 1;
    // going to 0 sets CurPt to -1, for which StateText finds no text.
    const bool fewer = int(n) < int(StatePics.size());
    TotalState = n;
    ResizeStates(n, QSize(0, 0));
    StateTexts.resize(n);
    if (fewer)
        SetBtnPt(int(TotalState) - 1);
}

ka::Result TKaBtn::BmpLoad(const QString& fileName)
{
    // CurPt can lie beyond the last state, since SetCurVal accepts values that name none; -1
    // stands for that case.
    const int state = CurPt < TotalState ? CurPt : -1;
    ka::Result loaded = LoadStatePic(state, fileName, *this, INT_MAX, INT_MAX, true);
    if (loaded)
        BmpRePaint();
    return loaded;
}

ka::Result TKaBtn::BmpCopyIn(const gfx::Bitmap& picture, int state) { return CopyStatePic(picture, state, *this); }

void TKaBtn::btnFontSet(int n)
{
    gfx::Font& font = Bmp.canvas().font;
    font.Name = QString::fromUtf16(kBtnFontName);
    font.Size = n + 8;
    // The value placeholder lays its characters out on the glyph cell of
    // the panel font.
    if (const ka::PanelFontInfo* panel = ka::PanelFont(n)) {
        // For a number without a panel font the previous glyph cell stays in force, although the
        // font size and fontsize still change.
        GlyphWidth = std::uint8_t(panel->Cell.width());
        GlyphHeight = std::uint8_t(panel->Cell.height());
    }
    fontsize = n;
    Invalidate();
}

QString TKaBtn::ValToStr(std::uint32_t value) const
{
    return ka::DisplayValueText(value, ValType, Is32Bit != 0, IntDigits, DecDigits, false);
}

void TKaBtn::SetCurVal(std::uint32_t v)
{
    CurVal = v;
    // Relies on the order of TBtnKind: kinds up to bkMaintained show just off and on, so a value
    // of 5 also selects state 1.
    if (BtnKind <= bkMaintained) {
        CurPt = v != 0 ? 1 : 0;
        BmpRePaint();
        return;
    }
    const int target = StateTarget & 0xF0;
    if (BtnKind == bkMultiState && (target == kStateFromValue || target == kStateFromWordBit)) {
        // A value that names no state shows none.
        CurPt = int(std::min<std::uint32_t>(v, INT_MAX));
        BmpRePaint();
        return;
    }
    CurPt = 0;
    if (BtnKind == bkInputValue && ReadAddr != ka::kNoDevAddr) {
        if (Bmp.Empty())
            return;
        // The value goes over the picture that is there.
        ShrinkKeepingPicture();
        if (ObjFrame != 0)
            ObjFramePaint();
        TKaVal::DrawValueText(Bmp, fontsize, ValToStr(CurVal), TxtHPos, TxtVPos, ObjFrame);
        GrowToDots();
        Invalidate();
        return;
    }
    BmpRePaint();
}

void TKaBtn::ShrinkKeepingPicture()
{
    // With a dot size of 1 Bmp is already at panel resolution.
    if (DotW() == 1 && DotH() == 1)
        return;
    // The copy is needed because ShrinkToPanel cuts Bmp to its new size, and the full drawing is
    // then scaled back into it.
    const gfx::Bitmap full = Bmp;
    ShrinkToPanel();
    Bmp.canvas().StretchDraw(QRect(0, 0, Bmp.Width(), Bmp.Height()), full.Image());
}

int TKaBtn::TxtMargin() const
{
    const int W = PanelWidth(), H = PanelHeight();
    switch (Surface) {
    case 1: return 1;
    case 2: return W > 8 && H > 8 ? 4 : 0;
    // The fraction is dropped: a panel width of 40 gives 8.28, so 8, and leaves 24 pixels for the
    // text.
    case 3: return int(W * 0.414 / 2);
    default: return 0;
    }
}

int TKaBtn::TxtWidth(int state) const
{
    const TTextItem* item = StateText(state);
    if (!item)
        return 0;
    const int room = PanelWidth() - 2 * TxtMargin();
    // A text of 50 pixels in a room of 24 counts as 24, and a negative room counts as 0.
    return std::max(0, std::min(GetWideTextWidth(item->text), room));
}

int TKaBtn::TxtHeight(int state) const
{
    const TTextItem* item = StateText(state);
    if (!item)
        return 0;
    const int room = PanelHeight() - 2 * TxtMargin();
    return std::max(0, std::min(GetWideTextHeight(item->text), room));
}

int TKaBtn::GetMaxWidth() const
{
    int m = 0;
    for (std::size_t i = 0; i < StateTexts.size(); ++i) {
        const TTextItem& item = StateTexts[i];
        const gfx::Bitmap* picture = StatePic(int(i));
        if (GetWideTextWidth(item.text) > m)
            m = GlyphWidth * int(item.text.size());
        else if (picture && picture->Width() > m)
            m = picture->Width();
    }
    return m;
}

int TKaBtn::GetMaxHeight() const
{
    int m = 0;
    for (std::size_t i = 0; i < StateTexts.size(); ++i) {
        const gfx::Bitmap* picture = StatePic(int(i));
        if (GetWideTextHeight(StateTexts[i].text) > m)
            m = GlyphHeight;
        else if (picture && picture->Height() > m)
            m = picture->Height();
    }
    return m;
}

int TKaBtn::TxtBmpSizeGet(int state) const
{
    return int(ka::PanelBitmapSize(TxtWidth(state), TxtHeight(state)));
}

void TKaBtn::TxtBmpDataGet(std::span<std::uint8_t> dst, int state) const
{
    if (dst.data() == nullptr)
        return;
    const TTextItem* item = StateText(state);
    // For a missing state this packs an empty picture, as both sizes are then 0.
    BtnBmpDataGet(dst, TextPicture(item ? item->text : QString(), TxtWidth(state), TxtHeight(state)));
}

std::vector<std::uint8_t> TKaBtn::TxtBmpData(int state) const
{
    std::vector<std::uint8_t> data(std::size_t(TxtBmpSizeGet(state)), 0);
    if (!data.empty())
        TxtBmpDataGet(data, state);
    return data;
}

void TKaBtn::BtnBmpDataSet(std::span<const std::uint8_t> src, gfx::Bitmap& picture)
{
    if (src.empty())
        return;
    ActBmpDataSet(src, picture);
}

void TKaBtn::Paint(gfx::Canvas& canvas)
{
    // Bmp already includes the dot size, so only the zoom is applied. The area follows Bmp rather
    // than the control, because the round surface may have made Bmp a smaller square.
    const QRect area(0, 0, Bmp.Width() * Zoom(), Bmp.Height() * Zoom());
    const gfx::Brush keep = canvas.brush;
    canvas.brush = gfx::Brush{};
    canvas.FillRect(area);
    canvas.brush = keep;
    if (!Bmp.Empty())
        canvas.StretchDraw(area, Bmp.Image());
    if (Selected())
        SelRect(canvas);
}

void TKaBtn::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    // Everything up to GrowToDots works with one pixel per panel pixel; drawing after the growth
    // would give lines thinner than a panel dot.
    ShrinkToPanel();
    BmpClear();
    int W = Bmp.Width(), H = Bmp.Height();
    gfx::Canvas& canvas = Bmp.canvas();
    canvas.pen = gfx::Pen{};
    canvas.brush = gfx::Brush{};

    double m = 0;
    bool content = true;
    switch (Surface) {
    case 2:
        // At 8 pixels or fewer either way there is no frame and m stays 0; DrawState then leaves
        // out the picture too.
        if (W > 8 && H > 8) {
            canvas.Rectangle(0, 0, W, H);
            canvas.Rectangle(3, 3, W - 3, H - 3);
            canvas.MoveTo(0, 0);
            canvas.LineTo(3, 3);
            // These pixels join the two frames at the other three corners, two pixels each, as the
            // line above does at the top left.
            for (const QPoint p : {QPoint(W - 2, 1), QPoint(W - 3, 2), QPoint(W - 2, H - 2), QPoint(W - 3, H - 3),
                                   QPoint(1, H - 2), QPoint(2, H - 3)})
                Bmp.SetPixel(p.x(), p.y(), gfx::clBlack);
            m = 4;
        }
        break;
    case 1:
        canvas.Rectangle(0, 0, W, H);
        m = 1;
        break;
    case 3:
        // The local W and H shrink along with Bmp so that the content is placed inside the square:
        // 40 x 30 becomes 30 x 30.
        W = H = std::min(W, H);
        Bmp.SetSize(W, H);
        canvas.Ellipse(0, 0, W, H);
        m = W * 0.414 / 2;
        break;
    case 4: content = false; break;
    default: break;
    }

    if (content) {
        // Has to come before the content, which is measured with this font and laid out on this
        // glyph cell.
        btnFontSet(fontsize);
        if (BtnKind == bkInputValue && ReadUsed)
            DrawPlaceholder(W, H, m);
        else if (TotalState != 0)
            DrawState(W, H, m);
    }
    GrowToDots();
    RecordSelRgn();
    Invalidate();
}

void TKaBtn::DrawPlaceholder(int W, int H, double m)
{
    // A signed value with 5 integer and 2 decimal digits gives "$00000.00".
    const bool sign = ValType == dtSigned || ValType == dtFloat;
    QString text = sign ? QStringLiteral("$") : QString();
    text += QString(IntDigits, u'0');
    if (DecDigits > 0)
        text += u'.' + QString(DecDigits, u'0');
    const int tw = GlyphWidth * TKaVal::ValueCharCount(ValType, IntDigits, DecDigits);
    const int th = GetWideTextHeight(QStringLiteral("0"));
    if (tw <= 0 || th <= 0)
        return;
    gfx::Bitmap placeholder(tw, th);
    placeholder.canvas().font = Bmp.canvas().font;
    TextOutBmp(placeholder, 0, 0, text);

    int x = tw > W ? int(m) : Placed(TxtHPos, W, tw, m, 0);
    int y = th > H ? int(m) : Placed(TxtVPos, H, th, m, 0);
    int cw = tw, ch = th;
    // Also replaces the position found above when the text fits W but not the margins: with W 48,
    // m 1 and tw 47, x becomes 1 and 46 columns are copied.
    if (tw >= W - 2 * m) {
        cw = Inside(W, m);
        x = int(m);
    }
    if (th >= H - 2 * m) {
        ch = Inside(H, m);
        y = int(m);
    }
    // Source and target have the same size, so a placeholder that is too large loses its right and
    // bottom parts instead of being scaled.
    Bmp.canvas().CopyRect(QRect(x, y, cw, ch), placeholder.Image(), QRect(0, 0, cw, ch));
}

void TKaBtn::DrawState(int W, int H, double m)
{
    const TTextItem* item = StateText(CurPt);
    const gfx::Bitmap* picture = StatePic(CurPt);
    // Happens when CurPt names no state; the surface stays empty.
    if (!item || !picture)
        return;

    const int pw = picture->Empty() ? 0 : picture->Width();
    const int ph = picture->Empty() ? 0 : picture->Height();
    const int px = pw > W ? int(m) : Placed(BmpHPos, W, pw, m, 1);
    const int py = ph > H ? int(m) : Placed(BmpVPos, H, ph, m, 0);
    const bool smallDouble = Surface == 2 && !(W > 8 && H > 8);
    if (pw > 0 && ph > 0 && !smallDouble) {
        // A picture too large for the inside keeps its top left part at full scale.
        const int cw = std::min(pw, Inside(W, m)), ch = std::min(ph, Inside(H, m));
        Bmp.canvas().CopyRect(QRect(px, py, cw, ch), picture->Image(), QRect(0, 0, cw, ch));
    }

    if (item->text.isEmpty())
        return;
    int tw = GetWideTextWidth(item->text), th = GetWideTextHeight(item->text);
    int tx = Placed(TxtHPos, W, tw, m, 1);
    int ty = Placed(TxtVPos, H, th, m, 0);
    // The text is cut, not scaled: with W 40, m 1 and a text 45 wide, TextPicture gets a width of
    // 38 and is drawn at x 1.
    if (tw > W - 2 * m) {
        tw = Inside(W, m);
        tx = int(m);
    }
    if (th > H - 2 * m) {
        th = Inside(H, m);
        ty = int(m);
    }
    // With no room inside the margins the size is 0 and there is nothing to draw.
    if (tw > 0 && th > 0)
        Bmp.canvas().Draw(tx, ty, TextPicture(item->text, tw, th).Image());
}

void TKaBtn::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    // Rebuilds Bmp from the stored value first, so the page doesn't get the state last chosen with
    // SetBtnPt.
    SetCurVal(CurVal);
    ka::ComposeIntoPage(*this, w, h, page);
}

int TKaBtn::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return ka::PrePrnDevRef(*this, sheet, x, y, WriteText); }
