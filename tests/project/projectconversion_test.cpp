// A controller change carried out on the project: the project records, the
// active page and the stored page streams, and the pruning before a change
// to a word-only controller.
#include "everykind.h"
#include "imagetesting.h"
#include "model/devicefixture.h"
#include "model/plcaddrmap.h"
#include "objects/recordwalker.h"
#include "project/pagerecords.h"
#include "project/pagewriter.h"
#include "project/projectconversion.h"
#include "project/projectrecords.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using every_kind::At;
using image_testing::FakeHost;

constexpr int kGeneral = devfix::kGeneral; // X M D | D DD H C T, no slave port
constexpr int kTarget = 20; // M R | D L R, slave on COM1
constexpr int kWordOnly = 4; // D R, words only

// Addresses of the general fixture's texts.
constexpr std::uint32_t kM20 = 0x801; // code 4
constexpr std::uint32_t kD10 = 0x100A;
constexpr std::uint32_t kD100 = 0x1064;
constexpr std::uint32_t kD1000 = 0x13E8;
constexpr std::uint32_t kH5 = 0x5005;
constexpr std::uint32_t kPanelWord = 0x30002;

// Building a map wipes the global project: both resets and ResetProjectRecords run first. A test
// therefore has to call this before it adds records, pages or keys, and a second call discards
// whatever was set up after the first.
TPlcAddrMap Mapping(int source, int target)
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = devfix::DataPath();
    prj::ResetProjectRecords(prj::ResetMoment::NewProject);
    TPlcAddrMap map;
    EXPECT_TRUE(map.SetSource(source));
    EXPECT_TRUE(map.SetTarget(target));
    return map;
}

// The arguments follow the order in which Spread hands the parts out. Everything but the address,
// the device code and the panel-memory flag is fixed, so two references built here differ in those
// three parts alone.
TRecDevRef Ref(std::int32_t addr, std::uint8_t code = 0, bool panelMem = false)
{
    return TRecDevRef::Make(addr, true, panelMem, 1, 0, 0, code);
}

// The references at `at` of every record with that code, in stream order.
std::vector<TRecDevRef> StoredRefs(const std::vector<std::uint8_t>& data, int code, std::size_t at)
{
    std::vector<TRecDevRef> out;
    ka::RecordWalker walker(data);
    ka::StreamRecord rec;
    // The walk passes over records of other codes. `at` counts from the start of the record's own
    // bytes and must not lie beyond its end, since subspan requires that.
    while (walker.Next(rec)) {
        if (rec.Code != code)
            continue;
        TRecDevRef ref;
        EXPECT_TRUE(ref.Decode(rec.Bytes.subspan(at)));
        out.push_back(ref);
    }
    // A walk that stopped before the end of the stream would return a list that is merely short.
    // This check turns that into a test failure.
    EXPECT_TRUE(walker.AtEnd());
    return out;
}

std::vector<int> Codes(const std::vector<std::uint8_t>& data)
{
    std::vector<int> out;
    ka::RecordWalker walker(data);
    ka::StreamRecord rec;
    while (walker.Next(rec))
        out.push_back(rec.Code);
    return out;
}

// The page's own records, such as alarms, page jumps and function keys, come out along with the
// objects. That is why the tests can look for rcAlarm and rcPageJump in the result.
std::vector<std::uint8_t> Stream(const THmPageData& page)
{
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(prj::WritePageData(page, out, 0, prj::ObjList::Objects).Outcome);
    return out;
}

// The page is encoded at the moment of the call, so later changes to `page` do not reach the
// stored copy. After Mapping's reset the first page added is PageRecs[0], and its title shows up
// in report lines as "0:Stored: ".
void AddStoredPage(const THmPageData& page)
{
    auto rec = std::make_unique<PgDataStr>();
    rec->Title = QStringLiteral("Stored");
    rec->Data = Stream(page);
    Gorm().PageRecs.push_back(std::move(rec));
}

std::unique_ptr<TKaVal> NumDisplay(std::uint32_t addr)
{
    auto o = At<TKaVal>(4, 4, 40, 16);
    o->DevAddr = addr;
    return o;
}

// The notify reference is switched on by giving it an address: with the default kNoDevAddr,
// CallUsed stays false and the button has a write reference alone.
std::unique_ptr<TKaBtn> Button(std::uint8_t kind, std::uint32_t write, std::uint32_t notify = ka::kNoDevAddr)
{
    auto o = At<TKaBtn>(2, 2, 30, 16);
    o->BtnKind = kind;
    o->WriteAddr = write;
    o->CallAddr = notify;
    o->CallUsed = notify != ka::kNoDevAddr;
    o->StateTexts = {TTextItem(QStringLiteral("B")), TTextItem(QString())};
    return o;
}

// Both states get a value, a picture and a text, so the lamp is complete whichever way it picks
// its state. `stateMode` decides whether `addr` is read as a bit or as a value, and that is what
// pruning looks at.
std::unique_ptr<TLight> Lamp(std::uint8_t stateMode, std::uint32_t addr)
{
    auto o = At<TLight>(60, 10, 40, 24);
    o->DevAddr = addr;
    o->StateMode = stateMode;
    o->SetStateNum(2);
    o->StateVals = {0, 1};
    o->StatePics[0] = every_kind::Picture(8, 8);
    o->StatePics[1] = every_kind::Picture(8, 8);
    o->StateTexts = {TTextItem(QStringLiteral("Off")), TTextItem(QStringLiteral("On"))};
    return o;
}

// ResetFunKeyRec runs before the fields are filled in, so the read and notify references keep
// their reset contents unless the test spreads its own into them.
TPgFunKeyRec Key(std::uint8_t kind, std::uint8_t stateTarget, TRecDevRef write)
{
    TPgFunKeyRec key{};
    prj::ResetFunKeyRec(key);
    key.BtnKind = kind;
    key.StateTarget = stateTarget;
    write.Spread(key.WriteAddr, key.WriteUseDevName, key.WritePanelMem, key.WriteStation, key.WritePort,
                 key.WriteSpare, key.WriteDevCode);
    return key;
}

} // namespace

TEST(ProjectConversion, NoReferencesConvertSilently)
{
    const TPlcAddrMap map = Mapping(kGeneral, kTarget);
    FakeHost host;
    // Set beforehand so that the check below proves the conversion clears it. Even a project
    // without one reference counts as modified and has to be compiled again.
    Gorm().Compiled = true;
    QStringList report;
    EXPECT_TRUE(prj::ConvertProject(map, report));
    EXPECT_TRUE(report.isEmpty()) << report.join(u'\n').toStdString();
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
}

TEST(ProjectConversion, ProjectRecordsActivePageAndStoredPages)
{
    TPlcAddrMap map = Mapping(kGeneral, kTarget);
    // D's bit row to M, its word row to R: a kind taken from the wrong byte shows.
    ASSERT_TRUE(map.SetChoice(2, 0));
    // The bit rows come first in the map, so row BitRowCount is the first word row, the source's
    // D. Choice 2 among the target's words D L R is R. Row 2 above is the bit row D of X M D, and
    // its choice 0 is M.
    ASSERT_TRUE(map.SetChoice(map.BitRowCount, 2));
    TProjectModel& g = Gorm();
    FakeHost host;

    g.PowerOnRec.DevAddr = std::int32_t(kH5);
    g.PowerOnRec.UseDevName = 1;
    g.PowerOnRec.SetKind = kCondValue;
    // An address of -1 means no reference. It has to come through as -1 and must not be mapped
    // like a number.
    g.ClockRec.Addr = -1;
    // D10 with a device code. The address is mapped to R10 while the code 5 has to stay as it is.
    g.SysPgSysRecs[1] = {.DevAddr = std::int32_t(kD10), .UseDevName = 1, .DevCode = 5, .CondKind = 0x21};
    auto* panelJump = prj::AddSysPgJump();
    panelJump->DevAddr = std::int32_t(kPanelWord);
    // Panel memory does not belong to the controller, and the target here has a slave port, so
    // this reference must keep both its address and its flag.
    panelJump->PanelMem = 1;
    panelJump->CondKind = kCondValue;
    auto* bitJump = prj::AddSysPgJump();
    // 0x801 with code 4 is M20: word 1, bit 4, or 16 * 1 + 4. The word part is converted and the
    // code is kept.
    bitJump->DevAddr = std::int32_t(kM20);
    bitJump->UseDevName = 1;
    bitJump->DevCode = 4;
    // A key whose write is in panel memory still has its read and notify converted.
    TPgFunKeyRec& key = g.SysFunKeys[3];
    key = Key(bkInputValue, kCondValue, Ref(std::int32_t(kPanelWord), 0, true));
    Ref(std::int32_t(kH5)).Spread(key.ReadAddr, key.ReadUseDevName, key.ReadPanelMem, key.ReadStation,
                                  key.ReadPort, key.ReadSpare, key.ReadDevCode);
    Ref(std::int32_t(kM20), 4).Spread(key.CallAddr, key.CallUseDevName, key.CallPanelMem, key.CallStation,
                                      key.CallPort, key.CallSpare, key.CallDevCode);
    g.SysFunKeyUsed[3] = 1;

    THmPageData live;
    live.Objects.push_back(NumDisplay(kD1000));
    // In a change-page button WriteAddr is not taken as a device address. The number is chosen
    // equal to D1000's address, so a conversion that ignored the button kind would visibly alter
    // it.
    auto change = Button(bkChangePage, kD1000);
    live.Objects.push_back(std::move(change));
    auto clock = At<TRtc>(0, 0, 40, 8);
    clock->DevAddr = ka::kNoDevAddr;
    live.Objects.push_back(std::move(clock));
    host.Active = &live;

    THmPageData stored;
    stored.PgSysRecs[1] = g.SysPgSysRecs[1];
    stored.Objects.push_back(NumDisplay(kD1000));
    stored.Objects.push_back(Button(bkChangePage, kD1000));
    auto input = At<TKaGetVal>(10, 30, 50, 16);
    input->WriteAddr = kH5;
    input->ReadUsed = true;
    // One object with both sorts of reference: the write to H5 has to be converted, while the read
    // from panel memory beside it has to stay.
    input->ReadAddr = kPanelWord;
    input->ReadPanelMem = true;
    stored.Objects.push_back(std::move(input));
    AddStoredPage(stored);
    // Both copies are taken before the conversion. The button's record is looked up in the
    // converted stream further down, as proof that not one of its bytes changed.
    const std::vector<std::uint8_t> before = g.PageRecs[0]->Data;
    const std::vector<std::uint8_t> changeRecord = every_kind::Record(*stored.Objects[1]);

    QStringList report;
    // False goes with a report that has entries; it does not mean that the conversion was
    // abandoned. The expectations below show every other reference carried over.
    EXPECT_FALSE(prj::ConvertProject(map, report));

    EXPECT_EQ(g.PowerOnRec.DevAddr, 0x3005);
    EXPECT_EQ(g.ClockRec.Addr, -1);
    EXPECT_EQ(g.SysPgSysRecs[1].DevAddr, 0x300A); // kind 2 by D's word row, class 1
    EXPECT_EQ(g.SysPgSysRecs[1].DevCode, 5);
    EXPECT_EQ(panelJump->DevAddr, std::int32_t(kPanelWord));
    EXPECT_EQ(panelJump->PanelMem, 1);
    EXPECT_EQ(bitJump->DevAddr, 0x3001);
    EXPECT_EQ(bitJump->DevCode, 4);
    EXPECT_EQ(key.WriteAddr, std::int32_t(kPanelWord));
    EXPECT_EQ(key.ReadAddr, 0x3005);
    EXPECT_EQ(key.CallAddr, 0x3001);

    auto* display = static_cast<TKaVal*>(live.Objects[0].get());
    // D1000 lies beyond the last R, so it is limited to 0x3000 + 99 = 0x3063. The display text
    // must follow the new address.
    EXPECT_EQ(display->DevAddr, 0x3063u); // D's word row goes to R, which ends at 99
    EXPECT_EQ(display->DevText, "R99");
    auto* liveChange = static_cast<TKaBtn*>(live.Objects[1].get());
    EXPECT_EQ(liveChange->WriteAddr, kD1000);
    EXPECT_EQ(static_cast<TRtc*>(live.Objects[2].get())->DevAddr, ka::kNoDevAddr);

    const std::vector<std::uint8_t>& after = g.PageRecs[0]->Data;
    // References are replaced by others of the same size, so the stream keeps its length and the
    // record offsets used below stay valid.
    ASSERT_EQ(after.size(), before.size());
    const auto alarms = StoredRefs(after, rcAlarm, 4);
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].Addr, 0x300A);
    EXPECT_EQ(alarms[0].DevCode, 5);
    EXPECT_EQ(StoredRefs(after, otNumericDisplay, 14).at(0).Addr, 0x3063);
    // In a numeric input's record the write reference starts at byte 14 and the read reference at
    // byte 23. The first is converted and the second is still the panel word.
    EXPECT_EQ(StoredRefs(after, otNumericInput, 14).at(0).Addr, 0x3005);
    EXPECT_EQ(StoredRefs(after, otNumericInput, 23).at(0), Ref(std::int32_t(kPanelWord), 0, true));
    // The change-page button's record is the same bytes.
    EXPECT_NE(std::search(after.begin(), after.end(), changeRecord.begin(), changeRecord.end()), after.end());

    // One line per reference not mapped exactly: the live and the stored display.
    ASSERT_EQ(report.size(), 2) << report.join(u'\n').toStdString();
    EXPECT_TRUE(report[0].endsWith(QStringLiteral("D1000 -> R99"))) << report[0].toStdString();
    // The page as the page tree names it.
    EXPECT_TRUE(report[1].startsWith(QStringLiteral("0:Stored: "))) << report[1].toStdString();
}

TEST(ProjectConversion, PanelMemoryOnlyLeavesTheLivePageForATargetWithoutSlavePorts)
{
    // The direction is reversed here: the source has a slave port and the target has none. Panel
    // address 7 is used in the project's jump, in the live page and in the stored page, and just
    // the live one is replaced.
    const TPlcAddrMap map = Mapping(kTarget, kGeneral);
    TProjectModel& g = Gorm();
    FakeHost host;
    auto* project = prj::AddSysPgJump();
    project->DevAddr = 7;
    project->PanelMem = 1;
    THmPageData live;
    auto* jump = live.AddPgJump();
    jump->DevAddr = 7;
    jump->PanelMem = 1;
    jump->UseDevName = 1;
    host.Active = &live;
    THmPageData stored;
    *stored.AddPgJump() = *jump;
    AddStoredPage(stored);

    QStringList report;
    EXPECT_FALSE(prj::ConvertProject(map, report));
    EXPECT_EQ(project->DevAddr, 7);
    EXPECT_EQ(project->PanelMem, 1);
    // The stored page still refers to panel address 7, although it was copied from the same jump
    // as the live page, which is converted below.
    EXPECT_EQ(StoredRefs(g.PageRecs[0]->Data, rcPageJump, 4).at(0).Addr, 7);
    EXPECT_EQ(jump->DevAddr, 0x800); // the target's default bit
    EXPECT_EQ(jump->PanelMem, 0);
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].endsWith(QStringLiteral("@B7 -> M0"))) << report[0].toStdString();
}

TEST(ProjectConversion, DamagedStreamIsLeftWhole)
{
    // The word-only map is built first because the next Mapping call resets the project. Built
    // after AddStoredPage, it would wipe the stream under test.
    const TPlcAddrMap words = Mapping(kGeneral, kWordOnly);
    const TPlcAddrMap map = Mapping(kGeneral, kTarget);
    FakeHost host;
    THmPageData stored;
    stored.Objects.push_back(NumDisplay(kD1000));
    AddStoredPage(stored);
    std::vector<std::uint8_t>& data = Gorm().PageRecs[0]->Data;
    data.insert(data.end(), {0x03, 0xE8, 0x00, 0x40, 0x00}); // a record longer than the rest of the stream
    const std::vector<std::uint8_t> before = data;

    QStringList report;
    prj::ConvertProject(map, report);
    // The display ahead of the damaged record is well formed and its D1000 could be converted, yet
    // nothing is written back: a stream is changed as a whole or not at all.
    EXPECT_EQ(data, before);
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].contains(QStringLiteral("damaged"))) << report[0].toStdString();
    // Pruning meets the same stream, gives the same single message and leaves the bytes alone as
    // well.
    EXPECT_EQ(prj::RemoveUnsupported(words), report);
    EXPECT_EQ(data, before);
}

// A word-only controller can still serve anything that reads or writes a whole value. The same
// page is used live and stored, so both ways of searching are covered.
TEST(ProjectConversion, ValueReferencesNeedNoPruning)
{
    const TPlcAddrMap map = Mapping(kGeneral, kWordOnly);
    FakeHost host;
    auto* jump = prj::AddSysPgJump();
    jump->DevAddr = std::int32_t(kD100);
    jump->CondKind = kCondValue;
    THmPageData live;
    live.Objects.push_back(NumDisplay(kD100));
    live.Objects.push_back(Lamp(kStateFromValue, kD100));
    live.Objects.push_back(Button(bkInputValue, kD100));
    host.Active = &live;
    AddStoredPage(live);
    EXPECT_TRUE(prj::FindUnsupported(map).isEmpty());
}

TEST(ProjectConversion, PruningRemovesBitItemsAndNotifyReferences)
{
    const TPlcAddrMap map = Mapping(kGeneral, kWordOnly);
    TProjectModel& g = Gorm();
    FakeHost host;
    auto* bitJump = prj::AddSysPgJump();
    bitJump->DevAddr = std::int32_t(kM20);
    bitJump->CondKind = kCondBit;
    auto* valueJump = prj::AddSysPgJump();
    valueJump->DevAddr = std::int32_t(kD100);
    valueJump->CondKind = kCondValue;
    g.SysFunKeys[0] = Key(bkSetOn, kCondBit, Ref(std::int32_t(kM20), 4));
    g.SysFunKeyUsed[0] = 1;

    THmPageData live;
    live.Objects.push_back(Lamp(kStateFromBit, kM20));
    live.Objects.push_back(Lamp(kStateFromValue, kD100));
    live.Objects.push_back(Button(bkInputValue, kD100, kM20));
    auto bitButton = Button(bkSetOn, kM20);
    // The button claims object key 2. When pruning removes the button it must also release the
    // key, which is checked through ObjKeyUsed below.
    bitButton->RefKey = 2;
    live.ObjKeyUsed[2] = 1;
    live.Objects.push_back(std::move(bitButton));
    host.Active = &live;

    THmPageData stored;
    stored.FunKeys[5] = Key(bkSetOn, kCondBit, Ref(std::int32_t(kM20), 4));
    // This object is removed from the stored page although the test gives it no address, so its
    // kind is enough to make it unsupported.
    stored.Objects.push_back(At<TKaDevBmp>(0, 0, 16, 16));
    stored.Objects.push_back(Lamp(kStateFromBit, kM20));
    stored.Objects.push_back(Lamp(kStateFromValue, kD100));
    stored.Objects.push_back(Button(bkInputValue, kD100, kM20));
    AddStoredPage(stored);
    const std::vector<std::uint8_t> before = g.PageRecs[0]->Data;

    // Looking changes nothing.
    const QStringList found = prj::FindUnsupported(map);
    EXPECT_EQ(g.PageRecs[0]->Data, before);
    EXPECT_EQ(g.SysPgJumps.size(), 2u);
    EXPECT_EQ(live.Objects.size(), 4u);

    const QStringList report = prj::RemoveUnsupported(map);
    // Two entries come from the project (bit jump, key), three from the live page (bit lamp,
    // notify, bit button) and four from the stored page (function key, device bitmap, bit lamp,
    // notify): 2 + 3 + 4 = 9.
    EXPECT_EQ(report.size(), 9) << report.join(u'\n').toStdString();
    EXPECT_EQ(found, report) << "the question names what the removal does";
    ASSERT_EQ(g.SysPgJumps.size(), 1u);
    // Compared by pointer, so the surviving jump is the original object. bitJump was owned by the
    // list and must not be used from here on.
    EXPECT_EQ(g.SysPgJumps[0].get(), valueJump);
    // The emptied key is written no more.
    EXPECT_EQ(g.SysFunKeys[0].BtnKind, bkNone);
    EXPECT_EQ(g.SysFunKeyUsed[0], 0);
    std::vector<std::uint8_t> keys;
    EXPECT_EQ(prj::AppendFunKeyRecords(keys, g.SysFunKeys), 0u);

    // Removal closes the gaps: the value lamp moves from index 1 to 0 and the input button from 2
    // to 1.
    ASSERT_EQ(live.Objects.size(), 2u);
    EXPECT_EQ(static_cast<TLight*>(live.Objects[0].get())->StateMode, kStateFromValue);
    auto* input = static_cast<TKaBtn*>(live.Objects[1].get());
    EXPECT_EQ(input->BtnKind, bkInputValue);
    // An unsupported notify does not cost the button its place. The notify is cleared and switched
    // off, and the write to D100 stays.
    EXPECT_EQ(input->CallAddr, ka::kNoDevAddr);
    EXPECT_FALSE(input->CallUsed);
    EXPECT_EQ(input->WriteAddr, kD100);
    EXPECT_EQ(live.ObjKeyUsed[2], 0);

    const std::vector<std::uint8_t>& after = g.PageRecs[0]->Data;
    EXPECT_EQ(Codes(after), (std::vector<int>{otLamp, otButton}));
    // Byte 32 of a button's record holds the notify reference, which is now -1 for none. The write
    // reference at byte 14 is unchanged.
    EXPECT_EQ(StoredRefs(after, otButton, 32).at(0).Addr, -1);
    EXPECT_EQ(StoredRefs(after, otButton, 14).at(0).Addr, std::int32_t(kD100));

    // Pruning leaves nothing behind for a second search to find, so the controller change can
    // follow directly.
    EXPECT_TRUE(prj::FindUnsupported(map).isEmpty());
}
