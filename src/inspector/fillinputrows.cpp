// The rows of the kinds the panel operator acts on: the numeric input and the
// button, each with a write, a read and a notify reference. A read or notify
// reference that has an address is marked used as it is read.
#include "inspector/dlgproplogic.h"
#include "inspector/propvaluetext.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/valuetext.h"

namespace {

constexpr std::uint8_t kNoKey = 255;

bool IsDecimalType(std::uint8_t t) { return t == dtUnsigned || t == dtSigned; }

} // namespace

void TDlgPropLogic::FillGetValRows()
{
    TKaGetVal* o = Inspected<TKaGetVal>(otNumericInput);
    if (!o)
        return;
    SetPosRows();
    const auto rangeClass = std::uint8_t(o->Is32Bit & 0x0F);
    ReferenceRows(5, WriteRefOf(*o), 1, rangeClass);
    if (o->ReadAddr != ka::kNoDevAddr)
        o->ReadUsed = true;
    ChoiceRow(9, o->ReadUsed ? 1 : 0, 179, 2);
    ReferenceRows(10, ReadRefOf(*o), 1, rangeClass);
    ShowRows(11, 13, o->ReadUsed);
    if (o->CallAddr != ka::kNoDevAddr)
        o->CallUsed = true;
    ChoiceRow(14, o->CallUsed ? 1 : 0, 179, 2);
    ReferenceRows(15, CallRefOf(*o), 0, 0);
    ShowRows(16, 18, o->CallUsed);
    ChoiceRow(19, o->CallOpts & 0x0F, 225, 2);
    ChoiceRow(20, o->CallOpts / 16, 227, 2);
    ShowRows(19, 20, o->CallUsed);
    ChoiceRow(21, o->RefKey == kNoKey ? 0 : 1, 179, 2);
    ChoiceRow(22, o->RefKey, 271, 14);
    ShowRow(22, o->RefKey != kNoKey);
    NumberChoiceRow(23, o->UserLevel, 0, 5);
    ChoiceRow(24, o->ObjFrame, 153, 6);
    ChoiceRow(25, o->fontsize, 173, 4);
    ChoiceRow(26, o->HPos, 163, 3);
    ChoiceRow(27, o->VPos, 166, 3);
    if (o->ValType == dtFloat)
        ChoiceRow(28, 4, 310, 5); // the input's own list, float at index 4
    else
        ChoiceRow(28, o->ValType, 250, 4);
    const bool binary = o->ValType == dtBinary;
    if (binary)
        o->Is32Bit = 0;
    else
        ChoiceRow(29, o->Is32Bit, 169, 2);
    ShowRow(29, !binary);
    // Each digit row is bounded by the other's value, so the decimals can
    // grow once the digits have.
    if (!binary)
        NumberRow(30, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
    ShowRow(30, !binary);
    const bool decimals = IsDecimalType(o->ValType) || o->ValType == dtFloat;
    if (decimals)
        NumberRow(31, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(31, decimals);
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, o->Is32Bit);
    ValueRangeRow(32, o->ValType, o->Is32Bit, o->MaxVal, type.Max, o->MinVal);
    ValueRangeRow(33, o->ValType, o->Is32Bit, o->MinVal, o->MaxVal, type.Min);
}

void TDlgPropLogic::FillBtnRows()
{
    TKaBtn* o = Inspected<TKaBtn>(otButton);
    if (!o)
        return;
    SetPosRows();
    if (o->BtnKind == bkNone)
        o->BtnKind = bkSetOn;
    const int k = o->BtnKind;
    const int target = o->StateTarget / 16; // TStateMode of a multi-state button
    const auto rangeClass = std::uint8_t(o->Is32Bit & 0x0F);
    ChoiceRow(5, k, 229, 13);

    ReferenceRows(6, WriteRefOf(*o), target, rangeClass);
    ShowRows(7, 9, k < bkChangePage);
    if (o->ReadAddr != ka::kNoDevAddr)
        o->ReadUsed = true;
    ChoiceRow(10, o->ReadUsed ? 1 : 0, 179, 2);
    ShowRow(10, !(k == bkSetConstant || k >= bkChangePage));
    ReferenceRows(11, ReadRefOf(*o), target, rangeClass);
    ShowRows(12, 14, o->ReadUsed);
    if (o->CallAddr != ka::kNoDevAddr)
        o->CallUsed = true;
    ChoiceRow(15, o->CallUsed ? 1 : 0, 179, 2);
    ShowRow(15, k < bkChangePage);
    ReferenceRows(16, CallRefOf(*o), 0, rangeClass);
    ShowRows(17, 19, o->CallUsed);
    ChoiceRow(20, o->CallOrder ? 1 : 0, 225, 2);
    ChoiceRow(21, o->CallState ? 1 : 0, 227, 2);
    ShowRows(20, 21, o->CallUsed);

    ChoiceRow(22, o->RefKey == kNoKey ? 0 : 1, 179, 2);
    ChoiceRow(23, o->RefKey, 271, 14);
    ShowRow(23, o->RefKey != kNoKey);
    NumberChoiceRow(24, o->UserLevel, 0, 5);
    ShowRow(24, k != bkMaintained);
    ChoiceRow(25, o->Surface, 245, 5);
    ChoiceRow(26, o->fontsize, 173, 4);
    ChoiceRow(27, target, 242, 3);
    ChoiceRow(28, o->StateStep ? 1 : 0, 181, 2);
    ShowRows(27, 28, k == bkMultiState);

    // The kind's values, all of the button's value type and width.
    const int t = o->ValType, w = o->Is32Bit;
    const insp::TTypeBounds type = insp::TypeBounds(t, w);
    ValueRangeRow(29, t, w, o->KindVal1, type.Max, type.Min);
    ShowRow(29, k == bkSetConstant);
    const bool stepping = k == bkIncrement || k == bkDecrement;
    ValueRangeRow(30, t, w, o->KindVal1, type.Max, o->KindVal2);
    ValueRangeRow(31, t, w, o->KindVal2, o->KindVal1, type.Min);
    ShowRows(30, 31, stepping);
    NumberChoiceRow(32, int(o->KindVal1), 0, int(Gorm().PageRecs.size()));
    ShowRow(32, k == bkChangePage);

    const bool valueKind = k >= bkInputValue && k <= bkDecrement;
    ChoiceRow(33, o->ValType, 250, 4);
    ShowRow(33, valueKind);
    if (valueKind)
        ChoiceRow(34, o->ValType == dtBinary ? 0 : o->Is32Bit, 169, 2);
    ShowRow(34, valueKind && o->ValType != dtBinary);
    const bool input = k == bkInputValue;
    const bool intDigits = input && o->ValType != dtBinary;
    if (intDigits)
        NumberRow(35, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
    ShowRow(35, intDigits);
    const bool decDigits = input && IsDecimalType(o->ValType);
    if (decDigits)
        NumberRow(36, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(36, decDigits);
    ValueRangeRow(37, t, w, o->KindVal2, o->KindVal1, type.Min);
    ValueRangeRow(38, t, w, o->KindVal1, type.Max, o->KindVal2);
    ShowRows(37, 38, input);

    // States: a value target has up to 256, a bit-of-a-word (LSB) target 16,
    // the other kinds two (or, from input value on, none to choose).
    const bool multiState = k == bkMultiState;
    const bool manyStates = multiState && (target == 1 || target == 2);
    if (manyStates)
        NumberRow(39, target == 1 ? 256 : 16, 1, o->TotalState);
    ShowRow(39, manyStates);
    if (OutsideStates(o->CurPt, o->TotalState))
        o->SetBtnPt(0);
    const bool twoStates = (multiState && target == 0) || k <= bkMaintained;
    if (manyStates)
        NumberChoiceRow(40, o->CurPt, 0, o->TotalState);
    else if (twoStates)
        NumberChoiceRow(40, o->CurPt, 0, 2);
    ShowRow(40, manyStates || twoStates);

    // An input that shows the read device's value has no text or picture.
    const bool content = !(input && o->ReadUsed);
    TextRow(41, TextAt(o->StateTexts, o->CurPt));
    PictureFileRow(42, FileAt(o->StateFiles, o->CurPt));
    ShowRows(41, 42, content);
    ChoiceRow(43, o->TxtVPos, 166, 3);
    ChoiceRow(44, o->TxtHPos, 163, 3);
    ChoiceRow(45, o->BmpVPos, 166, 3);
    ChoiceRow(46, o->BmpHPos, 163, 3);
    ShowRows(45, 46, content);
}
