/*
 * Checks how the project's fixed records get their start values, how condition entries are counted
 * and limited, and how conditions are cut out of stored pages. The tests work on the global model
 * behind Gorm(), which the fixture resets before each one. For the resets, records are first
 * filled with a marker byte, so a field that was left alone shows as clearly as one that was set.
 * The reference defaults come from DefStation, DefPort and the slave flags, so these must be in
 * place before a reset runs or a page is constructed.
 */
#include "common/bytes.h"
#include "model/projectmodel.h"
#include "project/pagedata.h"
#include "project/pagerecords.h"
#include "project/projectrecords.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Every byte 0x5A, so a test sees which fields a reset touched.
template <typename T>
void Scramble(T& value)
{
    // Writing raw bytes over an object is defined only for trivially copyable types. The assertion
    // stops a record that gains an owning member from being scrambled.
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&value), 0x5A, sizeof value);
}

void ScrambleProjectRecords()
{
    TProjectModel& g = Gorm();
    Scramble(g.SysFunKeys);
    Scramble(g.SysFunKeyUsed);
    Scramble(g.SysPgSysRecs);
    Scramble(g.PowerOnRec);
    Scramble(g.ClockRec);
    Scramble(g.ParaRec);
    Scramble(g.Passwords);
    Scramble(g.SysExtRefs);
    // The conditions are held through owning pointers and cannot be overwritten with bytes. Three
    // entries take the marker's place, and a reset shows by emptying the list.
    g.SysPgJumps.clear();
    for (int i = 0; i < 3; ++i)
        prj::AddSysPgJump();
}

struct Defaults {
    std::uint8_t station, port, panelMem;
};

class ProjectRecords : public ::testing::Test {
protected:
    void SetUp() override { ResetGorm(); }
};

} // namespace

TEST_F(ProjectRecords, ResetValuesFollowTheDefaultPort)
{
    // The panel-memory default is 1 when the default port is itself a slave: port 0 goes by
    // com1Slave, port 1 by com2Slave. The third row has com1Slave on with port 1 and therefore
    // expects 0.
    const struct {
        std::uint8_t port;
        bool com1Slave, com2Slave;
        std::uint8_t panelMem;
    } ports[] = {
        {0, false, false, 0},
        {0, true, false, 1},
        {1, true, false, 0},
        {1, false, true, 1},
    };
    for (const auto& p : ports) {
        SCOPED_TRACE(testing::Message() << "port " << int(p.port) << " slaves " << p.com1Slave << p.com2Slave);
        ResetGorm();
        TProjectModel& g = Gorm();
        // Set after ResetGorm, which would wipe them, and before the reset below, which reads
        // them.
        g.DefStation = 7;
        g.DefPort = p.port;
        g.Com1Slave = p.com1Slave;
        g.Com2Slave = p.com2Slave;
        ScrambleProjectRecords();
        prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
        const std::uint8_t s = 7, port = p.port, pm = p.panelMem;

        for (int i = 0; i < kFunKeyCount; ++i) {
            const TPgFunKeyRec& k = g.SysFunKeys[i];
            EXPECT_EQ(k.WriteAddr, -1);
            EXPECT_EQ(k.ReadAddr, -1);
            EXPECT_EQ(k.CallAddr, -1);
            // The write, read and call references of a key follow the same rule, so one loop
            // checks all three.
            for (auto [named, panel, station, kport] : {
                     std::tuple{k.WriteUseDevName, k.WritePanelMem, k.WriteStation, k.WritePort},
                     {k.ReadUseDevName, k.ReadPanelMem, k.ReadStation, k.ReadPort},
                     {k.CallUseDevName, k.CallPanelMem, k.CallStation, k.CallPort}}) {
                EXPECT_EQ(named, 1);
                EXPECT_EQ(panel, pm);
                EXPECT_EQ(station, s);
                EXPECT_EQ(kport, port);
            }
            // Only the first four of the five password bytes become FF; the last keeps the marker.
            EXPECT_EQ(ToHex(k.Password), "FF FF FF FF 5A");
            EXPECT_EQ(k.BtnKind, bkNone);
            EXPECT_EQ(k.StateTarget, 255);
            EXPECT_EQ(k.ValType, 255);
            EXPECT_EQ(k.Is32Bit, 255);
            EXPECT_EQ(k.UserLevel, 0);
            EXPECT_EQ(k.TotalState, 1);
            EXPECT_EQ(k.IntDigits, 0x5A) << "fields the reset does not name keep their value";
            EXPECT_EQ(g.SysFunKeyUsed[i], 0);
        }
        for (const TPgSysRec& a : g.SysPgSysRecs) {
            // The expected record starts from a default-constructed one and changes five fields.
            // Comparing all bytes shows that the alarm records are rebuilt completely, unlike the
            // function keys, where unnamed fields survive.
            TPgSysRec expect;
            expect.DevAddr = -1;
            expect.UseDevName = 1;
            expect.PanelMem = pm;
            expect.Station = s;
            expect.Port = port;
            EXPECT_EQ(std::memcmp(&a, &expect, sizeof a), 0);
        }
        for (const TPLCValSetRec* v : {&g.ClockRec}) {
            EXPECT_EQ(v->Addr, -1);
            EXPECT_EQ(v->Station, s);
            EXPECT_EQ(v->Port, port);
            EXPECT_EQ(v->UseDevName, 1);
            EXPECT_EQ(v->PanelMem, pm);
            EXPECT_EQ(v->DevCode, 0);
            EXPECT_EQ(v->Spare, 0);
        }
        const TMacPowerOnRec& m = g.PowerOnRec;
        EXPECT_EQ(m.DevAddr, -1);
        EXPECT_EQ(m.Station, s);
        EXPECT_EQ(m.Port, port);
        EXPECT_EQ(m.UseDevName, 1);
        EXPECT_EQ(m.PanelMem, pm);
        // The fields are joined with OR, so the result is 0 only when each of them is 0.
        EXPECT_EQ(m.DevCode | m.RefSpare | m.ValType | m.SetKind | m.ValLen | m.Interval | m.SetBit, 0);
        EXPECT_EQ(m.SetValue, 0u);
        const TParaDataSetRec& b = g.ParaRec;
        EXPECT_EQ(b.Addr, -1);
        EXPECT_EQ(b.Station, s);
        EXPECT_EQ(b.Port, port);
        EXPECT_EQ(b.UseDevName, 1);
        EXPECT_EQ(b.PanelMem, pm);
        EXPECT_EQ(b.DevCode | b.Spare, 0);
        // Unlike the address and the station, Length is not part of the reset, so four marker
        // bytes remain.
        EXPECT_EQ(b.Length, 0x5A5A5A5Au) << "the block keeps its length";
        for (const TPLCValSetRec& e : g.SysExtRefs) {
            EXPECT_EQ(e.Addr, -1);
            EXPECT_EQ(e.Station, s);
            EXPECT_EQ(e.Port, port);
            EXPECT_EQ(e.UseDevName, 1);
            EXPECT_EQ(e.DevCode | e.Spare, 0);
            EXPECT_EQ(e.PanelMem, 0x5A) << "the extra references keep their panel-memory flag";
        }
        for (const TPasswordRec& pw : g.Passwords)
            EXPECT_EQ(pw.Level, 0);
        EXPECT_TRUE(g.SysPgJumps.empty());
        EXPECT_EQ(g.CurSysPgJump, nullptr);

        // A new condition and a new page take the same reference defaults.
        const TPgJmpRec* jump = prj::AddSysPgJump();
        // A new condition starts at address 0, not at the -1 that marks an unset reference in the
        // reset records.
        EXPECT_EQ(jump->DevAddr, 0);
        EXPECT_EQ(jump->UseDevName, 1);
        EXPECT_EQ(jump->PanelMem, pm);
        EXPECT_EQ(jump->Station, s);
        EXPECT_EQ(jump->Port, port);
        // Constructed inside the loop, because the page takes its defaults from the model at that
        // moment.
        THmPageData page;
        EXPECT_EQ(page.PageWriteRec.Addr, -1);
        EXPECT_EQ(page.PageWriteRec.PanelMem, pm);
        EXPECT_EQ(page.PgSysRecs[1].DevAddr, -1);
        EXPECT_EQ(page.PgSysRecs[1].PanelMem, pm);
        EXPECT_EQ(page.FunKeys[13].BtnKind, bkNone);
        EXPECT_EQ(page.FunKeys[13].WritePanelMem, pm);
        // The project's own keys get FF in their password on a reset, while a newly constructed
        // page starts with zeros.
        EXPECT_EQ(ToHex(page.FunKeys[13].Password), "00 00 00 00 00") << "a page's keys keep their password bytes";
    }
}

TEST_F(ProjectRecords, WhichRecordsEachMomentResets)
{
    // Each record group has a bit of its own, so one number describes a whole reset. NewProject,
    // for example, gives 1 + 4 + 8 + 16 + 32 = 61, which leaves out passwords, extra references
    // and conditions.
    constexpr unsigned Keys = 1, Passwords = 2, Clock = 4, Alarms = 8, PowerOn = 16, Para = 32, Ext = 64,
                       Jumps = 128;
    const unsigned all = Keys | Passwords | Clock | Alarms | PowerOn | Para | Ext | Jumps;
    const struct {
        prj::ResetMoment moment;
        unsigned resets;
    } moments[] = {
        {prj::ResetMoment::FormCreated, all},
        {prj::ResetMoment::ProjectClosed, all},
        {prj::ResetMoment::NewProject, Keys | Clock | Alarms | PowerOn | Para},
        {prj::ResetMoment::ProjectRead, Keys | Clock | Alarms | Jumps | PowerOn | Para},
        {prj::ResetMoment::CommonAreaDecoded, Jumps | Keys | Para | Alarms | PowerOn},
        {prj::ResetMoment::ModelConfirmed, Alarms},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(int(m.moment));
        ResetGorm();
        ScrambleProjectRecords();
        prj::ResetProjectRecords(m.moment);
        const TProjectModel& g = Gorm();
        // One field stands for each group. The marker can be neither -1, 0 nor bkNone, so a match
        // means that the reset wrote the field.
        unsigned reset = 0;
        reset |= g.SysFunKeys[0].BtnKind == bkNone ? Keys : 0u;
        reset |= g.Passwords[0].Level == 0 ? Passwords : 0u;
        reset |= g.ClockRec.Addr == -1 ? Clock : 0u;
        reset |= g.SysPgSysRecs[0].DevAddr == -1 ? Alarms : 0u;
        reset |= g.PowerOnRec.DevAddr == -1 ? PowerOn : 0u;
        reset |= g.ParaRec.Addr == -1 ? Para : 0u;
        reset |= g.SysExtRefs[1].Addr == -1 ? Ext : 0u;
        reset |= g.SysPgJumps.empty() ? Jumps : 0u;
        // Comparing the whole mask also catches a group that was reset although the moment should
        // leave it alone.
        EXPECT_EQ(reset, m.resets);
    }
}

TEST_F(ProjectRecords, ConditionEntryCountAndItsLimit)
{
    TProjectModel& g = Gorm();
    prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
    THmPageData page;
    EXPECT_EQ(prj::CountConditionEntries(&page), 0);

    // The steps build on each other, so each count includes everything added before. The buzzer
    // step uses address 0 and still counts, since only -1 means unset.
    const struct {
        const char* what;
        std::function<void()> add;
        int count;
    } steps[] = {
        {"LED alarm alone", [&] { g.SysPgSysRecs[1].DevAddr = 3; }, 1},
        {"buzzer alarm", [&] { g.SysPgSysRecs[0].DevAddr = 0; }, 2},
        {"clock", [&] { g.ClockRec.Addr = 10; }, 3},
        {"power-on macro", [&] { g.PowerOnRec.DevAddr = 11; }, 4},
        {"20 project conditions",
            [&] {
                for (int i = 0; i < 20; ++i)
                    prj::AddSysPgJump();
            },
            24},
        {"44 objects",
            [&] {
                for (int i = 0; i < 44; ++i)
                    page.Objects.push_back(std::make_unique<TKaObj>());
            },
            68},
        {"an extra system reference", [&] { g.SysExtRefs[0].Addr = 1; }, 69},
        {"page condition, write address and LED alarm",
            [&] {
                page.AddPgJump();
                page.PageWriteRec.Addr = 5;
                page.PgSysRecs[1].DevAddr = 6;
            },
            72},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.add();
        EXPECT_EQ(prj::CountConditionEntries(&page), step.count);
        // The limit lies between two steps: 68 entries are still accepted and 69 count as full.
        EXPECT_EQ(prj::ConditionEntriesFull(step.count), step.count > 68);
    }
    // Of the 72 entries, 44 objects and 3 page references belong to the page. The remaining 25 are
    // 4 single records, 20 conditions and 1 extra reference.
    EXPECT_EQ(prj::CountConditionEntries(nullptr), 25) << "without an active page only the project counts";
}

TEST_F(ProjectRecords, ConditionListsHoldTwenty)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(prj::AddSysPgJump(), nullptr);
    // Remembers the twentieth entry, to show that the refused one changes neither the list nor the
    // current pointer.
    const TPgJmpRec* last = Gorm().CurSysPgJump;
    EXPECT_EQ(last, Gorm().SysPgJumps.back().get());
    EXPECT_EQ(prj::AddSysPgJump(), nullptr);
    EXPECT_EQ(Gorm().SysPgJumps.size(), 20u);
    EXPECT_EQ(Gorm().CurSysPgJump, last);

    THmPageData page;
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(page.AddPgJump(), nullptr);
    EXPECT_EQ(page.AddPgJump(), nullptr);
    EXPECT_EQ(page.NewPgJump, page.PgJumps.back().get());
    page.ClearPgJumps();
    EXPECT_TRUE(page.PgJumps.empty());
    // NewPgJump points into the list, so clearing the list has to reset it or it would refer to a
    // deleted entry.
    EXPECT_EQ(page.NewPgJump, nullptr);
}

TEST_F(ProjectRecords, PageResetsTouchOnlyWhatIsInUse)
{
    THmPageData page;
    // Slot 0 is never assigned in this test, so its copy shows whether the reset writes to unused
    // slots.
    const TPgFunKeyRec untouched = page.FunKeys[0];
    for (int slot : {1, 3}) {
        page.FunKeys[slot].BtnKind = bkAlternate;
        page.FunKeys[slot].WriteAddr = 42;
        page.FunKeys[slot].Password = {'A', 'B', 'C', 'D', 0};
        page.PgKeyUsed[slot] = 1;
    }
    // The marker goes in first and BtnKind is then set back to bkNone, so the slot counts as empty
    // while its other bytes would reveal a write.
    Scramble(page.FunKeys[5]);
    page.FunKeys[5].BtnKind = bkNone; // an empty slot stays as it is, whatever it holds
    const TPgFunKeyRec empty5 = page.FunKeys[5];
    page.ResetFunKeys();
    for (int slot : {1, 3}) {
        EXPECT_EQ(page.FunKeys[slot].BtnKind, bkNone);
        EXPECT_EQ(page.FunKeys[slot].WriteAddr, -1);
        // The password survives although the key itself is cleared, so a page reset does not wipe
        // it.
        EXPECT_EQ(ToHex(page.FunKeys[slot].Password), "41 42 43 44 00");
        EXPECT_EQ(page.PgKeyUsed[slot], 0);
    }
    EXPECT_EQ(std::memcmp(&page.FunKeys[0], &untouched, sizeof untouched), 0);
    EXPECT_EQ(std::memcmp(&page.FunKeys[5], &empty5, sizeof empty5), 0);

    page.PgSysRecs[0].DevAddr = 9;
    page.PgSysRecs[0].CondKind = kCondValue;
    page.PgSysRecs[0].CmpValue = 1234;
    page.ResetSysRecs();
    // Only the reference goes back to unset. The condition kind and its compare value stay, so
    // this is a narrower reset than the one for the project's alarm records.
    EXPECT_EQ(page.PgSysRecs[0].DevAddr, -1);
    EXPECT_EQ(page.PgSysRecs[0].CondKind, kCondValue);
    EXPECT_EQ(page.PgSysRecs[0].CmpValue, 1234u);
}

TEST_F(ProjectRecords, StripPgJumpsRemovesEveryCondition)
{
    TProjectModel& g = Gorm();
    prj::AddSysPgJump();
    THmPageData active;
    active.AddPgJump();

    std::vector<std::uint8_t> stream;
    TPgJmpRec bit, value;
    value.CondKind = kCondValue;
    // The stream alternates records to keep with conditions to remove, and the keep marks note
    // where each stretch ends. A condition sits both early and in the middle, so the remaining
    // parts must close up in the right order.
    prj::AppendPageHideRecord(stream, {1, 0});
    prj::AppendPgJmpRecord(stream, bit);
    const std::size_t keep1 = stream.size();
    prj::AppendValSetRecord(stream, rcPageNumberWrite, TPLCValSetRec{});
    const std::size_t keep2 = stream.size();
    prj::AppendPgJmpRecord(stream, value);
    const std::size_t keep3 = stream.size();
    const std::vector<std::uint8_t> object = Hex("00 11 00 06 AB CD");
    stream.insert(stream.end(), object.begin(), object.end());

    // The expected bytes are the 8 of the first record, then the number-write record, then the
    // object at the end.
    std::vector<std::uint8_t> expect(stream.begin(), stream.begin() + 8);
    expect.insert(expect.end(), stream.begin() + keep1, stream.begin() + keep2);
    expect.insert(expect.end(), stream.begin() + keep3, stream.end());

    const std::vector<std::uint8_t> damaged = Hex("03 E8 00 12 00 00 00 00 00 00 03 E8 00 00");
    const std::vector<std::uint8_t> noConditions = Hex("03 EB 00 08 01 00 00 00");
    // Each page gets its own copy, so the originals stay unchanged for the comparisons below.
    for (const std::vector<std::uint8_t>* data : {&std::as_const(stream), &damaged, &noConditions}) {
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
        g.PageRecs.back()->Data = *data;
    }
    g.PageRecs.push_back(std::make_unique<PgDataStr>()); // an empty page

    // One stored page was altered. Conditions also went from the project, the active page and
    // twice from that stream, so the result does not count conditions.
    EXPECT_EQ(prj::StripPgJumps(&active), 1);
    EXPECT_TRUE(g.SysPgJumps.empty());
    EXPECT_EQ(g.CurSysPgJump, nullptr);
    EXPECT_TRUE(active.PgJumps.empty());
    EXPECT_EQ(ToHex(g.PageRecs[0]->Data), ToHex(expect));
    // The two removed records take 18 and 22 bytes, so the page shrinks by 40.
    EXPECT_EQ(g.PageRecs[0]->Size(), int(stream.size() - 18 - 22));
    EXPECT_EQ(g.PageRecs[1]->Data, damaged) << "a damaged stream is left as it is";
    EXPECT_EQ(g.PageRecs[2]->Data, noConditions);
    EXPECT_EQ(g.PageRecs[3]->Size(), 0);
}

TEST_F(ProjectRecords, PasswordsAndKeyStringStartValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Settings are sent to the temporary folder before the first QSettings object exists, so the
    // test neither reads nor changes those of the user running it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("NorvikTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ProjectRecords"));

    // A setting is used only when it has exactly six digits. Five digits, seven digits or a letter
    // among them fall back to six zeros, the same as no setting.
    const struct {
        const char* setting; // nullptr: not set
        const char* password;
    } cases[] = {
        {nullptr, "000000"},
        {"482913", "482913"},
        {"12345", "000000"},
        {"1234567", "000000"},
        {"12a456", "000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        {
            // The inner block ends the life of this object, which writes its change out before
            // FactoryPassword reads the setting.
            QSettings settings;
            if (c.setting)
                settings.setValue(QStringLiteral("Project/FactoryPassword"), QString::fromLatin1(c.setting));
            else
                settings.remove(QStringLiteral("Project/FactoryPassword"));
        }
        EXPECT_EQ(prj::FactoryPassword(), QString::fromLatin1(c.password));
        Scramble(Gorm().Passwords);
        prj::ResetPasswords();
        for (const TPasswordRec& entry : Gorm().Passwords) {
            // The length is given explicitly, so the comparison does not depend on a terminating
            // zero in the record.
            EXPECT_EQ(std::string(entry.Password.data(), 6), c.password);
            EXPECT_EQ(entry.Level, 0);
        }
    }

    prj::SetKeyStrStartValues();
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.KeyStrStation, 1);
    EXPECT_EQ(g.KeyStrPort, 0);
    EXPECT_EQ(g.KeyStrStartChar, 2);
    EXPECT_EQ(g.KeyStrEndChar, 3);
    // The sixteen codes are consecutive: entry i holds 0x30 + i, so entry 10 is 3A and the last,
    // entry 15, is 3F.
    EXPECT_EQ(ToHex(g.KeyStrCodes), "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F");
}
