#pragma once
// The rules of each object kind, in one table that every layer asks: its
// name, whether it draws with a panel font, the device texts it carries, the
// record it is stored as, how a new object's picture grows, the dialog that
// edits it, its inspector catalogue and the tool button that creates it. The layers above own the registries
// (writers, readers, creator, dialogs, inspector rows, listing); the table
// names what each kind expects of them, and the kind walk test checks that
// every registry answers for every kind.
//
// Beside it: the digit limits of each value display type, which every kind
// showing or taking a number shares.
#include "objects/dialogkind.h"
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

struct TKindRule {
    TKaObjType Code;
    std::string_view Name;
    bool PanelFont; // draws its text with a panel font chosen in the font box
    KindRefs DevTexts;
    bool IoTextsDrawn; // the full-screen view writes its device texts onto the page
    TKaObjType RecordCode; // code of its record in a page stream; 0: it leaves no record
    KindNewImage NewImage;
    DialogKind Dialog; // what a double-click on an object of the kind opens
    std::string_view Catalogue; // its inspector table; empty: no rows
    // The tool button that creates the kind; its hint names the kind and
    // captions its dialog. Null: no button (made from a menu item or not at all).
    const char* ToolButton;
};

// By code, 1 to kLastObjCode.
inline constexpr std::array<TKindRule, kLastObjCode> kKindRules = {{
    {otStaticText, "Static text", false, KindRefs::None, false, otStaticText, KindNewImage::Scaled, DialogKind::TxtEdit,
     "ObjTxt", "TbStTxt"},
    {otNumericDisplay, "Numeric display", true, KindRefs::One, true, otNumericDisplay, KindNewImage::Scaled,
     DialogKind::ValStaSet, "ObjVal", "TbVal"},
    {otBitLamp, "Bit lamp", false, KindRefs::One, true, otBitLamp, KindNewImage::ScaledAndStretched,
     DialogKind::DevStaSet, "ObjBitMap", "TbBit"},
    {otValueRangePicture, "Value range lamp", false, KindRefs::One, true, otValueRangePicture,
     KindNewImage::ScaledAndStretched, DialogKind::VrgSet, "ObjVrgMap", "TbValRange"},
    {otStaticPicture, "Static picture", false, KindRefs::None, false, otStaticPicture, KindNewImage::Scaled,
     DialogKind::PictureFile, "ObjStBmp", "TbStBmp"},
    {otMultiStatePicture, "Multi-state picture", false, KindRefs::One, true, otMultiStatePicture,
     KindNewImage::AsConstructed, DialogKind::BmpSet, "ObjActBmp", "TbActBmp"},
    {otScale, "Scale", true, KindRefs::None, false, otScale, KindNewImage::AsConstructed, DialogKind::ScaleSet,
     "ObjScale", "TbScale"},
    {otBarGraph, "Bar graph", false, KindRefs::One, true, otBarGraph, KindNewImage::Scaled, DialogKind::ProgBarSet,
     "ObjProgBar", "TbProgBar"},
    {otCircularMeter, "Circular meter", true, KindRefs::One, true, otCircularMeter, KindNewImage::Scaled,
     DialogKind::MeterSet, "ObjCirMeter", "TbCirMeter"},
    // Edited on screen only: neither stored nor listed, and without rows.
    {otQuarterDialMeter, "Quarter-dial meter", true, KindRefs::One, true, 0, KindNewImage::Scaled, DialogKind::MeterSet,
     "", nullptr},
    {otPage, "Page number", false, KindRefs::None, false, 0, KindNewImage::AsConstructed, DialogKind::None, "",
     "TbPgNum"},
    {otMessageText, "Message text", false, KindRefs::One, true, otMessageText, KindNewImage::Scaled, DialogKind::MsgSet,
     "ObjMessage", "TbMsg"},
    {otButton, "Button", true, KindRefs::WriteReadNotify, true, otButton, KindNewImage::Scaled, DialogKind::BtnSet,
     "ObjBtn", "TbBtn"},
    {otTrendCurve, "Trend curve", false, KindRefs::One, true, otTrendCurve, KindNewImage::Scaled, DialogKind::CurveSet,
     "ObjCurve", "TbCurves"},
    {otXYCurve, "XY curve", false, KindRefs::One, true, otXYCurve, KindNewImage::Scaled, DialogKind::CurveSet, "ObjXY",
     "TbXyCurve"},
    {otClock, "Clock", true, KindRefs::One, true, otClock, KindNewImage::Scaled, DialogKind::RtcSet, "ObjRtc", "TbRtc"},
    {otShape, "Shape", false, KindRefs::None, false, otShape, KindNewImage::AsConstructed, DialogKind::None, "",
     nullptr},
    {otLamp, "Lamp", false, KindRefs::One, true, otLamp, KindNewImage::Scaled, DialogKind::BmpSet, "ObjLight",
     "TbLighter"},
    {otUnitSymbol, "Unit symbol", false, KindRefs::None, false, otUnitSymbol, KindNewImage::Scaled,
     DialogKind::MetrolSet, "ObjMetrol", "TbMetrol"},
    {otNumericInput, "Numeric input", true, KindRefs::WriteReadNotify, true, otNumericInput, KindNewImage::Scaled,
     DialogKind::ValStGet, "ObjSetVal", "TbInputVal"},
    // Its device texts stay off the full-screen view.
    {otBitLampWithValue, "Bit lamp with value", false, KindRefs::One, false, otBitLampWithValue,
     KindNewImage::ScaledAndStretched, DialogKind::DevStaSet, "ObjAdvBitMap", "TbBit"},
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
