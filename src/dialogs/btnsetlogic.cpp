/*
 * Holds the rules of the button dialog without touching its widgets. FormShow loads the button
 * into the working set: C for the fields, Write, Read and Call for the devices, and StatePics and
 * StateTexts for the states. The change handlers then keep these consistent, with StateCount,
 * C.State and the two lists moving together through ResizeStateLists. Check has to pass before
 * Store, which turns unreadable numbers into 0 instead of refusing them. Store writes the states
 * first, as that part can fail and be rolled back, and then the rest of the button.
 */
#include "btnsetlogic.h"

#include "dialoghost.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kabtn.h"
#include "objects/panelbitmap.h"
#include "objects/picturefile.h"
#include "objects/recdevref.h"
#include "objects/valuetext.h"
#include "project/pagedata.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <algorithm>

namespace dlg {

namespace {

constexpr int kKeys = 14; // F0..F9, Up, Down, Left, Right
constexpr int kFirstArrow = 10;

// Turns a stored value into a list position, or -1 for no selection when it is out of range: with
// a count of 4, 3 stays 3 and 4 becomes -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

// The reverse of Commit: builds the device text from the stored address, with codec kind 0 for a
// bit and 1 for a word. A reference without an address gives an empty text.
QString RefText(const TObjRef& ref, int codecKind, std::uint8_t rangeClass)
{
    if (ref.Addr == ka::kNoDevAddr)
        return {};
    return KaType().AddrToDevText(ref.Addr, {.Kind = codecKind,
                                             .RangeClass = rangeClass,
                                             .DevCode = ref.DevCode,
                                             .Named = ref.Named,
                                             .PanelMem = ref.PanelMem});
}

// The reference takes text and copy; an empty text stores no address.
void Commit(const QString& text, const TRefWorkingCopy& copy, const TObjRef& ref, int codecKind)
{
    TKaTypeData& k = KaType();
    mdl::TDevQuery q{.Kind = codecKind, .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem};
    ref.Text = text.trimmed();
    // The device code has to be found first, because the address lookup below takes it from the
    // same query.
    q.DevCode = k.DevTextToCode(ref.Text, q);
    ref.DevCode = q.DevCode;
    ref.Addr = ref.Text.isEmpty() ? ka::kNoDevAddr : k.DevTextToAddr(ref.Text, q);
    ref.Named = copy.RefNamed;
    ref.PanelMem = copy.RefPanelMem;
}

// Removes text and address but leaves the device code and flags; RefText then returns an empty
// text because of kNoDevAddr.
void Unset(const TObjRef& ref)
{
    ref.Text.clear();
    ref.Addr = ka::kNoDevAddr;
}

} // namespace

// Just binds the button and its page; FormShow has to run before C and the state lists hold the
// button's values.
TBtnSetLogic::TBtnSetLogic(TKaBtn& btn, THmPageData* page) : btn_(btn), page_(page) {}

// These two kinds have no write or notify device, so what an earlier kind left behind is cleared.
void TBtnSetLogic::ShowGroups()
{
    if (C.Kind == bkChangePage || C.Kind == bkSetPassword) {
        C.CallChk = false;
        C.WriteTxt.clear();
        C.CallTxt.clear();
    }
}

void TBtnSetLogic::FormShow()
{
    TKaBtn& b = btn_;
    C.Kind = ListIndex(b.BtnKind, kBtnKinds);
    Write = TRefWorkingCopy::Of(WriteRefOf(b));
    Read = TRefWorkingCopy::Of(ReadRefOf(b));
    Call = TRefWorkingCopy::Of(CallRefOf(b));
    C.Level = ListIndex(b.UserLevel, kBtnLevels);
    C.Font = ListIndex(b.fontsize, 4);
    C.ValType = ListIndex(b.ValType, 4);
    C.ValLen = ListIndex(b.Is32Bit, 2);

    // The smallest of the three counts is used so that no index runs past a list: a total of 4
    // with 3 pictures and 4 texts gives 3 states.
    StateCount = std::min<int>(b.TotalState, int(std::min(b.StatePics.size(), b.StateTexts.size())));
    if (C.Kind >= bkInputValue)
        StateCount = 1;
    C.StaNum = QString::number(StateCount);
    ResizeStateLists();
    for (int i = 0; i < StateCount && i < int(b.StatePics.size()); ++i) {
        // The pictures and texts are copies, so editing them leaves the button alone until Store.
        StatePics[std::size_t(i)] = b.StatePics[std::size_t(i)];
        ka::ThresholdToMono(StatePics[std::size_t(i)]);
    }
    for (int i = 0; i < StateCount && i < int(b.StateTexts.size()); ++i)
        StateTexts[std::size_t(i)] = b.StateTexts[std::size_t(i)];

    ShowGroups();
    C.Surface = ListIndex(b.Surface, 5);
    C.ReadChk = b.ReadUsed;
    C.CallChk = b.CallUsed;
    C.CallState = b.CallState ? 1 : 0;
    C.CallOrder = b.CallOrder ? 1 : 0;

    // A stored target that is neither value nor lowest bit counts as a bit target.
    const std::uint8_t target = b.StateTarget == btValue || b.StateTarget == btLsb ? b.StateTarget : std::uint8_t(btBit);
    // The upper four bits of the target give the codec kind.
    int codec = target >> 4;
    if (C.Kind >= bkInputValue)
        codec = 1; // the word kinds
    const std::uint8_t rangeClass = b.Is32Bit & 0x0F;
    C.WriteTxt = RefText(WriteRefOf(b), codec, rangeClass);
    C.ReadTxt = C.ReadChk ? RefText(ReadRefOf(b), codec, rangeClass) : QString();
    // The notify device uses codec 0 whatever the button's kind, and Store commits it the same
    // way.
    C.CallTxt = C.CallChk ? RefText(CallRefOf(b), 0, rangeClass) : QString();

    // Key numbers 0 to 13 are real keys; 14 and above mean that the button has no key.
    C.KeyChk = b.RefKey < kKeys;
    C.Key = C.KeyChk ? b.RefKey : -1;
    C.Pass = PasswordText(b.Password);
    C.LevelEnabled = true;
    C.DecEnabled = true;
    C.TextPicEnabled = true;

    switch (C.Kind) {
    case bkMaintained:
        C.Level = 0;
        C.LevelEnabled = false;
        break;
    case bkMultiState:
        C.StateTo = b.StateStep ? 1 : 0;
        C.Target = target;
        break;
    case bkInputValue:
        C.Max = ka::FormatValue(b.KindVal1, b.ValType, b.Is32Bit == 1);
        C.Min = ka::FormatValue(b.KindVal2, b.ValType, b.Is32Bit == 1);
        // The list starts at one digit, so 5 stored digits select position 4, and Store adds the 1
        // back. Decimals start at zero and need no shift.
        C.Int = ListIndex(b.IntDigits - 1, 10);
        C.Dec = ListIndex(b.DecDigits, 6);
        C.DecEnabled = C.ValType != dtHex && C.ValType != dtBcd;
        C.TextPicEnabled = !b.ReadUsed;
        break;
    case bkSetConstant:
        C.ReadChk = false;
        C.ReadTxt.clear();
        C.Normal = ka::FormatValue(b.KindVal1, b.ValType, b.Is32Bit == 1);
        break;
    case bkIncrement:
    case bkDecrement:
        C.AddVal = ka::FormatValue(b.KindVal1, b.ValType, false);
        C.Bound = ka::FormatValue(b.KindVal2, b.ValType, b.Is32Bit == 1);
        break;
    case bkChangePage:
    case bkSetPassword:
        // Runs the kind change once more, because the check boxes and device texts loaded above
        // would otherwise undo what ShowGroups cleared. For a page change it also sets the page
        // from KindVal1.
        BtnType_BoxChange();
        break;
    default:
        break;
    }

    // ResizeStateLists left the selection on state 0; the button's current state replaces it here,
    // or -1 if it lies outside the count.
    C.State = StateCount > 0 ? ListIndex(b.CurPt, StateCount) : -1;
    if (C.State >= 0)
        C.BtnTxt = StateTexts[std::size_t(C.State)].text;
    // The result is dropped, so opening a button with no usable state raises no message here.
    State_BoxChange();
}

// Resets the fields that depend on the kind, then picks the write device. An unknown kind returns
// after the common resets and keeps its states and devices.
void TBtnSetLogic::BtnType_BoxChange()
{
    TKaBtn& b = btn_;
    const int k = C.Kind;
    ShowGroups();
    C.LevelEnabled = true;
    C.TextPicEnabled = true;
    C.DecEnabled = true;
    // Arrow keys are numbers 10 to 13; a kind that cannot take them loses the key along with its
    // check mark.
    if (!BtnTakesArrowKeys(k) && C.Key >= kFirstArrow) {
        C.Key = -1;
        C.KeyChk = false;
    }
    switch (k) {
    case bkSetOn:
    case bkSetOff:
    case bkPulseOn:
    case bkPulseOff:
    case bkAlternate:
    case bkMaintained:
        StateCount = 2;
        C.StaNum = QStringLiteral("2");
        C.ValType = C.ValLen = -1;
        if (k == bkMaintained) {
            C.Level = 0;
            C.LevelEnabled = false;
        }
        break;
    case bkMultiState:
        C.ValType = C.ValLen = -1;
        break;
    case bkInputValue:
        C.Int = C.Dec = 0;
        C.ValType = C.ValLen = 0;
        ValType_BoxChange();
        StateCount = 1;
        C.TextPicEnabled = !C.ReadChk;
        break;
    case bkSetConstant:
        C.ReadChk = false;
        C.ReadTxt.clear();
        C.ValType = C.ValLen = 0;
        StateCount = 1;
        break;
    case bkIncrement:
    case bkDecrement:
        C.ValType = C.ValLen = 0;
        StateCount = 1;
        ValType_BoxChange();
        break;
    case bkChangePage:
    case bkSetPassword:
        if (k == bkChangePage) {
            C.PageCount = int(Gorm().PageRecs.size());
            // A stored page beyond the project's pages selects nothing: with 5 pages, 4 is
            // accepted and 5 becomes -1.
            C.Page = b.KindVal1 < std::uint32_t(C.PageCount) ? int(b.KindVal1) : -1;
        }
        C.ValType = C.ValLen = -1;
        StateCount = 1;
        C.ReadChk = false;
        C.ReadTxt.clear();
        break;
    default:
        return;
    }
    if (k != bkMultiState)
        C.StaNum = QString::number(StateCount);
    ResizeStateLists();

    if (k == bkMultiState) {
        // Always starts on the bit target with its default device.
        Bit_RdoClick();
        return;
    }
    if (!BtnHasWriteRef(k)) {
        C.WriteTxt.clear();
        return;
    }
    const bool word = CodecTarget() != btBit;
    // The button's stored device is rewritten for the new kind's bit or word form, and the default
    // device steps in when that gives no text.
    C.WriteTxt = RefText(WriteRefOf(b), word ? 1 : 0, b.Is32Bit & 0x0F);
    if (C.WriteTxt.isEmpty())
        C.WriteTxt = BtnDefaultDevice(!word, Write);
    if (C.ReadChk)
        C.ReadTxt = C.WriteTxt;
}

// Brings both lists to the same length and selects state 0, or -1 without states. Shrinking drops
// the pictures and texts at the end for good: going from 5 to 3 and back to 5 leaves states 3 and
// 4 empty. The limit of 255 is what fits the byte that Store passes on.
void TBtnSetLogic::ResizeStateLists()
{
    if (C.Kind >= bkInputValue && C.Kind <= bkDecrement)
        StateCount = 1;
    StateCount = std::clamp(StateCount, 0, 255);
    StatePics.resize(std::size_t(StateCount));
    StateTexts.resize(std::size_t(StateCount));
    C.State = StateCount > 0 ? 0 : -1;
}

void TBtnSetLogic::ApplyStateCountText()
{
    TStateCount s = BtnStateCountText(C.StaNum);
    // A multi-state button is held to the limit of its target, and the text is replaced along with
    // the count so that the two agree.
    if (C.Kind == bkMultiState && s.Count > BtnMaxStates(C.Target))
        s = {BtnMaxStates(C.Target), QString::number(BtnMaxStates(C.Target))};
    C.StaNum = s.Text;
    StateCount = s.Count;
    ResizeStateLists();
}

// Wraps the spin position for the current target, then goes through the text path so that the same
// limits apply.
void TBtnSetLogic::StaNum_UDClick(int position)
{
    C.StaNum = QString::number(BtnWrapStateCount(position, C.Target));
    ApplyStateCountText();
}

// A bit has two values, hence two states and no value type or length. The device goes back to the
// default, and the read side is mirrored after that because it follows the write text.
void TBtnSetLogic::Bit_RdoClick()
{
    C.Target = btBit;
    C.StaNum = QStringLiteral("2");
    StateCount = 2;
    ResizeStateLists();
    C.ValType = C.ValLen = -1;
    C.WriteTxt = BtnDefaultDevice(true, Write);
    C.MirrorRead(Read, Write);
}

void TBtnSetLogic::Val_RdoClick() { WordTarget(btValue); }
void TBtnSetLogic::Lsb_RdoClick() { WordTarget(btLsb); }

void TBtnSetLogic::WordTarget(std::uint8_t target)
{
    // The target is set first because ApplyStateCountText takes the largest count from it.
    C.Target = target;
    C.ValType = C.ValLen = 0;
    ApplyStateCountText();
    // The lowest set bit is counted in a word, but picked as a bit device.
    C.WriteTxt = BtnDefaultDevice(target == btLsb, Write);
    C.MirrorRead(Read, Write);
}

// A single state is used whatever C.State says. With several, a selection outside the count is
// reported and C.BtnTxt keeps its old text.
int TBtnSetLogic::State_BoxChange()
{
    if (StateCount == 1) {
        C.BtnTxt = StateTexts[0].text;
        return kPass;
    }
    if (C.State < 0 || C.State >= StateCount)
        return kMsgStateUnused;
    C.BtnTxt = StateTexts[std::size_t(C.State)].text;
    return kPass;
}

// The counterpart of State_BoxChange, with the same handling of one state and of a bad selection;
// it writes to the working list.
int TBtnSetLogic::StoreStateText()
{
    if (StateCount == 1) {
        StateTexts[0] = TTextItem(C.BtnTxt);
        return kPass;
    }
    if (C.State < 0 || C.State >= StateCount)
        return kMsgStateUnused;
    StateTexts[std::size_t(C.State)] = TTextItem(C.BtnTxt);
    return kPass;
}

// Up goes to the lower number and both ends stop without wrapping: with 3 states, Down on state 2
// stays on 2. The text of the state reached is then loaded into C.
void TBtnSetLogic::MoveState(bool up)
{
    if (StateCount <= 1 || C.State < 0)
        return;
    if (up && C.State > 0)
        --C.State;
    else if (!up && C.State < StateCount - 1)
        ++C.State;
    State_BoxChange();
}

// Surplus texts are ignored and states without a new text keep theirs. The reload matters because
// C.BtnTxt would still hold the current state's old text.
void TBtnSetLogic::TakeStateTexts(const QStringList& texts)
{
    for (int i = 0; i < StateCount && i < texts.size(); ++i)
        StateTexts[std::size_t(i)] = TTextItem(texts[i]);
    State_BoxChange();
}

ka::Result TBtnSetLogic::LoadPicture(const QString& fileName)
{
    if (C.State < 0 || C.State >= StateCount)
        return ka::Result::Failed(ui::MessageText(kMsgStateUnused));
    // Read into a local bitmap, so a file that fails to load leaves the state's present picture in
    // place.
    gfx::Bitmap picture;
    if (ka::Result read = ka::ReadPictureFile(fileName, picture, QSize(KaType().ScreenWidth, KaType().ScreenHeight));
        !read)
        return read;
    ka::ThresholdToMono(picture);
    StatePics[std::size_t(C.State)] = std::move(picture);
    return ka::Result::Success();
}

void TBtnSetLogic::ClearPicture()
{
    if (C.State >= 0 && C.State < StateCount)
        StatePics[std::size_t(C.State)] = gfx::Bitmap();
}

// Gives an empty bitmap when no state is selected, which the dialog shows as no picture.
gfx::Bitmap TBtnSetLogic::ShownPicture() const
{
    const int i = StateCount == 1 ? 0 : C.State;
    return i >= 0 && i < StateCount ? StatePics[std::size_t(i)] : gfx::Bitmap();
}

void TBtnSetLogic::DevRd_ChkClick()
{
    C.ReadBoxClick(Read, Write);
    if (C.Kind == bkInputValue)
        C.TextPicEnabled = !C.ReadChk;
}

void TBtnSetLogic::Call_ChkClick()
{
    if (C.CallChk)
        C.NotifyBoxChecked(Call, Write);
    else
        C.CallTxt.clear();
}

void TBtnSetLogic::RefKey_ChkClick()
{
    if (!C.KeyChk)
        C.Key = -1;
}

// Goes back to the key stored in the button, not to an earlier choice made in the dialog.
void TBtnSetLogic::ReturnKey()
{
    if (btn_.RefKey < kKeys) {
        C.Key = btn_.RefKey;
    } else {
        C.KeyChk = false;
        C.Key = -1;
    }
}

// Checks a newly chosen key against the page and the kind. A refusal fills KeyRefusal with the
// text for the dialog and restores the stored key; on kPass, KeyRefusal is not updated and must
// not be read.
int TBtnSetLogic::RefKey_BoxChange()
{
    if (C.Key < 0)
        return kPass;
    const int kind = C.Kind;
    const int msg = CheckKeyChoice(C.Key, btn_.RefKey, page_,
                                   [kind](int key) { return !BtnTakesArrowKeys(kind) && key >= kFirstArrow; });
    if (msg != kPass) {
        KeyRefusal = msg == kMsgKeyUsed ? KeyUsedText(C.Key, page_) : ui::MessageText(msg);
        ReturnKey();
    }
    return msg;
}

// A new type starts again at length position 0, and the length change below refills the limits for
// it.
void TBtnSetLogic::ValType_BoxChange()
{
    C.DecimalsFollowType();
    C.ValLen = 0;
    ValLen_BoxChange();
}

// Replaces the limits, step and bound with defaults for the type and length, so values typed
// earlier are lost. Length position 1 means 32 bits. An increment is bounded by the maximum, the
// other kinds by the minimum.
void TBtnSetLogic::ValLen_BoxChange()
{
    const bool long32 = C.ValLen == 1;
    C.Min = ka::LimitTexts(C.ValType, long32, false);
    C.Max = ka::LimitTexts(C.ValType, long32, true);
    C.AddVal = QStringLiteral("1");
    C.Bound = C.Kind == bkIncrement ? C.Max : C.Min;
    // Comes after the limits are set, since the digit counts are fitted to them.
    if (C.Kind == bkInputValue)
        C.DigitsHoldLimits();
    // Where the device ranges depend on the value length, the current write device may not suit
    // the new one, so it is replaced by the default word address with the length as range class.
    if (KaType().LenSpecificRanges && C.ValLen >= 0 && BtnHasWriteRef(C.Kind)) {
        const TObjRef w = WriteRefOf(btn_);
        C.WriteTxt = KaType().AddrToDevText(KaType().DefaultWordAddr, {.Kind = 1,
                                                                        .RangeClass = std::uint8_t(C.ValLen),
                                                                        .DevCode = w.DevCode,
                                                                        .Named = w.Named,
                                                                        .PanelMem = w.PanelMem});
    }
}

// Returns the first problem found, or kPass. It can change C on the way, by clearing a refused
// password or setting a length, so the dialog shows those two fields again after a failure.
int TBtnSetLogic::Check()
{
    if (!IsBtnKind(C.Kind))
        return kMsgButtonKindNotSet;
    if (!CheckPassword(C.Pass)) {
        C.Pass.clear();
        return kMsgPasswordError;
    }
    // Key numbers 10 and 11 are Up and Down, which need the project's EnableUD; Left and Right are
    // not tested here.
    if (C.KeyChk && !Gorm().EnableUD && (C.Key == kFirstArrow || C.Key == kFirstArrow + 1))
        return kMsgUpDownNotRedefinable;
    // The bit kinds carry length -1 after a kind change; it becomes 0 before the device check uses
    // it. A kind of -1 would also match, but the first test has already turned it away.
    if (C.Kind <= bkMaintained)
        C.ValLen = 0;
    if (const int m = CheckBtnRefs(C.Kind, CodecTarget(), C.ValLen, C.Refs(Write, Read, Call)); m != kPass)
        return m;
    if (const int m = CheckUserLevel(std::max(C.Level, 0)); m != kPass)
        return m;
    return CheckBtnKindValues(C.Kind, C.KindValues());
}

bool TBtnSetLogic::Store(const QString& kindText, QString* error)
{
    TKaBtn& b = btn_;
    // The states first: a button that could not be stored with its pictures
    // keeps everything it had.
    const TStateLists oldLists = b;
    const std::vector<TTextItem> oldTexts = b.StateTexts;
    const std::uint8_t oldTotal = b.TotalState;
    b.SetStateNum(std::uint8_t(StateCount));
    for (int i = 0; i < StateCount; ++i) {
        ka::Result r = b.BmpCopyIn(StatePics[std::size_t(i)], i);
        if (!r) {
            static_cast<TStateLists&>(b) = oldLists;
            b.StateTexts = oldTexts;
            b.TotalState = oldTotal;
            if (error)
                *error = r.Error;
            return false;
        }
        b.StateTexts[std::size_t(i)] = StateTexts[std::size_t(i)];
    }

    const int k = C.Kind;
    const std::uint8_t target = CodecTarget();
    const int type = std::max(C.ValType, 0);
    const std::uint8_t len = std::uint8_t(std::max(C.ValLen, 0));
    b.StateTarget = target;
    switch (k) {
    case bkMultiState:
        b.StateStep = C.StateTo != 0;
        // Type and length are written for a value target alone; with the other targets the button
        // keeps the ones it had.
        if (target == btValue) {
            b.ValType = std::uint8_t(type);
            b.Is32Bit = len;
        }
        break;
    case bkInputValue:
        b.IntDigits = std::uint8_t(C.Int + 1);
        b.DecDigits = std::uint8_t(std::max(C.Dec, 0));
        b.ValType = std::uint8_t(type);
        b.Is32Bit = len;
        // Text that does not parse is stored as 0, so bad input has to be caught by Check
        // beforehand.
        b.KindVal1 = ka::ParseValue(C.Max, type).value_or(0);
        b.KindVal2 = ka::ParseValue(C.Min, type).value_or(0);
        break;
    case bkSetConstant:
        C.Normal = C.Normal.trimmed();
        b.KindVal1 = ka::ParseValue(C.Normal, type).value_or(0);
        b.ValType = std::uint8_t(type);
        b.Is32Bit = len;
        break;
    case bkIncrement:
    case bkDecrement:
        C.AddVal = C.AddVal.trimmed();
        C.Bound = C.Bound.trimmed();
        b.KindVal1 = ka::ParseValue(C.AddVal, type).value_or(0);
        b.KindVal2 = ka::ParseValue(C.Bound, type).value_or(0);
        b.ValType = std::uint8_t(type);
        b.Is32Bit = len;
        break;
    case bkChangePage:
        b.KindVal1 = std::uint32_t(std::max(C.Page, 0));
        break;
    default:
        break;
    }

    // Turns a width into a codec kind: 16 gives 1, while anything smaller, including a negative
    // result, gives 0.
    const int codec = std::max(BtnCodecWidth(k, target), 0) / 16;
    // These hold references to the button's fields, so assigning through them changes the button
    // even though they are const.
    const TObjRef w = WriteRefOf(b), r = ReadRefOf(b), n = CallRefOf(b);
    w.Station = Write.RefStation;
    w.Port = Write.RefPort;
    r.Station = Read.RefStation;
    r.Port = Read.RefPort;
    n.Station = Call.RefStation;
    n.Port = Call.RefPort;
    if (BtnHasWriteRef(k))
        Commit(C.WriteTxt, Write, w, codec);
    else
        Unset(w);
    b.Password = PasswordBytes(C.Pass);
    // A ticked box is not enough, the kind must have a read device too; otherwise the reference is
    // emptied and marked unused.
    const bool readUsed = C.ReadChk && BtnHasReadRef(k);
    if (readUsed)
        Commit(C.ReadTxt, Read, r, codec);
    else
        Unset(r);
    b.ReadUsed = readUsed;
    const bool callUsed = C.CallChk && BtnHasCallRef(k);
    if (callUsed)
        Commit(C.CallTxt, Call, n, 0);
    else
        Unset(n);
    b.CallUsed = callUsed;
    b.BtnKind = TBtnKind(k);
    StoreRefKey(b.RefKey, C.KeyChk, C.Key, page_);
    b.UserLevel = std::max(C.Level, 0);
    b.CallOrder = C.CallOrder != 0;
    b.CallState = C.CallState != 0;
    prj::MarkChanged();
    DialogHost().ShowObjStates(b);
    // One state or no selection both end up as state 0.
    b.SetBtnPt(StateCount > 1 ? std::max(C.State, 0) : 0);
    // A font position of -1 means nothing was selected, and the button keeps its font; the frame
    // below works the same way.
    if (C.Font >= 0)
        b.FontSet(C.Font);
    DialogHost().ShowObjFont(b);
    if (C.Surface >= 0) {
        b.SetSurface(TBtnSurface(C.Surface));
        // Position 3 is the round frame, which is given equal sides. A 60 by 40 bitmap takes its
        // width from 40, and the height then follows from the dot proportions: a width of 80 with
        // dots 2 wide and 3 high gives 120. A zero dot width skips the division.
        if (C.Surface == 3) {
            const int pw = b.Bmp.Width(), ph = b.Bmp.Height();
            if (pw > ph)
                b.SetWidth(ph * b.ObjSize);
            else if (ph > pw)
                b.SetWidth(pw * b.ObjSize);
            if (b.DotWidth > 0)
                b.SetHeight(b.OWidth * b.DotHeight / b.DotWidth);
        }
    }
    // The note reads as the object label followed by the kind in square brackets, using the kind's
    // text from the dialog's list.
    b.NoteText = prj::ProjectHost().ObjectLabel(otButton) + u'[' + kindText + u']';
    FinishObject(b, false);
    return true;
}

} // namespace dlg
