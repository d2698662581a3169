/*
 * Copies the dialog's state out of and into the project model, and spreads the default port and
 * station over existing device references. Store saves the defaults, then fills a TRefRewrite with
 * just the values whose boxes are ticked and applies it to the page streams, the project records
 * and, when one is shown, the live page. Streams are patched as raw bytes at offsets fixed by
 * record code; the other two are changed through typed fields. With neither box ticked no
 * reference changes.
 */
#include "frmhmiprotologic.h"

#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kindrules.h"
#include "objects/recordwalker.h"
#include "project/pagedata.h"
#include "project/projectnotifier.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Where a record keeps the station bytes of its references; each port byte
// follows its station byte.
std::span<const std::size_t> StationOffsets(int code)
{
    // Offsets count from the start of a record. Where a record has three references they lie 9
    // bytes apart: kInput has stations at 19, 28 and 37, and so ports at 20, 29 and 38. The arrays
    // are static because the returned span only points at them.
    static constexpr std::array<std::size_t, 1> kObject{19};
    static constexpr std::array<std::size_t, 3> kInput{19, 28, 37};
    static constexpr std::array<std::size_t, 1> kPageRec{9};
    static constexpr std::array<std::size_t, 3> kFunKey{9, 18, 27};
    switch (ka::KindDevTexts(code)) {
    case ka::KindRefs::One: return kObject;
    case ka::KindRefs::WriteReadNotify: return kInput;
    case ka::KindRefs::None: break;
    }
    // Codes that carry no object reference are tried as page records here. A code known to neither
    // switch gives an empty span, so RewriteStream leaves that record alone.
    switch (code) {
    case rcPageJump:
    case rcAlarm:
    case rcPageNumberWrite:
        return kPageRec;
    case rcFunctionKey:
        return kFunKey;
    default:
        return {};
    }
}

// The live objects whose one reference the rewrite reaches; the quarter-dial
// meter leaves no record and has none.
bool OneRefObject(int type) { return ka::KindDevTexts(type) == ka::KindRefs::One && ka::KindStoresRecord(type); }

// Serves any record with one Station and one Port field. The tests ask whether a value is present,
// not whether it is nonzero, so station 0 and port 0 are written too.
template <typename Rec>
void Rewrite(Rec& rec, const TRefRewrite& with)
{
    if (with.Station)
        rec.Station = *with.Station;
    if (with.Port)
        rec.Port = *with.Port;
}

// A key's write, read and call references all receive the same station and port.
void RewriteKey(TPgFunKeyRec& key, const TRefRewrite& with)
{
    if (with.Station)
        key.WriteStation = key.ReadStation = key.CallStation = *with.Station;
    if (with.Port)
        key.WritePort = key.ReadPort = key.CallPort = *with.Port;
}

void RewriteInput(TTriDevRefFields& refs, const TRefRewrite& with)
{
    if (with.Station)
        refs.WriteStation = refs.ReadStation = refs.CallStation = *with.Station;
    if (with.Port)
        refs.WritePort = refs.ReadPort = refs.CallPort = *with.Port;
}

} // namespace

// The packed parameter bytes are turned into list positions for the combo boxes; Store packs them
// again.
TFrmHMIProtoState TFrmHMIProtoLogic::Load(const TProjectModel& g)
{
    TFrmHMIProtoState s;
    s.Com1 = comm::ComParamItems(g.Com1Param);
    s.Com2 = comm::ComParamItems(g.Com2Param);
    s.Com1Slave = g.Com1Slave;
    s.Com2Slave = g.Com2Slave;
    s.DefPort = g.DefPort;
    s.DefStation = g.DefStation;
    s.PortForAll = g.PortForAll;
    s.StationForAll = g.StationForAll;
    return s;
}

void TFrmHMIProtoLogic::Store(const TFrmHMIProtoState& state, TProjectModel& g, THmPageData* livePage)
{
    // Clamping comes before the narrowing to a byte, which would otherwise wrap: a station of 300
    // is stored as 255, not 44.
    const auto port = std::uint8_t(std::clamp(state.DefPort, 0, 1));
    const auto station = std::uint8_t(std::clamp(state.DefStation, 0, 255));
    g.PortForAll = state.PortForAll;
    g.StationForAll = state.StationForAll;
    g.DefPort = port;
    g.DefStation = station;
    g.Com1Slave = state.Com1Slave;
    g.Com2Slave = state.Com2Slave;

    // Both fields start empty, so a value whose box is not ticked becomes the default without
    // reaching existing references.
    TRefRewrite with;
    if (state.PortForAll)
        with.Port = port;
    if (state.StationForAll)
        with.Station = station;
    for (const auto& page : g.PageRecs)
        if (page)
            RewriteStream(page->Data, with);
    RewriteProjectRecords(g, with);
    // The open page has objects and records of its own, which the stream rewrite above does not
    // reach.
    if (g.ViewMode == 3 && livePage)
        RewritePage(*livePage, with);

    g.CommonAreaLen = 0;
    prj::MarkChanged();
    g.Com1Param = comm::PackComParam(state.Com1);
    g.Com2Param = comm::PackComParam(state.Com2);
}

void TFrmHMIProtoLogic::RewriteStream(std::vector<std::uint8_t>& stream, const TRefRewrite& with)
{
    if (!with.Port && !with.Station)
        return;
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    // Bytes are overwritten in place and the stream never changes length, so the record offsets
    // stay right throughout the walk.
    while (walker.Next(rec)) {
        for (const std::size_t at : StationOffsets(rec.Code)) {
            // Station and port are checked separately against the record's length. In a record of
            // 20 bytes with a station at 19, the station is written and the port, at 20, is
            // skipped.
            if (with.Station && at < rec.Bytes.size())
                stream[rec.Offset + at] = *with.Station;
            if (with.Port && at + 1 < rec.Bytes.size())
                stream[rec.Offset + at + 1] = *with.Port;
        }
    }
}

void TFrmHMIProtoLogic::RewriteProjectRecords(TProjectModel& g, const TRefRewrite& with)
{
    for (TPgFunKeyRec& key : g.SysFunKeys)
        RewriteKey(key, with);
    for (TPgSysRec& alarm : g.SysPgSysRecs)
        Rewrite(alarm, with);
    for (TPLCValSetRec& ref : g.SysExtRefs)
        Rewrite(ref, with);
    for (const auto& jump : g.SysPgJumps)
        if (jump)
            Rewrite(*jump, with);
    if (g.HasRtc)
        Rewrite(g.ClockRec, with);
    Rewrite(g.PowerOnRec, with);
}

void TFrmHMIProtoLogic::RewritePage(THmPageData& page, const TRefRewrite& with)
{
    for (const auto& obj : page.Objects) {
        if (!obj)
            continue;
        const int type = obj->ObjType;
        // These two types hold three references and need RewriteInput; other objects are changed
        // only if OneRefObject accepts them. An object whose cast fails is passed over.
        if (type == otButton || type == otNumericInput) {
            if (auto* refs = dynamic_cast<TTriDevRefFields*>(obj.get()))
                RewriteInput(*refs, with);
        } else if (OneRefObject(type)) {
            if (auto* ref = dynamic_cast<TDevRefFields*>(obj.get()))
                Rewrite(*ref, with);
        }
    }
    for (TPgFunKeyRec& key : page.FunKeys)
        RewriteKey(key, with);
    for (TPgSysRec& alarm : page.PgSysRecs)
        Rewrite(alarm, with);
    for (const auto& jump : page.PgJumps)
        if (jump)
            Rewrite(*jump, with);
    // An address of -1 keeps the page's write record out of the rewrite.
    if (page.PageWriteRec.Addr != -1)
        Rewrite(page.PageWriteRec, with);
}
