// The writers of the kinds that show a value, a text, a picture or a clock
// without per-state data.
#include "inspector/dlgproplogic.h"
#include "inspector/kindchoices.h"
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

using namespace insp;

namespace {

// A word reference re-formatted by the codec.
constexpr int kWordWidth = 16;

} // namespace

// A null from Inspected ends the method before a row is read; the writers of the other kinds start
// from the same test.
void TDlgPropLogic::ApplyStTxtRows()
{
    TStTxt* o = Inspected<TStTxt>(otStaticText);
    if (!o)
        return;
    ApplyPosRows();
    ApplyChoices(*o, kTextChoices);
    ApplyFontRow(TextRows::Font);
}

void TDlgPropLogic::ApplyValRows()
{
    TKaVal* o = Inspected<TKaVal>(otNumericDisplay);
    if (!o)
        return;
    // The type held on entry is needed twice below: to tell what the seventh entry means, and to
    // tell whether the digit rows still belong to the type.
    const std::uint8_t valTypeBefore = o->ValType;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(ValRows::Memory, ref, false);
    ApplyChoices(*o, kValChoices);
    // A visible row turns its choice into mode 2 or 0; a hidden row leaves DispMode alone.
    if (VisibleAt(ValRows::LeadingZeros))
        if (const auto c = ChoiceAt(ValRows::LeadingZeros))
            o->DispMode = *c != 0 ? 2 : 0;
    if (const auto c = ChoiceAt(ValRows::ValType)) {
        // The seventh entry is floating point; an octal display shows it too
        // (octal has no entry of its own) and stays octal.
        const bool floatEntry = *c == 6;
        // Any other entry is stored as the type code itself, so the order of the choice list has
        // to match those codes. Index 6 gives dtOctal back to a display that was octal and dtFloat
        // to the rest.
        o->ValType = std::uint8_t(floatEntry ? (valTypeBefore == dtOctal ? dtOctal : dtFloat) : *c);
    }
    // Binary and floating-point displays take no width from the row. The width has to be settled
    // here, because both the digit limit and the address conversion below read it.
    if (o->ValType == dtBinary || o->ValType == dtFloat)
        o->Is32Bit = 0;
    else
        Take(o->Is32Bit, ChoiceAt(ValRows::Width));
    if (o->ValType == valTypeBefore) {
        // Hidden digit rows hold nothing of the object (a binary display's
        // bits, a floating-point display's digits).
        if (VisibleAt(ValRows::IntDigits))
            Take(o->IntDigits, ValueAt(ValRows::IntDigits));
        if (VisibleAt(ValRows::DecDigits))
            Take(o->DecDigits, ValueAt(ValRows::DecDigits));
    } else {
        // After a type change the digit rows still show the former type's digits, so they are not
        // read. The new type starts without decimals and with the digit count that MaxValueDigits
        // gives for its width.
        o->DecDigits = 0;
        // A result of 0 means there is no count to apply, and IntDigits stays as it was.
        if (const int most = ka::MaxValueDigits(o->ValType, o->Is32Bit == 1))
            o->IntDigits = std::uint8_t(most);
    }
    // The conversion comes last so that it works with the width chosen in this apply, not the one
    // the object came in with.
    ConvertDevText(ValRows::Address, ref, {kWordWidth, o->Is32Bit, 1, true});
}

void TDlgPropLogic::ApplyDevBmpRows()
{
    TKaDevBmp* o = Inspected<TKaDevBmp>(otBitLamp);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(DevBmpRows::Memory, ref, true);
    // A bit lamp converts its address with a width of 0, where the word displays pass kWordWidth.
    ConvertDevText(DevBmpRows::Address, ref, {0, 0, 0, true});
    ApplyChoices(*o, kDevBmpChoices);
    if (const auto p = PictureAt(DevBmpRows::OnPicture))
        o->SetOnBmp(std::uint8_t(*p));
    if (const auto p = PictureAt(DevBmpRows::OffPicture))
        o->SetOffBmp(std::uint8_t(*p));
}

void TDlgPropLogic::ApplyAdvDevBmpRows()
{
    TKaAdvDevBmp* o = Inspected<TKaAdvDevBmp>(otBitLampWithValue);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(AdvDevBmpRows::Memory, ref, true);
    if (const auto c = ChoiceAt(AdvDevBmpRows::WordMode)) {
        // The choice index becomes a width in bits: index 0 is the bit mode, index 1 gives 16. The
        // division by 16 in the conversion turns that back into 1.
        const int wordMode = 16 * *c;
        if (wordMode == o->WordMode) {
            ConvertDevText(AdvDevBmpRows::Address, ref, {wordMode, 0, wordMode / 16, true});
        } else {
            // The address row still holds text for the former mode, so a changed mode ignores it
            // and starts from a default address.
            o->WordMode = std::uint8_t(wordMode);
            // The device code is cleared first because AddrToDevText takes it as an input for the
            // new text.
            o->DevCode = 0;
            if (wordMode == 0) {
                DefaultAddress(ref, true);
            } else {
                o->DevAddr = KaType().DefaultWordAddr;
                // The text is derived from the address just stored, so DevAddr and DevText
                // describe the same device.
                o->DevText = KaType().AddrToDevText(
                    o->DevAddr, {.Kind = 1, .DevCode = o->DevCode, .Named = o->UseDevName, .PanelMem = o->PanelMem});
            }
        }
    }
    // Rows a word device does not show set their fields to 0.
    const auto shown = [&](int index, std::optional<int> value) -> std::optional<int> {
        // A row without a value stays empty and is not turned into 0. A hidden row that holds
        // choice 5 yields 0, a visible one yields 5.
        if (value && !VisibleAt(index))
            return 0;
        return value;
    };
    Take(o->BitNo, shown(AdvDevBmpRows::BitNo, ChoiceIndexAt(AdvDevBmpRows::BitNo)));
    if (const auto c = shown(AdvDevBmpRows::Shown, ChoiceAt(AdvDevBmpRows::Shown)))
        o->SetCurPt(*c);
    if (const auto p = shown(AdvDevBmpRows::OnPicture, PictureAt(AdvDevBmpRows::OnPicture)))
        o->SetOnBmp(std::uint8_t(*p));
    if (const auto p = shown(AdvDevBmpRows::OffPicture, PictureAt(AdvDevBmpRows::OffPicture)))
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
    const auto file = RowFileAt(StBmpRows::File);
    // The tests run from left to right, so a load is tried just for a file that exists. FileName
    // is set after the load succeeded, which keeps the name in step with the picture.
    if (file && FileIsThere(*file) && Loaded(o->BmpLoad(*file, KaType().ScreenWidth, KaType().ScreenHeight)))
        o->FileName = *file;
}

void TDlgPropLogic::ApplyScaleRows()
{
    TScale* o = Inspected<TScale>(otScale);
    if (!o)
        return;
    ApplyPosRows();
    ApplyChoices(*o, kScaleChoices);
    Take(o->MainDivs, ValueAt(ScaleRows::MainDivs));
    Take(o->SubDivs, ValueAt(ScaleRows::SubDivs));
    Take(o->MaxVal, TextValueAt(ScaleRows::Max));
    Take(o->MinVal, TextValueAt(ScaleRows::Min));
}

void TDlgPropLogic::ApplyProgBarRows()
{
    TProgBar* o = Inspected<TProgBar>(otBarGraph);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(ProgBarRows::Memory, ref, false);
    ApplyChoices(*o, kProgBarChoices);
    // Is32Bit is read at the moment of the call, so ApplyChoices goes first and a width it stores
    // is the one used here.
    ConvertDevText(ProgBarRows::Address, ref, {kWordWidth, o->Is32Bit, 1, true});
    Take(o->MaxVal, TextValueAt(ProgBarRows::Max));
    Take(o->MinVal, TextValueAt(ProgBarRows::Min));
}

void TDlgPropLogic::ApplyCirMeterRows()
{
    TCirMeter* o = Inspected<TCirMeter>(otCircularMeter);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(CirMeterRows::Memory, ref, false);
    // The width flag is a fixed 0 here, so unlike the bar graph's conversion this one does not
    // depend on the choices applied after it.
    ConvertDevText(CirMeterRows::Address, ref, {kWordWidth, 0, 1, true});
    ApplyChoices(*o, kCirMeterChoices);
    Take(o->MainDivs, ValueAt(CirMeterRows::MainDivs));
    Take(o->SubDivs, ValueAt(CirMeterRows::SubDivs));
    // The digit rows are applied for the value type, so they follow ApplyChoices.
    ApplyDigitRows(CirMeterRows::IntDigits, o->ValType, 0, o->IntDigits, o->DecDigits);
    Take(o->MaxVal, TextValueAt(CirMeterRows::Max));
    Take(o->MinVal, TextValueAt(CirMeterRows::Min));
}

// The part that trend and XY curves share. The caller builds the reference, because the two kinds
// call RefOf differently.
void TDlgPropLogic::ApplyCurveRefRows(TKaCurve& o, const TRefView& ref)
{
    ApplyPosRows();
    ApplyRefRows(CurveRows::Memory, ref, false);
    ConvertDevText(CurveRows::Address, ref, {kWordWidth, 0, 1, true});
    Take(o.VMax, TextValueAt(CurveRows::VMax));
    Take(o.VMin, TextValueAt(CurveRows::VMin));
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
    // The XY curve is passed as a TKaCurve, so the shared rows write into its base part and the
    // horizontal bounds are left for this method.
    ApplyCurveRefRows(*o, RefOf(*o, o->PanelMem));
    Take(o->HMax, TextValueAt(XyCurveRows::HMax));
    Take(o->HMin, TextValueAt(XyCurveRows::HMin));
}

void TDlgPropLogic::ApplyRtcRows()
{
    TRtc* o = Inspected<TRtc>(otClock);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(RtcRows::Memory, ref, false);
    if (VisibleAt(RtcRows::Address)) {
        ConvertDevText(RtcRows::Address, ref, {kWordWidth, 0, 1, true});
    } else {
        // A hidden address row means the clock has no reference. Clearing it before the source is
        // settled lets DefaultRef below fill it again when the new source needs one.
        o->DevCode = 0;
        o->DevAddr = ka::kNoDevAddr;
        o->DevText.clear();
    }
    ApplyChoices(*o, kRtcChoices);
    // Clock source in the high nibble: 0 the panel's clock written to the
    // reference, 1 the controller's clock read from it, 2 no reference.
    if (const auto source = ChoiceAt(RtcRows::Source)) {
        // TimeType packs two values, the source in the high nibble and the format in the low one:
        // 0x21 is source 2 with format 1.
        const int before = o->TimeType >> 4;
        int after = before;
        if (*source == 0) {
            const auto written = ChoiceAt(RtcRows::Written);
            // Source 0 splits in two by the Written row: choice 0 there gives 2, while another
            // choice or a missing row gives 0.
            after = written && *written == 0 ? 2 : 0;
        } else {
            after = *source;
        }
        // A clock leaving source 2 had no reference to keep, so it gets the default one.
        if (after != 2 && before == 2)
            DefaultRef(ref, false);
        // The low nibble is carried over: 0x23 with the new source 1 becomes 0x13.
        o->TimeType = std::uint8_t(((after & 0x0F) << 4) | (o->TimeType & 0x0F));
    }
    // The counterpart for the format keeps the high nibble: 0x13 with choice 2 becomes 0x12.
    if (const auto c = ChoiceAt(RtcRows::Format))
        o->TimeType = std::uint8_t((o->TimeType & 0xF0) | (*c & 0x0F));
}

void TDlgPropLogic::ApplyMetrolRows()
{
    TMetrol* o = Inspected<TMetrol>(otUnitSymbol);
    if (!o)
        return;
    ApplyPosRows();
    const auto type = ChoiceAt(MetrolRows::Family);
    // The symbol row still refers to the former family, so a new family starts at symbol 0 and the
    // row is read just when the family stays.
    if (type && *type != o->MetrolType) {
        o->MetrolTypeSet(*type);
        o->MetrolIndexSet(0);
    } else if (const auto picture = PictureAt(MetrolRows::Symbol)) {
        o->MetrolIndexSet(*picture);
    }
}
