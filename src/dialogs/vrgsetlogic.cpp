/*
 * Edits a working copy of a value-range picture and leaves the object itself alone until Store.
 * FormShow loads the five rows in the order they are entered in, the handlers change the copy, and
 * Store maps the rows back to the object's order once Check has returned an empty text. C holds
 * what the controls show for one row, while RangeList and StatePics hold all five, so an edit
 * counts only after its handler has put it there.
 */
#include "vrgsetlogic.h"

#include "dialoghost.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <utility>

namespace dlg {

namespace {

// A list's index as the codec and the value texts take it: no selection is 0.
int IndexOrZero(int index) { return std::max(index, 0); }

} // namespace

TVrgSetLogic::TVrgSetLogic(TVrgBmp& obj) : obj_(obj) {}

// Hides an unknown number from the list without losing it: a stored 255 shows as -1 but stays 255
// in StatePics, and Store writes it back unless BmpChange replaces it.
int TVrgSetLogic::ShownPic(int row) const
{
    if (row < 0 || row >= kRows)
        return -1;
    const int pic = StatePics[std::size_t(row)];
    return pic >= 0 && pic < kPictures ? pic : -1;
}

void TVrgSetLogic::ShowRow()
{
    C.CompTxt = RangeList[C.State];
    C.Pic = ShownPic(C.State);
}

void TVrgSetLogic::FormShow()
{
    C = TVrgSetControls{};
    const TVrgBmp& o = obj_;
    Ref = TRefWorkingCopy::Of(RefOf(obj_));
    C.DevRefTxt = DerivedDevText(RefOf(obj_), TRefKind::Word, std::uint8_t(o.Is32Bit & 0x0F));
    // An unknown type or length opens without a selection; the texts, the checks and Store then
    // take it as 0.
    C.ValType = o.ValType <= dtBcd ? o.ValType : -1;
    C.ValLen = o.Is32Bit <= 1 ? o.Is32Bit : -1;
    // Going through the click handlers keeps CompEnabled and VarRange in step.
    if (o.VarRange == 0)
        ConstClick();
    else
        VarClick();
    RangeOrder = o.RangeOrder != 0 ? 1 : 0;
    C.Order = RangeOrder;
    RangeList.clear();
    for (int r = 0; r < kRows; ++r) {
        // Store uses this same mapping in the other direction, so it has to be its own inverse.
        const std::size_t s = std::size_t(TStateRows::ObjectIndex(r, kRows, RangeOrder));
        RangeList << ka::FormatValue(o.RangeVals[s], IndexOrZero(C.ValType), C.ValLen == 1);
        StatePics[std::size_t(r)] = o.StatePicNos[s];
    }
    // A row the object does not show opens on the first; nothing is drawn
    // into the object before OK.
    C.State = o.CurPt >= 0 && o.CurPt < kRows ? o.CurPt : 0;
    ShowRow();
}

int TVrgSetLogic::StateChange()
{
    if (!HasRow())
        return kMsgStateUnused;
    ShowRow();
    return kPass;
}

int TVrgSetLogic::BmpChange()
{
    if (!HasRow())
        return kMsgStateUnused;
    if (C.Pic >= 0 && C.Pic < kPictures)
        StatePics[std::size_t(C.State)] = C.Pic;
    return kPass;
}

int TVrgSetLogic::CompKey(TEditKey key)
{
    // Up and Down only move the selection; the row being left already has its text, because each
    // other key stores it at once.
    if (key != TEditKey::Other) {
        C.State = MoveStateSelection(C.State, kRows, key == TEditKey::Up);
        return StateChange();
    }
    if (!HasRow())
        return kMsgStateUnused;
    RangeList[C.State] = C.CompTxt.trimmed();
    return kPass;
}

void TVrgSetLogic::ConstClick()
{
    C.CompEnabled = true;
    VarRange = 0;
}

void TVrgSetLogic::VarClick()
{
    C.CompEnabled = false;
    VarRange = kVariableRange;
}

// Values and pictures turn together, so each picture stays with its value: 100, 80, 60, 40, 20
// becomes 20, 40, 60, 80, 100. The selected index stays, so row 1 then shows 40 instead of 80.
void TVrgSetLogic::OrderClick()
{
    if (C.Order != 0 && C.Order != 1)
        C.Order = RangeOrder;
    // Without this return, choosing the current order again would turn the rows round.
    if (C.Order == RangeOrder)
        return;
    RangeOrder = C.Order;
    std::reverse(RangeList.begin(), RangeList.end());
    std::reverse(StatePics.begin(), StatePics.end());
    if (HasRow())
        ShowRow();
}

void TVrgSetLogic::ValLenChange()
{
    if (!KaType().LenSpecificRanges)
        return;
    C.DevRefTxt = DerivedDevText(RefOf(obj_), TRefKind::Word, std::uint8_t(IndexOrZero(C.ValLen)));
}

void TVrgSetLogic::TakeTable(const QStringList& values)
{
    // A shorter list leaves the remaining rows as they were, and surplus texts are ignored.
    for (int r = 0; r < kRows && r < values.size(); ++r)
        RangeList[r] = values[r];
    if (HasRow())
        C.CompTxt = RangeList[C.State];
}

QString TVrgSetLogic::Check() const
{
    const std::uint8_t lenClass = std::uint8_t(IndexOrZero(C.ValLen));
    if (const int m = CheckRefText(C.DevRefTxt, TRefKind::Word, lenClass, Ref, kMsgDeviceTypeError); m != kPass)
        return DeviceFaultText(m, C.DevRefLab, C.DevRefTxt, TRefKind::Word, lenClass, Ref);
    if (const int m = CheckRangeLength(C.ValLen); m != kPass)
        return ui::MessageText(m);
    const int type = IndexOrZero(C.ValType);
    const int len = IndexOrZero(C.ValLen);
    // The texts are checked one by one before their order, since comparing rows needs values that
    // can be read.
    if (const int bad = FirstBadRangeText(RangeList, type, len); bad >= 0)
        return BadRangeTextMessage(bad);
    if (const int s = FirstOutOfOrderRow(RangeList, type, len, RangeOrder); s >= 0)
        return OrderFaultMessage(s, RangeOrder);
    return {};
}

void TVrgSetLogic::Store()
{
    TVrgBmp& o = obj_;
    const int type = IndexOrZero(C.ValType);
    const std::vector<std::uint32_t> values = ObjectOrderValues(RangeList, type, RangeOrder);
    o.VarRange = std::uint8_t(VarRange);
    o.Is32Bit = std::uint8_t(IndexOrZero(C.ValLen));
    o.ValType = std::uint8_t(type);
    CommitRef(C.DevRefTxt, Ref, RefOf(o), TRefKind::Word);
    for (int s = 0; s < kRows; ++s) {
        o.RangeVals[std::size_t(s)] = values[std::size_t(s)];
        o.StatePicNos[std::size_t(s)] = std::uint8_t(StatePics[std::size_t(TStateRows::ObjectIndex(s, kRows, RangeOrder))]);
    }
    o.RangeOrder = std::uint8_t(RangeOrder);
    o.SetCurPt(HasRow() ? C.State : -1);
    DialogHost().ShowObjStates(o);
    FinishObject(o, false);
}

} // namespace dlg
