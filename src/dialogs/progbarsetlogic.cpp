/*
 * Turns a bar graph object into editable control values and back. FormShow fills C and Ref from
 * the object, Check normalises and tests them, and Store writes them into the object. Store does
 * not repeat the tests, so it belongs after a Check that gave kPass.
 */
#include "progbarsetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "objects/progbar.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// A stored value outside the list gives -1, a list without a selection; with count 4, 3 stays 3
// and 4 becomes -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

// No selection (-1) counts as the short length, class 0.
std::uint8_t LenClass(int lenIndex) { return lenIndex == 1 ? 1 : 0; }

} // namespace

void TProgBarSetLogic::FormShow()
{
    const TObjRef ref = RefOf(obj_);
    C.DevRefTxt = DerivedDevText(ref, TRefKind::Word, obj_.Is32Bit & 0x0F);
    C.Pos = ListIndex(obj_.ProgBarDirect, 4);
    C.ValType = ListIndex(obj_.ValType, 4);
    C.ValLen = ListIndex(obj_.Is32Bit, 2);
    Ref = TRefWorkingCopy::Of(ref);
    C.Max = ka::FormatValue(obj_.MaxVal, C.ValType, C.ValLen == 1);
    C.Min = ka::FormatValue(obj_.MinVal, C.ValType, C.ValLen == 1);
}

void TProgBarSetLogic::ValTypeChange()
{
    C.Max = ka::LimitTexts(C.ValType, C.ValLen == 1, true);
    C.Min = ka::LimitTexts(C.ValType, C.ValLen == 1, false);
    // Where the device ranges depend on the length, the device text is replaced too. The default
    // address goes into a copy of the fields, so the object stays unchanged until Store.
    if (KaType().LenSpecificRanges) {
        TDevRefFields def = obj_;
        def.DevAddr = KaType().DefaultWordAddr;
        C.DevRefTxt = DerivedDevText(RefOf(def), TRefKind::Word, LenClass(C.ValLen));
    }
}

int TProgBarSetLogic::Check()
{
    C.DevRefTxt = C.DevRefTxt.toUpper();
    if (const int m = CheckRefText(C.DevRefTxt, TRefKind::Word, LenClass(C.ValLen), Ref); m != kPass)
        return m;
    if (const int m = CheckRangeLength(C.ValLen); m != kPass)
        return m;
    C.Max = C.Max.trimmed();
    C.Min = C.Min.trimmed();
    return CheckLimitPair(C.Max, C.Min, C.ValType, LenClass(C.ValLen), 0);
}

void TProgBarSetLogic::Store()
{
    CommitRef(C.DevRefTxt, Ref, RefOf(obj_), TRefKind::Word);
    if (C.Pos >= 0)
        obj_.SetBarDir(std::uint8_t(C.Pos));
    obj_.ValType = std::uint8_t(C.ValType);
    if (C.ValLen >= 0)
        obj_.Is32Bit = std::uint8_t(C.ValLen);
    // A text that does not parse leaves the old limit in place.
    obj_.MaxVal = ka::ParseValue(C.Max, C.ValType).value_or(obj_.MaxVal);
    obj_.MinVal = ka::ParseValue(C.Min, C.ValType).value_or(obj_.MinVal);
    FinishObject(obj_, false);
}

QString TProgBarSetLogic::Fault(int msg, const QString& field) const
{
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    return DeviceFaultText(msg, field, C.DevRefTxt, TRefKind::Word, LenClass(C.ValLen), Ref);
}

} // namespace dlg
