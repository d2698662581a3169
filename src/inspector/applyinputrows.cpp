// The writers of the kinds the panel operator acts on: the numeric input and
// the button, each with a write, a read and a notify reference, a function
// key and an operator level.
#include "inspector/dlgproplogic.h"
#include "inspector/kindchoices.h"
#include "inspector/propvaluetext.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/valuetext.h"

#include <algorithm>
#include <utility>

using namespace insp;

namespace {

// An input-value button starts with these digits and this range.
constexpr std::uint8_t kInputDigits = 5;
constexpr std::uint32_t kInputMax = 1000;
// A state target that addresses one bit of a word has 16 states at most.
constexpr int kWordBitStates = 16;

// An empty choice stays empty instead of becoming false, so a caller can tell a row without an
// answer from one set to off.
std::optional<bool> NotZero(std::optional<int> choice)
{
    if (!choice)
        return std::nullopt;
    return *choice != 0;
}

} // namespace

// Works in a fixed order: references are switched, then type and width are settled, then addresses
// are converted with that width, and digits and range come last. ReadUsed and CallUsed keep their
// old values until the conversions are done, because the branches compare old with new.
void TDlgPropLogic::ApplyGetValRows()
{
    TKaGetVal* o = Inspected<TKaGetVal>(otNumericInput);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView write = WriteRefOf(*o), read = ReadRefOf(*o), call = CallRefOf(*o);
    ApplyRefRows(GetValRows::WriteMemory, write, false);

    // An optional reference switched on takes the default and its rows wait
    // for the next apply; switched off it is cleared.
    const auto used = [&](int index, bool before) {
        // A row that gives no choice leaves the reference as used or unused as it was.
        const auto c = ChoiceAt(index);
        return c ? *c != 0 : before;
    };
    // The kept flag means used before and after this apply. Just then do the address rows hold
    // something that belongs to the reference.
    const bool readUsed = used(GetValRows::ReadUsed, o->ReadUsed), readKept = readUsed && o->ReadUsed;
    if (!readUsed) {
        ClearRef(read);
    } else if (!o->ReadUsed) {
        DefaultRef(read, false);
    } else {
        ApplyRefRows(GetValRows::ReadMemory, read, false);
    }
    const bool callUsed = used(GetValRows::CallUsed, o->CallUsed), callKept = callUsed && o->CallUsed;
    if (!callUsed) {
        ClearRef(call);
    } else if (!o->CallUsed) {
        // The notify reference takes a bit default, the read reference above a word default.
        DefaultRef(call, true);
    } else {
        ApplyRefRows(GetValRows::CallMemory, call, true);
        // The order choice replaces the whole byte, and the state choice is then added as the bit
        // worth 16: order 1 with state 1 gives 17.
        Take(o->CallOpts, ChoiceAt(GetValRows::CallOrder));
        if (const auto state = ChoiceAt(GetValRows::CallState))
            o->CallOpts = std::uint8_t(o->CallOpts | (*state * 16));
    }
    ApplyFunKey(GetValRows::KeyUsed, GetValRows::Key, o->RefKey, {.Input = true});
    ApplyUserLevel(GetValRows::UserLevel, o->UserLevel);
    ApplyChoices(*o, kGetValChoices);
    if (const auto c = ChoiceAt(GetValRows::ValType)) {
        // The fifth entry is floating point, offered only to a floating-point
        // input; a stored ASCII input (4) shows the same index and stays.
        const bool floatEntry = *c == 4 && o->ValType == dtFloat;
        // Index 4 on an input stored as dtFloat writes dtFloat back; on another input it is stored
        // as 4, like every index that is its own type code.
        o->ValType = std::uint8_t(floatEntry ? dtFloat : *c);
    }
    if (o->ValType == dtBinary)
        o->Is32Bit = 0; // a binary value has no width row to choose from
    else
        Take(o->Is32Bit, ChoiceAt(GetValRows::Width));

    // The addresses wait until here because they are converted with Is32Bit, which the lines above
    // may have changed.
    ConvertDevText(GetValRows::WriteAddress, write, {16, o->Is32Bit, 1, true});
    // A reference switched on in this apply keeps its default, and one switched off stays cleared,
    // since neither has a matching address row yet.
    if (readKept)
        ConvertDevText(GetValRows::ReadAddress, read, {16, o->Is32Bit, 1, false});
    if (callKept)
        ConvertDevText(GetValRows::CallAddress, call, {0, 0, 0, false});
    // The flags are stored after the last comparison with their old values; storing them earlier
    // would make a newly used reference look like a kept one.
    o->ReadUsed = readUsed;
    o->CallUsed = callUsed;

    // Digits depend on type and width, so both must be final at this point.
    ApplyDigitRows(GetValRows::IntDigits, o->ValType, o->Is32Bit, o->IntDigits, o->DecDigits);
    Take(o->MaxVal, TextValueAt(GetValRows::Max));
    Take(o->MinVal, TextValueAt(GetValRows::Min));
}

void TDlgPropLogic::ApplyBtnRows()
{
    TKaBtn* o = Inspected<TKaBtn>(otButton);
    if (!o)
        return;
    // The state on entry is saved because the rows were filled for it. Where kind, target or a
    // used flag differs from it later, the rows concerned are stale and defaults take their place.
    const int kindBefore = o->BtnKind, targetBefore = o->StateTarget, curPtBefore = o->CurPt;
    const bool readUsedBefore = o->ReadUsed, callUsedBefore = o->CallUsed;
    ApplyPosRows();
    const TRefView write = WriteRefOf(*o), read = ReadRefOf(*o), call = CallRefOf(*o);

    if (const auto c = ChoiceAt(BtnRows::Kind))
        o->BtnKind = TBtnKind(*c);
    const int kind = o->BtnKind;
    const bool kindChanged = kind != kindBefore;
    // A kind in neither range keeps its target for now; the step after ApplyChoices settles it.
    if (kind >= bkInputValue && kind <= bkDecrement)
        o->StateTarget = kStateFromValue;
    else if (kind <= bkMaintained)
        o->StateTarget = kStateFromBit;
    // The lambda reads Is32Bit when it is called, so a call after the width row has been applied
    // uses the new width. A width of 16 gives 1 as the third value, a width of 0 gives 0.
    const auto conversion = [&](int width) {
        return TConversion{width, std::uint8_t(o->Is32Bit), width / 16, false};
    };

    if (VisibleAt(BtnRows::WriteMemory))
        if (const auto c = ChoiceAt(BtnRows::WriteMemory)) {
            // For kinds below bkChangePage a change of memory goes through PanelMemSwitch, which
            // works on the whole reference. In the remaining cases just the flag is stored.
            const bool panelMem = *c != 0;
            if (panelMem != o->WritePanelMem && kind < bkChangePage)
                PanelMemSwitch(BtnRows::WriteMemory, write, o->StateTarget != kStateFromValue);
            else
                o->WritePanelMem = panelMem;
        }
    // Kinds after bkChangePage write to no device, so their reference is emptied. For the others a
    // changed target makes the address text stale, and the default for a bit or a word replaces
    // it.
    if (kind > bkChangePage) {
        ClearRef(write);
        o->WriteUseDevName = true;
    } else if (o->StateTarget != targetBefore) {
        DefaultRef(write, o->StateTarget == kStateFromBit);
    } else {
        ConvertDevText(BtnRows::WriteAddress, write, conversion(o->StateTarget));
        Take(o->WritePort, ChoiceAt(BtnRows::WritePort));
        Take(o->WriteStation, ValueAt(BtnRows::WriteStation));
    }

    if (const auto c = ChoiceAt(BtnRows::ReadUsed))
        o->ReadUsed = *c != 0;
    // The kind overrules the row: these three kinds have no read reference, whatever the row says.
    if (kind == bkSetConstant || kind == bkChangePage || kind == bkSetPassword)
        o->ReadUsed = false;
    if (VisibleAt(BtnRows::ReadMemory))
        Take(o->ReadPanelMem, NotZero(ChoiceAt(BtnRows::ReadMemory)));
    // Three cases: unused is cleared, newly used or retargeted takes the default, and a reference
    // that stays as it was is read from its rows.
    if (!o->ReadUsed) {
        ClearRef(read);
        o->ReadUseDevName = true;
    } else if (o->StateTarget != targetBefore || !readUsedBefore) {
        DefaultRef(read, o->StateTarget == kStateFromBit);
    } else {
        ConvertDevText(BtnRows::ReadAddress, read, conversion(o->StateTarget));
        Take(o->ReadPort, ChoiceAt(BtnRows::ReadPort));
        Take(o->ReadStation, ValueAt(BtnRows::ReadStation));
    }

    if (const auto c = ChoiceAt(BtnRows::CallUsed))
        o->CallUsed = *c != 0;
    // The list is shorter than the one for the read reference: a set-constant button may still
    // notify.
    if (kind == bkChangePage || kind == bkSetPassword)
        o->CallUsed = false;
    Take(o->CallPanelMem, NotZero(ChoiceAt(BtnRows::CallMemory)));
    // The notify reference is a bit whatever the state target is, so a changed target does not
    // reset it. Switching it on or off does, and both ways also clear order and state.
    if (!o->CallUsed || !callUsedBefore) {
        if (o->CallUsed)
            DefaultRef(call, true);
        else
            ClearRef(call);
        o->CallUseDevName = true;
        o->CallOrder = o->CallState = false;
    } else {
        ConvertDevText(BtnRows::CallAddress, call, {0, 0, 0, false});
        Take(o->CallPort, ChoiceAt(BtnRows::CallPort));
        Take(o->CallStation, ValueAt(BtnRows::CallStation));
        Take(o->CallOrder, NotZero(ChoiceAt(BtnRows::CallOrder)));
        Take(o->CallState, NotZero(ChoiceAt(BtnRows::CallState)));
    }

    // ApplyFunKey is told separately that the button is maintained and that it became so in this
    // apply.
    ApplyFunKey(BtnRows::KeyUsed, BtnRows::Key, o->RefKey,
                {.Maintained = kind == bkMaintained, .BecameMaintained = kind == bkMaintained && kindChanged});
    ApplyUserLevel(BtnRows::UserLevel, o->UserLevel);
    ApplyChoices(*o, kBtnChoices);

    if (kind == bkMultiState) {
        if (const auto c = ChoiceAt(BtnRows::Target))
            o->StateTarget = std::uint8_t(16 * *c);
        // This compares with the target on entry, because the references were handled above before
        // the Target row was read. Without the restart they would keep addresses of the former
        // target.
        if (o->StateTarget != targetBefore) {
            // Both references restart at the default of the new target.
            const bool bit = o->StateTarget == kStateFromBit;
            o->WriteDevCode = 0;
            o->ReadDevCode = 0;
            DefaultRef(write, bit);
            if (o->ReadUsed)
                DefaultRef(read, bit);
        }
    } else {
        // For the other kinds the target follows from the kind alone: a bit up to bkMaintained, a
        // value beyond it.
        o->StateTarget = kind <= bkMaintained ? kStateFromBit : kStateFromValue;
    }
    // StateTarget has its final value from here on, so the change can be decided once for the
    // steps below.
    const bool targetChanged = o->StateTarget != targetBefore;
    // Cleared first, so a button that is no longer multi-state does not keep the flag.
    o->StateStep = false;
    if (kind == bkMultiState)
        Take(o->StateStep, NotZero(ChoiceAt(BtnRows::StateStep)));

    // The values of the kind; a kind chosen in this apply starts from its
    // defaults, as its rows still show the former kind's.
    o->KindVal1 = 0;
    // Both values start from 0, so a kind without a case below ends with zeros instead of the
    // former kind's numbers.
    o->KindVal2 = 0;
    const auto kept = [&](std::optional<std::uint32_t> value, std::uint32_t fresh) {
        // A button just changed to bkIncrement gets 1 and 0 whatever its rows show; one that
        // already was an increment button takes a step of 25 from the row. A row without a value
        // also gives the default.
        return kindChanged || !value ? fresh : *value;
    };
    switch (kind) {
    case bkSetConstant: o->KindVal1 = kept(TextValueAt(BtnRows::Constant), 0); break;
    case bkIncrement:
    case bkDecrement:
        o->KindVal1 = kept(TextValueAt(BtnRows::StepFirst), 1);
        o->KindVal2 = kept(TextValueAt(BtnRows::StepSecond), 0);
        break;
    case bkChangePage: {
        const auto page = ChoiceIndexAt(BtnRows::TargetPage);
        o->KindVal1 = kept(page ? std::optional<std::uint32_t>(std::uint32_t(*page)) : std::nullopt, 0);
        break;
    }
    case bkInputValue:
        // For this kind KindVal2 is the minimum and KindVal1 the maximum.
        o->KindVal2 = kept(TextValueAt(BtnRows::InputMin), 0);
        o->KindVal1 = kept(TextValueAt(BtnRows::InputMax), kInputMax);
        break;
    default: break;
    }
    // The type and width rows count just when the target was a value before and still is.
    // Otherwise both fields go back to 0.
    const bool valueRows = o->StateTarget == kStateFromValue && !targetChanged;
    if (valueRows) {
        Take(o->ValType, ChoiceAt(BtnRows::ValType));
        // Only the value kinds show the width row; a multi-state button
        // with a value target keeps its width.
        if (o->ValType == dtBinary)
            o->Is32Bit = 0;
        else if (VisibleAt(BtnRows::Width))
            Take(o->Is32Bit, ChoiceAt(BtnRows::Width));
    } else {
        o->ValType = 0;
        o->Is32Bit = 0;
    }
    // The bound depends on type and width, so this default cannot be set in the switch above and
    // replaces the 0 stored there.
    if (kind == bkDecrement && kindChanged)
        o->KindVal2 = insp::TypeBounds(o->ValType, o->Is32Bit).Max;
    if (kind == bkInputValue) {
        if (kindChanged) {
            o->IntDigits = kInputDigits;
            o->DecDigits = 0;
        } else {
            ApplyDigitRows(BtnRows::IntDigits, o->ValType, o->Is32Bit, o->IntDigits, o->DecDigits);
        }
    }

    // States: a shown state chosen together with a new kind or target is
    // the first one.
    int shown = ChoiceIndexAt(BtnRows::Shown).value_or(o->CurPt);
    // The row's index is reset together with the local value, so that row and object agree on the
    // state shown.
    if (kind >= bkInputValue || kindChanged || targetChanged) {
        shown = 0;
        if (auto* row = Row<TPropComboVal>(BtnRows::Shown))
            row->ChoiceIndex = 0;
    }
    int count = 2;
    if (kind >= bkInputValue) {
        shown = 0;
        count = 1;
    } else if (kind == bkMultiState && o->StateTarget != kStateFromBit) {
        // The States row is valid for an unchanged kind and target. Otherwise a button coming from
        // a bit target starts with 2 states and another keeps its number: 40 states become 16 when
        // the new target is a bit of a word.
        if (!kindChanged && !targetChanged) {
            count = ValueAt(BtnRows::States).value_or(o->TotalState);
        } else {
            count = targetBefore == kStateFromBit ? 2 : int(o->TotalState);
            if (o->StateTarget == kStateFromWordBit)
                count = std::min(count, kWordBitStates);
        }
    }
    // A count of 0 becomes 1 and 300 becomes 255; without the upper limit the cast to one byte
    // would wrap.
    count = std::clamp(count, 1, 255); // the state count is one byte
    // Cutting the count can leave the shown state outside it: state 7 of a button reduced to 4
    // states falls back to state 0.
    if (shown < 0 || shown >= count)
        shown = 0;
    o->SetBtnPt(shown);
    o->SetStateNum(std::uint8_t(count));

    const bool showsReadValue = kind == bkInputValue && o->ReadUsed;
    const int j = o->CurPt;
    // The text and file rows show the state that was current on entry. If another state is current
    // now, writing them would copy the old state's text and picture into it.
    const bool sameState = j == curPtBefore && j >= 0 && j < int(o->StateTexts.size());
    if (showsReadValue) {
        if (j >= 0 && j < int(o->StateTexts.size()))
            o->StateTexts[std::size_t(j)] = TTextItem();
    } else if (sameState) {
        // An unchanged text is skipped because the assignment replaces the whole item, not just
        // its text.
        if (const auto text = RowTextAt(BtnRows::Text); text && *text != o->StateTexts[std::size_t(j)].text)
            o->StateTexts[std::size_t(j)] = TTextItem(*text);
        // The load comes after the cheaper tests, and the file name is stored after it succeeded,
        // so a failed load leaves the name as it was.
        if (const auto file = RowFileAt(BtnRows::File);
            file && j < o->StateFiles.size() && *file != o->StateFiles.at(j) && FileIsThere(*file) &&
            Loaded(o->BmpLoad(*file))) {
            TKaObj::BmpModify(o->StatePics[std::size_t(j)]);
            o->StateFiles[j] = *file;
        }
    }

    // The addresses are converted a second time because the first pass ran before the width row
    // was applied. A changed target has just received defaults and is left out.
    if (o->StateTarget == targetBefore) {
        if (kind <= bkChangePage) // a set-password button keeps its cleared write reference
            ConvertDevText(BtnRows::WriteAddress, write, conversion(o->StateTarget));
        // A read reference switched on in this apply keeps its default.
        if (o->ReadUsed && readUsedBefore)
            ConvertDevText(BtnRows::ReadAddress, read, conversion(o->StateTarget));
    }
    // The positions of text and picture, each only from a shown row.
    using Setter = void (TKaBtn::*)(TAlignCode);
    // Each pair ties a row to the setter it feeds, so a further position needs just another pair.
    const std::pair<int, Setter> positions[] = {
        {BtnRows::TextVPos, &TKaBtn::SetTxtVPos},
        {BtnRows::TextHPos, &TKaBtn::SetTxtHPos},
        {BtnRows::PictureVPos, &TKaBtn::SetBmpVPos},
        {BtnRows::PictureHPos, &TKaBtn::SetBmpHPos},
    };
    for (const auto& [index, set] : positions)
        if (const auto c = ChoiceAt(index); c && VisibleAt(index))
            (o->*set)(TAlignCode(*c));
}
