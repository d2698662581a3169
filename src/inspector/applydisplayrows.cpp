// The writers of the kinds that show a value, a text, a picture or a clock
// without per-state data.
#include "inspector/dlgproplogic.h"
#include "model/katypedata.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/kindrules.h"
#include "objects/metrol.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"

namespace {

// A word reference re-formatted by the codec.
constexpr int kWordWidth = 16;

} // namespace

void TDlgPropLogic::ApplyStTxtRows()
{
    TStTxt* o = Inspected<TStTxt>(otStaticText);
    if (!o)
        return;
    ApplyPosRows();
    if (const auto c = ChoiceAt(5))
        o->SetObjFrame(std::uint8_t(*c));
    if (const auto c = ChoiceAt(6))
        o->SetDirect(TTextDir(*c));
    if (const auto c = ChoiceAt(7))
        o->SetHPos(TAlignCode(*c));
    if (const auto c = ChoiceAt(8))
        o->SetVPos(TAlignCode(*c));
    ApplyFontRow(9);
}

void TDlgPropLogic::ApplyValRows()
{
    TKaVal* o = Inspected<TKaVal>(otNumericDisplay);
    if (!o)
        return;
    const std::uint8_t valTypeBefore = o->ValType;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, false);
    if (const auto c = ChoiceAt(9))
        o->SetObjFrame(std::uint8_t(*c));
    if (const auto c = ChoiceAt(10))
        o->FontSet(*c);
    Take(o->HPos, ChoiceAt(11));
    if (VisibleAt(12))
        if (const auto c = ChoiceAt(12))
            o->DispMode = *c != 0 ? 2 : 0;
    if (const auto c = ChoiceAt(13)) {
        // The seventh entry is floating point; an octal display shows it too
        // (octal has no entry of its own) and stays octal.
        const bool floatEntry = *c == 6;
        o->ValType = std::uint8_t(floatEntry ? (valTypeBefore == dtOctal ? dtOctal : dtFloat) : *c);
    }
    if (o->ValType == dtBinary || o->ValType == dtFloat)
        o->Is32Bit = 0;
    else
        Take(o->Is32Bit, ChoiceAt(14));
    if (o->ValType == valTypeBefore) {
        // Hidden digit rows hold nothing of the object (a binary display's
        // bits, a floating-point display's digits).
        if (VisibleAt(15))
            Take(o->IntDigits, ValueAt(15));
        if (VisibleAt(16))
            Take(o->DecDigits, ValueAt(16));
    } else {
        o->DecDigits = 0;
        if (const int most = ka::MaxValueDigits(o->ValType, o->Is32Bit == 1))
            o->IntDigits = std::uint8_t(most);
    }
    ConvertDevText(6, ref, {kWordWidth, o->Is32Bit, 1, true});
}

void TDlgPropLogic::ApplyDevBmpRows()
{
    TKaDevBmp* o = Inspected<TKaDevBmp>(otBitLamp);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, true);
    ConvertDevText(6, ref, {0, 0, 0, true});
    if (const auto c = ChoiceAt(9))
        o->SetCurPt(*c);
    if (const auto p = PictureAt(10))
        o->SetOnBmp(std::uint8_t(*p));
    if (const auto p = PictureAt(11))
        o->SetOffBmp(std::uint8_t(*p));
}

void TDlgPropLogic::ApplyAdvDevBmpRows()
{
    TKaAdvDevBmp* o = Inspected<TKaAdvDevBmp>(otBitLampWithValue);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, true);
    if (const auto c = ChoiceAt(9)) {
        const int wordMode = 16 * *c;
        if (wordMode == o->WordMode) {
            ConvertDevText(6, ref, {wordMode, 0, wordMode / 16, true});
        } else {
            o->WordMode = std::uint8_t(wordMode);
            o->DevCode = 0;
            if (wordMode == 0) {
                DefaultAddress(ref, true);
            } else {
                o->DevAddr = KaType().DefaultWordAddr;
                o->DevText = KaType().AddrToDevText(
                    o->DevAddr, {.Kind = 1, .DevCode = o->DevCode, .Named = o->UseDevName, .PanelMem = o->PanelMem});
            }
        }
    }
    // Rows a word device does not show set their fields to 0.
    const auto shown = [&](int index, std::optional<int> value) -> std::optional<int> {
        if (value && !VisibleAt(index))
            return 0;
        return value;
    };
    Take(o->BitNo, shown(10, ChoiceIndexAt(10)));
    if (const auto c = shown(11, ChoiceAt(11)))
        o->SetCurPt(*c);
    if (const auto p = shown(12, PictureAt(12)))
        o->SetOnBmp(std::uint8_t(*p));
    if (const auto p = shown(13, PictureAt(13)))
        o->SetOffBmp(std::uint8_t(*p));
}

void TDlgPropLogic::ApplyStBmpRows()
{
    TStBmp* o = Inspected<TStBmp>(otStaticPicture);
    if (!o)
        return;
    ApplyPosRows();
    // A picture read back from the project has no file; one that does not
    // load changes nothing.
    const auto file = RowFileAt(5);
    if (file && FileIsThere(*file) && Loaded(o->BmpLoad(*file, KaType().ScreenWidth, KaType().ScreenHeight)))
        o->FileName = *file;
}

void TDlgPropLogic::ApplyScaleRows()
{
    TScale* o = Inspected<TScale>(otScale);
    if (!o)
        return;
    ApplyPosRows();
    if (const auto c = ChoiceAt(5))
        o->ScaleDir = std::uint8_t(*c * 16 + (o->ScaleDir & 0x0F));
    if (const auto c = ChoiceAt(6))
        o->ScaleDir = std::uint8_t((o->ScaleDir & 0xF0) + *c);
    if (const auto c = ChoiceAt(7))
        o->FontSet(*c);
    Take(o->MainDivs, ValueAt(8));
    Take(o->SubDivs, ValueAt(9));
    Take(o->Is32Bit, ChoiceAt(10));
    Take(o->MaxVal, TextValueAt(11));
    Take(o->MinVal, TextValueAt(12));
}

void TDlgPropLogic::ApplyProgBarRows()
{
    TProgBar* o = Inspected<TProgBar>(otBarGraph);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, false);
    if (const auto c = ChoiceAt(9))
        o->SetBarDir(std::uint8_t(*c));
    Take(o->ValType, ChoiceAt(10));
    Take(o->Is32Bit, ChoiceAt(11));
    ConvertDevText(6, ref, {kWordWidth, o->Is32Bit, 1, true});
    Take(o->MaxVal, TextValueAt(12));
    Take(o->MinVal, TextValueAt(13));
}

void TDlgPropLogic::ApplyCirMeterRows()
{
    TCirMeter* o = Inspected<TCirMeter>(otCircularMeter);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, false);
    ConvertDevText(6, ref, {kWordWidth, 0, 1, true});
    if (const auto c = ChoiceAt(9))
        o->Is360 = *c != 0;
    if (const auto c = ChoiceAt(10))
        o->FontSet(*c);
    Take(o->MainDivs, ValueAt(11));
    Take(o->SubDivs, ValueAt(12));
    Take(o->ValType, ChoiceAt(13));
    ApplyDigitRows(14, o->ValType, 0, o->IntDigits, o->DecDigits);
    Take(o->MaxVal, TextValueAt(16));
    Take(o->MinVal, TextValueAt(17));
}

void TDlgPropLogic::ApplyCurveRefRows(TKaCurve& o, const TRefView& ref)
{
    ApplyPosRows();
    ApplyRefRows(5, ref, false);
    ConvertDevText(6, ref, {kWordWidth, 0, 1, true});
    Take(o.VMax, TextValueAt(9));
    Take(o.VMin, TextValueAt(10));
}

void TDlgPropLogic::ApplyCurveRows()
{
    if (TKaCurve* o = Inspected<TKaCurve>(otTrendCurve))
        ApplyCurveRefRows(*o, RefOf(*o));
}

void TDlgPropLogic::ApplyXyCurveRows()
{
    TKaXyCurve* o = Inspected<TKaXyCurve>(otXYCurve);
    if (!o)
        return;
    ApplyCurveRefRows(*o, RefOf(*o, o->PanelMem));
    Take(o->HMax, TextValueAt(11));
    Take(o->HMin, TextValueAt(12));
}

void TDlgPropLogic::ApplyRtcRows()
{
    TRtc* o = Inspected<TRtc>(otClock);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(5, ref, false);
    if (VisibleAt(6)) {
        ConvertDevText(6, ref, {kWordWidth, 0, 1, true});
    } else {
        o->DevCode = 0;
        o->DevAddr = ka::kNoDevAddr;
        o->DevText.clear();
    }
    if (const auto c = ChoiceAt(9))
        o->SetObjFrame(std::uint8_t(*c));
    Take(o->HPos, ChoiceAt(10));
    if (const auto c = ChoiceAt(11))
        o->FontSet(*c);
    // Clock source in the high nibble: 0 the panel's clock written to the
    // reference, 1 the controller's clock read from it, 2 no reference.
    if (const auto source = ChoiceAt(12)) {
        const int before = o->TimeType >> 4;
        int after = before;
        if (*source == 0) {
            const auto written = ChoiceAt(13);
            after = written && *written == 0 ? 2 : 0;
        } else {
            after = *source;
        }
        if (after != 2 && before == 2)
            DefaultRef(ref, false);
        o->TimeType = std::uint8_t(((after & 0x0F) << 4) | (o->TimeType & 0x0F));
    }
    if (const auto c = ChoiceAt(14))
        o->TimeType = std::uint8_t((o->TimeType & 0xF0) | (*c & 0x0F));
}

void TDlgPropLogic::ApplyMetrolRows()
{
    TMetrol* o = Inspected<TMetrol>(otUnitSymbol);
    if (!o)
        return;
    ApplyPosRows();
    const auto type = ChoiceAt(5);
    if (type && *type != o->MetrolType) {
        o->MetrolTypeSet(*type);
        o->MetrolIndexSet(0);
    } else if (const auto picture = PictureAt(6)) {
        o->MetrolIndexSet(*picture);
    }
}
