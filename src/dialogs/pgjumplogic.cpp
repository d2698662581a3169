/*
 * Edits a list of page-change conditions on a copy. FormShow copies the records of the project or
 * the page into Conds and formats one line for each in C.Lines; the two lists must stay equal in
 * length and order. Selecting a line loads its record into C and Ref and makes it CurCond, the
 * record that Update overwrites. Add and Update check the fields before they write anything, and
 * CloseBtnClick replaces the source list with the copy.
 */
#include "pgjumplogic.h"

#include "model/katypedata.h"
#include "model/language.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/recdevref.h"
#include "objects/valuetext.h"
#include "project/pagedata.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"

#include <algorithm>

namespace dlg {

namespace {

// The panel's own device with the first number of its first range.
QString PanelDeviceText(const TDeviceRec& dev)
{
    return dev.Name + QString::number(dev.RangeFirst.empty() ? 0 : dev.RangeFirst.front());
}

// A list without a selection has index -1, which would become 255 when cast; it is taken as class
// 0 instead.
std::uint8_t RangeClassOf(int lenIndex) { return std::uint8_t(std::max(lenIndex, 0)); }

QString DevText(const TPgJmpRec& rec, int kind)
{
    // An address of -1 means that no device is set. The empty text makes the radio steps fall back
    // to a default device.
    if (rec.DevAddr == -1)
        return {};
    return KaType().AddrToDevText(std::uint32_t(rec.DevAddr), {.Kind = kind,
                                                               .RangeClass = std::uint8_t(rec.Long32 & 15),
                                                               .DevCode = rec.DevCode,
                                                               .Named = rec.UseDevName != 0,
                                                               .PanelMem = rec.PanelMem != 0});
}

} // namespace

QStringList CmpOpTexts()
{
    // The position is the stored CmpOp and also the index in the dialog's box, so 3 is ">=" in
    // both. Reordering would change the meaning of stored conditions.
    return {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
            QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("!=")};
}

QString PgJumpLine(const TPgJmpRec& rec)
{
    // The device kind sits above the low four bits of CondKind: 0x10 would give kind 1, a word.
    QString line = DevText(rec, rec.CondKind >> 4);
    if (rec.CondKind == kCondBit) {
        line += rec.BitState ? QStringLiteral(" = ON") : QStringLiteral(" = OFF");
    } else {
        const QStringList ops = CmpOpTexts();
        // An operator outside the list leaves a gap instead of reading past its end. Operator 3,
        // type 0 and page 7 give " >= UnInt(", the value, and ") Jump To Pg.7".
        line += u' ' + (rec.CmpOp < ops.size() ? ops[rec.CmpOp] : QString()) + u' ';
        static const char* const kPrefix[] = {"UnInt(", "Int(", "HEX(", "BCD("};
        // Types from 4 up have no prefix and print no value; LSB conditions stored with type 255
        // take this path.
        if (rec.ValType < 4)
            line += QLatin1String(kPrefix[rec.ValType]) + ka::FormatValue(rec.CmpValue, rec.ValType, rec.Long32 != 0)
                    + u')';
    }
    return line + QStringLiteral(" Jump To Pg.") + QString::number(rec.TargetPage);
}

TPgJumpLogic::TPgJumpLogic(bool sysLevel, THmPageData* page, int pageCount)
    : PageCount(pageCount), sysLevel_(sysLevel), page_(page)
{
    Ref.RefStation = Gorm().DefStation;
    Ref.RefPort = Gorm().DefPort;
}

QString TPgJumpLogic::RecordDevText(const TPgJmpRec& rec, int kind) const { return DevText(rec, kind); }

QString TPgJumpLogic::DefaultBitText() const
{
    // A reference into the panel's own memory defaults to the panel's bit device, any other to the
    // default of the current type data.
    return Ref.RefPanelMem ? PanelDeviceText(Gorm().HmiBitDev) : KaType().DefaultBitText;
}

QString TPgJumpLogic::DefaultWordText() const
{
    return Ref.RefPanelMem ? PanelDeviceText(Gorm().HmiWordDev) : KaType().DefaultWordText;
}

void TPgJumpLogic::FormShow()
{
    // These defaults serve an empty list; otherwise selecting the first line below replaces them
    // with the record's own reference.
    Ref.RefStation = Gorm().DefStation;
    Ref.RefNamed = true;
    Ref.RefPanelMem = prj::DefaultPortIsSlave();
    // Gives the reference below something to bind to when there is neither a system list nor a
    // page.
    static const std::vector<std::unique_ptr<TPgJmpRec>> none;
    const std::vector<std::unique_ptr<TPgJmpRec>>& chosen = sysLevel_ ? Gorm().SysPgJumps : page_ ? page_->PgJumps : none;
    // The entries counted outside this list. With 10 counted and 3 of them here it is 7, and after
    // one Add the limit is tested with 7 + 4 = 11.
    othersCount_ = prj::CountConditionEntries(page_) - int(chosen.size());
    C.PgChg = PageCount > 0 ? 0 : -1;
    Conds.clear();
    C.Lines.clear();
    for (const std::unique_ptr<TPgJmpRec>& rec : chosen) {
        if (int(Conds.size()) >= kMaxConds)
            break;
        Conds.push_back(*rec);
        // FormatLine writes only into a line that exists, so an empty one is appended first.
        C.Lines.append(QString());
        FormatLine(int(Conds.size()) - 1);
    }
    if (!Conds.empty()) {
        C.Sel = 0;
        PgChgListClick();
    } else {
        ShowEmpty();
    }
}

void TPgJumpLogic::ShowEmpty()
{
    // Cleared before Bit_RdoClick, which would otherwise show the device of a condition that is no
    // longer there.
    CurCond = -1;
    C.Sel = -1;
    C.Kind = 0;
    Bit_RdoClick();
}

void TPgJumpLogic::FormatLine(int i)
{
    if (i < 0 || i >= int(Conds.size()) || i >= C.Lines.size())
        return;
    C.Lines[i] = PgJumpLine(Conds[std::size_t(i)]);
    // Besides the line, the naming flag of the reference is taken from the record. While loading
    // this is temporary, as the selection that follows sets the whole of Ref.
    Ref.RefNamed = Conds[std::size_t(i)].UseDevName != 0;
}

void TPgJumpLogic::PgChgListClick()
{
    if (C.Sel < 0 || C.Sel >= int(Conds.size()))
        return;
    // CurCond and Ref are set before the radio steps run: those take the device text from the
    // current record and choose the default by Ref.RefPanelMem.
    CurCond = C.Sel;
    const TPgJmpRec& r = Conds[std::size_t(CurCond)];
    Ref = {r.Station, r.UseDevName != 0, r.PanelMem != 0, r.Port};
    // The radio steps reset the comparison fields to their defaults, so the record's own values
    // are loaded only after them.
    if (r.CondKind == kCondBit) {
        C.Kind = 0;
        Bit_RdoClick();
    } else if (r.CondKind == kCondValue) {
        C.Kind = 1;
        Val_RdoClick();
    } else {
        C.Kind = 2;
        Lsb_RdoClick();
    }
    // A target page that the project does not have shows as no selection, and CheckFields then
    // refuses the condition until a page is chosen. With 5 pages, 4 is kept and 5 becomes -1.
    C.PgChg = r.TargetPage >= 0 && r.TargetPage < PageCount ? r.TargetPage : -1;
    if (C.Kind == 0) {
        C.DevCond = r.BitState ? 1 : 0;
    } else {
        // Stored numbers beyond the items of a list become -1, no selection, here and for the type
        // and operator below.
        C.ValLen = r.Long32 <= 1 ? r.Long32 : -1;
        C.ValType = r.ValType <= 3 ? r.ValType : -1;
        // An LSB value is read as unsigned decimal, so it is shown so.
        C.CompTxt = ka::FormatValue(r.CmpValue, C.Kind == 1 ? r.ValType : 0, C.Kind == 1 && r.Long32 != 0);
        C.Cmp = r.CmpOp <= 5 ? r.CmpOp : -1;
    }
}

void TPgJumpLogic::Bit_RdoClick()
{
    C.DevCondShown = true;
    C.Cmp = 0;
    // The current record's address is read again as a bit device; without a record or an address
    // the default is shown. The two steps below do the same for their kinds.
    C.DevRefTxt = CurCond >= 0 ? RecordDevText(Conds[std::size_t(CurCond)], 0) : QString();
    if (C.DevRefTxt.isEmpty())
        C.DevRefTxt = DefaultBitText();
}

void TPgJumpLogic::Val_RdoClick()
{
    C.DevCondShown = false;
    C.LenTypeEnabled = true;
    C.ValLen = 0;
    C.ValType = 0;
    C.Cmp = 0;
    C.DevRefTxt = CurCond >= 0 ? RecordDevText(Conds[std::size_t(CurCond)], 1) : QString();
    if (C.DevRefTxt.isEmpty())
        C.DevRefTxt = DefaultWordText();
}

void TPgJumpLogic::Lsb_RdoClick()
{
    C.DevCondShown = false;
    C.LenTypeEnabled = false;
    // No length or type is chosen for an LSB condition, and both boxes are disabled. The -1 of the
    // type is what Update later stores as 255.
    C.ValLen = -1;
    C.ValType = -1;
    C.Cmp = 0;
    C.DevRefTxt = CurCond >= 0 ? RecordDevText(Conds[std::size_t(CurCond)], 2) : QString();
    if (C.DevRefTxt.isEmpty())
        C.DevRefTxt = Ref.RefPanelMem ? PanelDeviceText(Gorm().HmiWordDev) : KaType().DefaultBitText;
}

void TPgJumpLogic::ValLen_BoxChange()
{
    // Where the device ranges do not depend on the value length, the entered device stays valid
    // and is kept.
    if (!KaType().LenSpecificRanges)
        return;
    mdl::TDevQuery q{.Kind = 1, .RangeClass = RangeClassOf(C.ValLen), .DevCode = 0, .Named = true, .PanelMem = false};
    // The naming and memory flags come from the record being edited, or are the plain defaults
    // without one.
    if (CurCond >= 0) {
        const TPgJmpRec& r = Conds[std::size_t(CurCond)];
        q.DevCode = r.DevCode;
        q.Named = r.UseDevName != 0;
        q.PanelMem = r.PanelMem != 0;
    }
    // The entered device is replaced by the default word address, written for the new length.
    C.DevRefTxt = KaType().AddrToDevText(KaType().DefaultWordAddr, q);
}

std::uint8_t TPgJumpLogic::RangeClass() const
{
    // The LSB use has no length choice; it is read as 16-bit.
    return C.Kind == 1 ? RangeClassOf(C.ValLen) : 0;
}

// Returns the message of the first check that fails, so the order decides what the user sees. It
// also normalizes the device text and the length in C, which Update then uses.
int TPgJumpLogic::CheckFields()
{
    C.DevRefTxt = C.DevRefTxt.trimmed().toUpper();
    if (C.PgChg < 0)
        return kMsgTargetPageNotSet;
    // A bit has length 0; an LSB condition keeps the -1 that leaves its disabled box empty.
    if (C.Kind != 1)
        C.ValLen = C.Kind == 0 ? 0 : C.ValLen;
    if (!KaType().CheckDevText(
            C.DevRefTxt,
            {.Kind = C.Kind, .RangeClass = RangeClass(), .Named = Ref.RefNamed, .PanelMem = Ref.RefPanelMem}))
        return kMsgDeviceNameError;
    if (C.Kind == 1 && C.ValLen < KaType().RangeValueLen)
        return kMsgValueLengthError;
    const QString value = C.CompTxt.trimmed();
    // An empty value is accepted; Update stores 0 for a text that does not parse.
    if (C.Kind == 1 && !value.isEmpty()
        && !ka::CheckValueText(value, std::max(C.ValType, 0), C.ValLen == 1, 0, 0, false))
        return kMsgConditionValueError;
    if (C.Kind == 2 && !value.isEmpty() && !ka::CheckValueText(value, ka::veUnsigned, false, 0, 0, false))
        return kMsgConditionValueError;
    return kPass;
}

QString TPgJumpLogic::Fault(int msg, const TFieldLabels& labels) const
{
    switch (msg) {
    // Uses the same kind, range class and reference as CheckFields, so the explanation fits the
    // device that was refused.
    case kMsgDeviceNameError: return DeviceFaultText(msg, labels.Write, C.DevRefTxt, C.Kind, RangeClass(), Ref);
    case kMsgConditionValueError: {
        // An LSB condition compares a bit number of a 16-bit word.
        const QString allowed = C.Kind == 2 ? ValidLimitsText(dtUnsigned, false)
                                            : ValidLimitsText(std::max(C.ValType, 0), C.ValLen == 1);
        return ui::RefusalText(msg, labels.Value, C.CompTxt, allowed);
    }
    default: return ui::MessageText(msg);
    }
}

int TPgJumpLogic::UpdateBtnClick()
{
    // Without a current condition there is nothing to write, and this counts as passed, so no
    // message appears.
    if (CurCond < 0 || CurCond >= int(Conds.size()))
        return kPass;
    // Checked before the first write, so a refused entry leaves the record as it was.
    if (const int msg = CheckFields(); msg != kPass)
        return msg;
    TPgJmpRec& r = Conds[std::size_t(CurCond)];
    const QString t = C.DevRefTxt.trimmed();
    mdl::TDevQuery q{.Kind = C.Kind, .Named = Ref.RefNamed, .PanelMem = Ref.RefPanelMem};
    // The code is found first and put into the query, because the address is then looked up with
    // that same query.
    q.DevCode = KaType().DevTextToCode(t, q);
    r.DevCode = q.DevCode;
    r.DevAddr = std::int32_t(KaType().DevTextToAddr(t, q));
    // Each kind writes only its own fields: a condition turned into a bit keeps its old comparison
    // value, type and operator.
    if (C.Kind == 0) {
        r.BitState = C.DevCond == 1;
        r.CondKind = kCondBit;
        r.Long32 = 0;
    } else if (C.Kind == 1) {
        r.CondKind = kCondValue;
        r.Long32 = std::uint8_t(std::max(C.ValLen, 0));
        r.ValType = std::uint8_t(std::max(C.ValType, 0));
        r.CmpValue = ka::ParseValue(C.CompTxt, r.ValType).value_or(0);
        r.CmpOp = TCmpOp(std::max(C.Cmp, 0));
    } else {
        r.CondKind = kCondLsb;
        r.Long32 = 0;
        r.CmpValue = ka::ParseValue(C.CompTxt, ka::veUnsigned).value_or(0);
        // The type list has no choice here; the panel has always been sent 255.
        r.ValType = std::uint8_t(C.ValType);
        r.CmpOp = TCmpOp(std::max(C.Cmp, 0));
    }
    r.TargetPage = C.PgChg;
    r.Station = Ref.RefStation;
    r.Port = Ref.RefPort;
    r.UseDevName = Ref.RefNamed;
    r.PanelMem = Ref.RefPanelMem;
    FormatLine(CurCond);
    prj::MarkChanged();
    return kPass;
}

int TPgJumpLogic::AddInBtnClick()
{
    // The panel is sized for the project's count; lines added in this run
    // count too.
    if (int(Conds.size()) >= kMaxConds || prj::ConditionEntriesFull(othersCount_ + int(Conds.size())))
        return kMsgConditionsFull;
    // Checked before the record is created, so a refused Add leaves no blank condition in the
    // list.
    if (const int msg = CheckFields(); msg != kPass)
        return msg;
    if (!NewRecord())
        return kMsgConditionsFull;
    // The new line must exist before UpdateBtnClick, whose FormatLine fills it. NewRecord has
    // already made the new record current, so Update writes the entered fields into it.
    C.Lines.append(QString());
    C.Sel = CurCond;
    const int msg = UpdateBtnClick();
    prj::MarkChanged();
    return msg;
}

bool TPgJumpLogic::NewRecord()
{
    if (int(Conds.size()) >= kMaxConds)
        return false;
    TPgJmpRec rec{};
    prj::InitPgJmpRec(rec);
    // The initialized record goes to the end and becomes current; C is not touched, so the entered
    // values survive for Update.
    Conds.push_back(rec);
    CurCond = int(Conds.size()) - 1;
    return true;
}

void TPgJumpLogic::DelBtnClick()
{
    const int i = C.Sel;
    if (i < 0 || i >= int(Conds.size()))
        return;
    Conds.erase(Conds.begin() + i);
    C.Lines.removeAt(i);
    if (!Conds.empty()) {
        // The line that moved up into the gap is selected, or the first one if the last was
        // deleted. Of three lines, deleting index 1 selects index 1, the former third, and
        // deleting index 2 selects 0.
        C.Sel = i < int(Conds.size()) ? i : 0;
        // The controls follow the newly selected line, so Update cannot
        // write the deleted condition over it.
        PgChgListClick();
    } else {
        ShowEmpty();
    }
    prj::MarkChanged();
}

void TPgJumpLogic::DelAllBtnClick()
{
    const bool had = !Conds.empty();
    Conds.clear();
    C.Lines.clear();
    C.Sel = -1;
    // Update does nothing from here on, but the fields keep their values, so Add can enter them as
    // a new condition.
    CurCond = -1;
    // Emptying a list that was already empty does not count as a change.
    if (had)
        prj::MarkChanged();
}

void TPgJumpLogic::CloseBtnClick()
{
    if (sysLevel_) {
        // The source list is emptied and refilled in the order of the copy, so deletions carry
        // over too. Without the system level and without a page nothing is written.
        prj::ClearSysPgJumps();
        for (const TPgJmpRec& rec : Conds)
            if (TPgJmpRec* added = prj::AddSysPgJump())
                *added = rec;
    } else if (page_) {
        page_->ClearPgJumps();
        for (const TPgJmpRec& rec : Conds)
            if (TPgJmpRec* added = page_->AddPgJump())
                *added = rec;
    }
}

} // namespace dlg
