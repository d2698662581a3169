#pragma once
// The plain choice rows of each kind: a row that shows one field as the
// index of a message list and writes the chosen index back. The fill and the
// write-back of a kind both take these rows from its one table, so the two
// cannot name different rows or fields.
#include "inspector/kindrows.h"
#include "objects/cirmeter.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/sttxt.h"

#include <type_traits>

namespace insp {

template <class T>
struct TChoiceField {
    int Row;
    int MsgBase; // the list's first message
    int Count; // entries in the list
    int (*Get)(const T&);
    void (*Set)(T&, int);
};

// field := the chosen index, narrowed to the field's type as the byte fields
// take a choice's low byte.
template <class Field>
void Put(Field& field, int index)
{
    field = static_cast<Field>(index);
}

// Lists shared by many kinds.
inline constexpr int kFrameList = 153, kFrameCount = 6;
inline constexpr int kHPosList = 163, kHPosCount = 3;
inline constexpr int kVPosList = 166, kVPosCount = 3;
inline constexpr int kFontList = 173, kFontCount = 4;
inline constexpr int kWidthList = 169, kWidthCount = 2;
inline constexpr int kValTypeList = 250, kValTypeCount = 4;

template <class T>
constexpr TChoiceField<T> FrameChoice(int row)
{
    return {row, kFrameList, kFrameCount, [](const T& o) { return int(o.ObjFrame); },
            [](T& o, int c) { o.SetObjFrame(std::uint8_t(c)); }};
}

template <class T>
constexpr TChoiceField<T> FontChoice(int row)
{
    return {row, kFontList, kFontCount, [](const T& o) { return int(o.fontsize); },
            [](T& o, int c) { o.FontSet(c); }};
}

inline constexpr TChoiceField<TStTxt> kTextChoices[] = {
    FrameChoice<TStTxt>(TextRows::Frame),
    {TextRows::Direction, 159, 4, [](const TStTxt& o) { return int(o.TxtDir); },
     [](TStTxt& o, int c) { o.SetDirect(TTextDir(c)); }},
    {TextRows::HPos, kHPosList, kHPosCount, [](const TStTxt& o) { return int(o.TxtHPos); },
     [](TStTxt& o, int c) { o.SetHPos(TAlignCode(c)); }},
    {TextRows::VPos, kVPosList, kVPosCount, [](const TStTxt& o) { return int(o.TxtVPos); },
     [](TStTxt& o, int c) { o.SetVPos(TAlignCode(c)); }},
};

inline constexpr TChoiceField<TKaVal> kValChoices[] = {
    FrameChoice<TKaVal>(ValRows::Frame),
    FontChoice<TKaVal>(ValRows::Font),
    {ValRows::HPos, kHPosList, kHPosCount, [](const TKaVal& o) { return int(o.HPos); },
     [](TKaVal& o, int c) { Put(o.HPos, c); }},
};

inline constexpr TChoiceField<TKaDevBmp> kDevBmpChoices[] = {
    {DevBmpRows::Shown, 177, 2, [](const TKaDevBmp& o) { return o.CurPt; },
     [](TKaDevBmp& o, int c) { o.SetCurPt(c); }},
};

// The scale's direction and label position share one byte: the direction in
// the high nibble.
inline constexpr TChoiceField<TScale> kScaleChoices[] = {
    {ScaleRows::Direction, 183, 2, [](const TScale& o) { return o.ScaleDir / 16; },
     [](TScale& o, int c) { o.ScaleDir = std::uint8_t(c * 16 + (o.ScaleDir & 0x0F)); }},
    {ScaleRows::Labels, 185, 4, [](const TScale& o) { return o.ScaleDir & 0x0F; },
     [](TScale& o, int c) { o.ScaleDir = std::uint8_t((o.ScaleDir & 0xF0) + c); }},
    FontChoice<TScale>(ScaleRows::Font),
    {ScaleRows::Width, kWidthList, kWidthCount, [](const TScale& o) { return int(o.Is32Bit); },
     [](TScale& o, int c) { Put(o.Is32Bit, c); }},
};

inline constexpr TChoiceField<TProgBar> kProgBarChoices[] = {
    {ProgBarRows::Direction, 159, 4, [](const TProgBar& o) { return int(o.ProgBarDirect); },
     [](TProgBar& o, int c) { o.SetBarDir(std::uint8_t(c)); }},
    {ProgBarRows::ValType, kValTypeList, kValTypeCount, [](const TProgBar& o) { return int(o.ValType); },
     [](TProgBar& o, int c) { Put(o.ValType, c); }},
    {ProgBarRows::Width, kWidthList, kWidthCount, [](const TProgBar& o) { return int(o.Is32Bit); },
     [](TProgBar& o, int c) { Put(o.Is32Bit, c); }},
};

inline constexpr TChoiceField<TCirMeter> kCirMeterChoices[] = {
    {CirMeterRows::FullCircle, 189, 2, [](const TCirMeter& o) { return o.Is360 ? 1 : 0; },
     [](TCirMeter& o, int c) { o.Is360 = c != 0; }},
    FontChoice<TCirMeter>(CirMeterRows::Font),
    {CirMeterRows::ValType, kValTypeList, kValTypeCount, [](const TCirMeter& o) { return int(o.ValType); },
     [](TCirMeter& o, int c) { Put(o.ValType, c); }},
};

inline constexpr TChoiceField<TRtc> kRtcChoices[] = {
    FrameChoice<TRtc>(RtcRows::Frame),
    {RtcRows::HPos, kHPosList, kHPosCount, [](const TRtc& o) { return int(o.HPos); },
     [](TRtc& o, int c) { Put(o.HPos, c); }},
    FontChoice<TRtc>(RtcRows::Font),
};

inline constexpr TChoiceField<TKaGetVal> kGetValChoices[] = {
    FrameChoice<TKaGetVal>(GetValRows::Frame),
    FontChoice<TKaGetVal>(GetValRows::Font),
    {GetValRows::HPos, kHPosList, kHPosCount, [](const TKaGetVal& o) { return int(o.HPos); },
     [](TKaGetVal& o, int c) { Put(o.HPos, c); }},
    {GetValRows::VPos, kVPosList, kVPosCount, [](const TKaGetVal& o) { return int(o.VPos); },
     [](TKaGetVal& o, int c) { Put(o.VPos, c); }},
};

inline constexpr TChoiceField<TKaBtn> kBtnChoices[] = {
    {BtnRows::Surface, 245, 5, [](const TKaBtn& o) { return int(o.Surface); },
     [](TKaBtn& o, int c) { o.SetSurface(TBtnSurface(c)); }},
    FontChoice<TKaBtn>(BtnRows::Font),
};

} // namespace insp
