// The rows of the kinds with one entry per state. The rows show one state at
// a time, the object's shown state; its value is bounded by the values of
// its neighbours in storage, which are kept ordered from large (slot 0) to
// small.
#include "inspector/dlgproplogic.h"
#include "inspector/kindrows.h"
#include "inspector/propvaluetext.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/vrgbmp.h"

using namespace insp;

// Fills the tables of the value range picture, the multi-state picture, the message text and the
// lamp for one shown state. The last three start with StateHeadRows, which resets a shown state
// outside the count and returns a view of the state fields; StateModeRows and RangeOrderRow then
// work from that view. The value range picture has no bit mode and works out its storage slot
// itself. Texts and files are looked up with a range check, so an index outside the list gives an
// empty string.
QString TDlgPropLogic::FileAt(const QStringList& files, int i)
{
    return i >= 0 && i < files.size() ? files.at(i) : QString();
}

// The index is tested as a signed number before the cast, because a negative one would turn into a
// huge unsigned index.
QString TDlgPropLogic::TextAt(const std::vector<TTextItem>& texts, int i)
{
    return i >= 0 && i < int(texts.size()) ? texts[std::size_t(i)].text : QString();
}

// Slot j is kept between its neighbours. For values 100, 60 and 20, slot 1 may range from 100 to
// 20, slot 0 from the type's maximum to 60, and slot 2 from 60 to the type's minimum. A single
// state has only the type's bounds.
void TDlgPropLogic::StateValueRow(int index, int t, int w, std::span<const std::uint32_t> values, int j, int total)
{
    // A slot the lists do not reach has no value and leaves that side at the
    // type's bound.
    const auto slot = [&](int k) -> const std::uint32_t* {
        return k >= 0 && k < int(values.size()) ? &values[std::size_t(k)] : nullptr;
    };
    const insp::TTypeBounds type = insp::TypeBounds(t, w);
    std::uint32_t max = type.Max, min = type.Min;
    if (total > 1) {
        if (j != 0)
            if (const std::uint32_t* above = slot(j - 1))
                max = *above;
        if (j != total - 1)
            if (const std::uint32_t* below = slot(j + 1))
                min = *below;
    }
    // A slot beyond the list is shown as 0.
    const std::uint32_t* value = slot(j);
    ValueRangeRow(index, t, w, value ? *value : 0, max, min);
}

// The five state rows are found by offset from typeRow, so a kind's table must hold them together
// in StateRows order. For the lamp typeRow is 10, which puts the value at row 14; for the message
// text it is 13 and the value is at 17.
void TDlgPropLogic::StateModeRows(int typeRow, const TStateView& s)
{
    const int width = typeRow + StateRows::Width, states = typeRow + StateRows::States;
    const int shown = typeRow + StateRows::Shown, value = typeRow + StateRows::Value;
    const bool valueMode = s.ValueMode();
    if (valueMode) {
        ChoiceRow(typeRow, s.ValType, 250, 4);
        ChoiceRow(width, s.Width(), 169, 2);
        NumberRow(states, 255, 1, s.TotalState);
    } else {
        // A bit has exactly two states.
        ClearChoice(typeRow);
        ClearChoice(width);
        NumberRow(states, 2, 2, s.TotalState);
    }
    ShowRows(typeRow, states, valueMode);
    NumberChoiceRow(shown, s.CurPt, 0, s.TotalState);
    if (valueMode) {
        StateValueRow(value, s.ValType, s.Width(), s.StateVals, s.Slot(), s.TotalState);
        ShowRow(value, true);
    } else {
        BlankValueRow(value);
    }
}

// The order applies only to value states; for a bit the row is emptied and hidden, provided the
// lookup finds it.
void TDlgPropLogic::RangeOrderRow(int index, const TStateView& s)
{
    if (s.ValueMode()) {
        ChoiceRow(index, s.RangeOrder, 285, 2);
        ShowRow(index, true);
    } else if (TPropBase* row = Row<TPropComboTxt>(index)) {
        row->SetText(QString());
        row->SetVisible(false);
    }
}

template <class T>
TDlgPropLogic::TStateView TDlgPropLogic::StateHeadRows(T& o, void (T::*showState)(int))
{
    SetPosRows();
    // The reset goes through the kind's own setter and comes before the view is built, so the view
    // starts from a valid shown state.
    if (OutsideStates(o.CurPt, o.TotalState))
        (o.*showState)(0);
    // The fields are given by position and must follow the member order of TStateView.
    const TStateView s{o.StateMode, o.ValType, o.TotalState, o.CurPt, o.RangeOrder, o.StateVals};
    ReferenceRows(StateKindRows::Memory, RefOf(o), s.StateMode >> 4, std::uint8_t(s.Width()));
    ChoiceRow(StateKindRows::Mode, s.StateMode >> 4, 242, 2);
    return s;
}

void TDlgPropLogic::FillVrgBmpRows()
{
    TVrgBmp* o = Inspected<TVrgBmp>(otValueRangePicture);
    if (!o)
        return;
    SetPosRows();
    constexpr int total = TVrgBmp::kStates; // always five states
    // Keeps j below within 0 to 4, which the index into StatePicNos relies on.
    if (OutsideStates(o->CurPt, total))
        o->SetCurPt(0);
    // A nonzero order mirrors the slot: shown state 1 uses slot 5 - 1 - 1 = 3. The value and the
    // picture use the slot, while the shown row keeps the state number.
    const int j = o->RangeOrder != 0 ? total - 1 - o->CurPt : o->CurPt;
    ReferenceRows(VrgBmpRows::Memory, RefOf(*o), 1, o->Is32Bit);
    ChoiceRow(VrgBmpRows::ValType, o->ValType, 250, 4);
    ChoiceRow(VrgBmpRows::Width, o->Is32Bit, 169, 2);
    NumberChoiceRow(VrgBmpRows::Shown, o->CurPt, 0, total);
    StateValueRow(VrgBmpRows::Value, o->ValType, o->Is32Bit, o->RangeVals, j, total);
    LampPictureRow(VrgBmpRows::Picture, o->StatePicNos[std::size_t(j)]);
    ChoiceRow(VrgBmpRows::Order, o->RangeOrder, 285, 2);
}

void TDlgPropLogic::FillActBmpRows()
{
    TActBmp* o = Inspected<TActBmp>(otMultiStatePicture);
    if (!o)
        return;
    const TStateView s = StateHeadRows(*o, &TActBmp::SetBmpPt);
    StateModeRows(ActBmpRows::ValType, s);
    PictureFileRow(ActBmpRows::File, FileAt(o->StateFiles, s.Slot()));
    RangeOrderRow(ActBmpRows::Order, s);
}

void TDlgPropLogic::FillMsgTxtRows()
{
    TMsgTxt* o = Inspected<TMsgTxt>(otMessageText);
    if (!o)
        return;
    const TStateView s = StateHeadRows(*o, &TMsgTxt::SetMsgPt);
    // The high nibble is the effect and the low one the run direction: 0x23 is effect 2 with
    // direction 3.
    ChoiceRow(MsgTxtRows::Effect, o->Effect / 16, 191, 3);
    ShowRow(MsgTxtRows::Effect, true);
    const bool running = (o->Effect & 0xF0) == TMsgTxt::kEffectRun;
    if (running) {
        ChoiceRow(MsgTxtRows::RunDirection, o->Effect & 0x0F, 159, 4);
        ChoiceRow(MsgTxtRows::Interval, o->Interval, 199, 5);
    } else {
        ClearChoice(MsgTxtRows::RunDirection);
        ClearChoice(MsgTxtRows::Interval);
    }
    ShowRows(MsgTxtRows::RunDirection, MsgTxtRows::Interval, running);
    StateModeRows(MsgTxtRows::ValType, s);
    TextRow(MsgTxtRows::Text, TextAt(o->StateTexts, s.Slot()));
    FontRow(MsgTxtRows::Font);
    RangeOrderRow(MsgTxtRows::Order, s);
}

void TDlgPropLogic::FillLightRows()
{
    TLight* o = Inspected<TLight>(otLamp);
    if (!o)
        return;
    const TStateView s = StateHeadRows(*o, &TLight::SetBmpPt);
    StateModeRows(LightRows::ValType, s);
    PictureFileRow(LightRows::File, FileAt(o->StateFiles, s.Slot()));
    TextRow(LightRows::Text, TextAt(o->StateTexts, s.Slot()));
    FontRow(LightRows::Font);
    RangeOrderRow(LightRows::Order, s);
}
