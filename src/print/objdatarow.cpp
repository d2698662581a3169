/*
 * Builds the rows of the object listing from the project settings, the pages and the boot screen.
 * ObjDataRows picks the sources for a view and lets one builder collect them, so row numbers run
 * on across sources. Each source turns its packed records into device references, which Columns
 * converts into address, station and port for the read, write and call columns. Pages are decoded
 * from their stored stream into a temporary page object, while the boot screen's objects come
 * ready from the project host.
 */
#include "objdatarow.h"

#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "objects/panelrecords.h"
#include "objects/rtc.h"
#include "print/objdevref.h"
#include "project/prntmp.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

namespace prn {

namespace {

constexpr int kBit = 0;
constexpr int kWord = 1;

// The cast keeps the bits, so a stored -1 becomes 0xFFFFFFFF.
std::uint32_t Addr(std::int32_t stored) { return std::uint32_t(stored); }

// The columns of one reference, unset when its address has no text.
std::optional<TObjDataRef> Columns(const TObjDevRef& ref)
{
    const QString text = ref.Text();
    if (text.isEmpty())
        return std::nullopt;
    // Port 0 gives "COM1" and port 1 "COM2". With any other number the port column stays unset,
    // though address and station are still listed.
    TObjDataRef out{text, ref.Station, std::nullopt};
    if (ref.Port == 0)
        out.Port = QStringLiteral("COM1");
    else if (ref.Port == 1)
        out.Port = QStringLiteral("COM2");
    return out;
}

// Works for any record that names its device fields this way. Kind and range class are passed in
// because each record packs them differently.
template <typename Rec>
TObjDevRef RecordRef(std::int32_t addr, const Rec& r, int kind, std::uint8_t rangeClass)
{
    return {Addr(addr), r.DevCode, r.UseDevName != 0, r.PanelMem != 0, r.Station, r.Port, kind, rangeClass};
}

// The kind sits in the upper four bits of CondKind and the range class in the lower four of
// Long32. An alarm keeps both in CondKind: 0x13 gives kind 1 and class 3.
TObjDevRef JumpRef(const TPgJmpRec& r) { return RecordRef(r.DevAddr, r, r.CondKind >> 4, r.Long32 & 15); }
TObjDevRef AlarmRef(const TPgSysRec& r) { return RecordRef(r.DevAddr, r, r.CondKind >> 4, r.CondKind & 15); }
TObjDevRef ValSetRef(const TPLCValSetRec& r) { return RecordRef(r.Addr, r, kWord, 0); }
TObjDevRef PowerOnRef(const TMacPowerOnRec& r) { return RecordRef(r.DevAddr, r, r.SetKind >> 4, r.ValLen); }

// The read and write references share one kind and range class, taken from StateTarget and
// Is32Bit. The call reference is fixed to a bit with class 0.
TTriDevRefs KeyRefs(const TPgFunKeyRec& k)
{
    const int kind = k.StateTarget >> 4;
    const std::uint8_t rangeClass = k.Is32Bit & 15;
    return {
        {Addr(k.ReadAddr), k.ReadDevCode, k.ReadUseDevName != 0, k.ReadPanelMem != 0, k.ReadStation, k.ReadPort,
         kind, rangeClass},
        {Addr(k.WriteAddr), k.WriteDevCode, k.WriteUseDevName != 0, k.WritePanelMem != 0, k.WriteStation,
         k.WritePort, kind, rangeClass},
        {Addr(k.CallAddr), k.CallDevCode, k.CallUseDevName != 0, k.CallPanelMem != 0, k.CallStation, k.CallPort,
         kBit, 0},
    };
}

void SetTri(TObjDataRow& row, const TTriDevRefs& refs)
{
    row.Read = Columns(refs.Read);
    row.Write = Columns(refs.Write);
    row.Call = Columns(refs.Call);
}

QString Caption(const char* menuItem) { return prj::ProjectHost().MenuCaption(QString::fromLatin1(menuItem)); }

int PageCount() { return int(Gorm().PageRecs.size()); }

} // namespace

// The 17 values carry no names, so their position alone ties them to the fields; inserting one
// shifts all that follow.
QVariantList TObjDataRow::Values() const
{
    // Texts a row always sets are empty, never NULL.
    auto set = [](const QString& t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); };
    // Unset columns become nulls that still carry a type, text here and integer for the station,
    // so a reader can tell them from an empty text or station 0.
    auto text = [](const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(QMetaType(QMetaType::QString)); };
    auto addr = [](const std::optional<TObjDataRef>& r) {
        return r ? QVariant(r->Addr) : QVariant(QMetaType(QMetaType::QString));
    };
    auto id = [](const std::optional<TObjDataRef>& r) { return r ? QVariant(r->ID) : QVariant(QMetaType(QMetaType::Int)); };
    auto port = [&text](const std::optional<TObjDataRef>& r) { return text(r ? r->Port : std::nullopt); };
    return {ObjID,       set(ObjName), set(ObjLoc), set(ObjSize), ObjType,     PageNum,
            set(Page),   addr(Read),   id(Read),    port(Read),   addr(Write), id(Write),
            port(Write), addr(Call),   id(Call),    port(Call),   set(Descript)};
}

QString ObjDataPageText(int pageNum, int pageCount)
{
    // Page number 0 stands for the project, 1 to pageCount for the pages and pageCount + 1 for the
    // boot screen. With five pages, 1 is shown as page 0, 5 as page 4, and 6 is the boot screen.
    if (pageNum == 0)
        return ui::MessageText(kMsgSystem);
    if (pageNum == pageCount + 1)
        return ui::MessageText(kMsgBootScreen);
    return ui::MessageText(kMsgPagesRoot) + u' ' + QString::number(pageNum - 1);
}

// The returned reference points into Rows and holds only until the next row is added, so callers
// fill the row at once.
TObjDataRow& TObjDataBuilder::NewRow(int code, int pageNum, const QString& name)
{
    TObjDataRow& row = Rows.emplace_back();
    // The row is already in the list, so its number is the new size less one, starting from 0.
    row.ObjID = int(Rows.size()) - 1;
    row.ObjName = name;
    row.ObjType = code;
    row.PageNum = pageNum;
    row.Page = ObjDataPageText(pageNum, PageCount());
    return row;
}

void TObjDataBuilder::AddProjectRows()
{
    const TProjectModel& g = Gorm();
    for (const auto& jump : g.SysPgJumps)
        NewRow(rcPageJump, 0, Caption("MmSysPgChgSet")).Read = Columns(JumpRef(*jump));
    // A key gets its row by its used flag alone; one without addresses is listed with empty
    // reference columns.
    for (std::size_t k = 0; k < g.SysFunKeys.size(); ++k)
        if (g.SysFunKeyUsed[k] != 0)
            SetTri(NewRow(rcFunctionKey, 0, Caption("MmSysFunKeySet")), KeyRefs(g.SysFunKeys[k]));
    const char* alarmItems[2] = {"MmSysBuzzerSet", "MmSysLedSet"};
    // An address of -1 means that no device is set, and such an alarm gets no row. The same test
    // guards the clock and power-on records below.
    for (std::size_t i = 0; i < 2; ++i)
        if (g.SysPgSysRecs[i].DevAddr != -1)
            NewRow(rcAlarm, 0, Caption(alarmItems[i])).Read = Columns(AlarmRef(g.SysPgSysRecs[i]));
    if (g.ClockRec.Addr != -1)
        NewRow(rcClockWrite, 0, Caption("MmClock")).Write = Columns(ValSetRef(g.ClockRec));
    if (g.PowerOnRec.DevAddr != -1)
        NewRow(rcPowerOnMacro, 0, Caption("MmSysPowerOnSet")).Write = Columns(PowerOnRef(g.PowerOnRec));
}

void TObjDataBuilder::AddPageRows(int p)
{
    if (p < 0 || p >= PageCount())
        return;
    PgDataStr& record = *Gorm().PageRecs[std::size_t(p)];
    TPrntmp page;
    page.Zoom = 1;
    page.PageIndex = p;
    // The shared model's current page is switched before the stream is loaded, and this method
    // does not put the earlier value back.
    Gorm().CurPageRec = &record;
    // A damaged stream lists what could be read of it.
    page.LoadPage(record.Data, 0, record.Data.size());

    // Page indexes start at 0, but number 0 is taken by the project rows, so index 0 is listed as
    // 1.
    const int pageNum = p + 1;
    for (const auto& jump : page.PageJumps)
        NewRow(rcPageJump, pageNum, Caption("MmPgJump")).Read = Columns(JumpRef(*jump));
    for (const TPgFunKeyRec& key : page.FunKeys)
        if (key.BtnKind != bkNone)
            SetTri(NewRow(rcFunctionKey, pageNum, Caption("MmFunKeyEt")), KeyRefs(key));
    const char* alarmItems[2] = {"MmBuzzerSet", "MmLedSet"};
    for (std::size_t i = 0; i < 2; ++i)
        if (page.Alarms[i].DevAddr != -1)
            NewRow(rcAlarm, pageNum, Caption(alarmItems[i])).Read = Columns(AlarmRef(page.Alarms[i]));
    // The hide setting is listed without any device reference; its row only shows that it is on.
    if (page.Hide[0] != 0)
        NewRow(rcPageHide, pageNum, Caption("MmHide"));
    if (page.PageNumRec.Addr != -1)
        NewRow(rcPageNumberWrite, pageNum, Caption("MmPgPageWriteSet")).Write = Columns(ValSetRef(page.PageNumRec));
    for (const auto& obj : page.Objects)
        AddObject(*obj, pageNum);
}

void TObjDataBuilder::AddBootScreenRows()
{
    const prj::TBootScreenPage boot = prj::ProjectHost().BootScreenPage();
    if (!boot.Objects)
        return;
    // This number must agree with ObjDataPageText, which recognises the boot screen by it.
    for (const auto& obj : *boot.Objects)
        AddObject(*obj, PageCount() + 1);
}

// Every object gets a row with its name, place and size, even without a device reference. Objects
// with three references are tried first; a single reference goes to the read column, except for
// the clock.
void TObjDataBuilder::AddObject(const TKaObj& obj, int pageNum)
{
    TObjDataRow& row = NewRow(obj.ObjType, pageNum, obj.NoteText);
    row.ObjLoc = obj.GetObjLocate();
    row.ObjSize = obj.GetObjSize();
    if (std::optional<TTriDevRefs> tri = TriReferencesOf(obj)) {
        SetTri(row, *tri);
        return;
    }
    const std::optional<TObjDevRef> ref = SingleReferenceOf(obj);
    if (!ref)
        return;
    if (obj.ObjType == otClock) {
        // The time source decides: the controller's clock is read, the
        // panel's is written to the controller.
        const int source = static_cast<const TRtc&>(obj).TimeType >> 4;
        // Only the upper four bits count: 0x10 fills the read column and 0x00 the write column.
        // Any other source leaves both unset.
        if (source == 1)
            row.Read = Columns(*ref);
        else if (source == 0)
            row.Write = Columns(*ref);
        return;
    }
    row.Read = Columns(*ref);
}

std::vector<TObjDataRow> ObjDataRows(TObjDataView view, int page)
{
    TObjDataBuilder builder;
    switch (view) {
    case TObjDataView::Page:
        builder.AddPageRows(page);
        break;
    case TObjDataView::Project:
        builder.AddProjectRows();
        break;
    case TObjDataView::BootScreen:
        builder.AddBootScreenRows();
        break;
    case TObjDataView::All:
        // The order fixes the row numbers: project rows first, then the pages by index, then the
        // boot screen.
        builder.AddProjectRows();
        for (int p = 0; p < PageCount(); ++p)
            builder.AddPageRows(p);
        builder.AddBootScreenRows();
        break;
    case TObjDataView::None:
        break;
    }
    // A member of a local object is not moved implicitly on return, so without std::move all rows
    // would be copied.
    return std::move(builder.Rows);
}

} // namespace prn
