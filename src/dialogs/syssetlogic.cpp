/*
 * Loads an alarm or power-on record into the control values C, adjusts them as the user changes
 * kind, type or length, and checks and stores them on OK. Alarm edits start from Work, a copy of
 * the record that Place finds, and go back in one assignment; power-on mode reads and writes the
 * project's PowerOnRec directly. FormShow has to run first, since the click methods rely on Ref
 * and, for alarms, on Work. OkBtnClick returns kPass or a message number, which Fault turns into
 * the text to show.
 */
#include "syssetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/valuetext.h"
#include "project/pagedata.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <algorithm>

namespace dlg {

namespace {

std::uint8_t RangeClassOf(int lenIndex) { return std::uint8_t(std::max(lenIndex, 0)); }

QString DevText(std::int32_t addr, int kind, int rangeClass, std::uint8_t devCode, bool named, bool panelMem)
{
    // An address of -1 marks a record without a device, which reads as an empty text.
    if (addr == -1)
        return {};
    return KaType().AddrToDevText(std::uint32_t(addr), {.Kind = kind,
                                                        .RangeClass = std::uint8_t(rangeClass),
                                                        .DevCode = devCode,
                                                        .Named = named,
                                                        .PanelMem = panelMem});
}

bool Fits(const QString& text, int kind, int lenIndex, const TRefWorkingCopy& ref)
{
    return KaType().CheckDevText(text, {.Kind = kind,
                                        .RangeClass = RangeClassOf(lenIndex),
                                        .Named = ref.RefNamed,
                                        .PanelMem = ref.RefPanelMem});
}

} // namespace

TSysSetLogic::TSysSetLogic(bool powerOnMode, int alarmIndex, bool sysLevel, THmPageData* page)
    : PowerOnMode(powerOnMode), AlarmIndex(alarmIndex), sysLevel_(sysLevel), page_(page)
{
    Ref.RefPort = Gorm().DefPort;
}

bool TSysSetLogic::CanOpen(bool powerOnMode, int alarmIndex, bool sysLevel, const THmPageData* page)
{
    // Place indexes and dereferences without a check of its own, so this has to hold before an
    // alarm is loaded.
    return powerOnMode || ((alarmIndex == 0 || alarmIndex == 1) && (sysLevel || page));
}

TPgSysRec& TSysSetLogic::Place()
{
    return sysLevel_ ? Gorm().SysPgSysRecs[std::size_t(AlarmIndex)] : page_->PgSysRecs[std::size_t(AlarmIndex)];
}

void TSysSetLogic::FormShow()
{
    if (PowerOnMode) {
        const TMacPowerOnRec& p = Gorm().PowerOnRec;
        Ref = {p.Station, p.UseDevName != 0, p.PanelMem != 0, p.Port};
        C.DevRefTxt = DevText(p.DevAddr, p.SetKind >> 4, p.ValLen, p.DevCode, p.UseDevName, p.PanelMem);
        // Intervals 0 to 3 match the four list entries; 4 gives -1, no selection, which OK would
        // store as 0.
        C.TimeSet = p.Interval <= 3 ? p.Interval : -1;
        const int kind = p.SetKind >> 4;
        if (kind == 1) {
            C.Kind = 1;
            Val_RdoClick();
            // Val_RdoClick sets type and length to 0, so the stored ones must go in after it, not
            // before.
            C.ValType = p.ValType <= 3 ? p.ValType : -1;
            C.ValLen = p.ValLen <= 1 ? p.ValLen : -1;
            C.EdtVal = ka::FormatValue(p.SetValue, p.ValType, p.ValLen == 1);
        } else if (kind == 2) {
            // Opened as it is stored, so OK keeps it an LSB macro.
            C.Kind = 2;
            Lsb_RdoClick();
            // Lsb_RdoClick leaves the group flags alone, so the value group is shown and enabled
            // here.
            C.SetValueShown = C.SetValueEnabled = true;
            C.CondValShown = false;
            C.EdtVal = ka::FormatValue(p.SetValue, 0, false);
        } else {
            C.Kind = 0;
            Bit_RdoClick();
            C.ValType = C.ValLen = C.Cmp = -1;
            C.CompTxt.clear();
            C.On = p.SetBit != 0;
            C.EdtVal = QStringLiteral("0");
        }
        return;
    }
    // The copy comes first because the click methods below build the device text from Work.
    Work = Place();
    Ref = {Work.Station, Work.UseDevName != 0, Work.PanelMem != 0, Work.Port};
    C.DevRefTxt = DevText(Work.DevAddr, Work.CondKind >> 4, Work.CondKind & 15, Work.DevCode, Work.UseDevName,
                          Work.PanelMem);
    // CondKind packs two things: the kind in the upper four bits and the value length in the lower
    // four, where a set lowest bit means 32-bit.
    switch (Work.CondKind & 0xF0) {
    case kCondValue:
        C.Kind = 1;
        Val_RdoClick();
        C.ValLen = (Work.CondKind & 1) ? 1 : 0;
        // Only the low four bits count: 0x12 gives type 2, while 5 is outside the list and gives
        // -1.
        C.ValType = (Work.ValType & 15) <= 3 ? Work.ValType & 15 : -1;
        C.Cmp = Work.CmpOp <= 5 ? Work.CmpOp : -1;
        C.CompTxt = ka::FormatValue(Work.CmpValue, std::max(C.ValType, 0), C.ValLen == 1);
        break;
    case kCondLsb:
        C.Kind = 2;
        Lsb_RdoClick();
        C.Cmp = Work.CmpOp <= 5 ? Work.CmpOp : -1;
        C.CompTxt = ka::FormatValue(Work.CmpValue, 0, false);
        break;
    default:
        C.Kind = 0;
        Bit_RdoClick();
        C.ValType = C.ValLen = C.Cmp = -1;
        C.CompTxt.clear();
        // A bit condition reuses CmpOp for its state: 1 is ON, and any other value reads as OFF.
        C.On = Work.CmpOp == 1;
    }
}

void TSysSetLogic::ShowKind(int kind)
{
    const bool value = kind == 1;
    C.ValueSetEnabled = value;
    C.ConditionEnabled = !value;
    C.SetValueShown = PowerOnMode;
    C.SetValueEnabled = PowerOnMode && value;
    C.CondValShown = !PowerOnMode;
}

void TSysSetLogic::Bit_RdoClick()
{
    ShowKind(0);
    C.TypeLenEnabled = false;
    C.CompEnabled = false;
    C.OnOffEnabled = true;
    // An alarm's text is built again from the stored address, which drops a device typed since;
    // power-on mode keeps the typed text as long as it fits a bit device.
    if (!PowerOnMode)
        C.DevRefTxt = DevText(Work.DevAddr, 0, Work.CondKind & 15, Work.DevCode, Work.UseDevName, Work.PanelMem);
    if (!Fits(C.DevRefTxt, 0, 0, Ref))
        C.DevRefTxt = KaType().DefaultBitText;
}

void TSysSetLogic::Val_RdoClick()
{
    ShowKind(1);
    C.TypeLenEnabled = true;
    C.CompEnabled = true;
    C.OnOffEnabled = false;
    // The length must be 0 before the check below, which reads C.ValLen; a length chosen earlier
    // is given up.
    C.ValType = C.ValLen = C.Cmp = 0;
    if (!PowerOnMode)
        C.DevRefTxt = DevText(Work.DevAddr, 1, Work.CondKind & 15, Work.DevCode, Work.UseDevName, Work.PanelMem);
    if (!Fits(C.DevRefTxt, 1, C.ValLen, Ref))
        C.DevRefTxt = KaType().DefaultWordText;
}

void TSysSetLogic::Lsb_RdoClick()
{
    C.TypeLenEnabled = false;
    C.CompEnabled = true;
    C.OnOffEnabled = false;
    C.ValType = C.ValLen = C.Cmp = 0;
}

void TSysSetLogic::ValType_BoxChange()
{
    // The stored number is written in the new type, not the text in the edit, so an entry not yet
    // saved is replaced.
    const int type = std::max(C.ValType, 0);
    const bool long32 = C.ValLen == 1;
    if (PowerOnMode)
        C.EdtVal = ka::FormatValue(Gorm().PowerOnRec.SetValue, type, long32);
    else
        C.CompTxt = ka::FormatValue(Work.CmpValue, type, long32);
}

void TSysSetLogic::ValLen_BoxChange()
{
    // Where the ranges do not depend on the length, the device can stay; otherwise the default
    // word address takes its place, written for the new length.
    if (!KaType().LenSpecificRanges)
        return;
    mdl::TDevQuery q{.Kind = 1, .RangeClass = RangeClassOf(C.ValLen)};
    if (PowerOnMode) {
        const TMacPowerOnRec& p = Gorm().PowerOnRec;
        q.DevCode = p.DevCode;
        q.Named = p.UseDevName != 0;
        q.PanelMem = p.PanelMem != 0;
    } else {
        q.DevCode = Work.DevCode;
        q.Named = Work.UseDevName != 0;
        q.PanelMem = Work.PanelMem != 0;
    }
    C.DevRefTxt = KaType().AddrToDevText(KaType().DefaultWordAddr, q);
}

QString TSysSetLogic::Fault(int msg, const TFieldLabels& labels) const
{
    switch (msg) {
    case kMsgDeviceError: {
        const int codecKind = C.Kind == 0 ? 0 : C.Kind == 1 ? 1 : 2;
        return DeviceFaultText(msg, labels.Write, C.DevRefTxt, codecKind, RangeClassOf(C.ValLen), Ref);
    }
    case kMsgConditionValueError:
        return ui::RefusalText(msg, labels.Value, PowerOnMode ? C.EdtVal : C.CompTxt,
                               ValidLimitsText(std::max(C.ValType, 0), C.ValLen == 1));
    default: return ui::MessageText(msg);
    }
}

int TSysSetLogic::OkBtnClick()
{
    // The LSB use checks and stores the device as a bit of a word.
    const int codecKind = C.Kind == 0 ? 0 : C.Kind == 1 ? 1 : 2;
    // The refusals all come before the first write, so a failed OK leaves the record as it was.
    if (!Fits(C.DevRefTxt, codecKind, C.ValLen, Ref))
        return kMsgDeviceError;
    // If RangeValueLen is 1, the 16-bit length (0) is refused and the 32-bit one (1) passes.
    if (C.Kind == 1 && C.ValLen < KaType().RangeValueLen)
        return kMsgValueLengthError;
    const int type = std::max(C.ValType, 0);
    const int len = std::max(C.ValLen, 0);
    const QString value = C.Kind == 0 ? QString() : PowerOnMode ? C.EdtVal : C.CompTxt;
    if (C.Kind != 0 && !ka::ValRangeTest(value.trimmed().toUpper(), type, len))
        return kMsgConditionValueError;

    const QString t = C.DevRefTxt.trimmed();
    mdl::TDevQuery q{.Kind = codecKind, .Named = Ref.RefNamed, .PanelMem = Ref.RefPanelMem};
    // The code goes into q first, because the address lookup takes the same query.
    q.DevCode = KaType().DevTextToCode(t, q);
    const auto addr = std::int32_t(KaType().DevTextToAddr(t, q));
    const std::uint32_t parsed = C.Kind == 0 ? 0 : ka::ParseValue(value, type).value_or(0);
    if (PowerOnMode) {
        TMacPowerOnRec& p = Gorm().PowerOnRec;
        p.DevCode = q.DevCode;
        p.DevAddr = addr;
        if (C.Kind == 0) {
            // SetValue keeps its old number under a bit macro, just as SetBit is left alone by the
            // other kinds.
            p.SetKind = p.ValLen = p.ValType = 0;
            p.SetBit = C.On ? 1 : 0;
        } else {
            p.SetKind = C.Kind == 1 ? kCondValue : kCondLsb;
            p.ValLen = std::uint8_t(len);
            p.ValType = std::uint8_t(type);
            p.SetValue = parsed;
        }
        p.UseDevName = Ref.RefNamed;
        p.Station = Ref.RefStation;
        p.PanelMem = Ref.RefPanelMem;
        p.Port = Ref.RefPort;
        p.Interval = std::uint8_t(std::max(C.TimeSet, 0));
    } else {
        Work.DevCode = q.DevCode;
        Work.DevAddr = addr;
        if (C.Kind == 0) {
            Work.CondKind = kCondBit;
            Work.CmpOp = C.On ? 1 : 0;
        } else {
            // The sum packs kind and length the way FormShow takes them apart: a length of 1 sets
            // the lowest bit. A missing selection was raised to 0 above, so it cannot disturb the
            // kind.
            Work.CondKind = std::uint8_t(len + (C.Kind == 1 ? kCondValue : kCondLsb));
            Work.ValType = std::uint8_t(type);
            Work.CmpOp = std::uint8_t(std::max(C.Cmp, 0));
            Work.CmpValue = parsed;
        }
        Work.UseDevName = Ref.RefNamed;
        Work.PanelMem = Ref.RefPanelMem;
        Work.Station = Ref.RefStation;
        Work.Port = Ref.RefPort;
        // Fields the dialog does not edit go back unchanged, because Work began as a full copy.
        Place() = Work;
    }
    prj::MarkChanged();
    return kPass;
}

void TSysSetLogic::CancelBtnClick()
{
    const TProjectModel& g = Gorm();
    if (PowerOnMode) {
        TMacPowerOnRec& p = Gorm().PowerOnRec;
        // Taken ahead of the reset, which would wipe it, so this setting survives the clearing.
        const std::uint8_t panelMem = p.PanelMem;
        p = TMacPowerOnRec{};
        p.DevAddr = -1;
        p.UseDevName = 1;
        p.Station = g.DefStation;
        p.Port = g.DefPort;
        p.PanelMem = panelMem;
    } else {
        // The alarm record keeps its kind, comparison and flags; the address of -1 is what marks
        // it as having no device.
        TPgSysRec& r = Place();
        r.DevAddr = -1;
        r.CmpValue = 0;
        r.Station = g.DefStation;
        r.Port = g.DefPort;
    }
    prj::MarkChanged();
}

} // namespace dlg
