#pragma once
// The rules of each object kind, in one table that every layer asks: its
// name, whether it draws with a panel font, the device texts it carries, the
// record it is stored as, how a new object's picture grows, the dialog that
// edits it and its inspector catalogue. The layers above own the registries
// (writers, readers, creator, dialogs, inspector rows, listing); the table
// names what each kind expects of them, and the kind walk test checks that
// every registry answers for every kind.
//
// Beside it: the digit limits of each value display type, which every kind
// showing or taking a number shares.
#include "objects/kaobjtype.h"
#include "objects/valuetext.h"

#include <array>
#include <string_view>

namespace ka {

// The device texts an object of the kind carries.
enum class KindRefs : std::uint8_t {
    None,
    One, // one reference (DevText)
    WriteReadNotify, // write, read and notify references (WriteText, ReadText, CallText)
};

// How a new object's picture grows to the panel's pixel scale.
enum class KindNewImage : std::uint8_t {
    AsConstructed, // the object sizes its own picture
    Scaled, // the picture is scaled, its drawing redone at the new size
    ScaledAndStretched, // the picture is scaled and its drawing stretched
};

// What a double-click on an object of the kind opens. The names of the forms
// are those of the editor's dialog kinds, in their order; the editor maps them.
enum class KindDialog : std::uint8_t {
    TxtEdit,
    ValStaSet,
    DevStaSet,
    VrgSet,
    BmpSet,
    ScaleSet,
    ProgBarSet,
    MeterSet,
    MsgSet,
    BtnSet,
    CurveSet,
    RtcSet,
    MetrolSet,
    ValStGet,
    PictureFile, // the picture file command, not a form
    None,
};

struct TKindRule {
    TKaObjType Code;
    std::string_view Name;
    bool PanelFont; // draws its text with a panel font chosen in the font box
    KindRefs DevTexts;
    bool IoTextsDrawn; // the full-screen view writes its device texts onto the page
    TKaObjType RecordCode; // code of its record in a page stream; 0: it leaves no record
    KindNewImage NewImage;
    KindDialog Dialog;
    std::string_view Catalogue; // its inspector table; empty: no rows
};

// By code, 1 to kLastObjCode.
inline constexpr std::array<TKindRule, kLastObjCode> kKindRules = {{
    {otStaticText, "Static text", false, KindRefs::None, false, otStaticText, KindNewImage::Scaled, KindDialog::TxtEdit,
     "ObjTxt"},
    {otNumericDisplay, "Numeric display", true, KindRefs::One, true, otNumericDisplay, KindNewImage::Scaled,
     KindDialog::ValStaSet, "ObjVal"},
    {otBitLamp, "Bit lamp", false, KindRefs::One, true, otBitLamp, KindNewImage::ScaledAndStretched,
     KindDialog::DevStaSet, "ObjBitMap"},
    {otValueRangePicture, "Value range lamp", false, KindRefs::One, true, otValueRangePicture,
     KindNewImage::ScaledAndStretched, KindDialog::VrgSet, "ObjVrgMap"},
    {otStaticPicture, "Static picture", false, KindRefs::None, false, otStaticPicture, KindNewImage::Scaled,
     KindDialog::PictureFile, "ObjStBmp"},
    {otMultiStatePicture, "Multi-state picture", false, KindRefs::One, true, otMultiStatePicture,
     KindNewImage::AsConstructed, KindDialog::BmpSet, "ObjActBmp"},
    {otScale, "Scale", true, KindRefs::None, false, otScale, KindNewImage::AsConstructed, KindDialog::ScaleSet,
     "ObjScale"},
    {otBarGraph, "Bar graph", false, KindRefs::One, true, otBarGraph, KindNewImage::Scaled, KindDialog::ProgBarSet,
     "ObjProgBar"},
    {otCircularMeter, "Circular meter", true, KindRefs::One, true, otCircularMeter, KindNewImage::Scaled,
     KindDialog::MeterSet, "ObjCirMeter"},
    // Edited on screen only: neither stored nor listed, and without rows.
    {otQuarterDialMeter, "Quarter-dial meter", true, KindRefs::One, true, 0, KindNewImage::Scaled, KindDialog::MeterSet,
     ""},
    {otPage, "Page number", false, KindRefs::None, false, 0, KindNewImage::AsConstructed, KindDialog::None, ""},
    {otMessageText, "Message text", false, KindRefs::One, true, otMessageText, KindNewImage::Scaled, KindDialog::MsgSet,
     "ObjMessage"},
    {otButton, "Button", true, KindRefs::WriteReadNotify, true, otButton, KindNewImage::Scaled, KindDialog::BtnSet,
     "ObjBtn"},
    {otTrendCurve, "Trend curve", false, KindRefs::One, true, otTrendCurve, KindNewImage::Scaled, KindDialog::CurveSet,
     "ObjCurve"},
    {otXYCurve, "XY curve", false, KindRefs::One, true, otXYCurve, KindNewImage::Scaled, KindDialog::CurveSet, "ObjXY"},
    {otClock, "Clock", true, KindRefs::One, true, otClock, KindNewImage::Scaled, KindDialog::RtcSet, "ObjRtc"},
    {otShape, "Shape", false, KindRefs::None, false, otShape, KindNewImage::AsConstructed, KindDialog::None, ""},
    {otLamp, "Lamp", false, KindRefs::One, true, otLamp, KindNewImage::Scaled, KindDialog::BmpSet, "ObjLight"},
    {otUnitSymbol, "Unit symbol", false, KindRefs::None, false, otUnitSymbol, KindNewImage::Scaled,
     KindDialog::MetrolSet, "ObjMetrol"},
    {otNumericInput, "Numeric input", true, KindRefs::WriteReadNotify, true, otNumericInput, KindNewImage::Scaled,
     KindDialog::ValStGet, "ObjSetVal"},
    // Its device texts stay off the full-screen view.
    {otBitLampWithValue, "Bit lamp with value", false, KindRefs::One, false, otBitLampWithValue,
     KindNewImage::ScaledAndStretched, KindDialog::DevStaSet, "ObjAdvBitMap"},
}};

// The rules of code; null for a code that names no object kind.
constexpr const TKindRule* KindRule(int code)
{
    return IsObjectCode(code) ? &kKindRules[std::size_t(code - 1)] : nullptr;
}

constexpr bool KindHasPanelFont(int code)
{
    const TKindRule* rule = KindRule(code);
    return rule && rule->PanelFont;
}

// Whether objects of code are stored as records in a page stream.
constexpr bool KindStoresRecord(int code)
{
    const TKindRule* rule = KindRule(code);
    return rule && rule->RecordCode != 0;
}

constexpr KindRefs KindDevTexts(int code)
{
    const TKindRule* rule = KindRule(code);
    return rule ? rule->DevTexts : KindRefs::None;
}

// --- digit limits per value display type ---

// The most digits a value of the display type may show: decimal digits of
// both sides of the point for the decimal types, characters for hex, BCD and
// ASCII. 0 for the types without such a limit (binary, octal, float).
constexpr int MaxValueDigits(int valType, bool long32)
{
    switch (valType) {
    case dtUnsigned:
    case dtSigned: return long32 ? 10 : 5;
    case dtHex:
    case dtBcd:
    case dtAscii: return long32 ? 8 : 4;
    default: return 0;
    }
}

// A floating-point value: its integer digits and its decimals at most.
inline constexpr int kFloatMaxIntDigits = 10;
inline constexpr int kFloatMaxDecimals = 5;

} // namespace ka
