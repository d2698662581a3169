/*
 * Answers, for a button kind given by number, which references, value groups and state counts it
 * uses, and checks what a form holds for it. Many rules compare kind numbers, so they depend on
 * the order of the kinds. TBtnKindControls turns the raw control contents into TBtnRefs and
 * TBtnKindValues; CheckBtnRefs and CheckBtnKindValues test these and return kPass or the first
 * failing message. Fault then turns such a message into text, using the same two structures the
 * checks saw.
 */
#include "btnkind.h"

#include "model/devicerec.h"
#include "model/katypedata.h"
#include "model/language.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kindrules.h"
#include "objects/panelrecords.h"
#include "objects/valuetext.h"

#include <algorithm>

namespace dlg {

bool IsBtnKind(int kind) { return kind >= 0 && kind < kBtnKinds; }

int BtnKindStates(int kind)
{
    if (!IsBtnKind(kind))
        return 0;
    // The multi-state kind is 6, the last that starts with two states; 7, the input value, starts
    // with one.
    return kind <= bkMultiState ? 2 : 1;
}

// Kinds before the page change write to a device. The range check also keeps -1 from passing the
// comparison.
bool BtnHasWriteRef(int kind) { return IsBtnKind(kind) && kind < bkChangePage; }
bool BtnHasReadRef(int kind) { return BtnHasWriteRef(kind) && kind != bkSetConstant; }
bool BtnHasCallRef(int kind) { return BtnHasWriteRef(kind); }
// True for numbers that are no kind as well, so callers that need a real kind have to test it with
// IsBtnKind.
bool BtnHasLevel(int kind) { return kind != bkMaintained; }
bool BtnTakesArrowKeys(int kind) { return kind != bkMaintained; }

// Starts with just the references shown and switches on what the kind adds. Kinds without a case
// of their own, and -1, keep that start.
TBtnGroups BtnGroupsByKind(int kind)
{
    TBtnGroups g;
    switch (kind) {
    case bkMultiState:
        g.Complex = g.StateCount = true;
        break;
    case bkInputValue:
        g.ValIn = g.ValTypeLen = true;
        break;
    case bkSetConstant:
        g.Normal = g.ValTypeLen = true;
        break;
    case bkIncrement:
    case bkDecrement:
        g.Add = g.ValTypeLen = true;
        break;
    case bkChangePage:
        g.PgChg = true;
        g.References = false;
        break;
    case bkSetPassword:
        g.References = false;
        break;
    default:
        break;
    }
    return g;
}

// The multi-state kind is decided first, because its target is the user's choice. Whatever is not
// one of the bit kinds 0 to 5 gives btValue, including -1 and the kinds without a reference.
std::uint8_t BtnTargetOf(int kind, std::uint8_t multiTarget)
{
    if (kind == bkMultiState)
        return multiTarget;
    return kind >= 0 && kind <= bkMaintained ? btBit : btValue;
}

// Kinds without a write reference leave first, negative numbers among them, so the next comparison
// covers exactly 0 to 5. The input value, constant, increment and decrement kinds end up as words.
int BtnCodecWidth(int kind, std::uint8_t target)
{
    if (!BtnHasWriteRef(kind))
        return -1;
    if (kind <= bkMaintained)
        return 0;
    if (kind == bkMultiState)
        return target == btValue ? 16 : target == btLsb ? 32 : 0;
    return 16;
}

// Passes the list's index through for the other kinds, so -1 stays -1 when no length is selected.
int BtnValueLength(int kind, int lenIndex)
{
    if (kind >= 0 && kind <= bkMaintained)
        return 0;
    return lenIndex;
}

QString BtnDefaultDevice(bool bit, const TRefWorkingCopy& write)
{
    // The panel's own devices apply when the write reference is in panel memory. A device without
    // a range gets the number 0.
    if (write.RefPanelMem) {
        const TDeviceRec& dev = bit ? Gorm().HmiBitDev : Gorm().HmiWordDev;
        const std::uint32_t first = dev.RangeFirst.empty() ? 0 : dev.RangeFirst[0];
        return dev.Name + QString::number(first);
    }
    return bit ? KaType().DefaultBitText : KaType().DefaultWordText;
}

TPickerPreset BtnPickerPreset(int kind, std::uint8_t target, int lenIndex)
{
    // A list without a selection counts as the first length, so the picker never gets -1.
    const int len = lenIndex < 0 ? 0 : lenIndex;
    if (kind >= 0 && kind <= bkMaintained)
        return {1, 0};
    if (kind == bkMultiState) {
        if (target == btValue)
            return {2, len};
        if (target == btLsb)
            return {3, len};
        return {1, 0};
    }
    if (kind >= bkInputValue && kind <= bkDecrement)
        return {2, len};
    // The page and password kinds, and numbers that are no kind, ask for no device kind.
    return {0, len};
}

int BtnMaxStates(std::uint8_t target)
{
    if (target == btValue)
        return 255;
    if (target == btLsb)
        return 16;
    return 2;
}

// Stepping past one end continues at the other: for a bit target 3 becomes 1 and 0 becomes 2.
int BtnWrapStateCount(int position, std::uint8_t target)
{
    const int max = BtnMaxStates(target);
    if (position > max)
        return 1;
    if (position < 1)
        return max;
    return position;
}

TStateCount BtnStateCountText(const QString& text)
{
    // The limit of three digits keeps the conversion from overflowing. The text is returned as
    // typed, so "007" gives the count 7 and stays "007", while "0", "256" and an empty text become
    // "1".
    if (!text.isEmpty() && ka::IsDecDigits(text) && text.size() <= 3) {
        const int n = text.toInt();
        if (n >= 1 && n < 256)
            return {n, text};
    }
    return {1, QStringLiteral("1")};
}

// Level 0 needs no password entry. A higher level passes only if some entry of the project carries
// it, as otherwise nobody could reach the button.
int CheckUserLevel(int level)
{
    if (level == 0)
        return kPass;
    if (level < 0 || level >= kBtnLevels)
        return kMsgUserLevelError;
    for (const TPasswordRec& p : Gorm().Passwords)
        if (p.Level == level)
            return kPass;
    return kMsgUserLevelError;
}

namespace {

bool CheckText(const QString& text, int width, int lenIndex, const TRefWorkingCopy& copy)
{
    // Width 0, 16 or 32 becomes codec kind 0, 1 or 2. A length of -1 is raised to 0 before the
    // cast, which would turn it into 255.
    return KaType().CheckDevText(text, {.Kind = width / 16,
                                        .RangeClass = std::uint8_t(lenIndex < 0 ? 0 : lenIndex),
                                        .Named = copy.RefNamed,
                                        .PanelMem = copy.RefPanelMem});
}

} // namespace

// Stops at the first fault, and the order decides which message the user sees: the write
// reference, then read, then notify.
int CheckBtnRefs(int kind, std::uint8_t target, int lenIndex, const TBtnRefs& refs)
{
    const int w = BtnCodecWidth(kind, target);
    if (w < 0)
        return kPass;
    const int len = BtnValueLength(kind, lenIndex);
    if (refs.WriteText.isEmpty())
        return kMsgAssociationEmpty;
    if (!CheckText(refs.WriteText, w, len, refs.Write))
        return kMsgWriteFrameTypeError;
    // Only word references have a length to compare. Bit kinds were given length 0 above and would
    // fail here on a controller that needs 32 bits.
    if (w == 16 && len < KaType().RangeValueLen)
        return kMsgValueLengthError;
    // The kind is asked again, so a read box still checked from another kind cannot refuse a
    // constant button.
    if (refs.ReadUsed && BtnHasReadRef(kind)) {
        if (!CheckText(refs.ReadText, w, len, refs.Read))
            return kMsgReadFrameTypeError;
        if (w == 16 && len < KaType().RangeValueLen)
            return kMsgValueLengthError;
    }
    // The notify device is checked as a bit, whatever width the write reference has.
    if (refs.CallUsed && !CheckText(refs.CallText, 0, len, refs.Call))
        return kMsgNotifyFrameTypeError;
    return kPass;
}

QString RefsFaultText(int msg, const TBtnRefs& refs, const TFieldLabels& labels, int codecKind, std::uint8_t rangeClass)
{
    switch (msg) {
    case kMsgAssociationEmpty:
    case kMsgWriteFrameTypeError:
        return DeviceFaultText(msg, labels.Write, refs.WriteText, codecKind, rangeClass, refs.Write);
    case kMsgReadFrameTypeError:
        return DeviceFaultText(msg, labels.Read, refs.ReadText, codecKind, rangeClass, refs.Read);
    // Passes codec kind 0 instead of codecKind, to match the bit check in CheckBtnRefs.
    case kMsgNotifyFrameTypeError: return DeviceFaultText(msg, labels.Notify, refs.CallText, 0, rangeClass, refs.Call);
    default: return ui::MessageText(msg);
    }
}

namespace {

int CheckInputValue(const TBtnKindValues& v)
{
    const bool long32 = v.Len == 1;
    const int i = v.IntDigits;
    const int d = v.DecDigits;
    // The list's fifth entry is floating point, not ASCII: it has no limit here.
    const bool decimal = v.Type == dtUnsigned || v.Type == dtSigned;
    const bool hexOrBcd = v.Type == dtHex || v.Type == dtBcd;
    // Decimal types count integer and decimal digits together, hexadecimal and BCD just the
    // integer digits: with 4 and 2 digits, 6 or 4 are compared with the type's maximum. Other
    // types skip the test.
    if ((decimal || hexOrBcd) && (decimal ? i + d : i) > ka::MaxValueDigits(v.Type, long32))
        return kMsgDigitCountError;
    return CheckInputLimits(v, d);
}

bool ValueFits(const QString& text, int type, bool long32)
{
    // A blank text is refused before the value check sees it.
    return !text.trimmed().isEmpty() && ka::CheckValueText(text, type, long32, 0, 0, false);
}

} // namespace

// Goes from coarse to fine: both limits have to be present and readable before they are compared,
// and only then is each tested with the total of digits i + d. The first test reports one message
// for both limits, the last two tell maximum and minimum apart.
int CheckInputLimits(const TBtnKindValues& v, int compareDecimals)
{
    const bool long32 = v.Len == 1;
    const int i = v.IntDigits;
    const int d = v.DecDigits;
    if (v.Min.isEmpty() || v.Max.isEmpty() || !ka::CheckValueText(v.Min, v.Type, long32, i, d, false)
        || !ka::CheckValueText(v.Max, v.Type, long32, i, d, false))
        return kMsgLimitTypeError;
    if (!ka::CompareValueTexts(v.Max, v.Min, v.Type, compareDecimals))
        return kMsgMaxMinValueError;
    if (!ka::CheckValueText(v.Max, v.Type, long32, i + d, 0, true))
        return kMsgMaxValueError;
    if (!ka::CheckValueText(v.Min, v.Type, long32, i + d, 0, true))
        return kMsgMinValueError;
    return kPass;
}

int CheckBtnKindValues(int kind, const TBtnKindValues& v)
{
    switch (kind) {
    case bkInputValue:
        return CheckInputValue(v);
    case bkSetConstant:
        return ValueFits(v.Normal, v.Type, v.Len == 1) ? kPass : kMsgConstantError;
    case bkIncrement:
    case bkDecrement:
        // The step is checked as a 16-bit value even if the length list says 32 bits; the bound
        // follows the list. KindValuesFaultText quotes the same ranges.
        if (!ValueFits(v.AddVal, v.Type, false))
            return kMsgStepValueError;
        return ValueFits(v.Bound, v.Type, v.Len == 1) ? kPass : kMsgBoundError;
    case bkChangePage:
        // -1 is a page list without a selection.
        return v.Page >= 0 ? kPass : kMsgTargetPageError;
    default:
        return kPass;
    }
}

QString KindValuesFaultText(int msg, const TBtnKindValues& v, const TFieldLabels& labels)
{
    const bool long32 = v.Len == 1;
    switch (msg) {
    case kMsgMaxValueError:
    case kMsgMinValueError:
    case kMsgMaxMinValueError:
    case kMsgLimitTypeError:
        // After a type error no digit total is passed on. For the other three messages the range
        // text takes the sum of integer and decimal digits into account.
        return LimitFaultText(
            msg, {labels.Max, v.Max, labels.Min, v.Min},
            ValidLimitsText(v.Type, long32, msg == kMsgLimitTypeError ? 0 : v.IntDigits + v.DecDigits));
    case kMsgConstantError: return ui::RefusalText(msg, labels.Constant, v.Normal, ValidLimitsText(v.Type, long32));
    case kMsgStepValueError: return ui::RefusalText(msg, labels.Step, v.AddVal, ValidLimitsText(v.Type, false));
    case kMsgBoundError: return ui::RefusalText(msg, labels.Bound, v.Bound, ValidLimitsText(v.Type, long32));
    default: return ui::MessageText(msg);
    }
}

TBtnKindValues TBtnKindControls::KindValues() const
{
    TBtnKindValues v;
    v.Type = ValType;
    v.Len = ValLen;
    // The integer digit list starts at 1, so index 3 means 4 digits. A decimal list without a
    // selection counts as 0 digits.
    v.IntDigits = Int + 1;
    v.DecDigits = std::max(Dec, 0);
    v.Max = Max;
    v.Min = Min;
    v.Normal = Normal.trimmed();
    v.AddVal = AddVal.trimmed();
    v.Bound = Bound.trimmed();
    v.Page = Page;
    return v;
}

TBtnRefs TBtnKindControls::Refs(const TRefWorkingCopy& write, const TRefWorkingCopy& read,
                                const TRefWorkingCopy& call) const
{
    // The values are matched to the members of TBtnRefs by position, so this order has to follow
    // the struct. The working copies are copied in, so later changes to the controls do not reach
    // the result.
    return {WriteTxt.trimmed(), write, ReadChk, ReadTxt.trimmed(), read, CallChk, CallTxt.trimmed(), call};
}

// Carries over the memory flag and the text only; station and port are copied by ReadBoxClick.
void TBtnKindControls::MirrorRead(TRefWorkingCopy& read, const TRefWorkingCopy& write)
{
    if (!ReadChk)
        return;
    read.RefPanelMem = write.RefPanelMem;
    ReadTxt = WriteTxt;
}

QString TBtnKindControls::Fault(int msg, const TBtnRefs& refs, const TBtnKindValues& values,
                                const TFieldLabels& labels) const
{
    switch (msg) {
    case kMsgAssociationEmpty:
    case kMsgWriteFrameTypeError:
    case kMsgReadFrameTypeError:
    case kMsgNotifyFrameTypeError:
        // The width is -1 for a kind without a write reference and the length can be -1 too. Both
        // are raised to 0, since the cast would make 255 of a negative length.
        return RefsFaultText(msg, refs, labels, std::max(BtnCodecWidth(Kind, BtnTargetOf(Kind, Target)), 0) / 16,
                             std::uint8_t(std::max(BtnValueLength(Kind, ValLen), 0)));
    default: return KindValuesFaultText(msg, values, labels);
    }
}

// Takes the longer of the two limits, not counting minus signs, and subtracts the decimals. Limits
// "32767" and "-32768" with 2 decimals need 5 - 2 = 3 integer digits, stored as index 2. The clamp
// keeps the result within the list's 1 to 10 digits.
void TBtnKindControls::DigitsHoldLimits()
{
    const auto digits = [](const QString& t) { return int(t.size() - t.count(u'-')); };
    const int needed = std::max(digits(Max), digits(Min)) - std::max(Dec, 0);
    Int = std::clamp(needed, 1, 10) - 1;
}

void TBtnKindControls::DecimalsFollowType()
{
    if (Kind != bkInputValue)
        return;
    // Dec is reset too, because KindValues reads it even while the list is disabled.
    DecEnabled = ValType != dtHex && ValType != dtBcd;
    if (!DecEnabled)
        Dec = 0;
}

namespace {

// Copies where the device is (memory, station and port) and leaves the copy's other fields alone.
void FollowWrite(TRefWorkingCopy& copy, const TRefWorkingCopy& write)
{
    copy.RefPanelMem = write.RefPanelMem;
    copy.RefStation = write.RefStation;
    copy.RefPort = write.RefPort;
}

} // namespace

void TBtnKindControls::ReadBoxClick(TRefWorkingCopy& read, const TRefWorkingCopy& write)
{
    // Unchecking empties the text but keeps the working copy; checking the box again overwrites
    // its place from the write device.
    if (!ReadChk) {
        ReadTxt.clear();
        return;
    }
    FollowWrite(read, write);
    ReadTxt = WriteTxt;
}

void TBtnKindControls::NotifyBoxChecked(TRefWorkingCopy& call, const TRefWorkingCopy& write)
{
    FollowWrite(call, write);
    // The notify device is a bit even when the write device is a word, so the write text cannot be
    // reused. The write copy decides between the panel's own bit device and the controller's
    // default.
    CallTxt = BtnDefaultDevice(true, write);
}

QStringList BtnKindItems()
{
    // The position in the list is the kind number, so an entry can move only together with the
    // kind constants, and the length has to stay at kBtnKinds.
    return {QStringLiteral("Set ON"),      QStringLiteral("Set OFF"),      QStringLiteral("Pulse ON"),
            QStringLiteral("Pulse OFF"),   QStringLiteral("Alternate"),    QStringLiteral("Maintained"),
            QStringLiteral("Multi-state"), QStringLiteral("Input value"),  QStringLiteral("Set constant"),
            QStringLiteral("Increment"),   QStringLiteral("Decrement"),    QStringLiteral("Change page"),
            QStringLiteral("Set password")};
}

} // namespace dlg
