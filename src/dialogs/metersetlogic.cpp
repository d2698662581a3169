/*
 * Moves a meter's fields into the editable state C, checks them and writes them back. Each
 * constructor sets one of cir_ and rect_, and FormShow and Store branch on cir_ to choose whose
 * fields to use, while obj_ serves what both meters share. Store parses the texts again without
 * looking at the results, so it must follow a Check that returned kPass. The limits travel as raw
 * 32-bit values, and the value type decides how they read.
 */
#include "metersetlogic.h"

#include "dialogs/scalesetlogic.h"
#include "model/msgno.h"
#include "objects/cirmeter.h"
#include "objects/rectmeter.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// A value the list does not have becomes -1, no selection. With a count of 5, 4 stays 4 and 5
// gives -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

} // namespace

TMeterSetLogic::TMeterSetLogic(TCirMeter& obj) : obj_(obj), cir_(&obj) {}

TMeterSetLogic::TMeterSetLogic(TRectMeter& obj) : obj_(obj), rect_(&obj) {}

TObjRef TMeterSetLogic::ObjRef()
{
    if (cir_)
        return RefOf(*cir_);
    return {rect_->DevAddr, rect_->DevText, rect_->UseDevName, rectPanelMem_, rectDevCode_, rect_->Port, rectStation_};
}

void TMeterSetLogic::FormShow()
{
    const TObjRef ref = ObjRef();
    Ref = TRefWorkingCopy::Of(ref);
    C.DevRefTxt = DerivedDevText(ref, TRefKind::Word, 0);
    std::uint32_t max = 0, min = 0;
    if (cir_) {
        C.ValType = ListIndex(cir_->ValType, 4);
        max = cir_->MaxVal;
        // The cast keeps the bits: -5 becomes 4294967291, which FormatValue reads by the value
        // type, and the cast to int in Store turns it into -5 again.
        min = std::uint32_t(cir_->MinVal);
        C.MainS = QString::number(cir_->MainDivs);
        C.SubS = QString::number(cir_->SubDivs);
        C.Int = ListIndex(cir_->IntDigits - 1, 5);
        C.Dec = ListIndex(cir_->DecDigits, 6);
        C.StyleEnabled = true;
        C.Style = cir_->Is360 ? 1 : 0;
    } else {
        C.ValType = dtSigned;
        C.ValTypeEnabled = false;
        max = std::uint32_t(rect_->MaxVal);
        min = std::uint32_t(rect_->MinVal);
        C.MainS = QString::number(rect_->MainDivs);
        C.SubS = QString::number(rect_->SubDivs);
        C.Int = ListIndex(rect_->IntDigits - 1, 5);
        C.Dec = ListIndex(rect_->DecDigits, 6);
        C.StyleEnabled = false;
    }
    // BCD limits are kept as the plain numbers they show.
    if (C.ValType == dtBcd) {
        C.Max = QString::number(max);
        C.Min = QString::number(min);
    } else {
        C.Max = ka::FormatValue(max, C.ValType, false);
        C.Min = ka::FormatValue(min, C.ValType, false);
    }
    C.Font = ListIndex(obj_.fontsize, 4);
}

void TMeterSetLogic::ValTypeChange()
{
    if (C.ValType == dtHex || C.ValType == dtBcd) {
        C.DecEnabled = false;
        C.Dec = 0;
    } else if (C.ValType == dtUnsigned || C.ValType == dtSigned) {
        C.DecEnabled = true;
    }
    // A limit typed for the old type may not be readable in the new one, so both are replaced by
    // the new type's own limit texts.
    C.Max = ka::LimitTexts(C.ValType, false, true);
    C.Min = ka::LimitTexts(C.ValType, false, false);
}

int TMeterSetLogic::Check()
{
    C.DevRefTxt = C.DevRefTxt.toUpper().trimmed();
    int mainDivs = 0, subDivs = 0;
    if (const int m = CheckDivisions(C.MainS, C.SubS, mainDivs, subDivs); m != kPass)
        return m;
    const int intDigits = C.Int + 1;
    const int decimals = std::max(C.Dec, 0);
    // Integer and decimal digits share five places. Int index 2 means 3 digits: with 2 decimals
    // the sum is 5 and passes, with 3 it is 6 and fails. No selection, -1, gives 0 digits and
    // fails the first test.
    if (intDigits < 1 || intDigits + decimals > 5)
        return kMsgDigitCountError;
    if (const int m = CheckRefText(C.DevRefTxt, TRefKind::Word, 0, Ref); m != kPass)
        return m;
    if (const int m = CheckRangeLength(0); m != kPass)
        return m;
    C.Max = C.Max.trimmed();
    C.Min = C.Min.trimmed();
    if (!ka::CheckValueText(C.Max, C.ValType, false, intDigits, decimals, false))
        return kMsgMaxValueError;
    if (!ka::CheckValueText(C.Min, C.ValType, false, intDigits, decimals, false))
        return kMsgMinValueError;
    // The second round treats all digits as integer digits. With 3 integer digits and 2 decimals,
    // the first round tests with 3 and 2, this one with 5 and 0.
    if (!ka::CheckValueText(C.Max, C.ValType, false, intDigits + decimals, 0, true))
        return kMsgMaxValueError;
    if (!ka::CheckValueText(C.Min, C.ValType, false, intDigits + decimals, 0, true))
        return kMsgMinValueError;
    return ka::CompareValueTexts(C.Max, C.Min, C.ValType, decimals) ? kPass : kMsgMaxMinValueError;
}

void TMeterSetLogic::Store()
{
    int mainDivs = 0, subDivs = 0;
    CheckDivisions(C.MainS, C.SubS, mainDivs, subDivs);
    CommitRef(C.DevRefTxt, Ref, ObjRef(), TRefKind::Word);
    const auto value = [this](const QString& text) {
        // The counterpart of the BCD branch in FormShow: a limit of 1234 was shown as "1234" and
        // must be read back as plain decimal.
        if (C.ValType == dtBcd)
            return std::uint32_t(text.toUInt());
        return ka::ParseValue(text, C.ValType).value_or(0);
    };
    const std::uint8_t intDigits = std::uint8_t(C.Int + 1);
    const std::uint8_t decimals = std::uint8_t(std::max(C.Dec, 0));
    if (cir_) {
        cir_->ValType = std::uint8_t(C.ValType);
        cir_->MaxVal = value(C.Max);
        cir_->MinVal = int(value(C.Min));
        cir_->MainDivs = std::uint8_t(mainDivs);
        cir_->SubDivs = std::uint8_t(subDivs);
        cir_->Is360 = C.Style != 0;
        cir_->IntDigits = intDigits;
        cir_->DecDigits = decimals;
    } else {
        rect_->MaxVal = int(value(C.Max));
        rect_->MinVal = int(value(C.Min));
        rect_->MainDivs = std::uint8_t(mainDivs);
        rect_->SubDivs = std::uint8_t(subDivs);
        rect_->IntDigits = intDigits;
        rect_->DecDigits = decimals;
    }
    // Without a selection the object keeps its font.
    if (C.Font >= 0)
        obj_.FontSet(C.Font);
    FinishObject(obj_, true);
}

QString TMeterSetLogic::Fault(int msg, const QString& field) const
{
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    return DeviceFaultText(msg, field, C.DevRefTxt, TRefKind::Word, 0, Ref);
}

} // namespace dlg
