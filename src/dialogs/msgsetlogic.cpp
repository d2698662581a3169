/*
 * Edits a message text object as rows of range value and message, with a device and a mode that
 * says how the device picks a row. FormShow loads the object into C, Rows, Ref and MsgFont, the
 * row methods keep C's edit texts and the selected row in step, Check tests these copies, and
 * Store alone changes the object. The rows follow the order shown on screen while the object has
 * its own state order, so loading, checking and storing all pass through ObjectIndex. Store relies
 * on a Check that returned an empty text.
 */
#include "msgsetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "objects/actbmp.h"
#include "objects/msgtxt.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

#include <algorithm>

namespace dlg {

namespace {

// The high four bits say where the state comes from and the low four hold the range class. A
// source that is neither bit nor value counts as LSB.
TStateSource ModeOf(std::uint8_t stateMode)
{
    switch (stateMode & 0xF0) {
    case kStateFromBit:
        return TStateSource::Bit;
    case kStateFromValue:
        return TStateSource::Value;
    default:
        return TStateSource::Lsb;
    }
}

// An index the list has, else no selection.
int IndexIn(int index, int count) { return index >= 0 && index < count ? index : -1; }

} // namespace

TMsgSetLogic::TMsgSetLogic(TMsgTxt& obj) : obj_(obj) {}

QString TMsgSetLogic::DevTextFor(int kind, std::uint8_t rangeClass) const
{
    // An object without a device gives an empty text, which the mode methods take as the sign to
    // offer the controller's default.
    if (obj_.DevAddr == ka::kNoDevAddr)
        return {};
    return KaType().AddrToDevText(obj_.DevAddr, {.Kind = kind,
                                                 .RangeClass = rangeClass,
                                                 .DevCode = obj_.DevCode,
                                                 .Named = obj_.UseDevName,
                                                 .PanelMem = obj_.PanelMem});
}

void TMsgSetLogic::StateSet()
{
    // The upper limit depends on C.Mode, so the mode must be set before. An empty or unreadable
    // count converts to 0 and is raised to 1, so at least one row remains.
    Rows.Resize(std::clamp(C.RgNumTxt.toInt(), 1, MaxStateCount(C.Mode)));
    // The row the object shows, or the first when it shows none.
    C.State = Rows.Has(obj_.CurPt) ? obj_.CurPt : Rows.Count() > 0 ? 0 : -1;
}

void TMsgSetLogic::ShowRow()
{
    if (!Rows.Has(C.State))
        return;
    // Bit mode has no range values, so the value edit is emptied and not filled with a text left
    // from another mode.
    C.CompTxt = C.Mode == TStateSource::Bit ? QString() : Rows.RangeTexts[C.State];
    C.MsgTxt = Rows.TextItems[std::size_t(C.State)].text;
}

// --- loading and the mode controls ---

void TMsgSetLogic::FormShow()
{
    C = TMsgSetControls{};
    Rows.Clear();
    Rows.ListOrder = 0;
    TMsgTxt& o = obj_;
    Ref = TRefWorkingCopy::Of(RefOf(o));
    C.DevRefTxt = o.DevText;

    const TStateSource mode = ModeOf(o.StateMode);
    // The mode methods fill C with the defaults of the mode, so they run before the object's own
    // values are loaded; the other way round they would overwrite them.
    switch (mode) {
    case TStateSource::Bit:
        BitClick();
        break;
    case TStateSource::Value:
        ValClick();
        break;
    case TStateSource::Lsb:
        LsbClick();
        break;
    }
    // Only value mode has a choice of order, and a stored order other than 0 counts as 1.
    const int order = mode == TStateSource::Value && o.RangeOrder != 0 ? 1 : 0;
    C.Order = order;
    C.DevRefTxt = DevTextFor(DevKindOf(mode), std::uint8_t(o.StateMode & 0x0F));
    C.ValType = IndexIn(o.ValType & 0x0F, dtBcd + 1);
    C.ValLen = IndexIn(o.StateMode & 0x0F, 2);
    C.Interval = IndexIn(o.Interval, 5);
    switch (o.Effect & 0xF0) {
    case TMsgTxt::kEffectStatic:
        EffectClick(TMsgEffect::Static);
        break;
    case TMsgTxt::kEffectFlash:
        EffectClick(TMsgEffect::Flashing);
        break;
    case TMsgTxt::kEffectRun:
        EffectClick(TMsgEffect::Running);
        break;
    default:
        EffectClick(TMsgEffect::None);
        break;
    }
    C.Dir = IndexIn(o.Effect & 0x0F, 4);

    // Bit mode has two rows and LSB mode sixteen, whatever the object holds.
    if (mode == TStateSource::Value && o.TotalState != 0)
        C.RgNumTxt = QString::number(o.TotalState);
    C.MsgTxt.clear();
    // This drops the rows that the mode method built, so that StateSet makes blank ones for the
    // final count and order.
    Rows.Clear();
    Rows.ListOrder = order;
    StateSet();

    const int total = o.TotalState;
    // The row count and the object's state count can differ. In LSB mode an object with 4 states
    // fills the first 4 of the 16 rows and the rest stay blank; in bit mode no more than 2 are
    // taken.
    const int n = std::min(Rows.Count(), total);
    for (int r = 0; r < n; ++r) {
        // This goes from row to state, while Store uses the same function from state to row, so
        // the mapping has to be its own inverse.
        const std::size_t s = std::size_t(TStateRows::ObjectIndex(r, total, order));
        // The lists may be shorter than the state count, so each is tested before it is read. An
        // unlisted value type, -1, is formatted as type 0.
        if (s < o.StateVals.size())
            Rows.RangeTexts[r] = ka::FormatValue(o.StateVals[s], std::max(C.ValType, 0), C.ValLen == 1);
        if (s < o.StateTexts.size())
            Rows.TextItems[std::size_t(r)] = o.StateTexts[s];
    }
    C.State = Rows.Has(o.CurPt) ? o.CurPt : Rows.Count() > 0 ? 0 : -1;
    C.CompTxt.clear();
    ShowRow();
    MsgFont = o.Bmp.canvas().font;
}

void TMsgSetLogic::ModeSet(TStateSource mode)
{
    // The mode goes first, because StateSet takes its row limit from it.
    C.SetMode(mode);
    Rows.SetOrder(0);
    StateSet();
}

void TMsgSetLogic::BitModeSet(TStateSource mode)
{
    ModeSet(mode);
    ShowRow();
    C.DevRefTxt = DevTextFor(DevKindOf(mode), std::uint8_t(obj_.StateMode & 0x0F));
    if (C.DevRefTxt.isEmpty())
        C.DevRefTxt = KaType().DefaultBitText;
}

void TMsgSetLogic::BitClick() { BitModeSet(TStateSource::Bit); }

void TMsgSetLogic::ValClick()
{
    // The rows are rebuilt for value mode before the edits are filled from the selected one.
    ModeSet(TStateSource::Value);
    C.CompTxt = Rows.Has(C.State) ? Rows.RangeTexts[C.State] : QStringLiteral("0");
    if (Rows.Has(C.State))
        C.MsgTxt = Rows.TextItems[std::size_t(C.State)].text;
    C.DevRefTxt = DevTextFor(1, std::uint8_t(obj_.StateMode & 0x0F));
    if (C.DevRefTxt.isEmpty()) {
        const TKaTypeData& k = KaType();
        C.DevRefTxt = k.DefaultWordText;
        // Where the device ranges depend on the value length, the fixed default text may not suit
        // the chosen length, so it is formed anew from the default address.
        if (k.LenSpecificRanges)
            C.DevRefTxt = k.AddrToDevText(k.DefaultWordAddr, {.Kind = 1,
                                                              .RangeClass = RangeClassOf(C.ValLen),
                                                              .DevCode = obj_.DevCode,
                                                              .Named = obj_.UseDevName,
                                                              .PanelMem = obj_.PanelMem});
    }
}

// The dialog holds sixteen rows; the object takes the count on OK.
void TMsgSetLogic::LsbClick() { BitModeSet(TStateSource::Lsb); }

// --- rows ---

void TMsgSetLogic::CountSet()
{
    StateSet();
    // StateSet selects the row the object shows; after a new count the first row is selected
    // instead, and StateChange brings it into the edits.
    C.State = Rows.Count() > 0 ? 0 : -1;
    StateChange();
}

void TMsgSetLogic::RgNumTyped()
{
    // An empty edit is the user on the way to a new number.
    if (!C.RgNumTxt.isEmpty() && TakeTypedCount(C.RgNumTxt, C.Mode, Rows.Count()))
        CountSet();
}

void TMsgSetLogic::RgNumStep(bool up)
{
    // The step starts from the rows that exist and not from the edit, which may hold a half-typed
    // number. With 4 rows, up asks for 5, and WrapStateCount fits that to the mode.
    C.RgNumTxt = QString::number(WrapStateCount(Rows.Count() + (up ? 1 : -1), C.Mode));
    CountSet();
}

int TMsgSetLogic::StateChange()
{
    if (!Rows.Has(C.State))
        return kMsgStateUnused;
    ShowRow();
    return kPass;
}

int TMsgSetLogic::CompKey(TEditKey key)
{
    // A key that moved the selection loads the new row and writes nothing; the old row already has
    // its text from earlier key releases. Other keys put the edit's text into the row.
    if (Rows.MoveSelection(C.State, key))
        return StateChange();
    return CompClick();
}

int TMsgSetLogic::CompClick() { return Rows.PutRange(C.State, C.CompTxt.trimmed()) ? kPass : kMsgStateUnused; }

int TMsgSetLogic::MsgKey(TEditKey key)
{
    // Without a selected row the key falls through to MsgClick, which reports that there is
    // nowhere to put the text.
    if (Rows.Has(C.State) && Rows.MoveSelection(C.State, key))
        return StateChange();
    return MsgClick();
}

int TMsgSetLogic::MsgClick()
{
    if (Rows.PutText(C.State, C.MsgTxt))
        return kPass;
    // No row took the text, so it is cleared; left in the edit, it would look like a stored
    // message.
    C.MsgTxt.clear();
    return kMsgStateCountNotSet;
}

void TMsgSetLogic::OrderClick()
{
    // The selected index stays while the rows behind it change, so the edits are loaded again.
    if (Rows.SetOrder(C.Order))
        ShowRow();
}

void TMsgSetLogic::ValLenChange()
{
    // The length matters to the device text only in value mode on controllers whose ranges differ
    // by length.
    if (C.Mode != TStateSource::Value || !KaType().LenSpecificRanges)
        return;
    C.DevRefTxt = DevTextFor(1, RangeClassOf(C.ValLen));
}

void TMsgSetLogic::EffectClick(TMsgEffect effect)
{
    C.Effect = effect;
    C.DirEnabled = effect == TMsgEffect::Running;
}

// --- the state table ---

bool TMsgSetLogic::TableAllowed() const { return C.Mode == TStateSource::Bit || Rows.Count() >= 2; }

void TMsgSetLogic::TakeTable(const QStringList& col1, const QStringList& col2)
{
    // A column with fewer cells than there are rows gives empty texts for the rest, so each row is
    // overwritten.
    const auto cell = [](const QStringList& col, int r) { return r < col.size() ? col[r] : QString(); };
    for (int r = 0; r < Rows.Count(); ++r) {
        if (TableHasValues()) {
            Rows.RangeTexts[r] = cell(col1, r);
            Rows.TextItems[std::size_t(r)] = TTextItem(cell(col2, r));
        } else {
            Rows.TextItems[std::size_t(r)] = TTextItem(cell(col1, r));
        }
    }
    ShowRow();
}

// --- OK ---

QString TMsgSetLogic::Check()
{
    const int n = Rows.Count();
    const bool bit = C.Mode == TStateSource::Bit;
    // Outside value mode the order counts as 0 whatever C.Order holds; Store does the same, so
    // both see the rows alike.
    const int order = C.Mode == TStateSource::Value ? C.Order : 0;
    // Bit mode stores no values, so the old range texts cannot stop it.
    if (!bit) {
        // The texts are listed in the object's state order, so the index of a bad one counts
        // states and not rows.
        QStringList byState;
        for (int s = 0; s < n; ++s)
            byState << Rows.RangeTexts[TStateRows::ObjectIndex(s, n, order)];
        if (const int bad = FirstBadRangeText(byState, C.ValType, C.ValLen); bad >= 0)
            return BadRangeTextMessage(bad);
    }
    // The width is measured with the font chosen in the dialog, so a larger font can make an
    // unchanged message fail. This applies to bit mode too.
    if (const int r = FirstTooWideText(Rows.TextItems, MsgFont, kMaxMsgWidth); r >= 0)
        return TooWideTextMessage(r);

    TKaTypeData& k = KaType();
    const std::uint8_t lenClass = RangeClassOf(C.ValLen);
    const bool lsb = C.Mode == TStateSource::Lsb;
    const mdl::TDevQuery q{.Kind = DevKindOf(C.Mode),
                           .RangeClass = lsb ? std::uint8_t(0) : lenClass,
                           .Named = Ref.RefNamed,
                           .PanelMem = Ref.RefPanelMem};
    if (!k.CheckDevText(C.DevRefTxt, q))
        return DeviceFaultText(kMsgDeviceTypeMismatch, C.DevRefLab, C.DevRefTxt, q.Kind, q.RangeClass, Ref);
    // The remaining checks concern range values, which bit mode lacks.
    if (bit)
        return {};
    // A controller can demand a minimum length: with RangeValueLen 1, length index 0 is refused.
    if (C.Mode == TStateSource::Value && C.ValLen < k.RangeValueLen)
        return ui::MessageText(kMsgValueLengthError);
    // The order is compared last, when the texts are known to be readable as numbers of the chosen
    // type and length.
    if (const int i = FirstOutOfOrderRow(Rows.RangeTexts, C.ValType, C.ValLen, order); i >= 0)
        return OrderFaultMessage(i, order);
    return {};
}

void TMsgSetLogic::Store()
{
    TMsgTxt& o = obj_;
    const int n = Rows.Count();
    const bool bit = C.Mode == TStateSource::Bit;
    const bool lsb = C.Mode == TStateSource::Lsb;
    const int order = C.Mode == TStateSource::Value ? C.Order : 0;
    // The count is set before the loop, which writes to the object's lists up to index n - 1
    // without testing their size.
    o.SetStateNum(std::uint8_t(n));
    for (int s = 0; s < n; ++s) {
        const std::size_t r = std::size_t(TStateRows::ObjectIndex(s, n, order));
        if (!bit)
            o.StateVals[std::size_t(s)] = ka::ParseValue(Rows.RangeTexts[int(r)], C.ValType).value_or(0);
        o.StateTexts[std::size_t(s)] = Rows.TextItems[r];
    }
    if (bit) {
        o.StateMode = kStateFromBit;
    } else {
        o.RangeOrder = std::uint8_t(order);
        o.ValType = std::uint8_t(std::max(C.ValType, 0));
        // The range class fills the low bits and the source the high ones, the two parts FormShow
        // takes apart again.
        o.StateMode = std::uint8_t(RangeClassOf(C.ValLen) + (lsb ? kStateFromWordBit : kStateFromValue));
    }
    CommitRef(C.DevRefTxt, Ref, RefOf(o), bit ? TRefKind::Bit : TRefKind::Word);
    // The direction goes into the low four bits, 0 when none is selected, and flashing or running
    // is added above it. Direction 2 with running text gives kEffectRun | 2. Static and None add
    // nothing.
    std::uint8_t effect = std::uint8_t(std::max(C.Dir, 0));
    if (C.Effect == TMsgEffect::Flashing)
        effect |= TMsgTxt::kEffectFlash;
    else if (C.Effect == TMsgEffect::Running)
        effect |= TMsgTxt::kEffectRun;
    o.Effect = effect;
    // Without a selection the object keeps its interval.
    if (C.Interval >= 0)
        o.Interval = std::uint8_t(C.Interval);
    o.Bmp.canvas().font = MsgFont;
    // The row selected in the dialog becomes the one the object shows, or the first when none is
    // selected. Bit mode leaves the shown state alone.
    if (!bit)
        o.SetMsgPt(std::max(C.State, 0));
    // This comes last, so that the object is finished with its new texts, device, effect and font
    // in place.
    FinishObject(o, false);
}

} // namespace dlg
