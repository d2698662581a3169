/*
 * Moves one word address between a project record and an editable device text. FormShow reads the
 * record into DevRefTxt and Ref, Check tests them, and Store encodes them back and marks the
 * project changed. TWordAddrRef lets the same code serve both record types.
 */
#include "wordaddrlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/panelrecords.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

constexpr std::int32_t kNotSet = -1;
constexpr int kWordKind = 1;

mdl::TDevQuery WordQuery(const TRefWorkingCopy& copy)
{
    return {.Kind = kWordKind, .RangeClass = 0, .Named = copy.RefNamed, .PanelMem = copy.RefPanelMem};
}

} // namespace

// The result refers to the record's own fields, so writing through it changes the record, which
// must outlive it.
TWordAddrRef WordAddrOf(TPLCValSetRec& r) { return {r.Station, r.Addr, r.Port, r.UseDevName, r.PanelMem, r.DevCode}; }

TWordAddrRef WordAddrOf(TParaDataSetRec& r) { return {r.Station, r.Addr, r.Port, r.UseDevName, r.PanelMem, r.DevCode}; }

void TWordAddrLogic::FormShow(const TWordAddrRef& rec)
{
    const TKaTypeData& k = KaType();
    DevRefTxt.clear();
    if (rec.Addr != kNotSet)
        DevRefTxt = k.AddrToDevText(std::uint32_t(rec.Addr), {.Kind = kWordKind,
                                                              .RangeClass = 0,
                                                              .DevCode = rec.DevCode,
                                                              .Named = rec.UseDevName != 0,
                                                              .PanelMem = rec.PanelMem != 0});
    // This covers an address that is not set as well as one the codec gives no text for.
    if (DevRefTxt.isEmpty())
        DevRefTxt = k.DefaultWordText;
    // Station, port and flags are taken even when the address is -1, so a cancelled address
    // reopens with its former ones.
    Ref = {rec.Station, rec.UseDevName != 0, rec.PanelMem != 0, rec.Port};
}

int TWordAddrLogic::Check(bool singleWord)
{
    if (const int msg = CheckRefText(DevRefTxt, TRefKind::Word, 0, Ref); msg != kPass)
        return msg;
    return singleWord ? CheckRangeLength(0) : kPass;
}

void TWordAddrLogic::Store(const TWordAddrRef& rec) const
{
    const TKaTypeData& k = KaType();
    mdl::TDevQuery q = WordQuery(Ref);
    // The code must be found first: the query carries it into DevTextToAddr on the next
    // conversion.
    q.DevCode = k.DevTextToCode(DevRefTxt, q);
    rec.DevCode = q.DevCode;
    rec.Addr = std::int32_t(k.DevTextToAddr(DevRefTxt, q));
    rec.UseDevName = Ref.RefNamed ? 1 : 0;
    rec.PanelMem = Ref.RefPanelMem ? 1 : 0;
    rec.Station = Ref.RefStation;
    rec.Port = Ref.RefPort;
    prj::MarkChanged();
}

void CancelWordAddr(const TWordAddrRef& rec)
{
    rec.Addr = kNotSet;
    prj::MarkChanged();
}

QString TWordAddrLogic::Fault(int msg, const QString& field) const
{
    // Only a refused device needs the field name and the expected devices; other messages have a
    // fixed text.
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    return DeviceFaultText(msg, field, DevRefTxt, TRefKind::Word, 0, Ref);
}

} // namespace dlg
