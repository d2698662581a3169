#pragma once
// Value-range picture: shows one of the built-in lamp pictures, chosen by
// which of five value ranges a word device's value falls into.
#include "devreffields.h"
#include "kaobj.h"

#include <array>

class TVrgBmp : public TKaObj, public TDevRefFields {
public:
    static constexpr int kStates = 5;

    explicit TVrgBmp(gfx::ControlHost* owner = nullptr);

    std::uint8_t ValType = 0; // display type of the value and the bounds
    std::uint8_t Is32Bit = 0;
    std::uint8_t VarRange = 0; // 0 constant bounds held here; else the record carries none
    std::array<std::uint8_t, kStates> StatePicNos{}; // lamp picture per state, 255 none
    std::array<std::uint32_t, kStates> RangeVals{}; // lower bound of each state's range
    std::uint8_t RangeOrder = 0; // not 0: pictures in reverse, ranges closed above
    int TotalState = kStates; // only stored; drawing and selection use five states
    int CurPt = -1; // the state shown, -1 none; not stored
    std::uint32_t CurVal = 0; // never changed: SetCurrentRange selects without keeping the value

    void SetStateNum(int n) { TotalState = n; }
    void SetCurPt(int n);
    // The lamp picture of state CurPt; "VBIT-0" when CurPt is no state.
    void BmpRePaint() override;
    // Select the state for v and show it.
    void SetCurrentRange(std::uint32_t v);
    // The state for v: the last whose range holds v, state 4 when none does.
    // Signed 16- and 32-bit types compare as signed numbers of their width.
    int SelectState(std::uint32_t v) const;

    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;
};
