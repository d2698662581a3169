// The panel protocol dialog's OK: the stored settings and the rewrite of the
// port and station of every device reference in the project.
#include "comm/frmhmiprotologic.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "project/objfactory.h"
#include "project/pagedata.h"
#include "project/pagewriter.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of code and length with the given bytes placed at their offsets;
// every other byte 0xEE.
Bytes Record(int code, int length, std::initializer_list<std::pair<std::size_t, std::uint8_t>> at)
{
    // The filler makes a write to a wrong offset show up in a comparison, which zeros could hide.
    // The length must be at least 4 and the offsets below it, since indexing is unchecked.
    // Record(13, 40, ...) starts 00 0D 00 28.
    Bytes r(std::size_t(length), 0xEE);
    r[0] = std::uint8_t(code >> 8);
    r[1] = std::uint8_t(code);
    r[2] = std::uint8_t(length >> 8);
    r[3] = std::uint8_t(length);
    for (const auto& [offset, value] : at)
        r[offset] = value;
    return r;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Numeric display (station 03, port 00), button (stations 03 04 05, ports
// 00 00 01), page change (station 02), static text (no reference).
Bytes Display(std::uint8_t s, std::uint8_t p) { return Record(2, 22, {{19, s}, {20, p}}); }
// The three references sit nine bytes apart, at 19, 28 and 37, each a station byte followed by its
// port byte.
Bytes Button(std::uint8_t s1, std::uint8_t p1, std::uint8_t s2, std::uint8_t p2, std::uint8_t s3, std::uint8_t p3)
{
    return Record(13, 40, {{19, s1}, {20, p1}, {28, s2}, {29, p2}, {37, s3}, {38, p3}});
}
// Here the station is at offset 9 instead of 19, so a rewrite has to pick offsets by record code.
// 1000 also needs both code bytes: 03 E8.
Bytes Jump(std::uint8_t s, std::uint8_t p) { return Record(1000, 32, {{9, s}, {10, p}}); }
// Puts plausible station and port values at the offsets the other records use. A rewrite that
// ignored the record code would change them and fail the comparison.
Bytes Text() { return Record(1, 24, {{19, 0x03}, {20, 0x00}, {9, 0x02}}); }

// Records of 22, 40, 32 and 24 bytes, starting at 0, 22, 62 and 94. A wrong step over one of them
// misplaces the rewrites after it.
Bytes Sample() { return Cat({Display(3, 0), Button(3, 0, 4, 0, 5, 1), Jump(2, 0), Text()}); }

TEST(FrmHMIProtoRewrite, StreamRecordsByTheirTable)
{
    struct Case {
        const char* Name;
        // Port first, then station. An empty value leaves that byte of a reference as it was, so
        // {nullopt, 7} turns station 5 port 1 into station 7 port 1.
        TRefRewrite With;
        Bytes Expected;
    };
    const Case cases[] = {
        {"station only", {std::nullopt, 7}, Cat({Display(7, 0), Button(7, 0, 7, 0, 7, 1), Jump(7, 0), Text()})},
        {"both", {1, 7}, Cat({Display(7, 1), Button(7, 1, 7, 1, 7, 1), Jump(7, 1), Text()})},
        {"port only", {1, std::nullopt}, Cat({Display(3, 1), Button(3, 1, 4, 1, 5, 1), Jump(2, 1), Text()})},
        {"neither", {}, Sample()},
    };
    for (const Case& c : cases) {
        // The rewrite works in place, so each case needs a fresh stream.
        Bytes stream = Sample();
        TFrmHMIProtoLogic::RewriteStream(stream, c.With);
        EXPECT_EQ(stream, c.Expected) << c.Name;
    }
}

TEST(FrmHMIProtoRewrite, DamagedStreamsAreNotWrittenPast)
{
    const TRefRewrite with{1, 7};
    // A length of 0 ends the walk: the record before it is rewritten, the
    // rest stays.
    Bytes zero = Button(3, 0, 4, 0, 5, 1);
    // Clears both length bytes but keeps the button's code and references, so the test also shows
    // that the stopping record itself is not rewritten.
    zero[2] = zero[3] = 0;
    Bytes stream = Cat({Display(3, 0), zero, Display(3, 0)});
    TFrmHMIProtoLogic::RewriteStream(stream, with);
    EXPECT_EQ(stream, Cat({Display(7, 1), zero, Display(3, 0)}));

    // A short button record: only its own bytes change, not the next
    // record's.
    const Bytes shortButton = Record(13, 30, {{19, 3}, {20, 0}, {28, 4}, {29, 0}});
    // The third reference would be at 37 and 38, beyond the 30 bytes of this record. Those
    // positions are bytes 7 and 8 of the display behind it, which must keep their filler.
    stream = Cat({shortButton, Display(3, 0), Record(1, 16, {})});
    TFrmHMIProtoLogic::RewriteStream(stream, with);
    EXPECT_EQ(stream, Cat({Record(13, 30, {{19, 7}, {20, 1}, {28, 7}, {29, 1}}), Display(7, 1), Record(1, 16, {})}));

    // A record that runs past the end stops the walk there.
    Bytes cut = Cat({Display(3, 0), Display(3, 0)});
    // Leaves 41 of 44 bytes. The second record starts at 22 and claims 22 bytes; its station would
    // be at 22 + 19 = 41, the first byte past the end.
    cut.resize(cut.size() - 3);
    const Bytes cutBefore = cut;
    TFrmHMIProtoLogic::RewriteStream(cut, with);
    // The first record is complete and is still rewritten; damage further on does not undo it.
    EXPECT_EQ(Bytes(cut.begin(), cut.begin() + 22), Display(7, 1));
    EXPECT_EQ(Bytes(cut.begin() + 22, cut.end()), Bytes(cutBefore.begin() + 22, cutBefore.end()));
}

class FrmHMIProtoStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        TProjectModel& g = Gorm();
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
        g.PageRecs.back()->Data = Sample();
        g.Modified = false;
        g.Compiled = true;
        // A nonzero length, so that the reset to 0 by Store can be seen.
        g.CommonAreaLen = 300;
        g.ViewMode = 3;
    }

    // Starts from the project as it is at the call, so a test must finish its changes to the
    // project first. The defaults become port 1 and station 9, which differ from the references in
    // Sample except for the button's last port.
    static TFrmHMIProtoState Chosen(bool port, bool station)
    {
        TFrmHMIProtoState s = TFrmHMIProtoLogic::Load(Gorm());
        s.PortForAll = port;
        s.StationForAll = station;
        s.DefPort = 1;
        s.DefStation = 9;
        s.Com1 = {0, 1, 2, 1};
        s.Com2 = {5, 0, 0, 0};
        return s;
    }
};

TEST_F(FrmHMIProtoStore, BothBoxesClearChangeNoReference)
{
    TProjectModel& g = Gorm();
    // Differs from the new default station 9, so a rewrite would be noticed.
    g.SysFunKeys[0].WriteStation = 3;
    TFrmHMIProtoLogic::Store(Chosen(false, false), g, nullptr);
    EXPECT_EQ(g.PageRecs[0]->Data, Sample());
    EXPECT_EQ(g.SysFunKeys[0].WriteStation, 3);
    // The settings alone count as a change: the project is modified and needs compiling even
    // though no reference moved.
    EXPECT_TRUE(g.Modified);
    EXPECT_FALSE(g.Compiled);
    EXPECT_EQ(g.CommonAreaLen, 0);
    EXPECT_EQ(g.DefPort, 1);
    EXPECT_EQ(g.DefStation, 9);
    EXPECT_FALSE(g.PortForAll);
    EXPECT_FALSE(g.StationForAll);
    EXPECT_EQ(g.Com1Param, 0x5D);
    EXPECT_EQ(g.Com2Param, 0x40);
    // Loading must give back the list indexes that were packed into 0x5D.
    EXPECT_EQ(TFrmHMIProtoLogic::Load(g).Com1, (comm::TComParamItems{0, 1, 2, 1}));
}

TEST_F(FrmHMIProtoStore, ProjectRecordsTakeTheDefaults)
{
    TProjectModel& g = Gorm();
    // Gives the loop over page jumps an entry to rewrite.
    g.SysPgJumps.push_back(std::make_unique<TPgJmpRec>());
    for (bool rtc : {true, false}) {
        g.HasRtc = rtc;
        // Set again each round, because the round with the clock leaves 9 and 1 here. Without
        // HasRtc the record must keep station 2 and port 0.
        g.ClockRec.Station = 2;
        g.ClockRec.Port = 0;
        TFrmHMIProtoLogic::Store(Chosen(true, true), g, nullptr);
        for (const TPgFunKeyRec& key : g.SysFunKeys) {
            EXPECT_EQ(key.WriteStation, 9);
            EXPECT_EQ(key.ReadStation, 9);
            EXPECT_EQ(key.CallStation, 9);
            EXPECT_EQ(key.CallPort, 1);
        }
        EXPECT_EQ(g.SysPgSysRecs[1].Station, 9);
        EXPECT_EQ(g.SysExtRefs[1].Port, 1);
        EXPECT_EQ(g.SysPgJumps[0]->Station, 9);
        EXPECT_EQ(g.PowerOnRec.Port, 1);
        EXPECT_EQ(g.ClockRec.Station, rtc ? 9 : 2) << rtc;
        EXPECT_EQ(g.ClockRec.Port, rtc ? 1 : 0) << rtc;
    }
}

TEST_F(FrmHMIProtoStore, LivePageObjectsChangeLikeTheirRecords)
{
    TProjectModel& g = Gorm();
    g.DefStation = 3;
    g.DefPort = 0;
    THmPageData page;
    for (TKaObjType type : {otBitLampWithValue, otButton, otNumericInput, otStaticText}) {
        auto obj = prj::CreateObj(page, type);
        ASSERT_TRUE(obj) << type;
        obj->SetBounds(4, 4, 24, 16);
        page.Objects.push_back(std::move(obj));
    }
    // Index 2 follows the order of the type list above, so this is the numeric input.
    auto* input = dynamic_cast<TTriDevRefFields*>(page.Objects[2].get());
    ASSERT_TRUE(input);
    // Read and call stations differ from each other, so a rewrite that reached only one of them
    // would leave a visible trace.
    input->ReadStation = 4;
    input->CallStation = 5;
    // An address of -1 marks the page write as unused; its station must then stay 3.
    page.PageWriteRec.Addr = -1;
    page.PageWriteRec.Station = 3;

    Bytes before;
    // The live page is compared through its serialized bytes, the same form the stored record has.
    prj::WritePageData(page, before, 0, prj::ObjList::Objects);
    g.PageRecs[0]->Data = before;

    // Only while screen pages are shown does the live page change.
    g.ViewMode = 1;
    TFrmHMIProtoLogic::Store(Chosen(true, true), g, &page);
    Bytes unchanged;
    prj::WritePageData(page, unchanged, 0, prj::ObjList::Objects);
    EXPECT_EQ(unchanged, before);

    g.ViewMode = 3;
    // Puts the stored record back to the bytes of the live page, so both rewrites start equal.
    g.PageRecs[0]->Data = before;
    TFrmHMIProtoLogic::Store(Chosen(true, true), g, &page);
    Bytes after;
    prj::WritePageData(page, after, 0, prj::ObjList::Objects);
    // Rules out that the comparison below passes because neither side changed.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, g.PageRecs[0]->Data);
    EXPECT_EQ(dynamic_cast<TDevRefFields*>(page.Objects[0].get())->Station, 9);
    EXPECT_EQ(input->CallStation, 9);
    EXPECT_EQ(input->ReadPort, 1);
    EXPECT_EQ(page.PageWriteRec.Station, 3); // no address: left alone
}

} // namespace
