// A page data stream read back into page records and objects through the
// converter library.
#include "common/bytes.h"
#include "common/fuzzseed.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "project/pagerecords.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Object factory handed to the reader. It knows shapes only; for any other type code it returns
// null, and the reader then goes on without an object for that record.
std::unique_ptr<TKaObj> CreateShapeOnly(TKaObjType code)
{
    if (code == otShape)
        return std::make_unique<TGeom>();
    return nullptr;
}

// Joins records into one stream. They need no separator, since each carries its own length.
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Holds its own converter library and the list the read objects go into. That list lives as long
// as the test, so a test that reads twice empties it in between.
class PageStreamReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        const ka::Result loaded = lib_.Load();
        // A fatal failure here keeps the test body from running, so no read is tried with missing
        // converters.
        ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    }
    void TearDown() override { ResetGorm(); }

    // Reads with this fixture's own converters and the shape factory, as a full load unless the
    // caller asks for a paste.
    prj::PageLoadResult Read(std::span<const std::uint8_t> stream, THmPageData& page,
        prj::PageReadMode mode = prj::PageReadMode::Load)
    {
        return prj::ReadPageStream(stream, lib_.Converters(), page, CreateShapeOnly, objects_, mode);
    }

    // A page with every page record in use, none with default fields.
    static void FillPageRecords(THmPageData& page)
    {
        page.PageHide = {1, 0x5A};
        // One jump for each condition kind, each with its own address, so that the records cannot
        // be confused.
        for (std::uint8_t kind : {kCondLsb, kCondBit, kCondValue}) {
            TPgJmpRec* jump = page.AddPgJump();
            jump->DevAddr = 0x30000 + kind;
            jump->UseDevName = 0;
            jump->PanelMem = 1;
            jump->Station = 4;
            jump->Port = 1;
            jump->Spare = 0x77;
            jump->DevCode = 12;
            jump->ValType = 3;
            jump->CondKind = kind;
            jump->Long32 = 1;
            jump->TargetPage = 300;
            // A bit condition stores neither operator nor value, so these stay 0 for it.
            jump->CmpOp = kind == kCondBit ? 0 : coGreaterEqual;
            jump->CmpValue = kind == kCondBit ? 0 : 0x12345678;
            jump->BitState = 1;
        }
        TPgFunKeyRec& key = page.FunKeys[13];
        key.BtnKind = bkIncrement;
        key.WriteAddr = 0x1000;
        key.ReadAddr = 0x1002;
        key.ReadUseDevName = 0;
        // An unused notify reference: -1 has to come back as -1 although its other fields are
        // filled.
        key.CallAddr = -1;
        key.CallPanelMem = 1;
        key.ValType = 1;
        key.Is32Bit = 1;
        key.KindVal1 = 10;
        key.KindVal2 = -100;
        key.UserLevel = 2;
        key.TotalState = 1;
        page.FunKeys[0].BtnKind = bkMultiState;
        // Slot 0 holds a kind with a one byte tail, slot 13 one with eight bytes, so the reader
        // has to branch on the key kind.
        page.FunKeys[0].StateTarget = kCondValue;
        page.FunKeys[0].TotalState = 8;
        page.FunKeys[0].WriteAddr = 0x1004;
        page.PgSysRecs[0].DevAddr = 0x800;
        page.PgSysRecs[0].CondKind = kCondBit;
        page.PgSysRecs[0].CmpOp = 1;
        page.PgSysRecs[1].DevAddr = 0x1006;
        page.PgSysRecs[1].CondKind = kCondValue | 1;
        page.PgSysRecs[1].CmpValue = 99;
        page.PageWriteRec.Addr = 0x1008;
        page.PageWriteRec.DevCode = 1;
        page.PageWriteRec.Spare = 0xC3;
    }

    prj::ConverterLib lib_;
    std::vector<std::unique_ptr<TKaObj>> objects_;
};

} // namespace

TEST_F(PageStreamReader, PageRecordsWriteReadWriteTheSameBytes)
{
    // Written, read into a blank page and written again: a field that the reader loses or
    // misplaces changes the second stream.
    THmPageData page;
    FillPageRecords(page);
    std::vector<std::uint8_t> first;
    prj::AppendPageRecords(first, page);
    // The stream, whole and record by record, is also handed to the fuzz helper as seeds.
    testing_fuzz::SaveSeed("page-records", first);
    testing_fuzz::SaveRecordSeeds("page-record", first);

    THmPageData read;
    const ka::Result r = Read(first, read).Read;
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    std::vector<std::uint8_t> second;
    prj::AppendPageRecords(second, read);
    EXPECT_EQ(ToHex(second), ToHex(first));
    // The change record last added has to be the current one, as it is after AddPgJump.
    EXPECT_EQ(read.NewPgJump, read.PgJumps.back().get());
    // FillPageRecords sets button kinds but no use flags, so the flags for slots 0 and 13 are the
    // reader's work.
    for (int slot = 0; slot < kFunKeyCount; ++slot)
        EXPECT_EQ(read.PgKeyUsed[std::size_t(slot)], slot == 0 || slot == 13) << slot;
}

TEST_F(PageStreamReader, AlarmsLandInTheSlotTheyNameAndOddRecordsAreSkipped)
{
    TPgSysRec alarm{};
    alarm.DevAddr = 0x10;
    // The address tells the alarm records apart: 10 for the LED, 20 for the first buzzer and 30
    // for the later one.
    std::vector<std::uint8_t> led, buzzer, again, index2, key14, key3;
    prj::AppendPgSysRecord(led, alarm, 1);
    alarm.DevAddr = 0x20;
    prj::AppendPgSysRecord(buzzer, alarm, 0);
    alarm.DevAddr = 0x30;
    prj::AppendPgSysRecord(again, alarm, 0);
    prj::AppendPgSysRecord(index2, alarm, 2);
    TPgFunKeyRec key{};
    key.BtnKind = bkSetOn;
    prj::AppendFunKeyRecord(key14, key, 14);
    key.BtnKind = bkNone;
    prj::AppendFunKeyRecord(key3, key, 3);

    THmPageData page;
    // Marked as used beforehand, so that the key of kind bkNone has something to clear.
    page.PgKeyUsed[3] = 1;
    // The second buzzer record stands last, behind all the odd ones. Its address 30 in slot 0
    // therefore also proves that each of them was stepped over by exactly its length.
    const auto stream = Cat({led, buzzer, index2, Hex("07 D0 00 06 FF FF"), Hex("03 ED 00 05 00"), key14,
        Hex("03 EC 00 0D 00 00 00 01 01 01 00 00 00"), key3, again});
    const ka::Result r = Read(stream, page).Read;
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(page.PgSysRecs[1].DevAddr, 0x10);
    EXPECT_EQ(page.PgSysRecs[0].DevAddr, 0x30); // a later buzzer record overwrites
    EXPECT_EQ(page.PgKeyUsed[3], 0); // a stored key of kind 255 is no key
    EXPECT_EQ(page.PageWriteRec.Addr, -1); // 1004 belongs to the common area
}

TEST_F(PageStreamReader, ShapesComeBackAndPasteTakesOnlyObjects)
{
    TGeom shape;
    shape.ObjGeomSet(gtFilledEllipse, {}, 2, 3, 20, 12);
    shape.SetDrawType(Draw_Rd_Lu);
    const std::vector<std::uint8_t> rec = shape.RecordBytes();
    std::vector<std::uint8_t> hide;
    prj::AppendPageHideRecord(hide, TPgHideRec{1, 0});
    // The record of code 00 0A stands between two equal shapes; the factory returns null for it,
    // and the second shape must still be found.
    const auto stream = Cat({hide, rec, Hex("00 0A 00 08 00 00 00 00"), rec});

    THmPageData page;
    // In paste mode the hide record is passed over, so the flag keeps its 0, while both shapes are
    // created.
    ASSERT_TRUE(Read(stream, page, prj::PageReadMode::Paste).Read.Ok);
    EXPECT_EQ(page.PageHide[0], 0);
    ASSERT_EQ(objects_.size(), 2u); // the quarter-dial record has no object
    for (const auto& obj : objects_)
        EXPECT_EQ(ToHex(static_cast<TGeom&>(*obj).RecordBytes()), ToHex(rec));

    // Emptied so that the count below is that of the second read alone. The same stream in load
    // mode does set the hide flag.
    objects_.clear();
    ASSERT_TRUE(Read(stream, page).Read.Ok);
    EXPECT_EQ(page.PageHide[0], 1);
    EXPECT_EQ(objects_.size(), 2u);
}

TEST_F(PageStreamReader, AWrongLengthStopsTheReadAndDamagedContentIsSkipped)
{
    // The hide record goes before the damage and the jump behind it: the first shows that earlier
    // records are kept, the second whether the read went on.
    std::vector<std::uint8_t> hide, jump;
    prj::AppendPageHideRecord(hide, TPgHideRec{1, 0});
    TPgJmpRec rec{};
    rec.TargetPage = 9;
    prj::AppendPgJmpRecord(jump, rec);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> tail;
        bool stops; // else skipped by its length and counted
    };
    // The first four cases break the framing, so the next record cannot be found. The others have
    // a sound length but too little content: a value condition needs 22 bytes, not 18, and a key's
    // slot stands at byte 33, far behind the end of an 8 byte record.
    const Case cases[] = {
        {"zero length", Hex("03 E8 00 00 00 00 00 00"), true},
        {"length below the head", Hex("00 11 00 03 00"), true},
        {"record past the end", Hex("03 EE 00 0D 00 00"), true},
        {"head cut", Hex("03"), true},
        {"value condition in 18 bytes", Hex("03 E8 00 12 00 00 00 01 01 01 00 00 00 00 10 00 01 03"), false},
        {"key too short for its slot byte", Hex("03 E9 00 08 00 00 00 00"), false},
        {"shape with more points than bytes", Hex("00 11 00 1A 00 00 00 00 00 03 00 03 00 08 01 00 01 00 00 FF "
                                                  "00 00 00 00 00 00"),
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THmPageData page;
        objects_.clear();
        // Behind a record that stops the read nothing may follow for its
        // length to reach into.
        const prj::PageLoadResult r = Read(c.stops ? Cat({hide, c.tail}) : Cat({hide, c.tail, jump}), page);
        EXPECT_EQ(page.PageHide[0], 1); // read before the damage
        EXPECT_TRUE(objects_.empty());
        if (c.stops) {
            EXPECT_FALSE(r.Read.Ok);
            EXPECT_FALSE(r.Read.Error.isEmpty());
            // The error offset is the start of the bad record, here 8, the size of the hide record
            // before it.
            EXPECT_EQ(r.Read.ErrorOffset, hide.size());
            EXPECT_TRUE(page.PgJumps.empty());
        } else {
            EXPECT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
            // Damaged content is counted but does not fail the read as a whole.
            EXPECT_EQ(r.Damaged, 1u);
            ASSERT_EQ(page.PgJumps.size(), 1u); // read on behind the damaged record
            EXPECT_EQ(page.PgJumps[0]->TargetPage, 9);
        }
    }
}

TEST_F(PageStreamReader, ReadsLoadTheLibraryOnceForTheRun)
{
    // Only the reads' own load may keep the library in memory.
    lib_.Unload();
    const QByteArray path = QFile::encodeName(prj::ConverterLibPath());
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already in memory and never
    // loads it. A handle obtained this way still adds a reference, so it is closed at once, or the
    // check itself would keep the library loaded.
    const auto resident = [&path] {
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    THmPageData page;
    std::vector<std::uint8_t> hide;
    prj::AppendPageHideRecord(hide, TPgHideRec{1, 0});
    // This overload takes no converter table and uses the program's own, loading the library on
    // first need.
    EXPECT_TRUE(prj::ReadPageStream(hide, page, CreateShapeOnly, objects_).Read.Ok);
    EXPECT_EQ(page.PageHide[0], 1);
    // The library is still in memory after the read has returned, so the next read finds it ready.
    EXPECT_TRUE(resident());
    EXPECT_TRUE(prj::ReadPageStream(hide, page, CreateShapeOnly, objects_).Read.Ok);
    EXPECT_TRUE(prj::ProgramConverters().Complete());

    // An empty converter table fails the read, even for a record that was read without trouble
    // just before.
    const ka::Result r = prj::ReadPageStream(hide, prj::ConverterTable{}, page, CreateShapeOnly, objects_).Read;
    EXPECT_FALSE(r.Ok);
}
