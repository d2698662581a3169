#pragma once
// Button: a touch or function-key button. Its kind says what pressing it does
// to the write device; it may show a read device through its states or, for
// the input-value kind, as a value. Each state has a picture and a text,
// drawn inside a surface (no frame, single, double, round, hidden) in the
// button font.
#include "aligncode.h"
#include "devreffields.h"
#include "kaobj.h"
#include "panelrecords.h"
#include "statelists.h"
#include "textitem.h"

#include <array>
#include <vector>

// 0 no frame, 1 single frame, 2 double frame, 3 round, 4 hidden.
using TBtnSurface = std::uint8_t;

// StateFiles of the lists serve as the state names (created empty, neither
// drawn nor stored); StateVals are not used by buttons.
class TKaBtn : public TKaObj, public TTriDevRefFields, public TStateLists {
public:
    explicit TKaBtn(gfx::ControlHost* owner = nullptr);

    static constexpr const char16_t* kBtnFontName = u"新細明體";

    bool CallOrder = false; // notify false: before the write, true: after it
    bool CallState = false; // notify false: reset, true: set
    std::array<std::uint8_t, 4> Password{255, 255, 255, 255}; // 255: none; not stored
    std::uint8_t RefKey = 255; // function key 0..13 (F0..F9, Up, Down, Left, Right), 255 none
    TBtnKind BtnKind = bkNone;
    std::vector<TTextItem> StateTexts; // one per state, beside StatePics
    std::uint8_t StateTarget = 0; // multi-state kind: TStateMode of the states
    std::uint8_t ValType = 0; // display type of an entered or shown value
    std::uint8_t Is32Bit = 0;
    int UserLevel = 0; // operator level needed, 0..4
    bool StateStep = false; // multi-state kind: true steps to the previous state
    std::uint8_t IntDigits = 0; // input-value kind
    std::uint8_t DecDigits = 0;
    // Upper limit (input value), constant (set constant), step (increment,
    // decrement) or page number (change page).
    std::uint32_t KindVal1 = 0;
    // Lower limit (input value) or bound (increment, decrement).
    std::uint32_t KindVal2 = 0;
    int CurPt = 0; // the state shown; not stored
    TBtnSurface Surface = 1;
    std::uint8_t TotalState = 0; // kept equal to the length of the state lists
    TAlignCode TxtHPos = 2;
    TAlignCode TxtVPos = 2;
    TAlignCode BmpHPos = 2;
    TAlignCode BmpVPos = 2;
    QString SpareText; // kept empty; not drawn
    std::uint32_t CurVal = 0; // not stored

    // The four position setters only store (the editor redraws).
    void SetTxtHPos(TAlignCode pos) { TxtHPos = pos; }
    void SetTxtVPos(TAlignCode pos) { TxtVPos = pos; }
    void SetBmpHPos(TAlignCode pos) { BmpHPos = pos; }
    void SetBmpVPos(TAlignCode pos) { BmpVPos = pos; }
    // Store s; the round surface paints at a fixed scale. No redraw.
    void SetSurface(TBtnSurface s);
    // Store n, clear the image to white and redraw.
    void SetBtnPt(int n);
    // Resize the state lists (new states: no picture, empty text and name);
    // with fewer states the last one is shown.
    void SetStateNum(std::uint8_t n);
    // Load a picture file into state CurPt as it is (no thresholding) and
    // redraw. Refused, with a message and nothing changed, when it is no
    // picture, there is no such state or the button could no longer be
    // stored with it.
    ka::Result BmpLoad(const QString& fileName);
    ka::Result BmpCopyIn(const gfx::Bitmap& picture, int state) override;
    // The image font becomes the button font of n + 8 points; fontsize := n.
    void btnFontSet(int n);
    // Buttons take their state from SetCurVal; this does nothing.
    void CurRangeSelect(std::uint32_t) {}
    // Show the device value v: by kind, the state it selects or, for an
    // input-value button with a read device, the value itself.
    void SetCurVal(std::uint32_t v);
    // The value text, never with leading zeros.
    QString ValToStr(std::uint32_t value) const;

    // Margin b of the state text inside the surface, in panel pixels.
    int TxtMargin() const;
    // The state text's size in the image font, cut to the room inside the
    // margins; never below 0 (a button too narrow for its surface has no
    // room). 0 for no such state.
    int TxtWidth(int state) const;
    int TxtHeight(int state) const;
    // Widest (tallest) state: a text counts as its character count times the
    // glyph cell width (the cell height); a state counts its picture only
    // when its text does not raise the maximum.
    int GetMaxWidth() const;
    int GetMaxHeight() const;

    // --- the rendered (cut) state text that the record carries ---
    // ceil(TxtHeight / 8) x TxtWidth.
    int TxtBmpSizeGet(int state) const;
    // The text drawn at (0, 0) in the image font on a white TxtWidth x
    // TxtHeight picture, packed into dst (zeroed first, at most dst.size()
    // bytes). Nothing when dst is missing.
    void TxtBmpDataGet(std::span<std::uint8_t> dst, int state) const;
    std::vector<std::uint8_t> TxtBmpData(int state) const;

    // --- state pictures in the panel format ---
    static int BtnBmpSizeGet(const gfx::Bitmap& picture) { return ActBmpSizeGet(picture); }
    static void BtnBmpDataGet(std::span<std::uint8_t> dst, const gfx::Bitmap& picture) { ActBmpDataGet(dst, picture); }
    // Nothing when src holds no byte.
    static void BtnBmpDataSet(std::span<const std::uint8_t> src, gfx::Bitmap& picture);

    void Paint(gfx::Canvas& canvas) override;
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

private:
    const TTextItem* StateText(int i) const;
    void DrawPlaceholder(int W, int H, double m);
    void DrawState(int W, int H, double m);
    // ShrinkToPanel that scales the drawing down instead of cutting it.
    void ShrinkKeepingPicture();
};
