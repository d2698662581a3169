/*
 * Draws a lamp object whose picture and text depend on its state. CurRangeSelect turns a device
 * value into the state number CurPt, SetBmpPt stores it, and BmpRePaint finds the list entry
 * through ShownState and draws the picture with the text over it. StatePics and StateTexts run in
 * parallel; SetStateNum gives both TotalState entries, and BmpRePaint relies on that when it
 * indexes them. The alignment setters redraw at once, while a field written directly shows only
 * after the next redraw. The TxtBmp methods measure and pack a state's text apart from the lamp
 * picture, sharing TxtBmpWidth and TxtBmpHeight.
 */
#include "light.h"

#include "actbmp.h"
#include "pagecompose.h"
#include "panelbitmap.h"

namespace {

// Offset of content of the given extent in room; positions other than
// right and centre go to the left (top).
int Aligned(TAlignCode pos, int room, int extent)
{
    // Content larger than the room gives a negative offset: room 16 and extent 20 yield -4 for
    // right and -2 for centre, so the left (top) part falls outside.
    switch (pos) {
    case 1: return room - extent;
    case 2: return (room - extent) / 2;
    default: return 0;
    }
}

} // namespace

TLight::TLight(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kBitDevAddr, QString())
{
    ResizeBmp = true;
    SetObjType(otLamp);
    Bmp.SetSize(16, 16);
    SetStateNum(2);
}

int TLight::ShownState() const
{
    // StateListIndex goes by TotalState; the check below also bounds the result by StateTexts, a
    // public vector that can be shorter.
    const int i = StateListIndex(CurPt, TotalState, RangeOrder != 0);
    return i < int(StateTexts.size()) ? i : -1;
}

const TTextItem* TLight::StateText(int i) const
{
    return i >= 0 && i < int(StateTexts.size()) ? &StateTexts[std::size_t(i)] : nullptr;
}

ka::Result TLight::BmpLoad(const QString& fileName, int w, int h)
{
    ka::Result loaded = LoadStatePic(ShownState(), fileName, *this, w, h);
    if (loaded)
        BmpRePaint();
    return loaded;
}

ka::Result TLight::BmpCopyIn(const gfx::Bitmap& picture, int state) { return CopyStatePic(picture, state, *this); }

void TLight::SetBmpPt(int n)
{
    CurPt = n;
    Bmp.Fill(gfx::clWhite);
    BmpRePaint();
}

void TLight::SetStateNum(std::uint8_t n)
{
    // Must be worked out before the lists are resized. Going from 4 states to 2 shows state 1;
    // going to 0 sets CurPt to -1 and leaves the lamp white. With as many states or more, CurPt
    // stays and nothing is redrawn.
    const bool fewer = int(n) < int(StatePics.size());
    TotalState = n;
    ResizeStates(n, QSize(0, 0));
    StateTexts.resize(n);
    if (fewer)
        SetBmpPt(int(TotalState) - 1);
}

void TLight::CurRangeSelect(std::uint32_t v)
{
    CurVal = v;
    CurPt = 0;
    if ((StateMode & 0xF0) == kStateFromBit)
        CurPt = v != 0 ? 1 : 0;
    SetBmpPt(CurPt);
}

void TLight::SetTxtHPos(TAlignCode pos)
{
    TxtHPos = pos;
    BmpRePaint();
}

void TLight::SetTxtVPos(TAlignCode pos)
{
    TxtVPos = pos;
    BmpRePaint();
}

void TLight::SetBmpHPos(TAlignCode pos)
{
    BmpHPos = pos;
    BmpRePaint();
}

void TLight::SetBmpVPos(TAlignCode pos)
{
    BmpVPos = pos;
    BmpRePaint();
}

int TLight::GetMaxWidth() const
{
    int m = 0;
    for (std::size_t i = 0; i < StateTexts.size(); ++i) {
        const int tw = GetWideTextWidth(StateTexts[i].text);
        const gfx::Bitmap* picture = StatePic(int(i));
        if (tw > m)
            m = tw;
        else if (picture && picture->Width() > m)
            m = picture->Width();
    }
    return m;
}

int TLight::GetMaxHeight() const
{
    int m = 0;
    for (std::size_t i = 0; i < StateTexts.size(); ++i) {
        const int th = GetWideTextHeight(StateTexts[i].text);
        const gfx::Bitmap* picture = StatePic(int(i));
        if (th > m)
            m = th;
        else if (picture && picture->Height() > m)
            m = picture->Height();
    }
    return m;
}

int TLight::TxtWidth() const
{
    const TTextItem* item = StateText(CurPt);
    return item ? GetWideTextWidth(item->text) : 0;
}

int TLight::TxtHeight() const
{
    const TTextItem* item = StateText(CurPt);
    return item ? GetWideTextHeight(item->text) : 0;
}

int TLight::TxtBmpSizeGet(int state)
{
    const TTextItem* item = StateText(state);
    TxtBmpWidth = item ? GetWideTextWidth(item->text) : 0;
    TxtBmpHeight = item ? GetWideTextHeight(item->text) : 0;
    // A text 24 wide and 12 high needs 2 bytes per column, so 48 bytes.
    return int(ka::PanelBitmapSize(TxtBmpWidth, TxtBmpHeight));
}

void TLight::TxtBmpDataGet(std::span<std::uint8_t> dst, int state)
{
    if (dst.data() == nullptr)
        return;
    // Called for its side effect: it sets TxtBmpWidth and TxtBmpHeight for this state, which size
    // the picture below.
    TxtBmpSizeGet(state);
    const TTextItem* item = StateText(state);
    ActBmpDataGet(dst, TextPicture(item ? item->text : QString(), TxtBmpWidth, TxtBmpHeight));
}

std::vector<std::uint8_t> TLight::TxtBmpData(int state)
{
    std::vector<std::uint8_t> data(std::size_t(TxtBmpSizeGet(state)), 0);
    if (!data.empty())
        TxtBmpDataGet(data, state);
    return data;
}

void TLight::BmpRePaint()
{
    Bmp.Fill(gfx::clWhite);
    ShrinkToPanel();
    // Read after ShrinkToPanel, so that the offsets below refer to the shrunk picture; GrowToDots
    // undoes the shrinking once drawing is done.
    const int W = Bmp.Width(), H = Bmp.Height();
    const int s = ShownState();
    if (TotalState != 0 && s >= 0) {
        // ShownState bounds s by StateTexts only, so StatePics must never be the shorter list.
        const gfx::Bitmap& picture = StatePics[std::size_t(s)];
        const int pw = picture.Width(), ph = picture.Height();
        if (!picture.Empty())
            Bmp.canvas().Draw(Aligned(BmpHPos, W, pw), Aligned(BmpVPos, H, ph), picture.Image());

        const QString& text = StateTexts[std::size_t(s)].text;
        if (!text.isEmpty()) {
            const int tw = GetWideTextWidth(text), th = GetWideTextHeight(text);
            // A text wider than the lamp starts at the left edge and is cut
            // on the right.
            const int x = tw < W ? Aligned(TxtHPos, W, tw) : 0;
            Bmp.canvas().TextOut(x, Aligned(TxtVPos, H, th), text);
        }
    }
    GrowToDots();
    RecordSelRgn();
    Invalidate();
}

void TLight::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    // Redraws first, so that fields changed without a setter reach the page too.
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}

int TLight::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return ka::PrePrnDevRef(*this, sheet, x, y, DevText); }
