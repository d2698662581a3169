/*
 * Holds the rules of the numeric display dialog. FormShow loads the object into C and Ref, then
 * runs ValTypeChange so that the digit and length controls suit the type. Check tests the device,
 * the length and the digit count, and Store writes the object, so Store belongs after a passed
 * Check. An index of -1 means no choice, and Store keeps the stored value for it except where the
 * type dictates one.
 */
#include "valstasetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "objects/kaval.h"
#include "objects/kindrules.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// The item of a stored byte in a list of count items; -1 when outside.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

// No selection (-1) counts as 16-bit here.
std::uint8_t LenClass(int lenIndex) { return lenIndex == 1 ? 1 : 0; }

} // namespace

void TValStaSetLogic::FormShow()
{
    const TObjRef ref = RefOf(obj_);
    obj_.DevText = DerivedDevText(ref, TRefKind::Word, obj_.Is32Bit & 0x0F);
    C.DevRefTxt = obj_.DevText;
    C.ValType = ValTypeIndex(obj_.ValType, kFloatItem, kTypeItems);
    C.ValLenVisible = true;
    // A stored byte other than 0 or 1 shows no selection.
    C.ValLen = ListIndex(obj_.Is32Bit, 2);
    // One field holds both options, so a loaded object has leading zeros or flashing, not both.
    C.HZero = obj_.DispMode == 2;
    C.Shine = obj_.DispMode == 1;
    C.DigitsVisible = true;
    // Five stored digits become index 4; a stored 0 becomes -1.
    C.Int = ListIndex(obj_.IntDigits - 1, 10);
    C.Dec = ListIndex(obj_.DecDigits, 10);
    C.HPos = ListIndex(obj_.HPos, 3);
    C.VPos = ListIndex(obj_.VPos, 3);
    C.Frame = ListIndex(obj_.ObjFrame, 6);
    C.Font = ListIndex(obj_.fontsize, 4);
    Ref = TRefWorkingCopy::Of(ref);
    // Must run last, since it adjusts the type, length and digits loaded above.
    ValTypeChange();
}

void TValStaSetLogic::ValTypeChange()
{
    switch (C.ValType) {
    case dtUnsigned:
    case dtSigned:
        C.ValLenVisible = C.ValLenEnabled = true;
        C.IntEnabled = C.DecEnabled = true;
        // Index 4 is five digits, enough for 65535.
        if (C.Int < 0)
            C.Int = 4;
        if (C.Dec < 0)
            C.Dec = 0;
        break;
    case dtHex:
    case dtBcd:
    case dtAscii:
        C.ValLenVisible = C.ValLenEnabled = true;
        C.IntEnabled = true;
        // These types take at most four digits for 16 bits and eight for 32, so ten digits (index
        // 9) drop to index 3 or 7.
        if (C.ValLen == 1 ? C.Int >= 8 : C.Int >= 4)
            C.Int = C.ValLen == 1 ? 7 : 3;
        if (C.Int < 0)
            C.Int = 3;
        C.DecEnabled = false;
        C.Dec = 0;
        break;
    case dtBinary:
        C.ValLen = 0;
        C.ValLenEnabled = false;
        C.IntEnabled = C.DecEnabled = false;
        // Binary has no digit choice; Store writes fixed counts instead.
        C.Int = C.Dec = -1;
        break;
    case kFloatItem:
        // The index is only a placeholder while the list is hidden: Store writes a float as
        // 32-bit.
        C.ValLen = 0;
        C.ValLenVisible = false;
        C.IntEnabled = C.DecEnabled = true;
        if (C.Int < 0)
            C.Int = 4;
        // Coming from binary the decimals hold no choice; none is stored as 0.
        if (C.Dec < 0)
            C.Dec = 0;
        break;
    default:
        break;
    }
}

void TValStaSetLogic::ValLenChange()
{
    if (KaType().LenSpecificRanges)
        C.DevRefTxt = DerivedDevText(RefOf(obj_), TRefKind::Word, LenClass(C.ValLen));
}

int TValStaSetLogic::Check()
{
    if (const int m = CheckRefText(C.DevRefTxt, TRefKind::Word, LenClass(C.ValLen), Ref); m != kPass)
        return m;
    if (const int m = CheckRangeLength(C.ValLen); m != kPass)
        return m;
    // Int is one less than its digits, so index 4 with two decimals makes n = 5 + 2 = 7.
    const int n = C.Int + 1 + C.Dec;
    const bool long32 = C.ValLen == 1;
    bool digitsOk = true;
    // A float is limited by its decimals alone. For the other types, a maximum of 0 means that no
    // limit is tested.
    if (C.ValType == kFloatItem)
        digitsOk = C.Dec <= ka::kFloatMaxDecimals;
    else if (const int most = ka::MaxValueDigits(C.ValType, long32))
        digitsOk = n <= most;
    return digitsOk ? kPass : kMsgDigitCountError;
}

void TValStaSetLogic::Store()
{
    if (C.ValType == dtBinary) {
        obj_.IntDigits = 16;
        obj_.DecDigits = 0;
    } else {
        if (C.Int >= 0)
            obj_.IntDigits = std::uint8_t(C.Int + 1);
        if (C.Dec >= 0)
            obj_.DecDigits = std::uint8_t(C.Dec);
    }
    if (C.ValType == kFloatItem)
        obj_.Is32Bit = 1;
    else if (C.ValType == dtBinary)
        obj_.Is32Bit = 0;
    else if (C.ValLen >= 0)
        obj_.Is32Bit = std::uint8_t(C.ValLen);
    obj_.ValType = StoredValType(C.ValType, kFloatItem, obj_.ValType);
    CommitRef(C.DevRefTxt, Ref, RefOf(obj_), TRefKind::Word);
    // Reset first, so clearing both options stores 0. Leading zeros are tested last and win if
    // both are set.
    obj_.DispMode = 0;
    if (C.Shine)
        obj_.DispMode = 1;
    if (C.HZero)
        obj_.DispMode = 2;
    if (C.HPos >= 0)
        obj_.HPos = TAlignCode(C.HPos);
    if (C.VPos >= 0)
        obj_.VPos = TAlignCode(C.VPos);
    if (C.Frame >= 0)
        obj_.SetObjFrame(std::uint8_t(C.Frame));
    if (C.Font >= 0)
        obj_.FontSet(C.Font);
    // Comes after all the field writes, so that the object is finished with its new values.
    FinishObject(obj_, true);
}

QString TValStaSetLogic::Fault(int msg, const QString& field) const
{
    // Only a device error has details to add. The length class matches the one Check used, so the
    // text describes the same test.
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    return DeviceFaultText(msg, field, C.DevRefTxt, TRefKind::Word, LenClass(C.ValLen), Ref);
}

} // namespace dlg
