/*
 * Edits a working copy of the key records. Selecting a row turns its record into the control
 * values C and the reference copies Write, Read and Call. The kind, target and type steps change
 * only these values, and SetBtnClick checks them before StoreInto turns them back into a record.
 * The keys reach the project or the page only in CloseBtnClick, although Set and Delete already
 * mark the project as changed. C.Row names the key that a step works on.
 */
#include "funkeysetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/valuetext.h"
#include "project/pagedata.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <cstring>

namespace dlg {

namespace {

constexpr std::uint8_t kCleared = 255; // a field of a cleared key

// A cleared key's target, type and length read as the defaults.
int OrZero(std::uint8_t v) { return v == kCleared ? 0 : v; }
// The upper four bits of the target are the codec kind: 16 gives 1, and anything below 16 gives 0.
// Without OrZero a cleared 255 would give 15.
int CodecKindOf(const TPgFunKeyRec& k) { return OrZero(k.StateTarget) >> 4; }
std::uint8_t RangeClassOf(const TPgFunKeyRec& k) { return std::uint8_t(OrZero(k.Is32Bit) & 15); }
// Turns a stored number into a list position, with -1 for no selection: in a list of 5, the value
// 4 stays 4 and 5 becomes -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

bool IsUpDown(int row) { return row == fkUp || row == fkDown; }
// Relies on the arrow keys having consecutive numbers from fkUp to fkRight.
bool IsArrow(int row) { return row >= fkUp && row <= fkRight; }

QString RecText(std::int32_t addr, int codecKind, std::uint8_t rangeClass, std::uint8_t code, std::uint8_t named,
                std::uint8_t panelMem)
{
    // An address of -1 marks an unused reference and is shown as an empty field, not passed to the
    // codec.
    if (addr == -1)
        return {};
    return KaType().AddrToDevText(std::uint32_t(addr), {.Kind = codecKind,
                                                        .RangeClass = rangeClass,
                                                        .DevCode = code,
                                                        .Named = named != 0,
                                                        .PanelMem = panelMem != 0});
}

// The fields of one reference of a key record.
struct TKeyRef {
    // These members refer into the record: writing through them changes the key itself, and a
    // TKeyRef must not outlive its record.
    std::int32_t& Addr;
    std::uint8_t& Named;
    std::uint8_t& PanelMem;
    std::uint8_t& Station;
    std::uint8_t& DevCode;
    std::uint8_t& Port;
};
// The fields are matched by position. Most have the same type, so a wrong order here or in the two
// functions below would still compile.
TKeyRef WriteOf(TPgFunKeyRec& k)
{
    return {k.WriteAddr, k.WriteUseDevName, k.WritePanelMem, k.WriteStation, k.WriteDevCode, k.WritePort};
}
TKeyRef ReadOf(TPgFunKeyRec& k)
{
    return {k.ReadAddr, k.ReadUseDevName, k.ReadPanelMem, k.ReadStation, k.ReadDevCode, k.ReadPort};
}
TKeyRef CallOf(TPgFunKeyRec& k)
{
    return {k.CallAddr, k.CallUseDevName, k.CallPanelMem, k.CallStation, k.CallDevCode, k.CallPort};
}

// Address and device code are left out because Commit works them out again from the text.
TRefWorkingCopy CopyOf(const TKeyRef& ref)
{
    TRefWorkingCopy c;
    c.RefStation = ref.Station;
    c.RefNamed = ref.Named != 0;
    c.RefPanelMem = ref.PanelMem != 0;
    c.RefPort = ref.Port;
    return c;
}

// Text and working copy into the reference through the codec.
void Commit(const QString& text, const TRefWorkingCopy& copy, const TKeyRef& ref, int codecKind)
{
    const QString t = text.trimmed();
    mdl::TDevQuery q{.Kind = codecKind, .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem};
    // The device code comes first, since the address lookup takes it from the query.
    q.DevCode = KaType().DevTextToCode(t, q);
    ref.DevCode = q.DevCode;
    ref.Addr = std::int32_t(KaType().DevTextToAddr(t, q));
    ref.Station = copy.RefStation;
    ref.Port = copy.RefPort;
    ref.Named = copy.RefNamed;
    ref.PanelMem = copy.RefPanelMem;
}

// A reference the key does not use; its station and port stay.
void Drop(const TKeyRef& ref)
{
    ref.DevCode = 0;
    // This is the address that RecText shows as empty. PanelMem is not touched here; StoreInto
    // clears it for kinds without a write device.
    ref.Addr = -1;
    ref.Named = 1;
}

// The hidden password field of a key. Keys of a new page carry zero bytes,
// which are no password either.
QString KeyPassword(const TPgFunKeyRec& k)
{
    // The first byte alone decides: 0 there means no password, whatever follows.
    if (k.Password[0] == 0)
        return {};
    return PasswordText({k.Password[0], k.Password[1], k.Password[2], k.Password[3]});
}

// The position in this list is the row number and the index into the key records, so the order has
// to match the fk values.
QStringList KeyNames()
{
    QStringList names;
    for (int i = fkF0; i <= fkF9; ++i)
        names << QStringLiteral("F%1").arg(i);
    names << QStringLiteral("Up") << QStringLiteral("Down") << QStringLiteral("Left") << QStringLiteral("Right");
    return names;
}

} // namespace

TFunKeySetLogic::TFunKeySetLogic(bool sysLevel, THmPageData* page, int typeCount)
    : sysLevel_(sysLevel), page_(page), typeCount_(typeCount)
{
    // These ports are only a start value; selecting a key replaces them with those of its record.
    Write.RefPort = Read.RefPort = Call.RefPort = Gorm().DefPort;
    C.Names = KeyNames();
}

QString TFunKeySetLogic::Caption() const
{
    const QString keys = ui::MessageText(kMsgFunctionKeySet);
    return sysLevel_ ? ui::MessageText(kMsgSystem) + u' ' + keys : keys;
}

void TFunKeySetLogic::FormShow()
{
    if (sysLevel_) {
        // The copy length is that of the working array for both sources, so the project's and the
        // page's key arrays must share its size and layout.
        std::memcpy(KeyRecs.data(), Gorm().SysFunKeys.data(), sizeof KeyRecs);
        KeyUsed = Gorm().SysFunKeyUsed;
    } else if (page_) {
        std::memcpy(KeyRecs.data(), page_->FunKeys.data(), sizeof KeyRecs);
        KeyUsed = page_->PgKeyUsed;
    }
    FillKeyGrid();
    // FillKeyGrid leaves the last defined key selected; the dialog opens on the first key instead.
    C.Row = 0;
    FunKey_GridClick();
}

// The later text wins. A defined key shows its kind, otherwise a page key used by an object shows
// that, and a locked Up or Down key shows its own message over either. System keys do not look at
// the page's objects.
void TFunKeySetLogic::RefreshGrid()
{
    C.Grid.clear();
    for (int r = 0; r < kFunKeyCount; ++r) {
        const TPgFunKeyRec& k = KeyRecs[std::size_t(r)];
        QString text;
        if (IsBtnKind(k.BtnKind))
            text = KindTexts.value(k.BtnKind);
        else if (!sysLevel_ && page_ && page_->ObjKeyUsed[std::size_t(r)])
            text = ui::MessageText(kMsgKeyUsed);
        if (IsUpDown(r) && !Gorm().EnableUD)
            text = ui::MessageText(kMsgUpDownNotRedefinable);
        C.Grid << text;
    }
}

void TFunKeySetLogic::FillKeyGrid()
{
    RefreshGrid();
    // Every defined key is loaded in turn: the last one stays selected.
    for (int r = kFunKeyCount - 1; r >= 0; --r)
        if (IsBtnKind(KeyRecs[std::size_t(r)].BtnKind)) {
            // With no defined key at all, this is never reached and the row stays as it was.
            C.Row = r;
            break;
        }
    FunKey_GridClick();
}

void TFunKeySetLogic::ShowGroupsByKind()
{
    C.WriteTxt.clear();
    C.ReadTxt.clear();
    // Kind -1, meaning no kind chosen, keeps the notify tick as it is; a real kind without a
    // notify device loses it.
    if (!BtnHasCallRef(C.Kind) && C.Kind >= 0)
        C.CallChk = false;
    // A checked notify box keeps its device: an empty one could never pass Set.
    if (!C.CallChk)
        C.CallTxt.clear();
}

// Loads the selected key into the controls and discards whatever was there. An undefined key gets
// kind -1 and a locked level list, but its references are still loaded.
void TFunKeySetLogic::FunKey_GridClick()
{
    if (C.Row < 0 || C.Row >= kFunKeyCount)
        return;
    TPgFunKeyRec& k = KeyRecs[std::size_t(C.Row)];
    const bool defined = IsBtnKind(k.BtnKind);
    C.Kind = defined ? k.BtnKind : -1;
    C.LevelEnabled = defined;
    C.Level = defined ? std::max(ListIndex(k.UserLevel, kBtnLevels), 0) : 0;
    Write = CopyOf(WriteOf(k));
    Read = CopyOf(ReadOf(k));
    Call = CopyOf(CallOf(k));
    C.StaNum = QString::number(k.TotalState);
    C.CallChk = false;
    // Clears the device texts, so it has to run before they are filled from the record below.
    ShowGroupsByKind();

    const int codec = CodecKindOf(k);
    const std::uint8_t rc = RangeClassOf(k);
    C.ReadChk = k.ReadUsed != 0;
    C.ReadTxt = C.ReadChk ? RecText(k.ReadAddr, codec, rc, k.ReadDevCode, k.ReadUseDevName, k.ReadPanelMem) : QString();
    C.CallChk = k.CallUsed != 0;
    // The notify device uses codec kind 0, the one ApplyKind uses for bits, even when the key
    // writes a word.
    C.CallTxt = C.CallChk ? RecText(k.CallAddr, 0, rc, k.CallDevCode, k.CallUseDevName, k.CallPanelMem) : QString();
    C.CallState = k.CallState ? 1 : 0;
    C.CallOrder = k.CallOrder ? 1 : 0;
    C.WriteTxt = RecText(k.WriteAddr, codec, rc, k.WriteDevCode, k.WriteUseDevName, k.WritePanelMem);
    C.Pass = KeyPassword(k);
    C.LenEnabled = true;
    C.DecEnabled = true;
    // Kinds without a value keep these empty selections; the cases below fill them where needed.
    C.ValType = C.ValLen = -1;

    const int floatIndex = typeCount_ > kFloatIndex ? kFloatIndex : -1;
    const int type = ListIndex(ValTypeIndex(OrZero(k.ValType), floatIndex, typeCount_), typeCount_);
    // A cleared 255 becomes 0, and any other value above 1 counts as 1, so the result fits the two
    // length entries.
    const int len = std::min(OrZero(k.Is32Bit), 1);
    switch (C.Kind) {
    case bkMaintained:
        C.LevelEnabled = false;
        C.Level = 0;
        break;
    case bkMultiState:
        C.StateTo = k.StateStep ? 1 : 0;
        // Anything that is neither the value nor the LSB target, a cleared 255 included, is shown
        // as the bit target.
        C.Target = k.StateTarget == btValue ? btValue : k.StateTarget == btLsb ? btLsb : btBit;
        // StoreInto writes no type or length for a multi-state key, so the first entries are shown
        // instead of stored ones.
        if (C.Target == btValue)
            C.ValType = C.ValLen = 0;
        break;
    case bkInputValue:
        C.ValLen = len;
        C.ValType = type;
        if (FloatEntry()) {
            C.ValLen = 1;
            C.LenEnabled = false;
            C.Max = ka::FormatValue(std::uint32_t(k.KindVal1), dtSigned, true);
            C.Min = ka::FormatValue(std::uint32_t(k.KindVal2), dtSigned, true);
        } else {
            C.Max = ka::FormatValue(std::uint32_t(k.KindVal1), type, len == 1);
            C.Min = ka::FormatValue(std::uint32_t(k.KindVal2), type, len == 1);
        }
        // The record holds the digit count and the list its position: 4 digits are position 3. A
        // stored 0 gives -1 and falls back to position 0.
        C.Int = std::max(ListIndex(k.IntDigits - 1, 10), 0);
        C.Dec = std::max(ListIndex(k.DecDigits, 6), 0);
        C.DecEnabled = type != dtHex && type != dtBcd;
        break;
    case bkSetConstant:
        C.ValType = type;
        C.ValLen = len;
        C.Normal = ka::FormatValue(std::uint32_t(k.KindVal1), type, len == 1);
        break;
    case bkIncrement:
    case bkDecrement:
        C.ValType = type;
        C.ValLen = len;
        C.AddVal = ka::FormatValue(std::uint32_t(k.KindVal1), type, false);
        C.Bound = ka::FormatValue(std::uint32_t(k.KindVal2), type, len == 1);
        break;
    case bkChangePage:
    case bkSetPassword:
        // ApplyKind resets the level to 0 and the page to -1 and sets the page count. The stored
        // level and page must therefore be read after it, and the page needs that count for its
        // range.
        ApplyKind();
        C.Level = std::max(ListIndex(k.UserLevel, kBtnLevels), 0);
        if (C.Kind == bkChangePage)
            C.Page = ListIndex(k.KindVal1, C.PageCount);
        break;
    default:
        break;
    }
}

// Tests whether the key may take the chosen kind before giving it start values. A refused key
// returns a message number. Its kind becomes -1, or goes back to the stored one when an arrow key
// cannot take the new kind.
int TFunKeySetLogic::BtnType_BoxChange()
{
    const int r = C.Row;
    if (r < 0 || r >= kFunKeyCount)
        return kPass;
    if (IsUpDown(r) && !Gorm().EnableUD) {
        C.Kind = -1;
        return kMsgUpDownNotRedefinable;
    }
    if (IsArrow(r) && !BtnTakesArrowKeys(C.Kind)) {
        C.Kind = ListIndex(KeyRecs[std::size_t(r)].BtnKind, kBtnKinds);
        return kMsgUpDownNotRedefinable;
    }
    if (!sysLevel_ && page_ && page_->ObjKeyUsed[std::size_t(r)]) {
        C.Kind = -1;
        // Kept because Fault later gets only the message number and no longer knows what uses the
        // key.
        KeyRefusal = KeyUsedText(r, page_);
        return kMsgKeyUsed;
    }
    ApplyKind();
    return kPass;
}

// Gives the controls the start values of C.Kind. The record is read for its device flags and, for
// a constant, its type and length, but it is not changed. An unknown kind leaves before any device
// is set.
void TFunKeySetLogic::ApplyKind()
{
    const int k = C.Kind;
    const TPgFunKeyRec& rec = KeyRecs[std::size_t(C.Row)];
    C.LevelEnabled = true;
    C.LenEnabled = C.DecEnabled = true;
    ShowGroupsByKind();
    C.StaNum = QStringLiteral("1");
    C.Level = 0;
    switch (k) {
    case bkSetOn:
    case bkSetOff:
    case bkPulseOn:
    case bkPulseOff:
    case bkAlternate:
    case bkMaintained:
        C.ValType = C.ValLen = -1;
        C.LevelEnabled = k != bkMaintained;
        break;
    case bkMultiState:
        C.ValType = C.ValLen = -1;
        // Also raises the state count from the 1 set above to 2.
        Bit_RdoClick();
        break;
    case bkInputValue:
        C.Int = C.Dec = 0;
        C.ValType = C.ValLen = 0;
        ValType_BoxChange();
        break;
    case bkSetConstant: {
        C.ReadChk = false;
        C.ReadTxt.clear();
        const int floatIndex = typeCount_ > kFloatIndex ? kFloatIndex : -1;
        // A constant keeps the type already in the record; one that has no place in the list
        // becomes the first entry.
        C.ValType = std::max(ListIndex(ValTypeIndex(OrZero(rec.ValType), floatIndex, typeCount_), typeCount_), 0);
        C.ValLen = std::min(OrZero(rec.Is32Bit), 1);
        ValType_BoxChange();
        break;
    }
    case bkIncrement:
    case bkDecrement:
        C.ValType = C.ValLen = 0;
        ValType_BoxChange();
        break;
    case bkChangePage:
    case bkSetPassword:
        C.ValType = C.ValLen = -1;
        C.PageCount = int(Gorm().PageRecs.size());
        C.Page = -1;
        C.ReadChk = false;
        C.ReadTxt.clear();
        break;
    default:
        return;
    }

    if (BtnHasWriteRef(k)) {
        // Depends on the order of the kinds: those up to bkMaintained write a bit. Set On
        // therefore takes the default bit address with codec kind 0, an input value the default
        // word address with kind 1.
        const bool bit = k <= bkMaintained || (k == bkMultiState && C.Target == btBit);
        const std::uint32_t addr = bit ? KaType().DefaultBitAddr : KaType().DefaultWordAddr;
        C.WriteTxt = RecText(std::int32_t(addr), bit ? 0 : 1, RangeClassOf(rec), rec.WriteDevCode,
                             rec.WriteUseDevName, rec.WritePanelMem);
        if (C.WriteTxt.isEmpty()) {
            // No default address: the panel's own device on a slave port.
            const bool slave = prj::DefaultPortIsSlave();
            // Write must have the flag before the next line, because BtnDefaultDevice takes its
            // device from that copy. Read and Call get the same flag.
            Write.RefPanelMem = Read.RefPanelMem = Call.RefPanelMem = slave;
            C.WriteTxt = BtnDefaultDevice(bit, Write);
        }
    }
    // Waits until the write device is final, so that a ticked read box shows the same device.
    if (C.ReadChk)
        C.ReadTxt = C.WriteTxt;
    if (!BtnHasWriteRef(k))
        C.WriteTxt.clear();
}

// Shows the stored write address in the form another target needs, or the default device when the
// key has none. It starts from the record, so a device typed but not stored is replaced. A range
// class of -1, no length chosen, counts as 0.
QString TFunKeySetLogic::WriteDevice(int codecKind, int rangeClass) const
{
    const TPgFunKeyRec& k = KeyRecs[std::size_t(C.Row)];
    const QString text = RecText(k.WriteAddr, codecKind, std::uint8_t(std::max(rangeClass, 0)), k.WriteDevCode,
                                 k.WriteUseDevName, k.WritePanelMem);
    return text.isEmpty() ? BtnDefaultDevice(codecKind == 0, Write) : text;
}

void TFunKeySetLogic::Bit_RdoClick()
{
    C.Target = btBit;
    // A bit has two states, so any other count is overwritten.
    C.StaNum = QStringLiteral("2");
    C.ValType = C.ValLen = -1;
    C.WriteTxt = WriteDevice(0, RangeClassOf(KeyRecs[std::size_t(C.Row)]));
    C.MirrorRead(Read, Write);
}

// Switches to a word device, codec kind 1, with the first type and length. The state count stays,
// which lets StaNum_TxtKeyUp call this after a count of 3 was typed.
void TFunKeySetLogic::Val_RdoClick()
{
    C.Target = btValue;
    C.ValType = C.ValLen = 0;
    C.WriteTxt = WriteDevice(1, C.ValLen);
    C.MirrorRead(Read, Write);
}

void TFunKeySetLogic::Lsb_RdoClick()
{
    C.Target = btLsb;
    C.ValType = C.ValLen = 0;
    // Only a count above the limit of this target is cut; a smaller one stays.
    if (C.StaNum.toInt() > BtnMaxStates(btLsb))
        C.StaNum = QString::number(BtnMaxStates(btLsb));
    C.WriteTxt = WriteDevice(0, C.ValLen);
    C.MirrorRead(Read, Write);
}

int TFunKeySetLogic::StateCount() const { return BtnStateCountText(C.StaNum).Count; }

void TFunKeySetLogic::StaNum_UDClick(int position)
{
    C.StaNum = QString::number(BtnWrapStateCount(position, C.Target));
}

void TFunKeySetLogic::StaNum_TxtKeyUp()
{
    TStateCount s = BtnStateCountText(C.StaNum);
    // The limit is applied before the text is written back, so the field shows the count that will
    // be used.
    if (C.Target == btLsb && s.Count > BtnMaxStates(btLsb))
        s = {BtnMaxStates(btLsb), QString::number(BtnMaxStates(btLsb))};
    C.StaNum = s.Text;
    // More than two states need the value target.
    if (s.Count > 2 && C.Target == btBit)
        Val_RdoClick();
}

// Sets limits, step and bound afresh for the chosen type and length, so values typed before are
// replaced. ApplyKind calls it as well to get the start values of a kind.
void TFunKeySetLogic::ValType_BoxChange()
{
    C.DecimalsFollowType();
    int type = C.ValType;
    C.LenEnabled = true;
    if (FloatEntry()) {
        // Float limits are whole signed 32-bit numbers.
        C.ValLen = 1;
        C.LenEnabled = false;
        type = dtSigned;
    }
    const bool long32 = C.ValLen == 1;
    C.Max = ka::LimitTexts(type, long32, true);
    C.Min = ka::LimitTexts(type, long32, false);
    C.AddVal = QStringLiteral("1");
    // An increment stops at the upper limit; otherwise the lower limit is taken, which is where a
    // decrement stops.
    C.Bound = C.Kind == bkIncrement ? C.Max : C.Min;
    // Works from the limits, so it follows their assignment.
    if (C.Kind == bkInputValue)
        C.DigitsHoldLimits();
    // Where the device ranges depend on the length, the write device is set back to the default
    // word address in the range of the new length, and a device entered before is replaced.
    if (KaType().LenSpecificRanges && C.ValLen >= 0 && BtnHasWriteRef(C.Kind)) {
        const TPgFunKeyRec& k = KeyRecs[std::size_t(C.Row)];
        C.WriteTxt = RecText(std::int32_t(KaType().DefaultWordAddr), 1, std::uint8_t(C.ValLen), k.WriteDevCode,
                             k.WriteUseDevName, k.WritePanelMem);
    }
}

void TFunKeySetLogic::DevRd_ChkClick() { C.ReadBoxClick(Read, Write); }

void TFunKeySetLogic::Call_ChkClick()
{
    // Removing the tick leaves the device text alone; only setting it fills in a device.
    if (C.CallChk)
        C.NotifyBoxChecked(Call, Write);
}

TPickerPreset TFunKeySetLogic::WritePreset() const { return BtnPickerPreset(C.Kind, C.Target, C.ValLen); }

// Checks the controls and stores them as the selected key. The first failed check returns its
// message number and leaves the record as it was, though the kind or password in the controls may
// have been reset.
int TFunKeySetLogic::SetBtnClick()
{
    const int r = C.Row;
    if (r < 0 || r >= kFunKeyCount)
        return kPass;
    if (IsUpDown(r) && !Gorm().EnableUD)
        return kMsgUpDownNotRedefinable;
    if (IsArrow(r) && C.Kind == bkMaintained) {
        // The controls go back to the stored kind, or to none if the key is undefined.
        C.Kind = ListIndex(KeyRecs[std::size_t(r)].BtnKind, kBtnKinds);
        return kMsgUpDownNotRedefinable;
    }
    if (!IsBtnKind(C.Kind))
        return kMsgButtonKindNotSet;
    if (!CheckPassword(C.Pass)) {
        // The password field is hidden in the dialog, so the user could not correct it. Emptying
        // it keeps a wrong text from staying in the controls.
        C.Pass.clear();
        return kMsgPasswordError;
    }
    if (const int m = CheckUserLevel(std::max(C.Level, 0)); m != kPass)
        return m;
    const bool isFloat = FloatEntry();
    if (const int m = CheckBtnRefs(C.Kind, BtnTargetOf(C.Kind, C.Target), C.ValLen, C.Refs(Write, Read, Call));
        m != kPass)
        return m;

    const TBtnKindValues v = CheckedValues();
    int m = kPass;
    if (isFloat && C.Kind == bkInputValue) {
        // A float input may have at most 5 decimals. Its limits are checked with length 1, that is
        // as 32-bit numbers.
        m = v.DecDigits > 5 ? kMsgDigitCountError : CheckInputLimits(v, 1);
    } else if (isFloat && (C.Kind == bkSetConstant || C.Kind == bkIncrement || C.Kind == bkDecrement)) {
        // Only an input value takes the float entry.
        m = C.Kind == bkSetConstant ? kMsgConstantError : kMsgStepValueError;
    } else {
        m = CheckBtnKindValues(C.Kind, v);
    }
    if (m != kPass)
        return m;

    // Every check passed: the key takes the controls as a whole.
    TPgFunKeyRec rec = KeyRecs[std::size_t(r)];
    StoreInto(rec);
    std::memcpy(&KeyRecs[std::size_t(r)], &rec, sizeof rec);
    KeyUsed[std::size_t(r)] = 1;
    prj::MarkChanged();
    // Refreshes the texts but also selects the last defined key and loads it into C. The row saved
    // in r is then selected again, so the user stays on the key just set.
    FillKeyGrid();
    C.Row = r;
    FunKey_GridClick();
    return kPass;
}

TBtnKindValues TFunKeySetLogic::CheckedValues() const
{
    TBtnKindValues v = C.KindValues();
    if (FloatEntry() && C.Kind == bkInputValue) {
        // Whole numbers in units of the last decimal, read as signed 32-bit.
        v.Type = dtSigned;
        v.Len = 1;
    }
    return v;
}

// The message is built from the same references and values that were checked. For a used key it
// returns the text that BtnType_BoxChange saved.
QString TFunKeySetLogic::Fault(int msg, const TFieldLabels& labels) const
{
    if (msg == kMsgKeyUsed)
        return KeyRefusal;
    return C.Fault(msg, C.Refs(Write, Read, Call), CheckedValues(), labels);
}

// Writes the controls into a record. It expects values that SetBtnClick has checked, and fields
// the kind does not use keep their former contents.
void TFunKeySetLogic::StoreInto(TPgFunKeyRec& rec)
{
    const int k = C.Kind;
    const std::uint8_t m = BtnTargetOf(k, C.Target);
    const int type = std::max(C.ValType, 0);
    const std::uint8_t len = std::uint8_t(std::max(C.ValLen, 0));
    // A text that is no number of this type is stored as 0. Type and length without a selection
    // are taken as the first entry.
    const auto parse = [type](const QString& text) {
        return std::int32_t(ka::ParseValue(text.trimmed(), type).value_or(0));
    };
    if (BtnHasWriteRef(k))
        rec.StateTarget = m;
    switch (k) {
    case bkMultiState:
        rec.StateStep = C.StateTo != 0;
        break;
    case bkInputValue:
        if (FloatEntry()) {
            rec.ValType = dtFloat;
            // The detour through 64 bits takes signed and unsigned texts alike: -5 becomes
            // 4294967291 as an unsigned number and is stored as -5 again.
            rec.KindVal1 = std::int32_t(std::uint32_t(C.Max.trimmed().toLongLong()));
            rec.KindVal2 = std::int32_t(std::uint32_t(C.Min.trimmed().toLongLong()));
            rec.Is32Bit = 1;
        } else {
            rec.ValType = std::uint8_t(type);
            rec.KindVal1 = parse(C.Max);
            rec.KindVal2 = parse(C.Min);
            rec.Is32Bit = len;
        }
        // Reverses the step made on loading: list position 3 is stored as 4 digits.
        rec.IntDigits = std::uint8_t(C.Int + 1);
        rec.DecDigits = std::uint8_t(std::max(C.Dec, 0));
        break;
    case bkSetConstant:
        rec.KindVal1 = parse(C.Normal);
        rec.ValType = std::uint8_t(type);
        rec.Is32Bit = len;
        break;
    case bkIncrement:
    case bkDecrement:
        rec.KindVal1 = parse(C.AddVal);
        rec.KindVal2 = parse(C.Bound);
        rec.ValType = std::uint8_t(type);
        rec.Is32Bit = len;
        break;
    case bkChangePage:
        rec.KindVal1 = std::max(C.Page, 0);
        break;
    default:
        break;
    }

    const std::array<std::uint8_t, 4> pass = PasswordBytes(C.Pass);
    std::copy(pass.begin(), pass.end(), rec.Password.begin());
    rec.UserLevel = std::max(C.Level, 0);
    if (!BtnHasWriteRef(k)) {
        // Each ref is const, but its members are references, so these writes still reach the
        // record.
        for (const TKeyRef& ref : {WriteOf(rec), ReadOf(rec), CallOf(rec)}) {
            Drop(ref);
            ref.PanelMem = 0;
        }
        // The kind has no read or notify reference: none is marked used.
        rec.ReadUsed = rec.CallUsed = 0;
    } else {
        // The same four bits that CodecKindOf reads on loading, so the device text comes back
        // through the codec kind it was stored with.
        const int codec = m >> 4;
        Commit(C.WriteTxt, Write, WriteOf(rec), codec);
        // The tick alone is not enough: a kind without a read device stores none, even if the box
        // is still ticked.
        const bool readUsed = C.ReadChk && BtnHasReadRef(k);
        if (readUsed)
            Commit(C.ReadTxt, Read, ReadOf(rec), codec);
        else
            Drop(ReadOf(rec));
        rec.ReadUsed = readUsed;
        if (C.CallChk)
            Commit(C.CallTxt, Call, CallOf(rec), 0);
        else
            Drop(CallOf(rec));
        rec.CallUsed = C.CallChk;
    }
    rec.BtnKind = TBtnKind(k);
    rec.TotalState = std::uint8_t(StateCount());
    rec.CallOrder = C.CallOrder != 0;
    rec.CallState = C.CallState != 0;
}

// bkNone is what makes the key undefined. The references get the project's default station and
// port and the address -1, and the password bytes become 255. The used flag is cleared together
// with the kind.
void TFunKeySetLogic::ResetKey(int r)
{
    TPgFunKeyRec& k = KeyRecs[std::size_t(r)];
    const TProjectModel& g = Gorm();
    k.BtnKind = bkNone;
    for (const TKeyRef& ref : {WriteOf(k), ReadOf(k), CallOf(k)}) {
        ref.Station = g.DefStation;
        ref.Addr = -1;
        ref.Port = g.DefPort;
        ref.Named = 1;
    }
    k.TotalState = 1;
    k.UserLevel = 0;
    std::fill_n(k.Password.begin(), 4, std::uint8_t(255));
    KeyUsed[std::size_t(r)] = 0;
}

void TFunKeySetLogic::DelBtnClick()
{
    if (C.Row < 0 || C.Row >= kFunKeyCount)
        return;
    ResetKey(C.Row);
    C.Kind = -1;
    // Moves the selection to the last key still defined; if none is left, the emptied key stays
    // selected.
    FillKeyGrid();
    prj::MarkChanged();
}

void TFunKeySetLogic::DelAllBtnClick()
{
    // Undefined keys are skipped, so their bytes stay as they were loaded. The project is marked
    // as changed even when no key was defined.
    for (int r = 0; r < kFunKeyCount; ++r)
        if (IsBtnKind(KeyRecs[std::size_t(r)].BtnKind))
            ResetKey(r);
    C.Kind = -1;
    FillKeyGrid();
    prj::MarkChanged();
}

// Copies the working keys and their used flags back to where FormShow took them from. Control
// values that were not stored with Set are not in the records and are lost. With neither the
// system level nor a page nothing is written. A second call only copies the same state again.
void TFunKeySetLogic::CloseBtnClick()
{
    if (sysLevel_) {
        std::memcpy(Gorm().SysFunKeys.data(), KeyRecs.data(), sizeof KeyRecs);
        Gorm().SysFunKeyUsed = KeyUsed;
    } else if (page_) {
        std::memcpy(page_->FunKeys.data(), KeyRecs.data(), sizeof KeyRecs);
        page_->PgKeyUsed = KeyUsed;
    }
}

} // namespace dlg
