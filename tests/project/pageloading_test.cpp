// A page rebuilt from its stream, a copied selection pasted onto it, and the
// live page compiled back into its record.
#include "everykind.h"

#include "common/bytes.h"
#include "model/devicefixture.h"
#include "model/tempappfolder.h"
#include "objects/geom.h"
#include "objects/kaval.h"
#include "objects/rectmeter.h"
#include "project/pageload.h"
#include "project/pagerecords.h"
#include "project/pagewriter.h"

#include <QDir>

using namespace rec_testing;
using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Loading and storing work on program-wide state (Gorm, KaType and the font check), so the fixture
// sets all of it before each test and puts it back afterwards. Two blank page records exist, hence
// page numbers 0 and 1 are valid and 2 is not.
class PageLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        devfix::Load(devfix::kGeneral); // default word D0 at 0x1000, bit M0 at 0x800
        Gorm().FileVersion = kCurrentDataVersion; // as a project this editor saved
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        // Every font counts as installed, so the answer does not depend on the fonts of the
        // machine.
        prj::SetFontInstalledCheck([](const QString&) { return true; });
        for (int i = 0; i < 2; ++i)
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    }
    void TearDown() override
    {
        prj::SetFontInstalledCheck({});
        ResetGorm();
        ResetKaType();
    }

    // A numeric display record at (x, y), w x h panel pixels.
    static Bytes ValueRecord(int x, int y, int w = 24, int h = 8)
    {
        // The bitmap gets the same size as the object and is repainted before the record is taken,
        // so the record describes a finished display.
        TKaVal val;
        val.SetBounds(x, y, 0, 0);
        val.SetWidth(w);
        val.SetHeight(h);
        val.Bmp.SetSize(w, h);
        val.BmpRePaint();
        return every_kind::Record(val);
    }
};

} // namespace

TEST_F(PageLoading, AnEmptyStreamCreatesNothingAndEmptiesThePageChangeList)
{
    // The two jumps are there to be removed: a load replaces the page's change list even when the
    // stream brings no jump.
    THmPageData page;
    page.AddPgJump();
    page.AddPgJump();
    const prj::PageLoadResult r = prj::LoadObjects(page, {});
    EXPECT_TRUE(r.Read.Ok);
    EXPECT_EQ(r.Damaged, 0u);
    EXPECT_EQ(r.OutsideScreen, 0u);
    EXPECT_TRUE(page.PgJumps.empty());
    EXPECT_EQ(page.NewPgJump, nullptr);
    EXPECT_TRUE(page.Objects.empty());
}

TEST_F(PageLoading, RecordsLandInTheirSlotsAndOthersAreSkippedByTheirLength)
{
    // Each alarm gets its own address below, so the address found in a slot tells which record was
    // read into it last.
    TPgSysRec alarm{};
    alarm.CondKind = kCondValue;
    Bytes led, buzzer, again, index2, key5;
    alarm.DevAddr = 0x1010;
    prj::AppendPgSysRecord(led, alarm, 1);
    alarm.DevAddr = 0x1020;
    prj::AppendPgSysRecord(buzzer, alarm, 0);
    alarm.DevAddr = 0x1030;
    prj::AppendPgSysRecord(again, alarm, 0);
    prj::AppendPgSysRecord(index2, alarm, 2);
    TPgFunKeyRec key{};
    key.BtnKind = bkNone;
    prj::AppendFunKeyRecord(key5, key, 5);
    const Bytes value = ValueRecord(4, 4);

    THmPageData page;
    // The slot is marked as used beforehand, so the 0 expected below can only come from the key
    // record in the stream.
    page.PgKeyUsed[5] = 1;
    // Records with nowhere to go stand between the alarms and the value object: alarm index 2,
    // code 03 EC, code 07 D0 and code 03 ED. Each is stepped over by its own length, 13 bytes for
    // 03 EC, and the object at the end shows that the walk stayed in step.
    const Bytes stream = Cat({led, buzzer, again, index2, key5, Hex("03 EC 00 0D 00 00 00 01 01 01 00 00 00"),
        Hex("07 D0 00 06 FF FF"), Hex("03 ED 00 06 00 00"), value});
    const prj::PageLoadResult r = prj::LoadObjects(page, stream);
    ASSERT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
    EXPECT_EQ(r.Damaged, 0u);
    EXPECT_EQ(page.PgSysRecs[1].DevAddr, 0x1010);
    EXPECT_EQ(page.PgSysRecs[0].DevAddr, 0x1030); // a third record of index 0 overwrites the buzzer
    EXPECT_EQ(page.PgKeyUsed[5], 0); // a key of kind 255 is no key
    EXPECT_EQ(page.PageWriteRec.Addr, -1); // 1004 belongs to the common area
    ASSERT_EQ(page.Objects.size(), 1u); // read on past the skipped records
    EXPECT_EQ(ToHex(every_kind::Record(*page.Objects[0])), ToHex(value));
}

TEST_F(PageLoading, LoadedObjectsArePlacedDeselectedWithTheirDeviceTexts)
{
    // The grid must be set before the record is built and loaded. The expected left edge is 4 * 2
    // * 2 = 16, scaled by both grid and zoom, while width and height are the bitmap's size times
    // the zoom alone.
    Gorm().GridWidth = Gorm().GridHeight = 2;
    THmPageData page;
    page.Zoom = 2;
    Bytes value = ValueRecord(4, 4);
    const prj::PageLoadResult r = prj::LoadObjects(page, value);
    ASSERT_TRUE(r.Read.Ok);
    ASSERT_EQ(page.Objects.size(), 1u);
    const auto& obj = static_cast<const TKaVal&>(*page.Objects[0]);
    EXPECT_EQ(obj.Left(), 4 * 2 * 2);
    EXPECT_EQ(obj.Width(), obj.Bmp.Width() * 2);
    EXPECT_EQ(obj.Height(), obj.Bmp.Height() * 2);
    // Corner 2 of the selection region is the bottom right one; it has to follow the scaled
    // bounds, not the stored ones.
    EXPECT_EQ(obj.SelRgn[2], QPoint(obj.Left() + obj.Width(), obj.Top() + obj.Height()));
    EXPECT_TRUE(page.Selection.empty());
    EXPECT_EQ(obj.DevText, "D0"); // rebuilt from the stored address
}

TEST_F(PageLoading, ObjectsBeyondTheScreenAreDroppedAndCounted)
{
    THmPageData page;
    // On the 128 x 64 screen, x 129 and y 65 lie past the edge and these two are dropped. The
    // object at 110 is 24 wide and would reach 134, so it is cut to 128 - 110 = 18. The last one
    // starts exactly on the edge, which still counts as inside.
    const Bytes stream = Cat({ValueRecord(129, 0), ValueRecord(110, 10), ValueRecord(0, 65), ValueRecord(128, 64)});
    const prj::PageLoadResult r = prj::LoadObjects(page, stream);
    ASSERT_TRUE(r.Read.Ok);
    EXPECT_EQ(r.OutsideScreen, 2u);
    ASSERT_EQ(page.Objects.size(), 2u);
    EXPECT_EQ(page.Objects[0]->Left(), 110);
    EXPECT_EQ(page.Objects[0]->Width(), 18); // cut back to the screen
    EXPECT_EQ(page.Objects[1]->Left(), 128); // at the edge itself: kept at the least size
}

TEST_F(PageLoading, ARecordAConverterRefusesIsSkippedAndTheRestOfThePageLoads)
{
    // Framing sound, content damaged: a shape with more points than bytes.
    const Bytes badShape = Hex("00 11 00 1A 00 00 00 00 00 03 00 03 00 08 01 00 01 00 00 FF 00 00 00 00 00 00");
    // A value condition takes 22 bytes, but this jump record has the value kind 10 at byte 14 and
    // a length of only 18 (00 12).
    const Bytes badJump = Hex("03 E8 00 12 00 00 00 01 01 01 00 00 00 00 10 00 01 03");
    THmPageData page;
    const Bytes stream = Cat({ValueRecord(0, 0), badShape, badJump, ValueRecord(30, 0)});
    const prj::PageLoadResult r = prj::LoadObjects(page, stream);
    EXPECT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
    // Both damaged records are counted, and the second value object shows that the read went on
    // behind them.
    EXPECT_EQ(r.Damaged, 2u);
    EXPECT_EQ(page.Objects.size(), 2u);
    EXPECT_TRUE(page.PgJumps.empty());

    // A length that cannot be trusted ends the read; what came before stays.
    for (const Bytes& tail : {Cat({Hex("03 E8 00 00 00 00"), ValueRecord(30, 0)}),
             Cat({Hex("00 11 00 03 00"), ValueRecord(30, 0)}), Hex("03 EE 00 0D 00 00"), Hex("03")}) {
        // The tails in turn have length 0, length 3 (less than the four byte head), a length of 13
        // with only 6 bytes left, and a head of one byte. With no usable length the start of the
        // next record is unknown, so even the sound record behind the first two tails is not read.
        SCOPED_TRACE(ToHex(tail));
        THmPageData cut;
        const prj::PageLoadResult c = prj::LoadObjects(cut, Cat({ValueRecord(0, 0), tail}));
        EXPECT_FALSE(c.Read.Ok);
        // The offset is where the bad record starts, which here is the size of the one good record
        // before it.
        EXPECT_EQ(c.Read.ErrorOffset, ValueRecord(0, 0).size());
        EXPECT_EQ(cut.Objects.size(), 1u);
    }
}

TEST_F(PageLoading, PastingOnTheSamePageOverlaysTheCopiesSelectedWithTheLastCurrent)
{
    THmPageData page;
    ASSERT_TRUE(prj::LoadObjects(page, Cat({ValueRecord(0, 0), ValueRecord(30, 0), ValueRecord(60, 20)})).Read.Ok);
    ASSERT_EQ(page.Objects.size(), 3u);
    // Object 1 is left out on purpose, so the copy has to follow the selection and not the whole
    // object list.
    page.Select(*page.Objects[0]);
    page.Select(*page.Objects[2]);

    Bytes copied;
    ASSERT_TRUE(prj::WritePageData(page, copied, 0, prj::ObjList::Selection).Outcome.Ok);
    // The last argument asks for the pasted objects to be selected; the originals lose their
    // selection in the same step.
    const prj::PageLoadResult r = prj::PasteObjects(page, copied, true);
    ASSERT_TRUE(r.Read.Ok);
    // The page's paste marker has to be back at 0 once the call returns.
    EXPECT_EQ(page.Pasting, 0);
    ASSERT_EQ(page.Objects.size(), 5u);
    // Objects 0 and 2 were copied, so their copies are appended as 3 and 4 with unchanged bounds.
    for (auto [original, pasted] : {std::pair{0, 3}, std::pair{2, 4}}) {
        EXPECT_EQ(page.Objects[original]->BoundsRect(), page.Objects[pasted]->BoundsRect());
        EXPECT_FALSE(page.IsSelected(*page.Objects[original]));
        EXPECT_TRUE(page.IsSelected(*page.Objects[pasted]));
    }
    EXPECT_EQ(page.Selection, (std::vector<TKaObj*>{page.Objects[3].get(), page.Objects[4].get()}));
    EXPECT_EQ(page.CurObj, page.Objects[4].get());

    // With the multiple-copy dialog open the copies stay unselected.
    ASSERT_TRUE(prj::PasteObjects(page, copied, false).Read.Ok);
    // Two more copies arrive as 5 and 6. The earlier selection is emptied although nothing new is
    // selected, yet the current object still moves to the last copy.
    ASSERT_EQ(page.Objects.size(), 7u);
    EXPECT_TRUE(page.Selection.empty());
    EXPECT_EQ(page.CurObj, page.Objects[6].get());
}

TEST_F(PageLoading, APasteTakesObjectsOnlyAndMovesWhatTheControllerCannotName)
{
    TKaVal val;
    val.DevAddr = 0x9000; // no device of the fixture controller
    val.SetWidth(24);
    val.SetHeight(8);
    val.Bmp.SetSize(24, 8);
    Bytes hide;
    // The hide record travels in front of the object; a full load would set PageHide[0] to 1 from
    // it, a paste must leave the page's own flag alone.
    prj::AppendPageHideRecord(hide, TPgHideRec{1, 0});
    THmPageData page;
    const prj::PageLoadResult r = prj::PasteObjects(page, Cat({hide, every_kind::Record(val)}), true);
    ASSERT_TRUE(r.Read.Ok);
    EXPECT_EQ(page.PageHide[0], 0);
    ASSERT_EQ(page.Objects.size(), 1u);
    // The unknown address is replaced by the default word device of the fixture, and the device
    // text is rebuilt to match.
    EXPECT_EQ(static_cast<TKaVal&>(*page.Objects[0]).DevAddr, 0x1000u);
    EXPECT_EQ(static_cast<TKaVal&>(*page.Objects[0]).DevText, "D0");
}

TEST_F(PageLoading, AnEmptyPageStoresNothingAndNoFileIsLeft)
{
    // A folder of its own makes the file listing at the end meaningful: whatever file is found
    // there was left by the store.
    TempAppFolder folder;
    folder.Use();
    Gorm().ProjFileName = QStringLiteral("Plant");
    // Old data of 120 bytes has to vanish, so storing an empty page must clear the record and not
    // merely skip it.
    Gorm().PageRecs[0]->Data.assign(120, 0xAB);
    THmPageData page;
    // The first pass clears the old data, the second stores onto a record that is already empty;
    // both have to succeed.
    for (int pass = 0; pass < 2; ++pass) {
        const prj::PageStoreResult r = prj::StoreObjects(page);
        EXPECT_TRUE(r.Outcome.Ok);
        EXPECT_EQ(r.Size, 0u);
        EXPECT_EQ(Gorm().PageRecs[0]->Size(), 0);
        EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[0].get());
    }
    EXPECT_TRUE(QDir(Gorm().AppPath).entryList(QDir::Files).isEmpty());
}

TEST_F(PageLoading, TheRecordAtThePagesIndexIsReplacedWholeAndMadeCurrent)
{
    THmPageData page;
    // The page number is a zero-based index into PageRecs, so this page belongs to the second
    // record.
    page.PageNo = 1;
    ASSERT_TRUE(prj::LoadObjects(page, Cat({ValueRecord(0, 0), ValueRecord(30, 0)})).Read.Ok);
    page.PageHide[0] = 1;
    // The other record is made current first, so that the switch made by the store can be seen.
    Gorm().CurPageRec = Gorm().PageRecs[0].get();
    const prj::PageStoreResult first = prj::StoreObjects(page);
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[1].get());
    EXPECT_EQ(Gorm().PageRecs[0]->Size(), 0);
    ASSERT_EQ(first.Size, Gorm().PageRecs[1]->Data.size());
    const Bytes stored = Gorm().PageRecs[1]->Data;
    // Storing again gives the same size and bytes, because the data is replaced and not appended
    // to.
    EXPECT_EQ(prj::StoreObjects(page).Size, first.Size);
    EXPECT_EQ(ToHex(Gorm().PageRecs[1]->Data), ToHex(stored));

    page.PageNo = 2; // no such record: nothing changes
    EXPECT_FALSE(prj::StoreObjects(page).Outcome.Ok);
    EXPECT_EQ(Gorm().PageRecs.size(), 2u);
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[1].get());
}

TEST_F(PageLoading, ObjectsWithoutARecordAreCountedAsRefused)
{
    THmPageData page;
    page.Objects.push_back(std::make_unique<TRectMeter>()); // no record holds a quarter-dial meter
    page.Objects.push_back(std::make_unique<TKaVal>());
    const prj::PageStoreResult r = prj::StoreObjects(page);
    // A refused object does not stop the store: the value display behind it is still written,
    // hence the size above 0.
    EXPECT_EQ(r.Refused, 1u);
    EXPECT_GT(r.Size, 0u);
}

TEST_F(PageLoading, APageOfEveryKindRoundTripsStoreLoadStore)
{
    // The screen is enlarged before the objects are made and loaded; none may be dropped or cut on
    // loading, or the second store would differ.
    KaType().ScreenWidth = 320;
    KaType().ScreenHeight = 240;
    THmPageData page;
    // Every sort of page record is put to use as well, not only the objects: hide flags, a jump, a
    // function key, an alarm and the page number write address.
    page.PageHide = {1, 0};
    page.AddPgJump()->TargetPage = 3;
    page.FunKeys[2].BtnKind = bkSetOn;
    page.PgKeyUsed[2] = 1;
    page.PgSysRecs[1].DevAddr = 0x800;
    page.PageWriteRec.Addr = 0x1002;
    for (const every_kind::Case& c : every_kind::EveryKind()) {
        page.Objects.push_back(c.make());
        page.Objects.back()->BmpRePaint();
    }
    const prj::PageStoreResult first = prj::StoreObjects(page);
    ASSERT_EQ(first.Refused, 0u);
    // This has to be a copy: both pages have number 0, so the second store replaces the data of
    // this same record.
    const Bytes stored = Gorm().PageRecs[0]->Data;

    THmPageData loaded;
    const prj::PageLoadResult r = prj::LoadObjects(loaded, stored);
    ASSERT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
    EXPECT_EQ(r.Damaged, 0u);
    EXPECT_EQ(r.OutsideScreen, 0u);
    ASSERT_EQ(loaded.Objects.size(), page.Objects.size());
    // Comparing the bytes of a second store covers each stored field without naming it; a field
    // lost or changed on loading would show here.
    prj::StoreObjects(loaded);
    EXPECT_EQ(ToHex(Gorm().PageRecs[0]->Data), ToHex(stored));
}
