#pragma once
// Message text: shows one of several messages, chosen by the state of a bit
// device or the value of a word device, still, flashing or running across the
// object.
#include "devreffields.h"
#include "kaobj.h"
#include "textitem.h"

#include <functional>
#include <vector>

class TMsgTxt : public TKaObj, public TDevRefFields {
public:
    explicit TMsgTxt(gfx::ControlHost* owner = nullptr);

    // Messages wider than this many pixels are refused: the image is left
    // as it was and the caller is told (OnTooLong), which shows kTooLongText.
    static constexpr int kMaxMsgWidth = 255;
    static constexpr const char* kTooLongText = "Message Length > 250!!";

    // Effect high nibble; the low nibble is the running direction TTextDir.
    static constexpr std::uint8_t kEffectStatic = 0x00;
    static constexpr std::uint8_t kEffectFlash = 0x10;
    static constexpr std::uint8_t kEffectRun = 0x20;

    bool FlashOn = true; // flashing phase: while false a flashing message shows blank
    int ScrollPos = 0; // offset of a running message along its direction, panel pixels
    std::uint8_t StateMode = 0; // 0x00 bit, 0x10 value in the high nibble; low nibble 1: 32-bit value
    std::uint8_t ValType = 0; // display type of the state values; 1 signed
    std::uint8_t Effect = 0;
    std::uint8_t Interval = 0; // effect interval index 0..4, for the panel
    std::uint8_t RangeOrder = 0; // not 0: messages drawn in reverse, value scan downward
    std::vector<TTextItem> StateTexts; // one message per state
    std::vector<std::uint32_t> StateVals; // one value per state
    std::uint32_t CurVal = 0; // not stored
    int CurPt = 0; // the message shown; not stored
    std::uint8_t TotalState = 0;

    // Set while some message is wider than kMaxMsgWidth; OnTooLong is called
    // each time a redraw finds that after it was not so, not on every redraw.
    bool TooLong = false;
    std::function<void(TMsgTxt& sender)> OnTooLong;

    // Store n, clear the image to white and redraw.
    void SetMsgPt(int n);
    // Resize the lists (new states: value 0, empty message); with fewer
    // states the last one is shown.
    void SetStateNum(std::uint8_t n);
    // Select the message for v and draw it with its effect.
    void CurRangeSelect(std::uint32_t v);
    // One tick of the effect, for the page window's timer: a flashing
    // message changes phase, a running one moves a pixel along its
    // direction; then the message is drawn again. A still message stays.
    void EffectStep();

    // The list entry of the message shown; -1 when CurPt is no state.
    int ShownState() const;
    // The first state whose message is wider than kMaxMsgWidth, or -1.
    int TooWideState() const;

    // Size of the state's message in the image font (0 for no such state).
    int TxtWidth(int state) const;
    int TxtHeight(int state) const;
    // The message drawn at (0, 0) in the image font on a white picture of
    // its size, packed into dst (zeroed first, at most dst.size() bytes).
    // Nothing when dst is missing.
    void MsgBmpDataGet(std::span<std::uint8_t> dst, int state) const;
    std::vector<std::uint8_t> MsgBmpData(int state) const;

    void BmpRePaint() override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

private:
    const TTextItem* StateText(int i) const;
    // false, and the report made once, while a message is too wide.
    bool WidthsFit();
    void DrawEffect();
    void DrawRunning();
};
