/*
 * Loads a numeric input object into a plain set of control values, reacts to changes in them,
 * checks them and writes them back. FormShow fills C and the working copies Write, Read and Call
 * from the object; the click and change methods then alter only C, those copies and KeyRefusal.
 * ValStOKClick runs CheckInput first and StoreObject second, because StoreObject itself refuses
 * nothing. Fault turns a message from CheckInput into text, using the control values as they still
 * stand. List indexes run from 0, and -1 means no selection, which StoreObject mostly takes as
 * leaving the stored field alone.
 */
#include "valstgetlogic.h"

#include "btnkind.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kagetval.h"
#include "objects/kindrules.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

#include "objects/panelrecords.h"
#include "project/projectnotifier.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dlg {

namespace {

// Maps a stored number to a list index, giving -1 when the list has no such item. With ten digit
// items, 10 stored digits give ListIndex(9, 10) = 9, while 16 give ListIndex(15, 10) = -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

// Only index 1, the 32-bit item, gives class 1; index 0 and an empty selection both give 0.
std::uint8_t LenClass(int lenIndex) { return lenIndex == 1 ? 1 : 0; }

// A stored float word; one that is no number shows 0.
float FloatOf(std::uint32_t word)
{
    // The word holds the float's bit pattern, so it is reinterpreted, not converted. Infinities
    // and NaN fail isfinite and become 0.
    const float f = std::bit_cast<float>(word);
    return std::isfinite(f) ? f : 0.0f;
}

// The inverse of FloatOf for finite values. A plain conversion to an integer would turn 0.5 into
// 0.
std::uint32_t WordOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// The full range of an entered number of a list type and length.
struct TLimits {
    // Kept as text because ValLen_BoxChange puts them straight into the limit fields. The 16 pair
    // belongs to length index 0, the 32 pair to index 1.
    const char* Max16;
    const char* Min16;
    const char* Max32;
    const char* Min32;
};
// Indexed by C.ValType, so the rows must stay in the order of the type list, with float last at
// kFloatItem.
constexpr TLimits kFullRange[TValStGetLogic::kTypeItems] = {
    {"65535", "0", "4294967295", "0"},
    {"32767", "-32768", "2147483647", "-2147483648"},
    {"FFFF", "0", "FFFFFFFF", "0"},
    {"9999", "0", "99999999", "0"},
    {"9999", "0", "2147483647", "-2147483648"},
};

// One float limit as the panel keeps it: the signed integer part, the
// signed fraction of `decimals` digits, and the whole value.
struct TFloatLimit {
    // A negative integer part is kept as its signed bit pattern; FormShow casts it back to
    // std::int32_t.
    std::uint32_t Int = 0;
    float Frac = 0;
    float Whole = 0;
};

// Cuts the text, not the number, so no digits are rounded. "-12.345" with 2 integer digits and 2
// decimals gives Int -12, Frac -0.34 and Whole -12.345, since Whole is read from the uncut text.
TFloatLimit SplitFloatLimit(const QString& text, int intDigits, int decimals)
{
    TFloatLimit l;
    const QString t = text.trimmed();
    l.Whole = t.toFloat();
    // Without decimals the whole text is parsed as one signed integer and Frac stays 0; text that
    // does not parse gives Int 0.
    if (decimals <= 0) {
        l.Int = ka::ParseValue(t, dtSigned).value_or(0);
        return l;
    }
    // The sign is taken off before the digits are counted, so it does not use up one of intDigits,
    // and is put back for parsing.
    const bool negative = t.startsWith(u'-');
    const QString sign = negative || t.startsWith(u'+') ? t.left(1) : QString();
    const QString body = t.mid(sign.size());
    const qsizetype point = body.indexOf(u'.');
    const QString intPart = (point < 0 ? body : body.left(point)).left(intDigits);
    l.Int = ka::ParseValue(sign + intPart, dtSigned).value_or(0);
    if (point >= 0) {
        const QString digits = body.mid(point + 1, decimals);
        // The fraction carries the sign too. For "-0.5" the integer part is 0, so only Frac = -0.5
        // still shows that the limit is negative.
        l.Frac = (QStringLiteral("0.") + digits).toFloat();
        if (negative)
            l.Frac = -l.Frac;
    }
    return l;
}

} // namespace

// Fills all of C from the object. A stored value outside its list shows as -1, and StoreObject
// then skips that field, so opening the dialog and pressing OK does not replace it with a default.
void TValStGetLogic::FormShow()
{
    // The low four bits of Is32Bit choose the range class for both word references; the notify bit
    // below uses class 0.
    const std::uint8_t rangeClass = obj_.Is32Bit & 0x0F;
    obj_.WriteText = DerivedDevText(WriteRefOf(obj_), TRefKind::Word, rangeClass);
    C.DevWriteTxt = obj_.WriteText;
    // Each reference keeps its own station and port: ticking a box while
    // loading does not copy the write reference's over them.
    Write = TRefWorkingCopy::Of(WriteRefOf(obj_));
    Read = TRefWorkingCopy::Of(ReadRefOf(obj_));
    Call = TRefWorkingCopy::Of(CallRefOf(obj_));

    obj_.CallText = DerivedDevText(CallRefOf(obj_), TRefKind::Bit, 0);
    C.CallChk = C.CallEnabled = obj_.CallUsed;
    if (obj_.CallUsed) {
        C.DevCallTxt = obj_.CallText;
        // CallOpts packs two choices into one byte: the order in the low four bits, the state in
        // the high four. 0x10 reads as order 0 (before) and state 1 (set).
        C.CallOrder = ListIndex(obj_.CallOpts & 0x0F, 2);
        C.CallState = ListIndex(obj_.CallOpts >> 4, 2);
    } else {
        C.DevCallTxt.clear();
        C.CallOrder = C.CallState = 0;
    }

    C.DevRdChk = C.ReadEnabled = obj_.ReadUsed;
    if (obj_.ReadUsed)
        obj_.ReadText = DerivedDevText(ReadRefOf(obj_), TRefKind::Word, rangeClass);
    C.DevReadTxt = obj_.ReadText;

    // A stored key number of kFunKeyCount or more means that no key is bound.
    const bool hasKey = obj_.RefKey < kFunKeyCount;
    C.RefKeyChk = C.RefKeyEnabled = hasKey;
    C.RefKey = hasKey ? obj_.RefKey : -1;

    C.DecEnabled = !(obj_.ValType == dtHex || obj_.ValType == dtBcd);
    if (obj_.ValType == dtFloat) {
        // Float has no length choice: it shows as the 32-bit item with the list locked, as
        // ValType_BoxChange also does.
        C.ValType = kFloatItem;
        C.ValLen = 1;
        C.ValLenEnabled = false;
        // Puts the two stored parts of a limit, signed integer and fraction, together again; these
        // are the parts SplitFloatLimit makes.
        C.MaxTxt = ka::FormatFixedPoint(std::int32_t(obj_.MaxVal), FloatOf(obj_.MaxFrac), obj_.DecDigits,
                                        obj_.IntDigits, false, false);
        C.MinTxt = ka::FormatFixedPoint(std::int32_t(obj_.MinVal), FloatOf(obj_.MinFrac), obj_.DecDigits,
                                        obj_.IntDigits, false, false);
    } else {
        C.ValLenEnabled = true;
        C.ValType = ValTypeIndex(obj_.ValType, kFloatItem, kTypeItems);
        C.ValLen = ListIndex(obj_.Is32Bit, 2);
        C.MaxTxt = ka::FormatValue(obj_.MaxVal, obj_.ValType & 0x0F, obj_.Is32Bit == 1);
        C.MinTxt = ka::FormatValue(obj_.MinVal, obj_.ValType & 0x0F, obj_.Is32Bit == 1);
    }
    C.LimitsEnabled = true;
    C.UserLevel = ListIndex(obj_.UserLevel, 5);
    // IntDigits is a count starting at 1 and its list starts at 0, so 5 digits show as index 4.
    // DecDigits may be 0 and is its own index.
    C.Int = ListIndex(obj_.IntDigits - 1, 10);
    C.Dec = ListIndex(obj_.DecDigits, 6);
    C.Frame = ListIndex(obj_.ObjFrame, 6);
    C.Font = ListIndex(obj_.fontsize, 4);
    C.HPos = ListIndex(obj_.HPos, 3);
    C.VPos = ListIndex(obj_.VPos, 3);
    // Bit 0 is Shine and bit 1 is HZero. Both must be loaded even if no control shows them,
    // because StoreObject builds DispMode from these two alone.
    C.Shine = obj_.DispMode & 1;
    C.HZero = obj_.DispMode & 2;
    C.PassTxt = PasswordText(obj_.Password);
}

// Ticking starts the read reference as a copy of the write reference: its text as well as station
// and port, which the text alone may not carry. Unticking clears the text.
void TValStGetLogic::DevRd_ChkClick()
{
    C.ReadEnabled = C.DevRdChk;
    if (C.DevRdChk) {
        C.DevReadTxt = C.DevWriteTxt;
        Read.RefStation = Write.RefStation;
        Read.RefPort = Write.RefPort;
    } else {
        C.DevReadTxt.clear();
    }
}

// Only station and port are taken over here, not the text: the write reference is a word, the
// notify reference a bit. Text left after unticking is not stored, as StoreObject commits an empty
// reference then.
void TValStGetLogic::Call_ChkClick()
{
    C.CallEnabled = C.CallChk;
    if (C.CallChk) {
        Call.RefStation = Write.RefStation;
        Call.RefPort = Write.RefPort;
    }
}

void TValStGetLogic::RefKey_ChkClick()
{
    C.RefKeyEnabled = C.RefKeyChk;
    if (!C.RefKeyChk)
        C.RefKey = -1;
}

// Comparing the list index with dtHex and dtBcd works because items 0 to 3 equal the type codes;
// only float has an index of its own.
void TValStGetLogic::ValType_BoxChange()
{
    if (C.ValType == dtHex || C.ValType == dtBcd) {
        C.IntEnabled = true;
        C.DecEnabled = false;
        // Hex and BCD numbers have no decimals, so the count drops to 0 and CheckInput counts
        // integer digits only. The length stays as chosen.
        C.Dec = 0;
        C.ValLenEnabled = true;
    } else {
        C.IntEnabled = C.DecEnabled = true;
        C.Dec = ListIndex(obj_.DecDigits, 6);
        if (C.ValType == kFloatItem) {
            C.ValLen = 1;
            C.ValLenEnabled = false;
        } else {
            C.ValLenEnabled = true;
            // The other integer types go back to the 16-bit length.
            C.ValLen = 0;
        }
    }
    // A stored count of 16 is beyond the ten-item list and selects index 4, five digits, instead
    // of leaving the list empty.
    C.Int = obj_.IntDigits == 16 ? 4 : ListIndex(obj_.IntDigits - 1, 10);
    // Must come last, since the limits are looked up by the type and length just set.
    ValLen_BoxChange();
}

void TValStGetLogic::ValLen_BoxChange()
{
    C.LimitsEnabled = true;
    // With no type selected the limit texts stay as they are. Type 1 with length index 0 gives
    // 32767 and -32768.
    if (C.ValType >= 0 && C.ValType < kTypeItems) {
        const TLimits& r = kFullRange[C.ValType];
        const bool long32 = C.ValLen == 1;
        C.MaxTxt = QLatin1String(long32 ? r.Max32 : r.Max16);
        C.MinTxt = QLatin1String(long32 ? r.Min32 : r.Min16);
    }
    if (KaType().LenSpecificRanges)
        C.DevWriteTxt = DerivedDevText(WriteRefOf(obj_), TRefKind::Word, LenClass(C.ValLen));
}

int TValStGetLogic::RefKey_BoxChange()
{
    const int msg = CheckKeyChoice(C.RefKey, obj_.RefKey, page_);
    if (msg == kPass)
        return kPass;
    // The text is built before C.RefKey is put back below, because it names the refused key.
    KeyRefusal = msg == kMsgKeyUsed ? KeyUsedText(C.RefKey, page_) : ui::MessageText(msg);
    if (obj_.RefKey < kFunKeyCount) {
        C.RefKey = obj_.RefKey;
    } else {
        // There was no earlier key to return to, so the box is unticked and RefKey_ChkClick clears
        // and disables the list.
        C.RefKeyChk = false;
        RefKey_ChkClick();
    }
    return msg;
}

int TValStGetLogic::ValStOKClick()
{
    // Key indexes 10 and 11 can be bound only while EnableUD is on. Unticking the key box sets the
    // index to -1, so an unused key passes.
    if (!Gorm().EnableUD && (C.RefKey == 10 || C.RefKey == 11))
        return kMsgUpDownNotRedefinable;
    if (const int msg = CheckInput(); msg != kPass)
        return msg;
    StoreObject();
    prj::MarkChanged();
    return kPass;
}

// Stops at the first failure, so the order decides which message appears. Digit counts come first
// because the later limit checks build on them, then limits, password, references and level.
int TValStGetLogic::CheckInput()
{
    const bool long32 = C.ValLen == 1;
    // The total of digits before and after the point: Int index 4 with 2 decimals gives 4 + 1 + 2
    // = 7.
    const int n = C.Int + 1 + C.Dec;
    const bool isFloat = C.ValType == kFloatItem;
    bool digitsOk = true;
    // Float is bound only by its decimals here; other types by their total, where a result of 0
    // from MaxValueDigits means no bound is applied.
    if (isFloat)
        digitsOk = C.Dec <= ka::kFloatMaxDecimals;
    else if (const int most = ka::MaxValueDigits(C.ValType, long32))
        digitsOk = n <= most;
    if (!digitsOk)
        return kMsgDigitCountError;

    if (isFloat) {
        if (!ka::CheckFixedPointText(C.Int, C.Dec, C.MinTxt))
            return kMsgMinValueError;
        if (!ka::CheckFixedPointText(C.Int, C.Dec, C.MaxTxt))
            return kMsgMaxValueError;
        if (ka::CompareDecimalTexts(C.MaxTxt, C.MinTxt) != 0)
            return kMsgMaxMinValueError;
    }
    // First the texts must be numbers of this type and length, with 0 passed for the digits. The
    // digit count is tested only after the limits have been compared, so that a wrong type gets
    // its own message.
    if (C.MaxTxt.isEmpty() || C.MinTxt.isEmpty() || !ka::CheckValueText(C.MaxTxt, C.ValType, long32, 0, 0, false)
        || !ka::CheckValueText(C.MinTxt, C.ValType, long32, 0, 0, false))
        return kMsgLimitTypeError;
    if (!ka::CompareValueTexts(C.MaxTxt, C.MinTxt, C.ValType, C.Dec))
        return kMsgMaxMinValueError;
    if (!isFloat) {
        if (!ka::CheckValueText(C.MaxTxt, C.ValType, long32, n, 0, true))
            return kMsgMaxValueError;
        if (!ka::CheckValueText(C.MinTxt, C.ValType, long32, n, 0, true))
            return kMsgMinValueError;
    }

    // A refused password is cleared from the control state, so the user starts again with an empty
    // field.
    if (!CheckPassword(C.PassTxt)) {
        C.PassTxt.clear();
        return kMsgPasswordError;
    }

    const std::uint8_t rangeClass = LenClass(C.ValLen);
    if (C.DevWriteTxt.trimmed().isEmpty())
        return kMsgAssociationEmpty;
    if (const int m = CheckRefText(C.DevWriteTxt, TRefKind::Word, rangeClass, Write, kMsgWriteFrameTypeError);
        m != kPass)
        return m;
    if (const int m = CheckRangeLength(C.ValLen); m != kPass)
        return m;
    if (C.DevRdChk) {
        if (const int m = CheckRefText(C.DevReadTxt, TRefKind::Word, rangeClass, Read, kMsgReadFrameTypeError);
            m != kPass)
            return m;
        if (const int m = CheckRangeLength(C.ValLen); m != kPass)
            return m;
    }
    if (C.CallChk)
        if (const int m = CheckRefText(C.DevCallTxt, TRefKind::Bit, rangeClass, Call, kMsgNotifyFrameTypeError);
            m != kPass)
            return m;
    // A level no password gives could never be entered at the panel.
    return CheckUserLevel(std::max(C.UserLevel, 0));
}

// Only reference and limit messages need field contents; the rest use their standard text. It must
// be called before the controls change, as it quotes what they hold.
QString TValStGetLogic::Fault(int msg, const TFieldLabels& labels) const
{
    const TBtnRefs refs{C.DevWriteTxt, Write, C.DevRdChk, C.DevReadTxt, Read, C.CallChk, C.DevCallTxt, Call};
    switch (msg) {
    case kMsgAssociationEmpty:
    case kMsgWriteFrameTypeError:
    case kMsgReadFrameTypeError:
    case kMsgNotifyFrameTypeError: return RefsFaultText(msg, refs, labels, 1, LenClass(C.ValLen));
    case kMsgMaxValueError:
    case kMsgMinValueError:
    case kMsgMaxMinValueError:
    case kMsgLimitTypeError: {
        const int decimals = std::max(C.Dec, 0);
        QString allowed;
        // For Int index 2 and 2 decimals the text becomes 999.99, and the allowed range runs from
        // -999.99 to 999.99.
        if (C.ValType == kFloatItem) {
            // Written with their decimal point, as many figures as the digits.
            QString most(C.Int + 1, u'9');
            if (decimals > 0)
                most += u'.' + QString(decimals, u'9');
            allowed = ui::ValidValuesText(u'-' + most, most);
        } else {
            // Matches CheckInput: the type check ignores the digit lists, so its range is that of
            // the type and length alone.
            const int digits = msg == kMsgLimitTypeError ? 0 : C.Int + 1 + decimals;
            allowed = ValidLimitsText(C.ValType, C.ValLen == 1, digits);
        }
        return LimitFaultText(msg, {labels.Max, C.MaxTxt, labels.Min, C.MinTxt}, allowed);
    }
    default: return ui::MessageText(msg);
    }
}

// Expects values that CheckInput has passed. It writes straight into the object, with no way back
// if a step went wrong.
void TValStGetLogic::StoreObject()
{
    CommitRef(C.DevWriteTxt.trimmed(), Write, WriteRefOf(obj_), TRefKind::Word);

    // TObjRef refers to the object's own fields, so setting read.Addr below changes obj_.
    const TObjRef read = ReadRefOf(obj_);
    obj_.ReadUsed = C.DevRdChk;
    if (C.DevRdChk) {
        CommitRef(C.DevReadTxt.trimmed(), Read, read, TRefKind::Word);
    } else {
        CommitRef(QString(), Read, read, TRefKind::Word);
        // Set after the empty commit, so that kNoDevAddr is the address that remains for an unused
        // reference.
        read.Addr = ka::kNoDevAddr;
    }

    const TObjRef call = CallRefOf(obj_);
    obj_.CallUsed = C.CallChk;
    if (C.CallChk) {
        CommitRef(C.DevCallTxt.trimmed(), Call, call, TRefKind::Bit);
        // The reverse of the split in FormShow: state 1 and order 0 give (1 << 4) | 0 = 16. An
        // empty selection counts as 0, so no negative number is shifted.
        obj_.CallOpts = std::uint8_t((std::max(C.CallState, 0) << 4) | std::max(C.CallOrder, 0));
    } else {
        CommitRef(QString(), Call, call, TRefKind::Bit);
        call.Addr = ka::kNoDevAddr;
    }

    StoreRefKey(obj_.RefKey, C.RefKeyChk, C.RefKey, page_);

    // Float is stored as dtFloat, not as its list index, and each limit three times: integer part,
    // fraction and whole value, the last two as bit patterns.
    if (C.ValType == kFloatItem) {
        obj_.ValType = dtFloat;
        const TFloatLimit max = SplitFloatLimit(C.MaxTxt, C.Int + 1, C.Dec);
        const TFloatLimit min = SplitFloatLimit(C.MinTxt, C.Int + 1, C.Dec);
        obj_.MaxVal = max.Int;
        obj_.MinVal = min.Int;
        obj_.MaxFrac = WordOf(max.Frac);
        obj_.MinFrac = WordOf(min.Frac);
        obj_.MaxFloat = WordOf(max.Whole);
        obj_.MinFloat = WordOf(min.Whole);
    } else if (C.ValType >= 0) {
        obj_.ValType = std::uint8_t(C.ValType);
        if (C.ValLen >= 0)
            obj_.Is32Bit = std::uint8_t(C.ValLen);
        // If a text does not parse, the old limit is kept.
        obj_.MaxVal = ka::ParseValue(C.MaxTxt, C.ValType).value_or(obj_.MaxVal);
        obj_.MinVal = ka::ParseValue(C.MinTxt, C.ValType).value_or(obj_.MinVal);
    }

    if (C.Int >= 0)
        obj_.IntDigits = std::uint8_t(C.Int + 1);
    if (C.Dec >= 0)
        obj_.DecDigits = std::uint8_t(C.Dec);
    if (C.UserLevel >= 0)
        obj_.UserLevel = C.UserLevel;
    if (C.Frame >= 0)
        obj_.SetObjFrame(std::uint8_t(C.Frame));
    if (C.Font >= 0)
        obj_.FontSet(C.Font);
    if (C.HPos >= 0)
        obj_.HPos = TAlignCode(C.HPos);
    if (C.VPos >= 0)
        obj_.VPos = TAlignCode(C.VPos);
    // The byte is built anew, so other bits it held are dropped.
    obj_.DispMode = std::uint8_t((C.Shine ? 1 : 0) | (C.HZero ? 2 : 0));
    obj_.Password = PasswordBytes(C.PassTxt);

    // Runs last, when all fields above have their new values.
    FinishObject(obj_, true);
}

} // namespace dlg
