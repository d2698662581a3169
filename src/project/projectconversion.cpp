/*
 * Moves a project from one controller to another by rewriting its device references, and finds or
 * removes what a word-only controller cannot serve. References live in three forms: fields of
 * project and page records, live objects on the active page, and big-endian bytes in stored page
 * streams. For each form, the code works out a reference's kind and class, then passes it to one
 * mapper, which changes it in place and reports those not mapped exactly. Pruning reads addresses
 * as the source controller's, so it has to run before the conversion. The active page is handled
 * live and also as a stored stream if it has one.
 */
#include "projectconversion.h"

#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/bigendian.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/recdevref.h"
#include "objects/recordwalker.h"
#include "objects/rtc.h"
#include "objects/vrgbmp.h"
#include "project/frmplcaddrmap.h"
#include "project/pagedata.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <span>

namespace prj {

namespace {

constexpr std::uint32_t kNone = ka::kNoDevAddr;

// Kind and class often share a byte: 0x12 splits into kind 1 (Hi) and class 2 (Lo).
std::uint8_t Hi(std::uint8_t b) { return std::uint8_t(b >> 4); }
std::uint8_t Lo(std::uint8_t b) { return std::uint8_t(b & 0x0F); }

// Byte i of a record; -1 when the record ends before it.
int ByteAt(std::span<const std::uint8_t> rec, std::size_t i) { return i < rec.size() ? rec[i] : -1; }

// Slots 0 to 9 give F0 to F9, and 10 to 13 give Up, Down, Left and Right. The mask keeps a larger
// slot number inside the array: 14 gives Up again.
QString KeyName(int slot)
{
    static const char* const arrows[] = {"Up", "Down", "Left", "Right"};
    return slot < 10 ? QStringLiteral("F%1").arg(slot) : QString::fromLatin1(arrows[(slot - 10) & 3]);
}

// As the page tree names the page.
QString PageName(int index, const QString& title) { return PageEntryText(index, title); }

QString ObjectName(TKaObjType type, int left, int top)
{
    return QStringLiteral("%1 (%2, %3)").arg(ProjectHost().ObjectLabel(type)).arg(left).arg(top);
}

// Maps references and keeps the report of those not mapped exactly.
class Mapper {
public:
    // Both arguments are held by reference, so the map and the report must outlive the mapper.
    Mapper(const TPlcAddrMap& map, QStringList& report) : map_(map), report_(report) {}

    // unsetWithoutKind: the key's kind byte; a reference not mapped exactly
    // is unset when the target has no device of that kind.
    bool Ref(const QString& where, std::uint32_t& addr, std::uint8_t kind, std::uint8_t cls, std::uint8_t& code,
             bool named, bool& panelMem, int unsetWithoutKind = -1)
    {
        // MapDeviceRef changes the reference in place, so the old values are saved for the
        // "before" text of the report.
        const std::uint32_t oldAddr = addr;
        const std::uint8_t oldCode = code;
        const bool oldPanelMem = panelMem;
        if (map_.MapDeviceRef(addr, kind, cls, code, named, panelMem))
            return true;
        if (unsetWithoutKind >= 0 && !map_.HasDeviceOfKind(std::uint8_t(unsetWithoutKind)))
            addr = kNone;
        // Nothing sets this back to true, so one inexact reference makes Ok() false for the whole
        // run of this mapper.
        ok_ = false;
        // The old values are spelled by the source controller and the new ones by the target;
        // mixing them up would show addresses in the wrong notation.
        const QString before = Text(map_.SourceText(oldAddr, {kind, cls, oldCode, named, oldPanelMem}), oldAddr);
        const QString after = Text(map_.TargetText(addr, {kind, cls, code, named, panelMem}), addr);
        report_ << QStringLiteral("%1: %2 -> %3").arg(where, before, after);
        return false;
    }

    // A reference kept in separate fields of an in-memory record.
    template <typename Addr, typename Flag>
    bool Fields(const QString& where, Addr& addr, Flag& named, Flag& panelMem, std::uint8_t& code, std::uint8_t kind,
                std::uint8_t cls, int unsetWithoutKind = -1)
    {
        // The records keep address and flags in types of their own, while Ref needs a uint32 and a
        // bool to change, so copies go in and come back out. They are written back after an
        // inexact mapping too. named is just read.
        std::uint32_t a = std::uint32_t(addr);
        bool pm = panelMem != 0;
        const bool exact = Ref(where, a, kind, cls, code, named != 0, pm, unsetWithoutKind);
        addr = Addr(a);
        panelMem = Flag(pm);
        return exact;
    }

    // A live object's reference: its text follows from the target's codec.
    void Live(const QString& where, std::uint32_t& addr, QString& text, bool named, bool& panelMem,
              std::uint8_t& code, std::uint8_t kind, std::uint8_t cls)
    {
        // The text is made anew even after an exact mapping, because the target may spell the same
        // address differently.
        Ref(where, addr, kind, cls, code, named, panelMem);
        text = map_.TargetText(addr, {kind, cls, code, named, panelMem});
    }

    // The 9-byte reference at `at` of a stored record; one in panel memory
    // (and, ifSet, an unset one) is skipped. Only the address and the device
    // code change.
    void Stored(const QString& where, std::span<std::uint8_t> rec, std::size_t at, std::uint8_t kind,
                std::uint8_t cls, bool ifSet)
    {
        // A record too short for the nine bytes, or a reference that does not decode, is left as
        // it is and not reported.
        TRecDevRef ref;
        if (at + TRecDevRef::kSize > rec.size() || !ref.Decode(rec.subspan(at)))
            return;
        if (ref.PanelMem || (ifSet && ref.Addr == -1))
            return;
        std::uint32_t addr = std::uint32_t(ref.Addr);
        std::uint8_t code = ref.DevCode;
        bool panelMem = false;
        Ref(where, addr, kind, cls, code, ref.UseDevName, panelMem);
        // The address takes the first four bytes of the reference, big-endian, and the device code
        // its ninth. The length stays the same, so the records behind it do not move.
        ka::PutBE32(rec.data() + at, addr);
        rec[at + 8] = code;
    }

    const TPlcAddrMap& Map() const { return map_; }
    bool Ok() const { return ok_; }
    QStringList& Report() { return report_; }

private:
    static QString Text(const QString& text, std::uint32_t addr)
    {
        // An unset address gives "(none)". One the controller has no text for is shown in
        // hexadecimal: 500 becomes "$1F4".
        if (addr == kNone)
            return QStringLiteral("(none)");
        return text.isEmpty() ? QStringLiteral("$%1").arg(addr, 0, 16).toUpper() : text;
    }

    const TPlcAddrMap& map_;
    QStringList& report_;
    bool ok_ = true;
};

// The reference kind and class of a stored key or button by its kind byte;
// false for the kinds whose record is left alone.
bool KeyRefKind(const TPlcAddrMap& map, std::span<const std::uint8_t> rec, std::size_t kindAt, std::size_t writeAt,
                std::size_t statesAt, std::uint8_t& kind, std::uint8_t& cls)
{
    // A missing kind byte reads as -1 and is refused here, together with kinds above 10.
    const int k = ByteAt(rec, kindAt);
    if (k < 0 || k > 10)
        return false;
    const std::uint8_t t = std::uint8_t(std::max(0, ByteAt(rec, kindAt + 1))) & 0xF0;
    const std::uint8_t states = std::uint8_t(std::max(0, ByteAt(rec, statesAt)));
    // Kinds 0 to 5 are bit references, and so is kind 6 when the high half of the next byte is 0.
    // For the rest of kind 6 that half chooses the reference kind: 0x30 with 4 states gives kind
    // 3, class 4.
    if (k <= 5 || (k == 6 && t == 0x00)) {
        kind = 0;
        cls = 0;
    } else if (k == 6 && t == 0x10) {
        kind = 1;
        cls = 1;
    } else if (k == 6 && t == 0x20) {
        kind = 2;
        TRecDevRef write;
        // With a high half of 2, the class is 1 when the write reference cannot be read or the
        // source has no text for its address and device code; otherwise it is the number of
        // states.
        const bool noBitText = writeAt + TRecDevRef::kSize > rec.size() || !write.Decode(rec.subspan(writeAt)) ||
                               map.SourceText(std::uint32_t(write.Addr), {.DevCode = write.DevCode}).isEmpty();
        cls = noBitText ? 1 : states;
    } else if (k == 6) {
        kind = t >> 4;
        cls = states;
    } else {
        // Kinds 7 to 10 refer to words, their class being the low half of the second byte after
        // the kind: 0x01 there gives kind 1, class 1.
        kind = 1;
        cls = Lo(std::uint8_t(std::max(0, ByteAt(rec, kindAt + 2))));
    }
    return true;
}

void ConvertRecord(Mapper& m, const QString& page, std::span<std::uint8_t> rec, std::uint16_t code)
{
    // A byte beyond the end of the record reads as 0, so a short record yields kind 0 and class 0
    // instead of an access out of range; Stored then checks the length again.
    const auto byte = [&](std::size_t i) { return std::uint8_t(std::max(0, ByteAt(rec, i))); };
    const QString obj = IsObjectCode(code) && rec.size() >= 8
                            ? ObjectName(TKaObjType(code), ka::GetBE16(&rec[4]), ka::GetBE16(&rec[6]))
                            : QString();
    const QString where = page + QStringLiteral(": ") + obj;
    switch (code) {
    // Here and for alarms the reference starts at byte 4, with kind and class packed in one later
    // byte: 0x12 in byte 14 maps it as kind 1, class 2.
    case rcPageJump: m.Stored(page + QStringLiteral(": page change"), rec, 4, Hi(byte(14)), Lo(byte(14)), false); break;
    case rcAlarm: m.Stored(page + QStringLiteral(": alarm"), rec, 4, Hi(byte(15)), Lo(byte(15)), false); break;
    case rcPageNumberWrite: m.Stored(page + QStringLiteral(": page number"), rec, 4, 1, 0, false); break;
    case rcFunctionKey: {
        std::uint8_t kind = 0, cls = 0;
        if (!KeyRefKind(m.Map(), rec, 38, 4, 32, kind, cls))
            break;
        const QString key = page + QStringLiteral(": function key ") + KeyName(byte(33));
        // Write, read and notify references follow one another, nine bytes each, at 4, 13 and 22.
        // An unset read or notify is skipped, while an unset write still goes to the mapper.
        m.Stored(key + QStringLiteral(" write"), rec, 4, kind, cls, false);
        m.Stored(key + QStringLiteral(" read"), rec, 13, kind, cls, true);
        m.Stored(key + QStringLiteral(" notify"), rec, 22, 0, 0, true);
        break;
    }
    case otNumericDisplay:
    case otValueRangePicture:
    case otBarGraph: m.Stored(where, rec, 14, 1, Lo(byte(24)), false); break;
    case otCircularMeter:
    case otTrendCurve:
    case otXYCurve:
    case otClock: m.Stored(where, rec, 14, 1, 0, false); break;
    case otMultiStatePicture:
    case otMessageText:
    case otLamp: m.Stored(where, rec, 14, Hi(byte(24)), Lo(byte(24)), false); break;
    case otBitLamp: m.Stored(where, rec, 14, 0, 0, false); break;
    // Kind comes from byte 23, the one right behind the reference at 14 to 22; the class is 0
    // here.
    case otBitLampWithValue: m.Stored(where, rec, 14, Hi(byte(23)), 0, false); break;
    case otButton: {
        std::uint8_t kind = 0, cls = 0;
        if (!KeyRefKind(m.Map(), rec, ka::layout::kBtnKindAt, 14, 42, kind, cls))
            break;
        // The same three references as in a function key, shifted by ten bytes to 14, 23 and 32,
        // because object records start the first one later.
        m.Stored(where + QStringLiteral(" write"), rec, 14, kind, cls, false);
        m.Stored(where + QStringLiteral(" read"), rec, 23, kind, cls, true);
        m.Stored(where + QStringLiteral(" notify"), rec, 32, 0, 0, true);
        break;
    }
    case otNumericInput:
        m.Stored(where + QStringLiteral(" write"), rec, 14, 1, Lo(byte(52)), false);
        m.Stored(where + QStringLiteral(" read"), rec, 23, 1, Lo(byte(52)), true);
        m.Stored(where + QStringLiteral(" notify"), rec, 32, 0, 0, true);
        break;
    default: break;
    }
}

// Walks a stream first: a damaged one is left whole.
bool StreamIsWhole(std::span<const std::uint8_t> data)
{
    ka::RecordWalker walker(data);
    ka::StreamRecord rec;
    // The loop body is empty on purpose: Ok() tells about the whole stream only once Next has run
    // to its end.
    while (walker.Next(rec)) {
    }
    return walker.Ok();
}

void ConvertStream(Mapper& m, int index, PgDataStr& page)
{
    const QString name = PageName(index, page.Title);
    if (!StreamIsWhole(page.Data)) {
        m.Report() << name + QStringLiteral(": damaged page data, left as it is");
        return;
    }
    // This second walk changes the bytes it walks over. That works because records are rewritten
    // at their own offset and keep their length, so the walker still finds the next one.
    ka::RecordWalker walker(page.Data);
    ka::StreamRecord rec;
    while (walker.Next(rec))
        ConvertRecord(m, name, std::span<std::uint8_t>(page.Data).subspan(rec.Offset, rec.Bytes.size()), rec.Code);
}

// livePage decides about references in panel memory: on a live page they are mapped, elsewhere
// they are skipped. The write reference is not tested for being unset, so callers with such keys
// must filter them first.
bool MapKey(Mapper& m, TPgFunKeyRec& key, bool livePage, const QString& where)
{
    if (key.BtnKind == bkNone)
        return true;
    const std::uint8_t kind = Hi(key.StateTarget);
    const std::uint8_t cls = key.Is32Bit;
    bool ok = true;
    const auto one = [&](const QString& which, auto& addr, auto& named, auto& panelMem, std::uint8_t& code,
                         std::uint8_t refKind, std::uint8_t refCls, int kindByte) {
        if (!livePage && panelMem)
            return;
        // The &= does not stop at a failure, so the read and notify references are still mapped
        // and reported after an inexact write.
        ok &= m.Fields(where + which, addr, named, panelMem, code, refKind, refCls, kindByte);
    };
    one(QStringLiteral(" write"), key.WriteAddr, key.WriteUseDevName, key.WritePanelMem, key.WriteDevCode, kind, cls,
        key.StateTarget);
    if (key.ReadAddr != -1)
        one(QStringLiteral(" read"), key.ReadAddr, key.ReadUseDevName, key.ReadPanelMem, key.ReadDevCode, kind, cls,
            key.StateTarget);
    // The notify reference is a bit, whatever the key writes.
    if (key.CallAddr != -1)
        one(QStringLiteral(" notify"), key.CallAddr, key.CallUseDevName, key.CallPanelMem, key.CallDevCode, 0, 0, 0);
    return ok;
}

void ConvertObject(Mapper& m, const QString& page, TKaObj& obj)
{
    const QString where = page + QStringLiteral(": ") + ObjectName(obj.ObjType, obj.Left(), obj.Top());
    // Serves the object classes that have one reference in TDevRefFields; kind and class come from
    // the caller, since each class keeps them in different members.
    const auto single = [&](TDevRefFields& f, std::uint8_t kind, std::uint8_t cls) {
        m.Live(where, f.DevAddr, f.DevText, f.UseDevName, f.PanelMem, f.DevCode, kind, cls);
    };
    // The type code and the class must agree: when the cast gives null, the object is passed over
    // without a report line.
    switch (obj.ObjType) {
    case otNumericDisplay:
        if (auto* o = dynamic_cast<TKaVal*>(&obj))
            single(*o, 1, Lo(o->Is32Bit));
        break;
    case otValueRangePicture:
        if (auto* o = dynamic_cast<TVrgBmp*>(&obj))
            single(*o, 1, Lo(o->Is32Bit));
        break;
    case otBarGraph:
        if (auto* o = dynamic_cast<TProgBar*>(&obj))
            single(*o, 1, Lo(o->Is32Bit));
        break;
    case otBitLamp:
        if (auto* o = dynamic_cast<TKaDevBmp*>(&obj))
            single(*o, 0, 0);
        break;
    case otBitLampWithValue:
        // WordMode chooses between a word reference, kind 1, and a bit reference, kind 0.
        if (auto* o = dynamic_cast<TKaAdvDevBmp*>(&obj))
            single(*o, o->WordMode != 0 ? 1 : 0, 0);
        break;
    case otMultiStatePicture:
        if (auto* o = dynamic_cast<TActBmp*>(&obj))
            single(*o, Hi(o->StateMode), Lo(o->StateMode));
        break;
    case otMessageText:
        if (auto* o = dynamic_cast<TMsgTxt*>(&obj))
            single(*o, Hi(o->StateMode), Lo(o->StateMode));
        break;
    case otLamp:
        if (auto* o = dynamic_cast<TLight*>(&obj))
            single(*o, Hi(o->StateMode), Lo(o->StateMode));
        break;
    case otCircularMeter:
        if (auto* o = dynamic_cast<TCirMeter*>(&obj))
            single(*o, 1, 0);
        break;
    case otTrendCurve:
        if (auto* o = dynamic_cast<TKaCurve*>(&obj))
            single(*o, 1, 0);
        break;
    case otClock:
        if (auto* o = dynamic_cast<TRtc*>(&obj))
            single(*o, 1, 0);
        break;
    case otXYCurve:
        if (auto* o = dynamic_cast<TKaXyCurve*>(&obj))
            m.Live(where, o->DevAddr, o->DevText, o->UseDevName, o->PanelMem, o->DevCode, 1, 0);
        break;
    case otButton:
        if (auto* o = dynamic_cast<TKaBtn*>(&obj)) {
            // A change-page or password button writes nothing, as its record shows.
            if (o->BtnKind > bkDecrement)
                break;
            const std::uint8_t kind = Hi(o->StateTarget);
            m.Live(where + QStringLiteral(" write"), o->WriteAddr, o->WriteText, o->WriteUseDevName, o->WritePanelMem,
                   o->WriteDevCode, kind, o->Is32Bit);
            // Live objects tell by a flag whether the read and notify references are in use, where
            // function keys use the address -1 for that.
            if (o->ReadUsed)
                m.Live(where + QStringLiteral(" read"), o->ReadAddr, o->ReadText, o->ReadUseDevName, o->ReadPanelMem,
                       o->ReadDevCode, kind, Lo(o->Is32Bit));
            if (o->CallUsed)
                m.Live(where + QStringLiteral(" notify"), o->CallAddr, o->CallText, o->CallUseDevName,
                       o->CallPanelMem, o->CallDevCode, 0, 0);
        }
        break;
    case otNumericInput:
        if (auto* o = dynamic_cast<TKaGetVal*>(&obj)) {
            const std::uint8_t cls = Lo(o->Is32Bit);
            m.Live(where + QStringLiteral(" write"), o->WriteAddr, o->WriteText, o->WriteUseDevName, o->WritePanelMem,
                   o->WriteDevCode, 1, cls);
            if (o->ReadUsed)
                m.Live(where + QStringLiteral(" read"), o->ReadAddr, o->ReadText, o->ReadUseDevName, o->ReadPanelMem,
                       o->ReadDevCode, 1, cls);
            if (o->CallUsed)
                m.Live(where + QStringLiteral(" notify"), o->CallAddr, o->CallText, o->CallUseDevName,
                       o->CallPanelMem, o->CallDevCode, 0, 0);
        }
        break;
    default: break;
    }
}

void ConvertPage(Mapper& m, THmPageData& page)
{
    const QString name = PageName(page.PageNo, page.PageTitle);
    // A key without a write address is passed over whole, its read and notify references included.
    for (int slot = 0; slot < kFunKeyCount; ++slot) {
        TPgFunKeyRec& key = page.FunKeys[std::size_t(slot)];
        if (key.WriteAddr != -1)
            MapKey(m, key, true, name + QStringLiteral(": function key ") + KeyName(slot));
    }
    // Unlike the project's own records in ConvertProject, the records of a live page are mapped
    // even when they lie in panel memory.
    for (TPgSysRec& rec : page.PgSysRecs)
        if (rec.DevAddr != -1)
            m.Fields(name + QStringLiteral(": alarm"), rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.DevCode,
                           Hi(rec.CondKind), Lo(rec.CondKind));
    TPLCValSetRec& pageNo = page.PageWriteRec;
    if (pageNo.Addr != -1)
        m.Fields(name + QStringLiteral(": page number"), pageNo.Addr, pageNo.UseDevName, pageNo.PanelMem,
                       pageNo.DevCode, 1, 0);
    for (const auto& jump : page.PgJumps)
        if (jump)
            m.Fields(name + QStringLiteral(": page change"), jump->DevAddr, jump->UseDevName, jump->PanelMem,
                           jump->DevCode, Hi(jump->CondKind), jump->Long32);
    for (const auto& obj : page.Objects)
        if (obj)
            ConvertObject(m, name, *obj);
}

} // namespace

bool MapObjectRefs(TPgFunKeyRec& key, const TPlcAddrMap& map, bool livePage, const QString& where,
                   QStringList& report)
{
    // A new mapper for this call, so the result speaks for this key alone while its lines are
    // added to the caller's report.
    Mapper m(map, report);
    return MapKey(m, key, livePage, where);
}

bool ConvertPages(THmPageData& page, const TPlcAddrMap& map, QStringList& report)
{
    Mapper m(map, report);
    ConvertPage(m, page);
    return m.Ok();
}

bool ConvertProject(const TPlcAddrMap& map, QStringList& report)
{
    // Done first, so that an edit still open in the inspector is not left holding an address of
    // the old controller.
    ProjectHost().CommitInspectorEdit();
    TProjectModel& g = Gorm();
    Mapper m(map, report);
    const QString project = QStringLiteral("Project");

    TMacPowerOnRec& power = g.PowerOnRec;
    // Kind and class come from two fields here: a SetKind of 0x10 with a ValLen of 2 maps as kind
    // 1, class 2. The project's references in panel memory do not belong to the controller and are
    // skipped.
    if (power.DevAddr != -1 && !power.PanelMem)
        m.Fields(project + QStringLiteral(": power-on macro"), power.DevAddr, power.UseDevName, power.PanelMem,
                 power.DevCode, Hi(power.SetKind), Lo(power.ValLen));
    // The project's keys are chosen by their used flags, not by the write address as on a page.
    for (int slot = 0; slot < kFunKeyCount; ++slot)
        if (g.SysFunKeyUsed[std::size_t(slot)])
            MapKey(m, g.SysFunKeys[std::size_t(slot)], false, project + QStringLiteral(": function key ") + KeyName(slot));
    for (TPgSysRec& rec : g.SysPgSysRecs)
        if (rec.DevAddr != -1 && !rec.PanelMem)
            m.Fields(project + QStringLiteral(": alarm"), rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.DevCode,
                     Hi(rec.CondKind), Lo(rec.CondKind));
    TPLCValSetRec& clock = g.ClockRec;
    if (clock.Addr != -1 && !clock.PanelMem)
        m.Fields(project + QStringLiteral(": clock"), clock.Addr, clock.UseDevName, clock.PanelMem, clock.DevCode, 1, 0);
    // The parameter block is a word reference of the project like the clock's.
    TParaDataSetRec& para = g.ParaRec;
    if (para.Addr != -1 && !para.PanelMem)
        m.Fields(project + QStringLiteral(": parameter block"), para.Addr, para.UseDevName, para.PanelMem,
                 para.DevCode, 1, 0);
    for (const auto& jump : g.SysPgJumps)
        if (jump && !jump->PanelMem)
            m.Fields(project + QStringLiteral(": page change"), jump->DevAddr, jump->UseDevName, jump->PanelMem,
                     jump->DevCode, Hi(jump->CondKind), jump->Long32);

    // The active page exists as live objects, which the loop over stored streams below does not
    // reach.
    if (THmPageData* page = ProjectHost().ActivePage())
        ConvertPage(m, *page);

    // No page is left out, so a stored stream of the active page is converted as well; otherwise
    // it would keep the old controller's addresses. Pages without data have nothing to map.
    for (std::size_t i = 0; i < g.PageRecs.size(); ++i)
        if (g.PageRecs[i] && !g.PageRecs[i]->Data.empty())
            ConvertStream(m, int(i), *g.PageRecs[i]);

    MarkObjectsChanged(kEveryPage);
    return m.Ok();
}

// --- pruning before a change to a word-only controller ---

namespace {

// Finds, and with remove set removes, what a word-only controller cannot
// serve. Addresses are still the source's: the removal runs before the
// conversion.
class Pruner {
public:
    // With remove false the walk gathers the report; with remove true it also takes items out. map
    // must have the old controller as its source, since NoWordText asks for source texts.
    Pruner(const TPlcAddrMap& map, bool remove) : map_(map), remove_(remove) {}

    int Count() const { return count_; }
    QStringList& Report() { return report_; }

    void Project()
    {
        TProjectModel& g = Gorm();
        const QString project = QStringLiteral("Project");
        PgJumps(g.SysPgJumps, project, &g.CurSysPgJump);
        Keys(g.SysFunKeys, g.SysFunKeyUsed, project);
        Alarms(g.SysPgSysRecs, project);
        TMacPowerOnRec& power = g.PowerOnRec;
        if (power.DevAddr != -1 && Hi(power.SetKind) == 0 && Found(project + QStringLiteral(": power-on macro")))
            power.DevAddr = -1;
    }

    void Page(THmPageData& page)
    {
        const QString name = PageName(page.PageNo, page.PageTitle);
        PgJumps(page.PgJumps, name, &page.NewPgJump);
        Alarms(page.PgSysRecs, name);
        Keys(page.FunKeys, page.PgKeyUsed, name);
        // Goes backwards because DeleteObject erases from the list: the indexes still to come stay
        // valid.
        for (std::size_t i = page.Objects.size(); i-- > 0;) {
            TKaObj* obj = page.Objects[i].get();
            if (!obj)
                continue;
            const QString where = name + QStringLiteral(": ") + ObjectName(obj->ObjType, obj->Left(), obj->Top());
            if (ObjectUnsupported(*obj)) {
                if (Found(where) && remove_)
                    DeleteObject(page, i);
                continue;
            }
            // An object that stays may still have a notify reference, which is a bit; just buttons
            // and numeric inputs carry one.
            if (auto* btn = dynamic_cast<TKaBtn*>(obj); btn && obj->ObjType == otButton)
                LiveNotify(*btn, where);
            else if (auto* in = dynamic_cast<TKaGetVal*>(obj); in && obj->ObjType == otNumericInput)
                LiveNotify(*in, where);
        }
    }

    void Streams()
    {
        auto& pages = Gorm().PageRecs;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i] && !pages[i]->Data.empty())
                Stream(int(i), *pages[i]);
    }

private:
    // Returns true in either mode so that it can stand in a condition before remove_: the find is
    // counted and reported first, then remove_ decides about the change.
    bool Found(const QString& where, const char* what = "removed")
    {
        ++count_;
        report_ << where + QStringLiteral(": ") + QString::fromLatin1(what);
        return true;
    }

    bool NoWordText(std::uint32_t addr, std::uint8_t code, bool named, bool panelMem) const
    {
        // Asks the source controller for the address as a word, kind 1; an empty text means that
        // it has no word form.
        return map_.SourceText(addr, {.Kind = 1, .DevCode = code, .Named = named, .PanelMem = panelMem}).isEmpty();
    }

    // A key or button whose own action is on a bit.
    bool BitAction(std::uint8_t kind, std::uint8_t stateTarget, std::uint32_t write, std::uint8_t code, bool named,
                   bool panelMem) const
    {
        // Button kinds below bkMultiState act on bits. bkMultiState itself does so when its target
        // is kCondBit, or when it is kCondLsb and the address has no word form. Later kinds do not
        // count as bit actions.
        const std::uint8_t t = stateTarget & 0xF0;
        return kind < bkMultiState ||
               (kind == bkMultiState && (t == kCondBit || (t == kCondLsb && NoWordText(write, code, named, panelMem))));
    }

    void PgJumps(std::vector<std::unique_ptr<TPgJmpRec>>& list, const QString& owner, TPgJmpRec** current)
    {
        // Backwards, so that an erase does not shift the entries still to be looked at.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!list[i] || list[i]->CondKind != kCondBit)
                continue;
            Found(owner + QStringLiteral(": page change"));
            if (!remove_)
                continue;
            // current may point at the record about to be freed, so it is cleared before the
            // erase; it would dangle otherwise.
            if (*current == list[i].get())
                *current = nullptr;
            list.erase(list.begin() + std::ptrdiff_t(i));
        }
    }

    void Alarms(std::array<TPgSysRec, 2>& alarms, const QString& owner)
    {
        // The array has a fixed size, so an alarm is removed by unsetting its address rather than
        // by erasing it.
        for (TPgSysRec& rec : alarms)
            if (rec.DevAddr != -1 && rec.CondKind == 0 && Found(owner + QStringLiteral(": alarm")) && remove_)
                rec.DevAddr = -1;
    }

    void Keys(std::array<TPgFunKeyRec, kFunKeyCount>& keys, std::array<std::uint8_t, kFunKeyCount>& used,
              const QString& owner)
    {
        for (int slot = 0; slot < kFunKeyCount; ++slot) {
            TPgFunKeyRec& key = keys[std::size_t(slot)];
            // A slot has to be marked used and also hold a kind; leftovers in other slots are not
            // reported.
            if (!used[std::size_t(slot)] || key.BtnKind == bkNone)
                continue;
            const QString where = owner + QStringLiteral(": function key ") + KeyName(slot);
            if (key.WriteAddr != -1 && BitAction(key.BtnKind, key.StateTarget, std::uint32_t(key.WriteAddr),
                                                 key.WriteDevCode, key.WriteUseDevName, key.WritePanelMem)) {
                Found(where);
                if (remove_) {
                    // Emptied, not only unset: a key left with its kind would compile again.
                    ResetFunKeyRec(key);
                    // The reset clears the record, so the slot's own index is put back afterwards.
                    key.KeyIndex = TFunKeyIndex(slot);
                    used[std::size_t(slot)] = 0;
                }
                continue;
            }
            // The key's own action can stay, so just its notify reference goes, address and flag
            // together.
            if (key.CallAddr != -1 && Found(where, "notify reference removed") && remove_) {
                key.CallAddr = -1;
                key.CallUsed = 0;
            }
        }
    }

    // Covers objects that cannot exist without a bit: bit lamps whatever their settings, and the
    // state-driven ones when the high half of StateMode is 0, so 0x02 is unsupported and 0x12 is
    // kept. Numeric inputs are absent because they write words; their notify reference is handled
    // apart.
    bool ObjectUnsupported(const TKaObj& obj) const
    {
        switch (obj.ObjType) {
        case otBitLamp: return true;
        case otMultiStatePicture:
            if (auto* o = dynamic_cast<const TActBmp*>(&obj))
                return Hi(o->StateMode) == 0;
            return false;
        case otMessageText:
            if (auto* o = dynamic_cast<const TMsgTxt*>(&obj))
                return Hi(o->StateMode) == 0;
            return false;
        case otLamp:
            if (auto* o = dynamic_cast<const TLight*>(&obj))
                return Hi(o->StateMode) == 0;
            return false;
        case otButton:
            if (auto* o = dynamic_cast<const TKaBtn*>(&obj))
                return BitAction(o->BtnKind, o->StateTarget, o->WriteAddr, o->WriteDevCode, o->WriteUseDevName,
                                 o->WritePanelMem);
            return false;
        default: return false;
        }
    }

    void DeleteObject(THmPageData& page, std::size_t i)
    {
        TKaObj* obj = page.Objects[i].get();
        // Before the first deletion the open edit is committed while its object still exists, and
        // the selection and current object are dropped, as they could point at what is freed.
        // cleared_ limits this to once per run.
        if (!cleared_) {
            ProjectHost().CommitInspectorEdit();
            page.ClearSelection();
            page.CurObj = nullptr;
            cleared_ = true;
        }
        // Gives back the key slot the button held, or the slot would stay marked as used with no
        // button behind it. This must precede the erase, which frees obj.
        if (auto* btn = dynamic_cast<TKaBtn*>(obj); btn && btn->RefKey < kFunKeyCount)
            page.ObjKeyUsed[btn->RefKey] = 0;
        page.Objects.erase(page.Objects.begin() + std::ptrdiff_t(i));
    }

    template <typename Obj>
    void LiveNotify(Obj& o, const QString& where)
    {
        // Acts when both the write and the notify address are set and the notify is in use;
        // otherwise nothing is counted.
        if (o.WriteAddr == kNone || o.CallAddr == kNone || !o.CallUsed)
            return;
        if (Found(where, "notify reference removed") && remove_) {
            o.CallAddr = kNone;
            o.CallText.clear();
            o.CallUsed = false;
        }
    }

    // What becomes of a stored record: kept, dropped, or kept without its
    // notify reference (at notifyAt).
    enum class Fate { Keep, Drop, ClearNotify };

    // Judges a record from its raw bytes by the same ideas as the live checks. notifyAt has a
    // meaning for the caller when the answer is ClearNotify.
    Fate StoredFate(std::span<const std::uint8_t> rec, std::uint16_t code, std::size_t& notifyAt) const
    {
        const auto keyFate = [&](std::size_t kindAt, std::size_t writeAt, std::size_t callAt) {
            const int k = ByteAt(rec, kindAt);
            const int t = ByteAt(rec, kindAt + 1);
            TRecDevRef write;
            // A record too short to judge, or whose write reference does not decode, is kept
            // rather than dropped on a guess.
            if (k < 0 || writeAt + TRecDevRef::kSize > rec.size() || !write.Decode(rec.subspan(writeAt)))
                return Fate::Keep;
            if (BitAction(std::uint8_t(k), std::uint8_t(std::max(t, 0)), std::uint32_t(write.Addr), write.DevCode,
                          write.UseDevName, write.PanelMem))
                return Fate::Drop;
            notifyAt = callAt;
            // Looks at the four address bytes of the notify reference; a record ending before them
            // has none to clear.
            return callAt + 4 <= rec.size() && ka::GetBE32(&rec[callAt]) != kNone ? Fate::ClearNotify : Fate::Keep;
        };
        // A missing byte does not count as a bit, so a short record is kept. 0x01 is a bit
        // condition, 0x11 is not.
        const auto hiIsBit = [&](std::size_t i) { return ByteAt(rec, i) >= 0 && Hi(rec[i]) == 0; };
        switch (code) {
        case otBitLamp: return Fate::Drop;
        case otMultiStatePicture:
        case otMessageText:
        case otLamp: return hiIsBit(24) ? Fate::Drop : Fate::Keep;
        case otButton: return keyFate(ka::layout::kBtnKindAt, 14, 32);
        case otNumericInput:
            notifyAt = 32;
            // The notify address lies in bytes 32 to 35, hence the minimum of 36 bytes.
            return rec.size() >= 36 && ka::GetBE32(&rec[32]) != kNone ? Fate::ClearNotify : Fate::Keep;
        case rcFunctionKey: return keyFate(ka::layout::kFunKeyKindAt, 4, 22);
        case rcPageJump: return hiIsBit(14) ? Fate::Drop : Fate::Keep;
        case rcAlarm: return hiIsBit(15) ? Fate::Drop : Fate::Keep;
        default: return Fate::Keep;
        }
    }

    void Stream(int index, PgDataStr& page)
    {
        const QString name = PageName(index, page.Title);
        if (!StreamIsWhole(page.Data)) {
            // This adds a line to the report without raising the count, since nothing was found to
            // remove.
            report_ << name + QStringLiteral(": damaged page data, left as it is");
            return;
        }
        // The surviving records are copied into a new buffer, because the walker and its records
        // are views into page.Data, which must not change during the walk.
        std::vector<std::uint8_t> kept;
        kept.reserve(page.Data.size());
        ka::RecordWalker walker(page.Data);
        ka::StreamRecord rec;
        bool changed = false;
        while (walker.Next(rec)) {
            std::size_t notifyAt = 0;
            const Fate fate = StoredFate(rec.Bytes, rec.Code, notifyAt);
            if (fate == Fate::Keep) {
                kept.insert(kept.end(), rec.Bytes.begin(), rec.Bytes.end());
                continue;
            }
            const QString what = IsObjectCode(rec.Code) && rec.Bytes.size() >= 8
                                     ? ObjectName(TKaObjType(rec.Code), ka::GetBE16(&rec.Bytes[4]),
                                                  ka::GetBE16(&rec.Bytes[6]))
                                 : rec.Code == rcFunctionKey ? QStringLiteral("function key ") + KeyName(ByteAt(rec.Bytes, 33) & 0x0F)
                                 : rec.Code == rcPageJump    ? QStringLiteral("page change")
                                                             : QStringLiteral("alarm");
            changed = true;
            if (fate == Fate::Drop) {
                Found(name + QStringLiteral(": ") + what);
                continue;
            }
            Found(name + QStringLiteral(": ") + what, "notify reference removed");
            // An index rather than a pointer, as the insert can move the buffer. With 100 bytes
            // kept so far and notifyAt 32, the address is overwritten at 132 to 135.
            const std::size_t at = kept.size();
            kept.insert(kept.end(), rec.Bytes.begin(), rec.Bytes.end());
            ka::PutBE32(&kept[at + notifyAt], kNone);
        }
        // Replaced after the walk has ended. A stream in which no record was dropped or altered is
        // not touched.
        if (remove_ && changed)
            page.Data = std::move(kept);
    }

    const TPlcAddrMap& map_;
    bool remove_;
    int count_ = 0;
    bool cleared_ = false;
    QStringList report_;
};

} // namespace

QStringList FindUnsupported(const TPlcAddrMap& map)
{
    Pruner p(map, false);
    p.Project();
    if (THmPageData* page = ProjectHost().ActivePage())
        p.Page(*page);
    // The active page is examined live above and again here as its stored stream, so something
    // present in both forms is listed twice.
    p.Streams();
    return p.Report();
}

QStringList RemoveUnsupported(const TPlcAddrMap& map)
{
    // Call this before the conversion with the same map: afterwards the addresses belong to the
    // target and the source texts would no longer fit them.
    Pruner p(map, true);
    p.Project();
    if (THmPageData* page = ProjectHost().ActivePage())
        p.Page(*page);
    p.Streams();
    return p.Report();
}

QStringList TProjectConversion::ConvertProject(const TPlcAddrMap& map)
{
    QStringList report;
    // The prefix is needed because inside the class the plain name finds this member, which takes
    // one argument. The bool result is dropped; callers have the report lines to go by.
    prj::ConvertProject(map, report);
    return report;
}

void TProjectConversion::ShowReport(const QStringList& lines) { ProjectHost().ShowCheckResults(lines); }

// True means that the change must not go on and that the user has already been told why, so the
// caller needs no message of its own. The key-string test comes first and decides the message when
// both apply.
bool RefuseControllerChange(QWidget* owner)
{
    const int id = Gorm().PlcType;
    if (mdl::IsKeyStringMachine(id)) {
        ui::ShowMessage(kMsgKeyStringNoChange, owner);
        return true;
    }
    if (mdl::IsUnchoosableTarget(id)) {
        ui::ShowMessage(kMsgSourceNotChangeable, owner);
        return true;
    }
    return false;
}

} // namespace prj
