// The rows of the kinds that show a value, a text, a picture or a clock
// without per-state data.
#include "inspector/dlgproplogic.h"
#include "inspector/kindchoices.h"
#include "inspector/propvaluetext.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/metrol.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"

#include <array>

using namespace insp;

void TDlgPropLogic::FillTextRows()
{
    // Null when there is no object, it is of another type or the cast fails. This test has to come
    // first, since SetPosRows and FontRow dereference InspectedObj.
    TStTxt* o = Inspected<TStTxt>(otStaticText);
    if (!o)
        return;
    SetPosRows();
    FillChoices(*o, kTextChoices);
    FontRow(TextRows::Font);
}

void TDlgPropLogic::FillValRows()
{
    TKaVal* o = Inspected<TKaVal>(otNumericDisplay);
    if (!o)
        return;
    SetPosRows();
    // Kind 1 asks for a word address, and the width flag doubles as the range class: 0 for 16-bit,
    // 1 for 32-bit.
    ReferenceRows(ValRows::Memory, RefOf(*o), 1, o->Is32Bit);
    FillChoices(*o, kValChoices);
    const bool isFloat = o->ValType == dtFloat;
    if (isFloat) {
        ShowRow(ValRows::LeadingZeros, false);
    } else {
        // DispMode 2 is shown as choice 1 and any other mode as choice 0.
        ChoiceRow(ValRows::LeadingZeros, o->DispMode == 2 ? 1 : 0, 179, 2);
        ShowRow(ValRows::LeadingZeros, true);
    }
    // The seven entries are types 0-5 and then float; octal has none, so its
    // index (float's) names no entry.
    ChoiceRow(ValRows::ValType, isFloat ? 6 : o->ValType, 250, 7);
    // Has to follow ChoiceRow, which has just written the float entry's text for this index. Only
    // the text is cleared; the index stays, so the write-back still finds the stored type.
    if (o->ValType == dtOctal)
        if (TPropComboTxt* row = Row<TPropComboTxt>(ValRows::ValType))
            row->SetText(QString());
    const bool noWidth = isFloat || o->ValType == dtBinary;
    if (noWidth) {
        // This corrects the object and not just the row: a float or binary value that carried a
        // 32-bit flag leaves the fill with 0.
        o->Is32Bit = 0;
        ShowRow(ValRows::Width, false);
    } else {
        // Without this, 255 would lie outside the two width choices and show no text, and
        // MaxDecDigits would allow no decimals.
        if (o->Is32Bit == 255)
            o->Is32Bit = 0;
        ChoiceRow(ValRows::Width, o->Is32Bit, 169, 2);
        ShowRow(ValRows::Width, true);
    }
    if (noWidth) {
        ShowRow(ValRows::IntDigits, false);
    } else {
        // Relies on the width corrected above: an unsigned value may have 5 digits at width 0 and
        // 10 at width 1.
        NumberRow(ValRows::IntDigits, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
        ShowRow(ValRows::IntDigits, true);
    }
    // Float is left out here although MaxDecDigits would grant it decimals. For the decimal types
    // the limit is the digit count, so 3 digits allow 0 to 3 decimals.
    const bool decimal = o->ValType == dtUnsigned || o->ValType == dtSigned;
    if (decimal)
        NumberRow(ValRows::DecDigits, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(ValRows::DecDigits, decimal);
}

void TDlgPropLogic::FillDevBmpRows()
{
    TKaDevBmp* o = Inspected<TKaDevBmp>(otBitLamp);
    if (!o)
        return;
    SetPosRows();
    // Kind 0 asks for a bit address, for which the range class is 0 as well.
    ReferenceRows(DevBmpRows::Memory, RefOf(*o), 0, 0);
    FillChoices(*o, kDevBmpChoices);
    LampPictureRow(DevBmpRows::OnPicture, o->OnBmp);
    LampPictureRow(DevBmpRows::OffPicture, o->OffBmp);
}

void TDlgPropLogic::FillAdvDevBmpRows()
{
    TKaAdvDevBmp* o = Inspected<TKaAdvDevBmp>(otBitLampWithValue);
    if (!o)
        return;
    SetPosRows();
    const bool wordMode = o->WordMode != 0;
    // The mode sits in the high nibble: 0x10 / 16 = 1 selects word use and 0 bit use. The same
    // quotient serves as the reference kind and as the choice shown in the mode row.
    ReferenceRows(AdvDevBmpRows::Memory, RefOf(*o), o->WordMode / 16, 0);
    ChoiceRow(AdvDevBmpRows::WordMode, o->WordMode / 16, 242, 2);
    // Rows of both modes are filled whichever applies, and only their visibility differs, so
    // hidden rows hold the object's current values too. The choices run from bit 0 to bit 15.
    NumberChoiceRow(AdvDevBmpRows::BitNo, o->BitNo, 0, 16);
    ShowRow(AdvDevBmpRows::BitNo, wordMode);
    ChoiceRow(AdvDevBmpRows::Shown, o->CurPt, 183, 2);
    ShowRow(AdvDevBmpRows::Shown, !wordMode);
    LampPictureRow(AdvDevBmpRows::OnPicture, o->OnBmp);
    ShowRow(AdvDevBmpRows::OnPicture, !wordMode);
    LampPictureRow(AdvDevBmpRows::OffPicture, o->OffBmp);
    ShowRow(AdvDevBmpRows::OffPicture, !wordMode);
}

void TDlgPropLogic::FillStBmpRows()
{
    TStBmp* o = Inspected<TStBmp>(otStaticPicture);
    if (!o)
        return;
    SetPosRows();
    PictureFileRow(StBmpRows::File, o->FileName);
}

void TDlgPropLogic::FillScaleRows()
{
    TScale* o = Inspected<TScale>(otScale);
    if (!o)
        return;
    SetPosRows();
    FillChoices(*o, kScaleChoices);
    NumberRow(ScaleRows::MainDivs, 32, 2, o->MainDivs);
    NumberRow(ScaleRows::SubDivs, 30, 0, o->SubDivs);
    const insp::TTypeBounds type = insp::TypeBounds(dtSigned, o->Is32Bit);
    // The casts keep the bit pattern: -1 travels as 0xFFFFFFFF, and the dtSigned passed along
    // tells how to read it.
    const auto maxVal = std::uint32_t(o->MaxVal), minVal = std::uint32_t(o->MinVal);
    // Each value bounds the other: with a minimum of 0 and a maximum of 100, the maximum row takes
    // 0 up to the type's largest value and the minimum row the type's smallest up to 100. The two
    // can therefore meet but not cross.
    ValueRangeRow(ScaleRows::Max, dtSigned, o->Is32Bit, maxVal, type.Max, minVal);
    ValueRangeRow(ScaleRows::Min, dtSigned, o->Is32Bit, minVal, maxVal, type.Min);
}

void TDlgPropLogic::FillProgBarRows()
{
    TProgBar* o = Inspected<TProgBar>(otBarGraph);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(ProgBarRows::Memory, RefOf(*o), 1, o->Is32Bit);
    FillChoices(*o, kProgBarChoices);
    // The outer bounds follow the object's own value type and width, so a change of either needs a
    // refill before the range rows are right again.
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, o->Is32Bit);
    ValueRangeRow(ProgBarRows::Max, o->ValType, o->Is32Bit, o->MaxVal, type.Max, o->MinVal);
    ValueRangeRow(ProgBarRows::Min, o->ValType, o->Is32Bit, o->MinVal, o->MaxVal, type.Min);
}

void TDlgPropLogic::FillCirMeterRows()
{
    TCirMeter* o = Inspected<TCirMeter>(otCircularMeter);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(CirMeterRows::Memory, RefOf(*o), 1, 0); // the meter's values are 16-bit
    FillChoices(*o, kCirMeterChoices);
    NumberRow(CirMeterRows::MainDivs, 32, 2, o->MainDivs);
    NumberRow(CirMeterRows::SubDivs, 60, 0, o->SubDivs);
    // The width is fixed at 0, so decimal types get at most 5 digits and hexadecimal 4. A binary
    // value skips the fill, and its row keeps older contents while hidden.
    if (o->ValType != dtBinary)
        NumberRow(CirMeterRows::IntDigits, MaxIntDigits(o->ValType, 0, o->DecDigits), 1, o->IntDigits);
    // Set both ways on each fill, since an earlier fill may have hidden the row for another value
    // type.
    ShowRow(CirMeterRows::IntDigits, o->ValType != dtBinary);
    const bool decimal = o->ValType == dtUnsigned || o->ValType == dtSigned;
    if (decimal)
        NumberRow(CirMeterRows::DecDigits, MaxDecDigits(o->ValType, 0, o->IntDigits), 0, o->DecDigits);
    ShowRow(CirMeterRows::DecDigits, decimal);
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, 0);
    const auto minVal = std::uint32_t(o->MinVal);
    ValueRangeRow(CirMeterRows::Max, o->ValType, 0, o->MaxVal, type.Max, minVal);
    ValueRangeRow(CirMeterRows::Min, o->ValType, 0, minVal, o->MaxVal, type.Min);
}

namespace {

// The vertical (and horizontal) ranges of a curve are unsigned 16-bit values.
constexpr int kCurveValueType = dtUnsigned;

} // namespace

void TDlgPropLogic::FillCurveRows()
{
    TKaCurve* o = Inspected<TKaCurve>(otTrendCurve);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(CurveRows::Memory, RefOf(*o), 1, 0);
    // The bounds come from the fixed curve type and not from a field of the object, as a curve's
    // range has no type of its own here.
    const insp::TTypeBounds type = insp::TypeBounds(kCurveValueType, 0);
    const auto vMax = std::uint32_t(o->VMax), vMin = std::uint32_t(o->VMin);
    ValueRangeRow(CurveRows::VMax, kCurveValueType, 0, vMax, type.Max, vMin);
    ValueRangeRow(CurveRows::VMin, kCurveValueType, 0, vMin, vMax, type.Min);
}

void TDlgPropLogic::FillXyCurveRows()
{
    TKaXyCurve* o = Inspected<TKaXyCurve>(otXYCurve);
    if (!o)
        return;
    SetPosRows();
    // The XY curve keeps a panel-memory flag of its own.
    ReferenceRows(CurveRows::Memory, RefOf(*o, o->PanelMem), 1, 0);
    const insp::TTypeBounds type = insp::TypeBounds(kCurveValueType, 0);
    const auto vMax = std::uint32_t(o->VMax), vMin = std::uint32_t(o->VMin);
    const auto hMax = std::uint32_t(o->HMax), hMin = std::uint32_t(o->HMin);
    // The reference and vertical range use the row numbers of the trend curve, so both catalogues
    // must keep these rows in the same places; only the horizontal rows have numbers of their own.
    ValueRangeRow(CurveRows::VMax, kCurveValueType, 0, vMax, type.Max, vMin);
    ValueRangeRow(CurveRows::VMin, kCurveValueType, 0, vMin, vMax, type.Min);
    // The horizontal pair bounds itself in the same way and is independent of the vertical one.
    ValueRangeRow(XyCurveRows::HMax, kCurveValueType, 0, hMax, type.Max, hMin);
    ValueRangeRow(XyCurveRows::HMin, kCurveValueType, 0, hMin, hMax, type.Min);
}

void TDlgPropLogic::FillRtcRows()
{
    TRtc* o = Inspected<TRtc>(otClock);
    if (!o)
        return;
    SetPosRows();
    // Clock source: 0 the panel's clock written to the controller, 1 the
    // controller's clock, 2 the panel's clock without a reference.
    const int source = o->TimeType / 16;
    ReferenceRows(RtcRows::Memory, RefOf(*o), 1, 0);
    // The range begins at the address row because ReferenceRows has already hidden the memory row,
    // which must stay hidden for every source.
    ShowRows(RtcRows::Address, RtcRows::Station, source != 2);
    FillChoices(*o, kRtcChoices);
    // Two yes/no rows stand for three sources: 0 shows as choice 0 with Written 1, 2 as choice 0
    // with Written 0, and 1 as choice 1 with the Written row hidden. A TimeType of 0x21 thus gives
    // source 2 and format 1.
    ChoiceRow(RtcRows::Source, source == 1 ? 1 : 0, 210, 2);
    ChoiceRow(RtcRows::Written, source == 2 ? 0 : 1, 179, 2);
    ShowRow(RtcRows::Written, source == 0 || source == 2);
    // The format is the low nibble; a nibble of 3 or more keeps its index but shows no text.
    ChoiceRow(RtcRows::Format, o->TimeType & 0x0F, 212, 3);
}

namespace {

// Prefix goes into the symbol row's ResPrefix and Pictures into its PictureCount. The table is
// indexed by the stored MetrolType, so reordering its entries would change the symbols that
// existing objects offer.
struct TUnitFamily {
    const char* Prefix;
    int Pictures;
};

// The symbols offered per unit kind; any other kind offers the lengths.
constexpr std::array<TUnitFamily, 7> kUnitFamilies = {{
    {"SLENGTH_", 7},
    {"SSQUARE_", 6},
    {"SCUBIC_", 4},
    {"SWEIGHT_", 4},
    {"SSPD_", 4},
    {"STIME_", 3},
    {"STEMP_", 2},
}};

} // namespace

void TDlgPropLogic::FillMetrolRows()
{
    TMetrol* o = Inspected<TMetrol>(otUnitSymbol);
    if (!o)
        return;
    SetPosRows();
    // The count must match the number of families in the table. An unknown type keeps its index
    // and shows no text here, while the symbol row falls back to the first family.
    ChoiceRow(MetrolRows::Family, o->MetrolType, 215, 7);
    if (TPropComboBmp* row = Row<TPropComboBmp>(MetrolRows::Symbol)) {
        // Tested before the conversion to an unsigned index, where a negative type would become a
        // huge one.
        const bool known = o->MetrolType >= 0 && o->MetrolType < int(kUnitFamilies.size());
        const TUnitFamily& family = kUnitFamilies[known ? std::size_t(o->MetrolType) : 0];
        row->ResPrefix = QString::fromLatin1(family.Prefix);
        row->PictureCount = family.Pictures;
        // Unlike the lamp rows, this row has no image list; its pictures are given by prefix and
        // count.
        row->Images = nullptr;
        // The index is not checked against the family: type 6 with index 5 keeps 5 although that
        // family has two pictures, so the stored value survives a write-back.
        SetPictureIndex(row, o->MetrolIndex);
    }
}
