/*
 * Shows one message out of a list, picked by a device value, and draws it still, flashing or
 * running. CurRangeSelect compares the value with StateVals to set CurPt, ShownState maps that to
 * a list entry, and DrawEffect chooses the way of drawing. EffectStep advances FlashOn or
 * ScrollPos by one tick and then goes through DrawEffect as well. Drawing the text first passes
 * WidthsFit, which looks at all messages, so a single one that is too wide keeps the others from
 * being drawn too. The MsgBmp methods pack a message without touching the object's own image.
 */
#include "msgtxt.h"

#include "actbmp.h"
#include "panelbitmap.h"
#include "valuetext.h"

#include <algorithm>

TMsgTxt::TMsgTxt(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kBitDevAddr, QString())
{
    Bmp.SetSize(20, 10);
    SetObjType(otMessageText);
    FixedScale = false;
    ResizeBmp = true;
    SetStateNum(2);
}

const TTextItem* TMsgTxt::StateText(int i) const
{
    return i >= 0 && i < int(StateTexts.size()) ? &StateTexts[std::size_t(i)] : nullptr;
}

int TMsgTxt::ShownState() const
{
    if (CurPt < 0 || CurPt >= TotalState)
        return -1;
    // With 4 states in reverse order, CurPt 1 shows entry 2.
    const int i = RangeOrder != 0 ? TotalState - 1 - CurPt : CurPt;
    return i < int(StateTexts.size()) ? i : -1;
}

void TMsgTxt::SetMsgPt(int n)
{
    CurPt = n;
    // The image is cleared only when all messages fit; otherwise BmpRePaint refuses to draw and
    // the old image has to stay.
    if (TooWideState() < 0)
        Bmp.Fill(gfx::clWhite);
    BmpRePaint();
}

void TMsgTxt::SetStateNum(std::uint8_t n)
{
    TotalState = n;
    StateVals.resize(n, 0);
    // Compared before the resize. Shrinking to 0 states passes -1 on, which ShownState reports as
    // no state.
    const bool fewer = n < StateTexts.size();
    StateTexts.resize(n);
    if (fewer)
        SetMsgPt(int(TotalState) - 1);
}

void TMsgTxt::CurRangeSelect(std::uint32_t v)
{
    CurVal = v;
    CurPt = 0;
    // The lists are public and may differ in length from TotalState; the smaller count keeps the
    // scans inside StateVals. When no value matches, CurPt stays 0.
    const int n = std::min(int(TotalState), int(StateVals.size()));
    if ((StateMode & 0xF0) == kStateFromBit) {
        CurPt = v != 0 ? 1 : 0;
    } else if (ValType == dtSigned) {
        // The first state not above v: the states of a signed message run
        // from the highest value down.
        const bool wide = (StateMode & 0x0F) != 0;
        const auto signedValue = [wide](std::uint32_t x) -> std::int32_t {
            // In 16-bit mode only the low word counts, so 0xFFFF compares as -1.
            return wide ? std::int32_t(x) : std::int16_t(std::uint16_t(x));
        };
        // Values 100, 50, 0 and v = 60 select state 1.
        for (int i = 0; i < n; ++i)
            if (signedValue(StateVals[std::size_t(i)]) <= signedValue(v)) {
                CurPt = i;
                break;
            }
    } else if (RangeOrder == 0) {
        // No break here: the last match wins, so with values 0, 10, 20 and v = 15 state 1 remains.
        for (int i = 0; i < n; ++i)
            if (StateVals[std::size_t(i)] <= v)
                CurPt = i;
    } else {
        // Scanning down leaves the lowest matching index: values 20, 10, 0 and v = 15 give state
        // 1.
        for (int i = n - 1; i >= 0; --i)
            if (StateVals[std::size_t(i)] <= v)
                CurPt = i;
    }
    SetMsgPt(CurPt);
    // SetMsgPt has drawn the message still; this draws it again in its current flash phase or
    // running position.
    DrawEffect();
}

void TMsgTxt::EffectStep()
{
    switch (Effect & 0xF0) {
    case kEffectFlash: FlashOn = !FlashOn; break;
    case kEffectRun: {
        const int dir = Effect & 0x0F;
        if (dir > 3)
            return;
        // A position set from outside the cycle comes into it first, so the
        // step cannot run past the ends of int; the drawing wraps the rest.
        // With no room to run in, the position means nothing.
        const int room = dir <= 1 ? PanelHeight() : PanelWidth();
        ScrollPos = room > 0 ? ScrollPos % room : 0;
        if (dir == 0 || dir == 2) // bottom to top, right to left
            --ScrollPos;
        else
            ++ScrollPos;
        break;
    }
    default: return;
    }
    DrawEffect();
}

void TMsgTxt::DrawEffect()
{
    switch (Effect & 0xF0) {
    case kEffectFlash:
        if (FlashOn) {
            BmpRePaint();
        } else if (WidthsFit()) {
            // The blank phase erases the image only if the widths fit, since a refused message
            // must leave it as it was.
            Bmp.Fill(gfx::clWhite);
            Invalidate();
        }
        break;
    case kEffectRun: DrawRunning(); break;
    default: BmpRePaint(); break;
    }
}

void TMsgTxt::DrawRunning()
{
    const int dir = Effect & 0x0F;
    if (dir > 3) {
        BmpRePaint();
        return;
    }
    if (Bmp.Empty() || !WidthsFit())
        return;
    ShrinkToPanel();
    BmpClear();
    const bool vertical = dir <= 1;
    const int room = vertical ? Bmp.Height() : Bmp.Width();
    const TTextItem* item = StateText(ShownState());
    if (item && !item->text.isEmpty() && room > 0) {
        const int tw = GetWideTextWidth(item->text), th = GetWideTextHeight(item->text);
        const gfx::Bitmap message = TextPicture(item->text, tw, th);
        const int extent = vertical ? th : tw;
        // Copy count rows (columns) of the message from `from` on to `at`.
        const auto copy = [&](int from, int count, int at) {
            count = std::min(count, extent - from);
            if (count <= 0 || from < 0)
                return;
            const QRect src = vertical ? QRect(0, from, tw, count) : QRect(from, 0, count, th);
            const QRect dst = vertical ? QRect(0, at, tw, count) : QRect(at, 0, count, th);
            Bmp.canvas().CopyRect(dst, message.Image(), src);
        };
        // A reference, so that the wrapped position is kept in ScrollPos for the next step.
        int& pos = ScrollPos;
        if (pos >= 0 && pos <= room - extent) {
            copy(0, extent, pos);
        } else {
            // Wrap around: the part that runs out of one edge comes in at
            // the other.
            if (pos < 0 && (dir == 0 || dir == 2))
                pos += room;
            if (pos == room && (dir == 1 || dir == 3))
                pos = 0;
            if (pos < 0 || pos >= room) // set from outside the cycle
                pos = (pos % room + room) % room;
            // The message is split at the far edge. With room 20, extent 8 and pos 19, the first
            // column lands at 19 and the other 7 start at 0. When nothing is left over, the second
            // count is not positive and copy skips it.
            copy(0, room - pos, pos);
            copy(room - pos, extent + pos - room, 0);
        }
    }
    GrowToDots();
    Invalidate();
}

int TMsgTxt::TooWideState() const
{
    // A width of exactly 255 still fits.
    for (std::size_t i = 0; i < StateTexts.size(); ++i)
        if (GetWideTextWidth(StateTexts[i].text) > kMaxMsgWidth)
            return int(i);
    return -1;
}

bool TMsgTxt::WidthsFit()
{
    const bool tooLong = TooWideState() >= 0;
    const bool report = tooLong && !TooLong;
    // Stored before the callback runs, so a redraw from inside OnTooLong does not report again.
    // Once all messages fit, the flag drops and a later excess is reported anew.
    TooLong = tooLong;
    if (report && OnTooLong)
        OnTooLong(*this);
    return !tooLong;
}

int TMsgTxt::TxtWidth(int state) const
{
    const TTextItem* item = StateText(state);
    return item ? GetWideTextWidth(item->text) : 0;
}

int TMsgTxt::TxtHeight(int state) const
{
    const TTextItem* item = StateText(state);
    return item ? GetWideTextHeight(item->text) : 0;
}

void TMsgTxt::MsgBmpDataGet(std::span<std::uint8_t> dst, int state) const
{
    if (dst.data() == nullptr)
        return;
    // state is a list index here; RangeOrder does not reverse it.
    const TTextItem* item = StateText(state);
    ka::PackPanelBitmap(TextPicture(item ? item->text : QString(), TxtWidth(state), TxtHeight(state)), 1, 1, dst);
}

std::vector<std::uint8_t> TMsgTxt::MsgBmpData(int state) const
{
    const TTextItem* item = StateText(state);
    return ka::PackPanelBitmap(TextPicture(item ? item->text : QString(), TxtWidth(state), TxtHeight(state)));
}

void TMsgTxt::BmpRePaint()
{
    // An empty bitmap returns before the width check, so it triggers no report.
    if (Bmp.Empty() || !WidthsFit())
        return;
    ShrinkToPanel();
    BmpClear();
    if (const TTextItem* item = StateText(ShownState()); item && !item->text.isEmpty())
        Bmp.canvas().TextOut(0, 0, item->text);
    GrowToDots();
    Invalidate();
}

int TMsgTxt::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return ka::PrePrnDevRef(*this, sheet, x, y, DevText); }
