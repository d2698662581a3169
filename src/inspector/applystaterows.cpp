// The writers of the kinds with one entry per state. The rows show the shown
// state only, so a state's contents are written only while the shown state
// stays the same; a change of the shown state just switches to it, and the
// refill shows the new state's contents.
#include "inspector/dlgproplogic.h"
#include "inspector/kindrows.h"
#include "model/katypedata.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/vrgbmp.h"

#include <type_traits>
#include <utility>

using namespace insp;

namespace {

template <class List>
bool InList(const List& list, int i)
{
    // A slot of -1, which ApplyStateRows uses for no entry, must be refused before it serves as an
    // index.
    return i >= 0 && i < int(list.size());
}

// Entries i and n - 1 - i exchanged for every i below n / 2, within the list.
template <class List>
void ReverseStates(List& list, int n)
{
    // With n = 5, entries 0 and 4 and entries 1 and 3 change places and 2 stays. A list shorter
    // than n keeps the entries whose partner would lie beyond its end.
    for (int i = 0; i < n / 2; ++i)
        if (InList(list, i) && InList(list, n - 1 - i))
            std::swap(list[i], list[n - 1 - i]);
}

} // namespace

void TDlgPropLogic::ApplyVrgBmpRows()
{
    TVrgBmp* o = Inspected<TVrgBmp>(otValueRangePicture);
    if (!o)
        return;
    ApplyPosRows();
    const TRefView ref = RefOf(*o);
    ApplyRefRows(VrgBmpRows::Memory, ref, false);
    Take(o->ValType, ChoiceAt(VrgBmpRows::ValType));
    Take(o->Is32Bit, ChoiceAt(VrgBmpRows::Width));
    // Memory and width are taken first because the conversion checks the address text against
    // ref.PanelMem and Is32Bit as they stand now.
    ConvertDevText(VrgBmpRows::Address, ref, {16, o->Is32Bit, 1, true});

    constexpr int total = TVrgBmp::kStates;
    const auto shown = ChoiceIndexAt(VrgBmpRows::Shown);
    // The picture, value and order rows still hold what was read for the state shown before, so a
    // switch returns without writing them into the new state.
    if (shown && *shown != o->CurPt) {
        o->SetCurPt(*shown);
        return;
    }
    // Reversed order mirrors the slot: with a total of 8, shown state 2 uses slot 5.
    const int j = o->RangeOrder != 0 ? total - 1 - o->CurPt : o->CurPt;
    if (InList(o->RangeVals, j)) {
        const auto j_ = std::size_t(j);
        Take(o->StatePicNos[j_], PictureAt(VrgBmpRows::Picture));
        Take(o->RangeVals[j_], TextValueAt(VrgBmpRows::Value));
    }
    const auto order = ChoiceAt(VrgBmpRows::Order);
    if (order && VisibleAt(VrgBmpRows::Order) && *order != o->RangeOrder) {
        // The pictures turn round; the ranges stay in their slots.
        ReverseStates(o->StatePicNos, total);
        o->RangeOrder = std::uint8_t(*order);
    }
}

TDlgPropLogic::TStateRowMap TDlgPropLogic::StateRowMap(int valType, int file, int text, int font, int order)
{
    // The rows from value type to state value stand at fixed offsets from valType. The others
    // differ by kind, and -1 marks a row the kind lacks.
    return {valType,
            valType + StateRows::Width,
            valType + StateRows::States,
            valType + StateRows::Shown,
            valType + StateRows::Value,
            file,
            text,
            font,
            order};
}

template <class T>
void TDlgPropLogic::ApplyStateRows(T& o, const TStateRowMap& rows, void (T::*showState)(int))
{
    // The high half of StateMode tells bit mode (0) from value mode, the low half keeps the width.
    // m0 is the mode before this apply, m the one chosen; without a choice the mode stays.
    const int m0 = (o.StateMode >> 4) != 0 ? 1 : 0;
    const auto modeChoice = ChoiceAt(StateKindRows::Mode);
    const int m = modeChoice ? (*modeChoice != 0 ? 1 : 0) : m0;
    const bool valueMode = m == 1;
    const TRefView ref = RefOf(o);
    // The old mode picks the default address here. If the mode changes as well, the address is
    // replaced further down.
    ApplyRefRows(StateKindRows::Memory, ref, m0 == 0);
    if constexpr (requires { o.Effect; }) {
        // Effect: high nibble 0 static, 1 flashing, 2 running; low nibble
        // the running direction.
        if (const auto effect = ChoiceAt(MsgTxtRows::Effect)) {
            o.Effect &= 0x0F;
            if (*effect == 1)
                o.Effect |= TMsgTxt::kEffectFlash;
            else if (*effect > 1)
                o.Effect |= TMsgTxt::kEffectRun;
        }
        const bool running = (o.Effect & 0xF0) == TMsgTxt::kEffectRun;
        const auto direction = ChoiceAt(MsgTxtRows::RunDirection);
        o.Effect = std::uint8_t((o.Effect & 0xF0) | (running && direction ? (*direction & 0x0F) : 0));
        const auto interval = ChoiceAt(MsgTxtRows::Interval);
        o.Interval = std::uint8_t(running && interval ? *interval : 0);
    }
    if (valueMode)
        Take(o.ValType, ChoiceAt(rows.ValType));
    else
        o.ValType = 0;
    const auto wideChoice = ChoiceAt(rows.Wide);
    const auto wide = std::uint8_t(wideChoice ? *wideChoice : o.StateMode & 0x0F);
    // The address text was entered for the old mode, so it is converted only when the mode stays.
    // A change of mode takes the default word or bit address instead.
    if (m == m0) {
        ConvertDevText(StateKindRows::Address, ref, {valueMode ? 16 : 0, std::uint8_t(valueMode ? wide : 0), m, false});
    } else if (valueMode) {
        o.DevAddr = KaType().DefaultWordAddr;
        o.DevText = KaType().AddrToDevText(
            o.DevAddr, {.Kind = 1, .RangeClass = wide, .DevCode = o.DevCode, .Named = o.UseDevName, .PanelMem = o.PanelMem});
    } else {
        DefaultAddress(ref, true);
    }
    // Value mode with width 1 stores 17 (0x11), bit mode with width 1 stores 1; TActBmp stores
    // plain 0 in bit mode.
    o.StateMode = std::uint8_t(m * 16 + wide);
    if constexpr (std::is_same_v<T, TActBmp>)
        if (!valueMode)
            o.StateMode = 0;
    if (rows.Font >= 0)
        ApplyFontRow(rows.Font);

    const int curPtBefore = o.CurPt;
    const auto shown = ChoiceIndexAt(rows.Shown);
    const int s = shown ? *shown : o.CurPt;
    const auto countValue = ValueAt(rows.Count);
    // Bit mode has exactly two states. A shown state outside the count falls back to 0, so s = 5
    // with a count of 4 shows state 0.
    const int count = valueMode ? (countValue ? *countValue : int(o.TotalState)) : 2;
    (o.*showState)(s >= 0 && s < count ? s : 0);
    o.SetStateNum(std::uint8_t(count));

    if (o.CurPt == curPtBefore && m == m0) {
        // In reversed value mode with 4 states, shown state 1 lives in slot 2. In reversed bit
        // mode j stays -1 and InList turns the writes below away.
        int j = -1;
        if (o.RangeOrder == 0)
            j = o.CurPt;
        else if (valueMode)
            j = int(o.TotalState) - 1 - o.CurPt;
        if constexpr (requires { o.StateTexts; })
            if (InList(o.StateTexts, j))
                if (const auto text = RowTextAt(rows.Text))
                    o.StateTexts[std::size_t(j)] = TTextItem(*text);
        if (InList(o.StateVals, j))
            Take(o.StateVals[std::size_t(j)], TextValueAt(rows.Value));
        // The tests run left to right: only a changed name of an existing file is loaded, and the
        // name is stored only after the load succeeded. Loaded() adds the error of a failed one to
        // refusedPictures_.
        if constexpr (requires { o.StateFiles; })
            if (InList(o.StateFiles, j))
                if (const auto file = RowFileAt(rows.File);
                    file && *file != o.StateFiles.at(j) && FileIsThere(*file) &&
                    Loaded(o.BmpLoad(*file, KaType().ScreenWidth, KaType().ScreenHeight)))
                    o.StateFiles[j] = *file;
    }

    const auto order = ChoiceAt(rows.Order);
    // Done after the contents are written, because j was worked out for the old order. Pictures
    // and texts are mirrored, the values keep their slots.
    if (order && VisibleAt(rows.Order) && *order != o.RangeOrder) {
        const int n = o.TotalState;
        if constexpr (requires { o.StatePics; })
            ReverseStates(o.StatePics, n);
        if constexpr (requires { o.StateTexts; })
            ReverseStates(o.StateTexts, n);
        o.RangeOrder = std::uint8_t(*order);
    }
}

void TDlgPropLogic::ApplyActBmpRows()
{
    if (TActBmp* o = Inspected<TActBmp>(otMultiStatePicture)) {
        ApplyPosRows();
        // The two -1 stand for the text and font rows this kind does not have.
        ApplyStateRows(*o, StateRowMap(ActBmpRows::ValType, ActBmpRows::File, -1, -1, ActBmpRows::Order),
                       &TActBmp::SetBmpPt);
    }
}

void TDlgPropLogic::ApplyLightRows()
{
    if (TLight* o = Inspected<TLight>(otLamp)) {
        ApplyPosRows();
        ApplyStateRows(
            *o, StateRowMap(LightRows::ValType, LightRows::File, LightRows::Text, LightRows::Font, LightRows::Order),
            &TLight::SetBmpPt);
    }
}

void TDlgPropLogic::ApplyMsgTxtRows()
{
    if (TMsgTxt* o = Inspected<TMsgTxt>(otMessageText)) {
        ApplyPosRows();
        ApplyStateRows(*o, StateRowMap(MsgTxtRows::ValType, -1, MsgTxtRows::Text, MsgTxtRows::Font, MsgTxtRows::Order),
                       &TMsgTxt::SetMsgPt);
    }
}
