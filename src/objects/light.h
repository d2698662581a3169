#pragma once
// Lamp with a picture and a text per state: a multi-state picture whose
// states also carry a text, each placed on its own inside the object.
#include "aligncode.h"
#include "devreffields.h"
#include "kaobj.h"
#include "statelists.h"
#include "textitem.h"

#include <vector>

// StateFiles of the lists serve as the state names: created empty, neither
// drawn nor stored.
class TLight : public TKaObj, public TDevRefFields, public TStateLists {
public:
    explicit TLight(gfx::ControlHost* owner = nullptr);

    std::uint8_t StateMode = 0; // TStateMode in the high nibble, 1 in the low one for 32 bits
    std::uint8_t ValType = 0; // display type of the state values
    std::uint8_t LightSpare = 0; // kept and stored, not used here
    std::uint8_t RangeOrder = 0; // not 0: state i shows list entry TotalState - 1 - i
    std::vector<TTextItem> StateTexts; // one per state, beside StatePics
    std::uint32_t CurVal = 0; // not stored
    int CurPt = 0; // the state shown; not stored
    std::uint8_t TotalState = 0; // kept equal to the length of the state lists
    TAlignCode TxtHPos = 0;
    TAlignCode TxtVPos = 0;
    TAlignCode BmpHPos = 0;
    TAlignCode BmpVPos = 0;
    // Size of the text last measured by TxtBmpSizeGet.
    int TxtBmpWidth = 0;
    int TxtBmpHeight = 0;

    // The list entry of the shown state; -1 when CurPt is no state.
    int ShownState() const;

    // Load a picture file into the shown state, at most w x h of its
    // top-left part, black and white, and redraw. Refused, with a message
    // and nothing changed, when the file is no picture, no state is shown
    // or the lamp could no longer be stored with it.
    ka::Result BmpLoad(const QString& fileName, int w, int h);
    ka::Result BmpCopyIn(const gfx::Bitmap& picture, int state) override;
    // Store n, clear the picture to white and redraw.
    void SetBmpPt(int n);
    // Resize the state lists (new states: no picture, value 0, empty text
    // and name); with fewer states the last one is shown.
    void SetStateNum(std::uint8_t n);
    // Store v; a bit-mode lamp shows state 1 for a value not 0, any other
    // lamp state 0.
    void CurRangeSelect(std::uint32_t v);
    // Store the position and redraw.
    void SetTxtHPos(TAlignCode pos);
    void SetTxtVPos(TAlignCode pos);
    void SetBmpHPos(TAlignCode pos);
    void SetBmpVPos(TAlignCode pos);

    // The largest text or picture width (height) over the states; a state
    // counts its picture only when its text does not raise the maximum.
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    // Size of the text of state CurPt in the image font (0 without one).
    int TxtWidth() const;
    int TxtHeight() const;

    // --- the rendered state text that the record carries ---
    // Measure the text of state (TxtBmpWidth x TxtBmpHeight) and return its
    // packed byte count, ceil(height / 8) x width; 0 for no such state.
    int TxtBmpSizeGet(int state);
    // The text drawn at (0, 0) in the image font on a white picture of its
    // measured size, packed into dst (zeroed first, at most dst.size()
    // bytes). Nothing when dst is missing.
    void TxtBmpDataGet(std::span<std::uint8_t> dst, int state);
    std::vector<std::uint8_t> TxtBmpData(int state);

    // The picture of the shown state and its text, each at its position;
    // nothing of a state when CurPt is no state.
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

private:
    const TTextItem* StateText(int i) const;
};
