#pragma once
// Multi-state picture: shows one of several user pictures, chosen by the state
// of a bit device or the value of a word device.
#include "devreffields.h"
#include "kaobj.h"
#include "statelists.h"

// High nibble of a state-mode byte: where the state comes from. The low
// nibble, where used, is 1 for a 32-bit value.
using TStateMode = std::uint8_t;
inline constexpr TStateMode kStateFromBit = 0x00;
inline constexpr TStateMode kStateFromValue = 0x10;
inline constexpr TStateMode kStateFromWordBit = 0x20;

// Whether a state list keeps a value per state (stored with it in records):
// every mode but the plain bit.
inline bool StateModeKeepsValues(std::uint8_t stateMode) { return (stateMode & 0xF0) != kStateFromBit; }

class TActBmp : public TKaObj, public TDevRefFields, public TStateLists {
public:
    explicit TActBmp(gfx::ControlHost* owner = nullptr);

    std::uint8_t StateMode = 0; // TStateMode in the high nibble
    std::uint8_t ValType = 0; // display type of the state values
    std::uint8_t RangeOrder = 0; // not 0: state i shows list entry TotalState - 1 - i
    std::uint32_t CurVal = 0; // not stored
    int CurPt = 0; // the state shown; not stored
    std::uint8_t TotalState = 0; // kept equal to the length of the state lists

    // The list entry of the shown state; -1 when CurPt is no state.
    int ShownState() const { return StateListIndex(CurPt, TotalState, RangeOrder != 0); }

    // Load a picture file into the shown state, black and white, and redraw.
    // w and h are not used here. Refused, with a message and nothing
    // changed, when the file is no picture, no state is shown or the object
    // could no longer be stored with it (its bounds cover every state
    // picture, so a wide one and a tall one together can be too large).
    ka::Result BmpLoad(const QString& fileName, int w, int h);
    // State picture `state` takes picture's size and pixels; no redraw.
    // Refused as BmpLoad.
    ka::Result BmpCopyIn(const gfx::Bitmap& picture, int state) override;
    // Store n, clear the picture to white and redraw.
    void SetBmpPt(int n);
    // Resize the state lists (new states: 16 x 16 white pictures, value 0);
    // with fewer states the last one is shown.
    void SetStateNum(std::uint8_t n);
    // Store v; a bit-mode object shows state 1 for a value not 0, any other
    // object state 0.
    void CurRangeSelect(std::uint32_t v);

    // The picture of the shown state, grown by the dot size; the control
    // takes its size. Nothing is drawn when CurPt is no state.
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;
};
