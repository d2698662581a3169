/*
 * Holds the working state of a dialog that edits either a multi-state picture or a lamp, and moves
 * it from the object into the controls and back. FormShow copies the object into C, Ref, Rows and
 * TextFont; the handlers change only these copies. Check then tests the device text and, on the
 * value path, the range texts, and leaves in valuePath_ the path that Store writes by, so Check
 * has to run before Store. With hands the bound object to generic code, which is compiled once for
 * each of the two types.
 */
#include "bmpsetlogic.h"

#include "dialoghost.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/panelbitmap.h"
#include "objects/picturefile.h"
#include "objects/statelists.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace dlg {

namespace {

// TableAllowed compares the project's view mode with this value.
constexpr int kShowPages = 3; // the main window shows screen pages

// Only the high four bits name the state source. The low four hold the range class, which FormShow
// reads separately. A high part that matches neither constant counts as Bit.
TStateSource ModeOf(std::uint8_t stateMode)
{
    switch (stateMode & 0xF0) {
    case kStateFromValue:
        return TStateSource::Value;
    case kStateFromWordBit:
        return TStateSource::Lsb;
    default:
        return TStateSource::Bit;
    }
}

// The lamp's state texts; nothing for the picture.
std::vector<TTextItem> StateTextsOf(const TLight& o) { return o.StateTexts; }
// These empty overloads let Store save and restore texts with the same code for both object types,
// although a picture has no such member.
std::vector<TTextItem> StateTextsOf(const TActBmp&) { return {}; }
void RestoreStateTexts(TLight& o, const std::vector<TTextItem>& texts) { o.StateTexts = texts; }
void RestoreStateTexts(TActBmp&, const std::vector<TTextItem>&) {}

} // namespace

// The object is not owned and has to outlive this logic. Each constructor sets one of the two
// pointers and the other stays null; With, Obj and IsLamp tell the type by that.
TBmpSetLogic::TBmpSetLogic(TActBmp& obj) : picture_(&obj) {}
TBmpSetLogic::TBmpSetLogic(TLight& obj) : lamp_(&obj) {}

template <typename F>
decltype(auto) TBmpSetLogic::With(F&& f)
{
    // Both branches are compiled, so a callable has to accept either type and give results that
    // fit one conditional expression. Code for one type alone needs an if constexpr inside the
    // callable.
    return lamp_ ? f(*lamp_) : f(*picture_);
}

template <typename F>
decltype(auto) TBmpSetLogic::With(F&& f) const
{
    // The pointers' targets are not const in a const method, so as_const is what keeps a callable
    // from changing the object here.
    return lamp_ ? f(std::as_const(*lamp_)) : f(std::as_const(*picture_));
}

TKaObj& TBmpSetLogic::Obj()
{
    if (lamp_)
        return *lamp_;
    return *picture_;
}

// --- loading and the mode controls ---

void TBmpSetLogic::FillStateList() { C.State = Rows.Count() > 0 ? 0 : -1; }

// Text that is no number converts to 0 and leaves no rows. The upper limit depends on C.Mode, so
// the mode has to be set before this runs.
void TBmpSetLogic::ResizeStateLists() { Rows.Resize(std::clamp(C.RgNumTxt.toInt(), 0, MaxStateCount(C.Mode))); }

// Fills rows that already exist and never adds any, so the lists have to be sized first. C.Mode,
// C.ValType and C.ValLen have to be set as well, since the stored numbers are formatted by them.
template <typename T>
void TBmpSetLogic::LoadLists(T& o, int order)
{
    // The object keeps its states falling; a list of order 1 shows them reversed.
    const int n = std::min<int>(Rows.Count(), o.TotalState);
    const int total = o.TotalState;
    for (int k = 0; k < n; ++k) {
        // k is the row in the list and j the state in the object. The two differ when the list
        // runs the other way round.
        const int j = TStateRows::ObjectIndex(k, total, order);
        if (j < 0 || j >= total)
            continue;
        // A state without a picture leaves the row's picture as it is.
        if (const gfx::Bitmap* pic = o.StatePic(j))
            Rows.PicList[std::size_t(k)] = *pic;
        if constexpr (std::is_same_v<T, TLight>)
            if (std::size_t(j) < o.StateTexts.size())
                Rows.TextItems[std::size_t(k)] = o.StateTexts[std::size_t(j)];
        if (C.Mode == TStateSource::Value && std::size_t(j) < o.StateVals.size())
            Rows.RangeTexts[k] = ka::FormatValue(o.StateVals[std::size_t(j)], C.ValType, C.ValLen == 1);
    }
}

void TBmpSetLogic::FormShow()
{
    // Starts from fresh controls, so nothing of an earlier object stays in the edits.
    C = TBmpSetControls{};
    C.CompTxt.clear();
    Rows.Clear();
    Rows.ListOrder = 0;
    With([&](auto& o) {
        // Ref and C.RgNumTxt have to be filled before the mode handlers below: DefaultDevText
        // looks at Ref.RefPanelMem, and ResizeStateLists takes the row count from the text.
        Ref = TRefWorkingCopy::Of(RefOf(o));
        C.TxtEnabled = C.FontEnabled = IsLamp();
        C.RgNumTxt = QString::number(o.TotalState);
        const TStateSource mode = ModeOf(o.StateMode);
        const bool hasStates = o.TotalState > 0;
        switch (mode) {
        case TStateSource::Bit:
            // The radio's own handler sets the mode and sizes the lists. The default device text
            // it puts in is replaced further down by the object's own.
            BitClick();
            if (hasStates)
                LoadLists(o, 0);
            C.CompTxt.clear();
            break;
        case TStateSource::Value: {
            ValClick();
            C.OrderVisible = true;
            const int order = o.RangeOrder != 0 ? 1 : 0;
            // Set after ValClick, because ModeSet puts the order back to 0. The member is assigned
            // directly since LoadLists fills the rows in this order already, and turning them as
            // well would reverse them twice.
            Rows.ListOrder = order;
            C.Order = order;
            // A stored type above dtBcd, or a length class above 1 on the next line, becomes -1,
            // which is a list without a selection.
            C.ValType = (o.ValType & 0x0F) <= dtBcd ? (o.ValType & 0x0F) : -1;
            C.ValLen = (o.StateMode & 0x0F) <= 1 ? (o.StateMode & 0x0F) : -1;
            if (hasStates)
                LoadLists(o, order);
            break;
        }
        case TStateSource::Lsb:
            LsbClick();
            if (hasStates)
                LoadLists(o, 0);
            break;
        }
        if constexpr (std::is_same_v<std::decay_t<decltype(o)>, TLight>)
            TextFont = o.Bmp.canvas().font;
        // Selects the first row as a fallback. The object's current state takes its place only if
        // the object has states and that row exists.
        FillStateList();
        if (hasStates && Rows.Has(o.CurPt))
            C.State = o.CurPt;
        C.CompTxt = hasStates && mode != TStateSource::Bit && Rows.Has(C.State) ? Rows.RangeTexts[C.State] : QString();
        // An object without an address shows an empty device edit, not the default text the mode
        // handler left there.
        C.DevRefTxt = o.DevAddr == ka::kNoDevAddr
                          ? QString()
                          : KaType().AddrToDevText(o.DevAddr, {.Kind = DevKindOf(mode),
                                                               .RangeClass = std::uint8_t(o.StateMode & 0x0F),
                                                               .DevCode = o.DevCode,
                                                               .Named = o.UseDevName,
                                                               .PanelMem = o.PanelMem});
        C.BmpTxt = hasStates && Rows.Has(C.State) ? Rows.TextItems[std::size_t(C.State)].text : QString();
    });
    // The text edit belongs to lamps, so it stays empty for a picture.
    if (!IsLamp())
        C.BmpTxt.clear();
}

// Tries three sources in turn: the panel's own device if the reference is in panel memory, then
// the address stored in the object, then the controller's default text. The panel device is its
// name followed by the first number of its first range, or by 0 if it has no range.
QString TBmpSetLogic::DefaultDevText(bool bit) const
{
    if (Ref.RefPanelMem) {
        const TDeviceRec& dev = bit ? Gorm().HmiBitDev : Gorm().HmiWordDev;
        return dev.Name + QString::number(dev.RangeCount() > 0 ? dev.RangeFirst.front() : 0);
    }
    const QString text = With([&](const auto& o) {
        if (o.DevAddr == ka::kNoDevAddr)
            return QString();
        // A bit takes its range class from the stored state mode, a word from the length now
        // chosen in the dialog.
        return KaType().AddrToDevText(o.DevAddr,
                                      {.Kind = bit ? 0 : 1,
                                       .RangeClass = bit ? std::uint8_t(o.StateMode & 0x0F) : RangeClassOf(C.ValLen),
                                       .DevCode = o.DevCode,
                                       .Named = o.UseDevName,
                                       .PanelMem = o.PanelMem});
    });
    // No stored address, or one that gives no text, falls through to the controller's default.
    if (!text.isEmpty())
        return text;
    return bit ? KaType().DefaultBitText : KaType().DefaultWordText;
}

void TBmpSetLogic::ModeSet(TStateSource mode)
{
    // The mode goes first because the highest state count depends on it. A count too large for the
    // new mode is cut down by the resize, and the selection returns to the first row.
    C.SetMode(mode);
    Rows.SetOrder(0);
    ResizeStateLists();
    FillStateList();
}

void TBmpSetLogic::BitClick()
{
    ModeSet(TStateSource::Bit);
    C.DevRefTxt = DefaultDevText(true);
}

void TBmpSetLogic::ValClick()
{
    ModeSet(TStateSource::Value);
    C.CompTxt = Rows.Has(C.State) ? Rows.RangeTexts[C.State] : QStringLiteral("0");
    C.DevRefTxt = DefaultDevText(false);
}

// Unlike the other two radios, this handler puts no default device text in.
void TBmpSetLogic::LsbClick() { ModeSet(TStateSource::Lsb); }

// --- states ---

void TBmpSetLogic::CountSet()
{
    ResizeStateLists();
    FillStateList();
    // With no rows left the edits keep what they show, because StateChange is not called.
    if (Rows.Count() > 0)
        StateChange();
}

void TBmpSetLogic::RgNumTyped()
{
    // The lists are touched only when TakeTypedCount reports true; otherwise rows and selection
    // stay as they are.
    if (TakeTypedCount(C.RgNumTxt, C.Mode, Rows.Count()))
        CountSet();
}

void TBmpSetLogic::RgNumStep(bool up)
{
    // Steps from the number of rows, not from the typed text: with 5 rows, up asks for 6 even if
    // the edit holds something else. WrapStateCount then brings the result into the mode's range.
    C.RgNumTxt = QString::number(WrapStateCount(Rows.Count() + (up ? 1 : -1), C.Mode));
    CountSet();
}

void TBmpSetLogic::StateChange()
{
    if (!Rows.Has(C.State)) {
        C.CompTxt.clear();
        C.BmpTxt.clear();
        return;
    }
    // A Bit state has no range value, so its edit is emptied.
    C.CompTxt = C.Mode == TStateSource::Bit ? QString() : Rows.RangeTexts[C.State];
    C.BmpTxt = Rows.TextItems[std::size_t(C.State)].text;
}

// Keys that move the selection are handled first, and the edits then follow the new row. After
// another key the edit's content is stored at once, trimmed and in upper case, so the row is up to
// date before OK. A refused value empties the edit.
int TBmpSetLogic::CompKey(TEditKey key)
{
    if (Rows.MoveSelection(C.State, key)) {
        StateChange();
        return kPass;
    }
    if (Rows.PutRange(C.State, C.CompTxt.trimmed().toUpper()))
        return kPass;
    C.CompTxt.clear();
    return kMsgStateUnused;
}

// Works like CompKey, but the text is stored exactly as typed, and a refusal leaves the edit
// alone.
int TBmpSetLogic::TextKey(TEditKey key)
{
    if (Rows.MoveSelection(C.State, key)) {
        StateChange();
        return kPass;
    }
    return TextClick();
}

int TBmpSetLogic::TextClick() { return Rows.PutText(C.State, C.BmpTxt) ? kPass : kMsgStateUnused; }

void TBmpSetLogic::OrderClick()
{
    // The selected row number stays the same while the rows turn round, so it now holds another
    // state and the edits have to be read again.
    if (Rows.SetOrder(C.Order))
        StateChange();
}

void TBmpSetLogic::ValLenChange()
{
    // The length matters to the device text only for word values, and only on controllers whose
    // ranges differ by length.
    if (C.Mode != TStateSource::Value || !KaType().LenSpecificRanges)
        return;
    // Derived from the reference stored in the object, so device text typed since then is
    // replaced.
    C.DevRefTxt = With([&](auto& o) { return DerivedDevText(RefOf(o), TRefKind::Word, RangeClassOf(C.ValLen)); });
}

// --- pictures ---

bool TBmpSetLogic::HasState() const { return Rows.Count() >= 1 && Rows.Has(C.State); }

int TBmpSetLogic::ClearPicture()
{
    if (!HasState())
        return kMsgStateCountNotSet;
    Rows.PicList[std::size_t(C.State)] = gfx::Bitmap();
    return kPass;
}

ka::Result TBmpSetLogic::LoadPicture(const QString& fileName)
{
    if (!HasState())
        return ka::Result::Failed(ui::MessageText(kMsgStateCountNotSet));
    const TKaTypeData& k = KaType();
    gfx::Bitmap picture;
    // Reads into a local bitmap. The row's picture is replaced only after the read succeeded, so a
    // refused file changes nothing.
    if (ka::Result read = ka::ReadPictureFile(fileName, picture, QSize(k.ScreenWidth, k.ScreenHeight)); !read)
        return read;
    ka::ThresholdToMono(picture);
    Rows.PicList[std::size_t(C.State)] = std::move(picture);
    return ka::Result::Success();
}

// Not const, because the row's stored picture itself is turned to black and white before it is
// measured.
QString TBmpSetLogic::PictureSizeText(int state)
{
    if (!Rows.Has(state) || Rows.PicList[std::size_t(state)].Empty())
        return {};
    gfx::Bitmap& pic = Rows.PicList[std::size_t(state)];
    ka::ThresholdToMono(pic);
    return QStringLiteral("[ %1 x %2 ]").arg(pic.Width()).arg(pic.Height());
}

// --- the state table ---

bool TBmpSetLogic::TableAllowed() const { return Rows.Count() >= 2 && Gorm().ViewMode == kShowPages; }

// What the first column means depends on the object: for a lamp in Bit mode it holds the texts,
// otherwise the range values, with a lamp's texts in the second column. A column shorter than the
// list gives empty cells, and surplus cells are ignored.
void TBmpSetLogic::TakeTable(const QStringList& col1, const QStringList& col2)
{
    const bool bitLamp = IsLamp() && C.Mode == TStateSource::Bit;
    for (int k = 0; k < Rows.Count(); ++k) {
        const QString one = k < col1.size() ? col1[k] : QString();
        if (bitLamp) {
            Rows.TextItems[std::size_t(k)] = TTextItem(one);
            continue;
        }
        Rows.RangeTexts[k] = one;
        if (IsLamp())
            Rows.TextItems[std::size_t(k)] = TTextItem(k < col2.size() ? col2[k] : QString());
    }
    // The edits still show the selected state's old cells, so they are filled again from the
    // lists.
    if (Rows.Has(C.State)) {
        if (!bitLamp)
            C.CompTxt = Rows.RangeTexts[C.State];
        if (IsLamp())
            C.BmpTxt = Rows.TextItems[std::size_t(C.State)].text;
    }
}

// --- OK ---

QString TBmpSetLogic::Check()
{
    const QString& text = C.DevRefTxt;
    const std::uint8_t lenClass = RangeClassOf(C.ValLen);
    // Numbers the device kinds as the text check does: 0 bit, 1 word, 2 a bit of a word.
    const auto refused = [&](int msg) {
        const bool value = C.Mode == TStateSource::Value;
        return DeviceFaultText(msg, C.DevRefLab, text, value ? 1 : C.Mode == TStateSource::Lsb ? 2 : 0,
                               C.Mode == TStateSource::Lsb ? std::uint8_t(0) : lenClass, Ref);
    };
    if (text.isEmpty())
        return refused(kMsgDeviceError);
    TKaTypeData& k = KaType();
    const auto check = [&](int kind, std::uint8_t rangeClass) {
        return k.CheckDevText(text, {.Kind = kind, .RangeClass = rangeClass, .Named = Ref.RefNamed,
                                     .PanelMem = Ref.RefPanelMem});
    };
    // The device text has to fit the chosen mode. The path is recorded here, before the value
    // checks, and Write relies on it.
    if ((C.Mode == TStateSource::Value && check(1, lenClass)) || (C.Mode == TStateSource::Lsb && check(2, 0)))
        valuePath_ = true;
    else if (C.Mode == TStateSource::Bit && check(0, lenClass))
        valuePath_ = false;
    else
        return refused(kMsgDeviceTypeMismatch);
    // The checks below apply to the value path only.
    if (!valuePath_)
        return {};

    // A controller with a RangeValueLen of 1 refuses the 16-bit length 0.
    if (C.Mode == TStateSource::Value && C.ValLen < k.RangeValueLen)
        return ui::MessageText(kMsgValueLengthError);
    const bool lsb = C.Mode == TStateSource::Lsb;
    // A bit of a word has no type, length or order of its own, so all three are fixed at 0 and the
    // lists' selections are ignored.
    const int type = lsb ? 0 : C.ValType;
    const int len = lsb ? 0 : C.ValLen;
    // The result is a row number, and row 0 can be the bad one, so a negative number stands for no
    // fault.
    if (const int bad = FirstBadRangeText(Rows.RangeTexts, type, len); bad >= 0)
        return BadRangeTextMessage(bad);
    if (IsLamp())
        if (const int s = FirstTooWideText(Rows.TextItems, TextFont, kMaxTextWidth); s >= 0)
            return TooWideTextMessage(s);
    const int order = lsb ? 0 : C.Order;
    // Runs after the range texts were found readable, since comparing neighbouring rows needs
    // valid numbers.
    if (const int s = FirstOutOfOrderRow(Rows.RangeTexts, type, len, order); s >= 0)
        return OrderFaultMessage(s, order);
    return {};
}

// Copies the rows into the object state by state. It can stop halfway at a refused picture, so it
// is called through Store, which undoes a partial write.
template <typename T>
ka::Result TBmpSetLogic::Write(T& o)
{
    const bool lsb = C.Mode == TStateSource::Lsb;
    const int n = Rows.Count();
    const int order = valuePath_ && !lsb ? C.Order : 0;
    const int type = lsb ? 0 : C.ValType;
    std::vector<std::uint32_t> values;
    if (valuePath_)
        values = ObjectOrderValues(Rows.RangeTexts, type, order);
    // Has to precede the loop, which indexes the object's state texts up to n - 1.
    o.SetStateNum(std::uint8_t(n));
    for (int j = 0; j < n; ++j) {
        // j counts the object's states and from is the row that feeds it: with 3 rows and order 1,
        // state 0 comes from row 2. The values were already put into object order, so they are
        // indexed by j.
        const std::size_t from = std::size_t(TStateRows::ObjectIndex(j, n, order));
        if (valuePath_ && std::size_t(j) < o.StateVals.size())
            o.StateVals[std::size_t(j)] = values[std::size_t(j)];
        if constexpr (std::is_same_v<T, TLight>)
            o.StateTexts[std::size_t(j)] = Rows.TextItems[from];
        if (ka::Result r = o.BmpCopyIn(Rows.PicList[from], j); !r)
            return r;
    }
    if (valuePath_) {
        // A type list without a selection (-1) is stored as 0, not as 255.
        o.ValType = std::uint8_t(std::max(type, 0));
        o.RangeOrder = std::uint8_t(order);
        // Puts the range class in the low four bits and the source in the high four, the layout
        // that ModeOf and FormShow take apart.
        o.StateMode = std::uint8_t(RangeClassOf(lsb ? 0 : C.ValLen) + (lsb ? kStateFromWordBit : kStateFromValue));
    } else {
        o.RangeOrder = 0;
        o.StateMode = kStateFromBit;
    }
    CommitRef(C.DevRefTxt, Ref, RefOf(o), valuePath_ ? TRefKind::Word : TRefKind::Bit);
    // The font is set after the last step that can fail, so Store need not save it.
    if constexpr (std::is_same_v<T, TLight>)
        o.Bmp.canvas().font = TextFont;
    return ka::Result::Success();
}

ka::Result TBmpSetLogic::Store()
{
    ka::Result written = With([&](auto& o) {
        // Everything the write touches, so a refused picture leaves the object whole.
        const TStateLists lists = o;
        // Copies just the reference part of the object, as the line above does with the state
        // lists.
        const TDevRefFields ref = o;
        // std::tuple copies the values here; std::tie would keep references, which the write would
        // change along with the object.
        const auto fields = std::tuple(o.StateMode, o.ValType, o.RangeOrder, o.TotalState, o.CurPt);
        const auto texts = StateTextsOf(o);
        ka::Result r = Write(o);
        if (!r) {
            // The cast limits the assignment to this base part, so the rest of the object is not
            // overwritten.
            static_cast<TStateLists&>(o) = lists;
            static_cast<TDevRefFields&>(o) = ref;
            std::tie(o.StateMode, o.ValType, o.RangeOrder, o.TotalState, o.CurPt) = fields;
            RestoreStateTexts(o, texts);
        }
        return r;
    });
    if (!written) {
        // A refused write is painted again from the restored fields, and the finishing steps below
        // are skipped.
        Obj().BmpRePaint();
        return written;
    }
    if (valuePath_)
        DialogHost().ShowObjStates(Obj());
    FinishObject(Obj(), false);
    return written;
}

} // namespace dlg
