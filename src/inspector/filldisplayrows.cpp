// The rows of the kinds that show a value, a text, a picture or a clock
// without per-state data.
#include "inspector/dlgproplogic.h"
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

void TDlgPropLogic::FillTextRows()
{
    TStTxt* o = Inspected<TStTxt>(otStaticText);
    if (!o)
        return;
    SetPosRows();
    ChoiceRow(5, o->ObjFrame, 153, 6);
    ChoiceRow(6, o->TxtDir, 159, 4);
    ChoiceRow(7, o->TxtHPos, 163, 3);
    ChoiceRow(8, o->TxtVPos, 166, 3);
    FontRow(9);
}

void TDlgPropLogic::FillValRows()
{
    TKaVal* o = Inspected<TKaVal>(otNumericDisplay);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(5, RefOf(*o), 1, o->Is32Bit);
    ChoiceRow(9, o->ObjFrame, 153, 6);
    ChoiceRow(10, o->fontsize, 173, 4);
    ChoiceRow(11, o->HPos, 163, 3);
    const bool isFloat = o->ValType == dtFloat;
    if (isFloat) {
        ShowRow(12, false);
    } else {
        ChoiceRow(12, o->DispMode == 2 ? 1 : 0, 179, 2);
        ShowRow(12, true);
    }
    // The seven entries are types 0-5 and then float; octal has none, so its
    // index (float's) names no entry.
    ChoiceRow(13, isFloat ? 6 : o->ValType, 250, 7);
    if (o->ValType == dtOctal)
        if (TPropComboTxt* row = Row<TPropComboTxt>(13))
            row->SetText(QString());
    const bool noWidth = isFloat || o->ValType == dtBinary;
    if (noWidth) {
        o->Is32Bit = 0;
        ShowRow(14, false);
    } else {
        if (o->Is32Bit == 255)
            o->Is32Bit = 0;
        ChoiceRow(14, o->Is32Bit, 169, 2);
        ShowRow(14, true);
    }
    if (noWidth) {
        ShowRow(15, false);
    } else {
        NumberRow(15, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
        ShowRow(15, true);
    }
    const bool decimal = o->ValType == dtUnsigned || o->ValType == dtSigned;
    if (decimal)
        NumberRow(16, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(16, decimal);
}

void TDlgPropLogic::FillDevBmpRows()
{
    TKaDevBmp* o = Inspected<TKaDevBmp>(otBitLamp);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(5, RefOf(*o), 0, 0);
    ChoiceRow(9, o->CurPt, 177, 2);
    LampPictureRow(10, o->OnBmp);
    LampPictureRow(11, o->OffBmp);
}

void TDlgPropLogic::FillAdvDevBmpRows()
{
    TKaAdvDevBmp* o = Inspected<TKaAdvDevBmp>(otBitLampWithValue);
    if (!o)
        return;
    SetPosRows();
    const bool wordMode = o->WordMode != 0;
    ReferenceRows(5, RefOf(*o), o->WordMode / 16, 0);
    ChoiceRow(9, o->WordMode / 16, 242, 2);
    NumberChoiceRow(10, o->BitNo, 0, 16);
    ShowRow(10, wordMode);
    ChoiceRow(11, o->CurPt, 183, 2);
    ShowRow(11, !wordMode);
    LampPictureRow(12, o->OnBmp);
    ShowRow(12, !wordMode);
    LampPictureRow(13, o->OffBmp);
    ShowRow(13, !wordMode);
}

void TDlgPropLogic::FillStBmpRows()
{
    TStBmp* o = Inspected<TStBmp>(otStaticPicture);
    if (!o)
        return;
    SetPosRows();
    PictureFileRow(5, o->FileName);
}

void TDlgPropLogic::FillScaleRows()
{
    TScale* o = Inspected<TScale>(otScale);
    if (!o)
        return;
    SetPosRows();
    ChoiceRow(5, o->ScaleDir / 16, 183, 2);
    ChoiceRow(6, o->ScaleDir & 0x0F, 185, 4);
    ChoiceRow(7, o->fontsize, 173, 4);
    NumberRow(8, 32, 2, o->MainDivs);
    NumberRow(9, 30, 0, o->SubDivs);
    ChoiceRow(10, o->Is32Bit, 169, 2);
    const insp::TTypeBounds type = insp::TypeBounds(dtSigned, o->Is32Bit);
    const auto maxVal = std::uint32_t(o->MaxVal), minVal = std::uint32_t(o->MinVal);
    ValueRangeRow(11, dtSigned, o->Is32Bit, maxVal, type.Max, minVal);
    ValueRangeRow(12, dtSigned, o->Is32Bit, minVal, maxVal, type.Min);
}

void TDlgPropLogic::FillProgBarRows()
{
    TProgBar* o = Inspected<TProgBar>(otBarGraph);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(5, RefOf(*o), 1, o->Is32Bit);
    ChoiceRow(9, o->ProgBarDirect, 159, 4);
    ChoiceRow(10, o->ValType, 250, 4);
    ChoiceRow(11, o->Is32Bit, 169, 2);
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, o->Is32Bit);
    ValueRangeRow(12, o->ValType, o->Is32Bit, o->MaxVal, type.Max, o->MinVal);
    ValueRangeRow(13, o->ValType, o->Is32Bit, o->MinVal, o->MaxVal, type.Min);
}

void TDlgPropLogic::FillCirMeterRows()
{
    TCirMeter* o = Inspected<TCirMeter>(otCircularMeter);
    if (!o)
        return;
    SetPosRows();
    ReferenceRows(5, RefOf(*o), 1, 0); // the meter's values are 16-bit
    ChoiceRow(9, o->Is360 ? 1 : 0, 189, 2);
    ChoiceRow(10, o->fontsize, 173, 4);
    NumberRow(11, 32, 2, o->MainDivs);
    NumberRow(12, 60, 0, o->SubDivs);
    ChoiceRow(13, o->ValType, 250, 4);
    if (o->ValType != dtBinary)
        NumberRow(14, MaxIntDigits(o->ValType, 0, o->DecDigits), 1, o->IntDigits);
    ShowRow(14, o->ValType != dtBinary);
    const bool decimal = o->ValType == dtUnsigned || o->ValType == dtSigned;
    if (decimal)
        NumberRow(15, MaxDecDigits(o->ValType, 0, o->IntDigits), 0, o->DecDigits);
    ShowRow(15, decimal);
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, 0);
    const auto minVal = std::uint32_t(o->MinVal);
    ValueRangeRow(16, o->ValType, 0, o->MaxVal, type.Max, minVal);
    ValueRangeRow(17, o->ValType, 0, minVal, o->MaxVal, type.Min);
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
    ReferenceRows(5, RefOf(*o), 1, 0);
    const insp::TTypeBounds type = insp::TypeBounds(kCurveValueType, 0);
    const auto vMax = std::uint32_t(o->VMax), vMin = std::uint32_t(o->VMin);
    ValueRangeRow(9, kCurveValueType, 0, vMax, type.Max, vMin);
    ValueRangeRow(10, kCurveValueType, 0, vMin, vMax, type.Min);
}

void TDlgPropLogic::FillXyCurveRows()
{
    TKaXyCurve* o = Inspected<TKaXyCurve>(otXYCurve);
    if (!o)
        return;
    SetPosRows();
    // The XY curve keeps a panel-memory flag of its own.
    ReferenceRows(5, RefOf(*o, o->PanelMem), 1, 0);
    const insp::TTypeBounds type = insp::TypeBounds(kCurveValueType, 0);
    const auto vMax = std::uint32_t(o->VMax), vMin = std::uint32_t(o->VMin);
    const auto hMax = std::uint32_t(o->HMax), hMin = std::uint32_t(o->HMin);
    ValueRangeRow(9, kCurveValueType, 0, vMax, type.Max, vMin);
    ValueRangeRow(10, kCurveValueType, 0, vMin, vMax, type.Min);
    ValueRangeRow(11, kCurveValueType, 0, hMax, type.Max, hMin);
    ValueRangeRow(12, kCurveValueType, 0, hMin, hMax, type.Min);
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
    ReferenceRows(5, RefOf(*o), 1, 0);
    ShowRows(6, 8, source != 2);
    ChoiceRow(9, o->ObjFrame, 153, 6);
    ChoiceRow(10, o->HPos, 163, 3);
    ChoiceRow(11, o->fontsize, 173, 4);
    ChoiceRow(12, source == 1 ? 1 : 0, 210, 2);
    ChoiceRow(13, source == 2 ? 0 : 1, 179, 2);
    ShowRow(13, source == 0 || source == 2);
    ChoiceRow(14, o->TimeType & 0x0F, 212, 3);
}

namespace {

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
    ChoiceRow(5, o->MetrolType, 215, 7);
    if (TPropComboBmp* row = Row<TPropComboBmp>(6)) {
        const bool known = o->MetrolType >= 0 && o->MetrolType < int(kUnitFamilies.size());
        const TUnitFamily& family = kUnitFamilies[known ? std::size_t(o->MetrolType) : 0];
        row->ResPrefix = QString::fromLatin1(family.Prefix);
        row->PictureCount = family.Pictures;
        row->Images = nullptr;
        SetPictureIndex(row, o->MetrolIndex);
    }
}
