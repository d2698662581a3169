/*
 * Puts the project-wide records on Gorm() back to their start values and rewrites the stored page
 * streams when a project option removes a kind of record. The single resets share ResetRef, and
 * ResetProjectRecords picks the group for each moment. Project data lives in the model's records,
 * the live active page and the byte stream of each stored page, so the strip functions visit all
 * three. A stream is walked to its end before it is changed.
 */
#include "projectrecords.h"

#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/kaobjtype.h"
#include "objects/recordwalker.h"
#include "project/pagedata.h"

namespace prj {

namespace {

bool IsSixDigits(const QString& text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A reference that points nowhere yet, through the default station and port.
void ResetRef(std::int32_t& addr, std::uint8_t& useDevName, std::uint8_t& panelMem, std::uint8_t& station,
              std::uint8_t& port)
{
    addr = -1;
    useDevName = 1;
    panelMem = DefaultPortIsSlave();
    station = Gorm().DefStation;
    port = Gorm().DefPort;
}

} // namespace

bool DefaultPortIsSlave()
{
    const TProjectModel& g = Gorm();
    // The slave flag must belong to the default port: with DefPort 1, Com2Slave decides and
    // Com1Slave is ignored. Another port number gives false.
    return (g.DefPort == 0 && g.Com1Slave) || (g.DefPort == 1 && g.Com2Slave);
}

void InitPgJmpRec(TPgJmpRec& rec)
{
    rec.UseDevName = 1;
    rec.PanelMem = DefaultPortIsSlave();
    rec.Station = Gorm().DefStation;
    rec.Port = Gorm().DefPort;
}

void ResetSysRecRef(TPgSysRec& rec) { ResetRef(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port); }

void ResetFunKeyRec(TPgFunKeyRec& rec)
{
    ResetRef(rec.WriteAddr, rec.WriteUseDevName, rec.WritePanelMem, rec.WriteStation, rec.WritePort);
    ResetRef(rec.ReadAddr, rec.ReadUseDevName, rec.ReadPanelMem, rec.ReadStation, rec.ReadPort);
    ResetRef(rec.CallAddr, rec.CallUseDevName, rec.CallPanelMem, rec.CallStation, rec.CallPort);
    for (int i = 0; i < 4; ++i)
        rec.Password[i] = 255;
    rec.BtnKind = bkNone;
    rec.StateTarget = 255;
    rec.ValType = 255;
    rec.Is32Bit = 255;
    rec.UserLevel = 0;
    rec.TotalState = 1;
}

void ResetSysFunKeys()
{
    TProjectModel& g = Gorm();
    for (TPgFunKeyRec& key : g.SysFunKeys)
        ResetFunKeyRec(key);
    // Flags and records have to be cleared together, because StripUpDownKeys resets a key only
    // while its flag is set.
    g.SysFunKeyUsed.fill(0);
}

void ResetValSetRec(TPLCValSetRec& rec)
{
    ResetRef(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port);
    rec.DevCode = 0;
    rec.Spare = 0;
}

void ResetClockRec() { ResetValSetRec(Gorm().ClockRec); }

void ResetSysPgSysRecs()
{
    for (TPgSysRec& rec : Gorm().SysPgSysRecs) {
        // The order matters: clearing the whole record afterwards would wipe the default station
        // and port that ResetSysRecRef sets, and that call alone would leave the other fields as
        // they were.
        rec = TPgSysRec{};
        ResetSysRecRef(rec);
    }
}

void ResetPowerOnRec()
{
    TMacPowerOnRec& rec = Gorm().PowerOnRec;
    // Like every other reset, the panel-memory flag follows the default port
    // and no value length is left behind.
    ResetRef(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port);
    rec.DevCode = 0;
    rec.RefSpare = 0;
    rec.ValType = 0;
    rec.SetKind = 0;
    rec.ValLen = 0;
    rec.Interval = 0;
    rec.SetValue = 0;
    rec.SetBit = 0;
}

void ResetParaDataRec()
{
    TParaDataSetRec& rec = Gorm().ParaRec;
    ResetRef(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port);
    rec.DevCode = 0;
    rec.Spare = 0;
}

void ResetSysExtRefs()
{
    // ResetValSetRec would not do here, as it also overwrites PanelMem.
    for (TPLCValSetRec& rec : Gorm().SysExtRefs) {
        rec.Station = Gorm().DefStation;
        rec.Addr = -1;
        rec.Port = Gorm().DefPort;
        rec.UseDevName = 1;
        rec.DevCode = 0;
        rec.Spare = 0;
    }
}

void ClearSysPgJumps()
{
    Gorm().SysPgJumps.clear();
    // The list owns the jumps, so this pointer would dangle once they are destroyed.
    Gorm().CurSysPgJump = nullptr;
}

QString FactoryPassword()
{
    const QString value = settings::Read(settings::kFactoryPassword);
    return IsSixDigits(value) ? value : settings::kFactoryPassword.Default;
}

void ResetPasswords() { ResetPasswords(FactoryPassword()); }

// A short password is filled up with zeros on the right, so 123 is stored as 123000 and an empty
// text as six zeros.
void ResetPasswords(const QString& password)
{
    std::array<char, 6> chars;
    chars.fill('0');
    for (int i = 0; i < 6 && i < password.size(); ++i)
        chars[i] = password[i].toLatin1();
    for (TPasswordRec& entry : Gorm().Passwords) {
        entry.Password = chars;
        entry.Level = 0;
    }
}

void SetKeyStrStartValues()
{
    TProjectModel& g = Gorm();
    g.KeyStrStation = 1;
    g.KeyStrPort = 0;
    g.KeyStrStartChar = 2;
    g.KeyStrEndChar = 3;
    for (int i = 0; i < int(g.KeyStrCodes.size()); ++i)
        g.KeyStrCodes[i] = std::uint8_t(0x30 + i);
}

// References take DefStation, DefPort and the slave flags as they stand at the call, so a caller
// that changes these has to do it first, or the records keep the old defaults.
void ResetProjectRecords(ResetMoment moment)
{
    switch (moment) {
    case ResetMoment::FormCreated:
    case ResetMoment::ProjectClosed:
        ResetSysFunKeys();
        ResetPasswords();
        ResetClockRec();
        ResetSysPgSysRecs();
        ResetPowerOnRec();
        ResetParaDataRec();
        ResetSysExtRefs();
        ClearSysPgJumps();
        break;
    // Passwords, external references and page-change conditions are not touched at this moment.
    case ResetMoment::NewProject:
        ResetSysFunKeys();
        ResetClockRec();
        ResetSysPgSysRecs();
        ResetPowerOnRec();
        ResetParaDataRec();
        break;
    case ResetMoment::ProjectRead:
        ResetSysFunKeys();
        ResetClockRec();
        ResetSysPgSysRecs();
        ClearSysPgJumps();
        ResetPowerOnRec();
        ResetParaDataRec();
        break;
    case ResetMoment::CommonAreaDecoded:
        ClearSysPgJumps();
        ResetSysFunKeys();
        ResetParaDataRec();
        ResetSysPgSysRecs();
        ResetPowerOnRec();
        break;
    case ResetMoment::ModelConfirmed:
        ResetSysPgSysRecs();
        break;
    }
}

TPgJmpRec* AddSysPgJump()
{
    TProjectModel& g = Gorm();
    if (g.SysPgJumps.size() >= kMaxSysPgJumps)
        return nullptr;
    auto rec = std::make_unique<TPgJmpRec>();
    InitPgJmpRec(*rec);
    // The address is taken before the move empties rec. It stays valid while the vector grows,
    // because the record itself lives on the heap and only its owning pointer moves.
    g.CurSysPgJump = rec.get();
    g.SysPgJumps.push_back(std::move(rec));
    return g.CurSysPgJump;
}

// A page-change condition counts by being in the list, whatever its address; the other records
// count only when their address is not -1. Three jumps, a clock in use and an active page with ten
// objects and nothing else give 3 + 1 + 10 = 14. Stored streams are not looked at.
int CountConditionEntries(const THmPageData* activePage)
{
    const TProjectModel& g = Gorm();
    int count = int(g.SysPgJumps.size());
    for (const TPgSysRec& rec : g.SysPgSysRecs)
        count += rec.DevAddr != -1;
    count += g.ClockRec.Addr != -1;
    count += g.PowerOnRec.DevAddr != -1;
    for (const TPLCValSetRec& rec : g.SysExtRefs)
        count += rec.Addr != -1;
    if (activePage) {
        count += int(activePage->PgJumps.size());
        count += activePage->PageWriteRec.Addr != -1;
        for (const TPgSysRec& rec : activePage->PgSysRecs)
            count += rec.DevAddr != -1;
        count += int(activePage->Objects.size());
    }
    return count;
}

int StripPgJumps(THmPageData* activePage)
{
    ClearSysPgJumps();
    if (activePage)
        activePage->ClearPgJumps();

    int damaged = 0;
    for (const auto& page : Gorm().PageRecs) {
        if (!page || page->Data.empty())
            continue;
        // The surviving records are gathered in a copy, so a stream that turns out damaged half
        // way has lost nothing.
        std::vector<std::uint8_t> kept;
        kept.reserve(page->Data.size());
        ka::RecordWalker walker(page->Data);
        ka::StreamRecord rec;
        while (walker.Next(rec))
            if (rec.Code != rcPageJump)
                kept.insert(kept.end(), rec.Bytes.begin(), rec.Bytes.end());
        if (!walker.Ok()) {
            ++damaged;
            continue;
        }
        // Whole records are dropped, never altered, so an equal size means that nothing was
        // removed and the page can keep its data.
        if (kept.size() != page->Data.size())
            page->Data = std::move(kept);
    }
    return damaged;
}

} // namespace prj

namespace prj {

namespace {

bool IsUpDownKey(std::uint8_t slot) { return slot == kUpKeySlot || slot == kDownKeySlot; }

// A record of this code must reach the byte the rewrites read; a shorter one
// damages its stream.
bool LongEnough(const ka::StreamRecord& rec, std::uint16_t code, std::size_t at)
{
    // Reading byte at needs at + 1 bytes: for at = 5 a record of 5 bytes fails and one of 6
    // passes. Records of another code pass unread.
    return rec.Code != code || rec.Bytes.size() > at;
}

} // namespace

int ClearPageHideFlags(THmPageData* activePage)
{
    using ka::layout::kPgHideFlagsAt;
    if (activePage)
        activePage->PageHide[0] = 0;

    int damaged = 0;
    for (const auto& page : Gorm().PageRecs) {
        if (!page || page->Data.empty())
            continue;
        // Offsets are only collected during the walk; the bytes are zeroed after the whole stream
        // has proved readable. Zeroing keeps the length, so the offsets still fit.
        std::vector<std::size_t> flags;
        bool whole = true;
        ka::RecordWalker walker(page->Data);
        ka::StreamRecord rec;
        while (whole && walker.Next(rec)) {
            whole = LongEnough(rec, rcPageHide, kPgHideFlagsAt);
            if (rec.Code == rcPageHide)
                flags.push_back(rec.Offset + kPgHideFlagsAt);
        }
        if (!whole || !walker.Ok()) {
            ++damaged;
            continue;
        }
        for (std::size_t at : flags)
            page->Data[at] = 0;
    }
    return damaged;
}

int StripUpDownKeys(THmPageData* activePage)
{
    using ka::layout::kFunKeySlotAt;
    using ka::layout::kObjKeyAt;
    TProjectModel& g = Gorm();
    for (int key : {kUpKeySlot, kDownKeySlot}) {
        if (g.SysFunKeyUsed[key]) {
            ResetFunKeyRec(g.SysFunKeys[key]);
            g.SysFunKeyUsed[key] = 0;
        }
        if (activePage && activePage->PgKeyUsed[key]) {
            ResetFunKeyRec(activePage->FunKeys[key]);
            activePage->PgKeyUsed[key] = 0;
        }
    }
    if (activePage) {
        for (const auto& obj : activePage->Objects) {
            std::uint8_t* key = nullptr;
            if (auto* btn = dynamic_cast<TKaBtn*>(obj.get()))
                key = &btn->RefKey;
            else if (auto* input = dynamic_cast<TKaGetVal*>(obj.get()))
                key = &input->RefKey;
            if (key && IsUpDownKey(*key)) {
                // The flag goes first, because RefKey is the index into ObjKeyUsed: key 10 clears
                // entry 10 and then becomes 255, which would no longer find it.
                activePage->ObjKeyUsed[*key] = 0;
                *key = 255;
            }
        }
    }

    int damaged = 0;
    for (const auto& page : g.PageRecs) {
        if (!page || page->Data.empty())
            continue;
        std::vector<std::uint8_t> kept;
        kept.reserve(page->Data.size());
        bool whole = true;
        ka::RecordWalker walker(page->Data);
        ka::StreamRecord rec;
        while (whole && walker.Next(rec)) {
            whole = LongEnough(rec, rcFunctionKey, kFunKeySlotAt) && LongEnough(rec, otButton, kObjKeyAt)
                    && LongEnough(rec, otNumericInput, kObjKeyAt);
            if (!whole)
                break;
            if (rec.Code == rcFunctionKey && IsUpDownKey(rec.Bytes[kFunKeySlotAt]))
                continue;
            // Once a key record has been dropped, positions in kept lag behind rec.Offset: after a
            // dropped record of 20 bytes, one that stood at 100 starts at 80. The start in kept is
            // therefore taken before the bytes are added.
            const std::size_t at = kept.size();
            kept.insert(kept.end(), rec.Bytes.begin(), rec.Bytes.end());
            if ((rec.Code == otButton || rec.Code == otNumericInput) && IsUpDownKey(rec.Bytes[kObjKeyAt]))
                kept[at + kObjKeyAt] = 255;
        }
        if (!whole || !walker.Ok()) {
            ++damaged;
            continue;
        }
        // Unlike in StripPgJumps, a size test would not do here, since setting a binding to 255
        // changes bytes without changing the length.
        page->Data = std::move(kept);
    }
    return damaged;
}

} // namespace prj
