// The rows of the kinds the panel operator acts on: the numeric input and the
// button, each with a write, a read and a notify reference. A read or notify
// reference that has an address is marked used as it is read.
#include "inspector/dlgproplogic.h"
#include "inspector/kindchoices.h"
#include "inspector/propvaluetext.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/valuetext.h"

using namespace insp;

namespace {

// Fills the inspector tables of the numeric input and the button from the selected object. Each
// method fetches the object, leaves when there is none, then fills the position rows, the
// references, the choices and the value rows, and sets which rows are visible. Filling is not
// read-only: it also corrects fields of the object, such as the used flags, and later rows read
// the corrected fields, so the order of the steps matters. Value rows take their limits from the
// type's bounds and from the paired field, which keeps a minimum and its maximum in order.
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
    ReferenceRows(GetValRows::WriteMemory, WriteRefOf(*o), 1, rangeClass);
    // Runs before the used row and the visibility below, which both read the flag. The flag is
    // only set here and not cleared, so a reference without an address keeps the setting it had.
    if (o->ReadAddr != ka::kNoDevAddr)
        o->ReadUsed = true;
    ChoiceRow(GetValRows::ReadUsed, o->ReadUsed ? 1 : 0, 179, 2);
    ReferenceRows(GetValRows::ReadMemory, ReadRefOf(*o), 1, rangeClass);
    // The two names are the ends of a run of rows, so the port row between them is included. This
    // depends on the row order in kindrows.h.
    ShowRows(GetValRows::ReadAddress, GetValRows::ReadStation, o->ReadUsed);
    if (o->CallAddr != ka::kNoDevAddr)
        o->CallUsed = true;
    ChoiceRow(GetValRows::CallUsed, o->CallUsed ? 1 : 0, 179, 2);
    ReferenceRows(GetValRows::CallMemory, CallRefOf(*o), 0, 0);
    ShowRows(GetValRows::CallAddress, GetValRows::CallStation, o->CallUsed);
    // CallOpts packs two choices in one byte, the order in the low nibble and the state in the
    // high one: 0x10 gives order 0 and state 1.
    ChoiceRow(GetValRows::CallOrder, o->CallOpts & 0x0F, 225, 2);
    ChoiceRow(GetValRows::CallState, o->CallOpts / 16, 227, 2);
    ShowRows(GetValRows::CallOrder, GetValRows::CallState, o->CallUsed);
    // A RefKey of 255 means that no key is assigned. The key row is still filled in that case, but
    // it is hidden below.
    ChoiceRow(GetValRows::KeyUsed, o->RefKey == kNoKey ? 0 : 1, 179, 2);
    ChoiceRow(GetValRows::Key, o->RefKey, 271, 14);
    ShowRow(GetValRows::Key, o->RefKey != kNoKey);
    NumberChoiceRow(GetValRows::UserLevel, o->UserLevel, 0, 5);
    FillChoices(*o, kGetValChoices);
    // Float's type number is not its index in its list, so the index is given directly; the other
    // types use their number as the index.
    if (o->ValType == dtFloat)
        ChoiceRow(GetValRows::ValType, 4, 310, 5); // the input's own list, float at index 4
    else
        ChoiceRow(GetValRows::ValType, o->ValType, 250, 4);
    const bool binary = o->ValType == dtBinary;
    // The width is cleared before the type bounds are taken further down, so a binary input gets
    // the 16-bit range 65535 to 0.
    if (binary)
        o->Is32Bit = 0;
    else
        ChoiceRow(GetValRows::Width, o->Is32Bit, 169, 2);
    ShowRow(GetValRows::Width, !binary);
    // Each digit row is bounded by the other's value, so the decimals can
    // grow once the digits have.
    if (!binary)
        NumberRow(GetValRows::IntDigits, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
    ShowRow(GetValRows::IntDigits, !binary);
    // Float has a decimals row here, while the button's own test further down leaves float out.
    const bool decimals = IsDecimalType(o->ValType) || o->ValType == dtFloat;
    if (decimals)
        NumberRow(GetValRows::DecDigits, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(GetValRows::DecDigits, decimals);
    const insp::TTypeBounds type = insp::TypeBounds(o->ValType, o->Is32Bit);
    // Each limit is bounded by the other. With type bounds 65535 to 0, MinVal 10 and MaxVal 200,
    // the maximum may go from 65535 down to 10 and the minimum from 200 down to 0.
    ValueRangeRow(GetValRows::Max, o->ValType, o->Is32Bit, o->MaxVal, type.Max, o->MinVal);
    ValueRangeRow(GetValRows::Min, o->ValType, o->Is32Bit, o->MinVal, o->MaxVal, type.Min);
}

// The button's kind decides which rows are shown. Tests such as k < bkChangePage rely on the order
// of the kind constants, so inserting or moving a kind changes the visible rows.
void TDlgPropLogic::FillBtnRows()
{
    TKaBtn* o = Inspected<TKaBtn>(otButton);
    if (!o)
        return;
    SetPosRows();
    // A button without a kind becomes a set-on button in the object itself, before k is copied, so
    // the rows and the object agree.
    if (o->BtnKind == bkNone)
        o->BtnKind = bkSetOn;
    const int k = o->BtnKind;
    // The target is the high nibble: 0x20 gives 2. It is passed to the write and read references
    // and is also the index in the target row.
    const int target = o->StateTarget / 16; // TStateMode of a multi-state button
    const auto rangeClass = std::uint8_t(o->Is32Bit & 0x0F);
    ChoiceRow(BtnRows::Kind, k, 229, 13);

    ReferenceRows(BtnRows::WriteMemory, WriteRefOf(*o), target, rangeClass);
    ShowRows(BtnRows::WriteAddress, BtnRows::WriteStation, k < bkChangePage);
    if (o->ReadAddr != ka::kNoDevAddr)
        o->ReadUsed = true;
    ChoiceRow(BtnRows::ReadUsed, o->ReadUsed ? 1 : 0, 179, 2);
    ShowRow(BtnRows::ReadUsed, !(k == bkSetConstant || k >= bkChangePage));
    ReferenceRows(BtnRows::ReadMemory, ReadRefOf(*o), target, rangeClass);
    ShowRows(BtnRows::ReadAddress, BtnRows::ReadStation, o->ReadUsed);
    if (o->CallAddr != ka::kNoDevAddr)
        o->CallUsed = true;
    ChoiceRow(BtnRows::CallUsed, o->CallUsed ? 1 : 0, 179, 2);
    ShowRow(BtnRows::CallUsed, k < bkChangePage);
    ReferenceRows(BtnRows::CallMemory, CallRefOf(*o), 0, rangeClass);
    ShowRows(BtnRows::CallAddress, BtnRows::CallStation, o->CallUsed);
    ChoiceRow(BtnRows::CallOrder, o->CallOrder ? 1 : 0, 225, 2);
    ChoiceRow(BtnRows::CallState, o->CallState ? 1 : 0, 227, 2);
    ShowRows(BtnRows::CallOrder, BtnRows::CallState, o->CallUsed);

    ChoiceRow(BtnRows::KeyUsed, o->RefKey == kNoKey ? 0 : 1, 179, 2);
    ChoiceRow(BtnRows::Key, o->RefKey, 271, 14);
    ShowRow(BtnRows::Key, o->RefKey != kNoKey);
    NumberChoiceRow(BtnRows::UserLevel, o->UserLevel, 0, 5);
    ShowRow(BtnRows::UserLevel, k != bkMaintained);
    FillChoices(*o, kBtnChoices);
    ChoiceRow(BtnRows::Target, target, 242, 3);
    ChoiceRow(BtnRows::StateStep, o->StateStep ? 1 : 0, 181, 2);
    ShowRows(BtnRows::Target, BtnRows::StateStep, k == bkMultiState);

    // The kind's values, all of the button's value type and width.
    const int t = o->ValType, w = o->Is32Bit;
    const insp::TTypeBounds type = insp::TypeBounds(t, w);
    // KindVal1 and KindVal2 are shared by the kinds: KindVal1 is the constant, the first step
    // value, the target page or the input maximum, and KindVal2 the second step value or the input
    // minimum. With 500 and 20, the first step value is bounded below by 20 and the second above
    // by 500.
    ValueRangeRow(BtnRows::Constant, t, w, o->KindVal1, type.Max, type.Min);
    ShowRow(BtnRows::Constant, k == bkSetConstant);
    const bool stepping = k == bkIncrement || k == bkDecrement;
    ValueRangeRow(BtnRows::StepFirst, t, w, o->KindVal1, type.Max, o->KindVal2);
    ValueRangeRow(BtnRows::StepSecond, t, w, o->KindVal2, o->KindVal1, type.Min);
    ShowRows(BtnRows::StepFirst, BtnRows::StepSecond, stepping);
    NumberChoiceRow(BtnRows::TargetPage, int(o->KindVal1), 0, int(Gorm().PageRecs.size()));
    ShowRow(BtnRows::TargetPage, k == bkChangePage);

    // Relies on the kinds from input value to decrement being consecutive constants.
    const bool valueKind = k >= bkInputValue && k <= bkDecrement;
    ChoiceRow(BtnRows::ValType, o->ValType, 250, 4);
    ShowRow(BtnRows::ValType, valueKind);
    // For binary the row is given width 0, but the stored width is left unchanged.
    if (valueKind)
        ChoiceRow(BtnRows::Width, o->ValType == dtBinary ? 0 : o->Is32Bit, 169, 2);
    ShowRow(BtnRows::Width, valueKind && o->ValType != dtBinary);
    const bool input = k == bkInputValue;
    const bool intDigits = input && o->ValType != dtBinary;
    if (intDigits)
        NumberRow(BtnRows::IntDigits, MaxIntDigits(o->ValType, o->Is32Bit, o->DecDigits), 1, o->IntDigits);
    ShowRow(BtnRows::IntDigits, intDigits);
    const bool decDigits = input && IsDecimalType(o->ValType);
    if (decDigits)
        NumberRow(BtnRows::DecDigits, MaxDecDigits(o->ValType, o->Is32Bit, o->IntDigits), 0, o->DecDigits);
    ShowRow(BtnRows::DecDigits, decDigits);
    ValueRangeRow(BtnRows::InputMin, t, w, o->KindVal2, o->KindVal1, type.Min);
    ValueRangeRow(BtnRows::InputMax, t, w, o->KindVal1, type.Max, o->KindVal2);
    ShowRows(BtnRows::InputMin, BtnRows::InputMax, input);

    // States: a value target has up to 256, a bit-of-a-word (LSB) target 16,
    // the other kinds two (or, from input value on, none to choose).
    const bool multiState = k == bkMultiState;
    const bool manyStates = multiState && (target == 1 || target == 2);
    if (manyStates)
        NumberRow(BtnRows::States, target == 1 ? 256 : 16, 1, o->TotalState);
    ShowRow(BtnRows::States, manyStates);
    // Must come before the shown, text and picture rows, which all use CurPt.
    if (OutsideStates(o->CurPt, o->TotalState))
        o->SetBtnPt(0);
    // Kinds up to bkMaintained have two states whatever the target is. A kind that meets neither
    // test leaves the shown row unfilled and hidden.
    const bool twoStates = (multiState && target == 0) || k <= bkMaintained;
    if (manyStates)
        NumberChoiceRow(BtnRows::Shown, o->CurPt, 0, o->TotalState);
    else if (twoStates)
        NumberChoiceRow(BtnRows::Shown, o->CurPt, 0, 2);
    ShowRow(BtnRows::Shown, manyStates || twoStates);

    // An input that shows the read device's value has no text or picture.
    const bool content = !(input && o->ReadUsed);
    TextRow(BtnRows::Text, TextAt(o->StateTexts, o->CurPt));
    PictureFileRow(BtnRows::File, FileAt(o->StateFiles, o->CurPt));
    ShowRows(BtnRows::Text, BtnRows::File, content);
    ChoiceRow(BtnRows::TextVPos, o->TxtVPos, 166, 3);
    ChoiceRow(BtnRows::TextHPos, o->TxtHPos, 163, 3);
    ChoiceRow(BtnRows::PictureVPos, o->BmpVPos, 166, 3);
    ChoiceRow(BtnRows::PictureHPos, o->BmpHPos, 163, 3);
    // Only the picture's position rows are hidden along with the content; the text's position rows
    // are not touched.
    ShowRows(BtnRows::PictureVPos, BtnRows::PictureHPos, content);
}
