// Writers and readers keep one limit: what the readers would refuse, the
// page writer refuses and counts instead of storing a page that cannot be
// read back, and an object refuses a picture that would make it unstorable.
// The largest object of every kind a user can make on a shipped panel is
// saved and read back whole.
#include "everykind.h"

#include "common/objcreator.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "objects/kindrules.h"
#include "objects/recordcheck.h"
#include "objects/recordwalker.h"
#include "project/converterlib.h"
#include "project/objrecwriters.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rec_testing;
using testing_bytes::ToHex;

namespace {

class StoreLimits : public ConverterRecordTest {
protected:
    prj::PageLoadResult Read(std::span<const std::uint8_t> stream, std::vector<std::unique_ptr<TKaObj>>& objects)
    {
        THmPageData page;
        return prj::ReadPageStream(stream, lib_.Converters(), page, testing_objects::CreateObj, objects);
    }

};

// The object of a kind covering the whole screen of w x h panel pixels, drawn
// as the page of the model draws it.
std::unique_ptr<TKaObj> Covering(TKaObjType kind, int w, int h)
{
    const TProjectModel& g = Gorm();
    std::unique_ptr<TKaObj> obj = testing_objects::CreateObj(kind);
    obj->ObjSize = g.PageZoom;
    obj->DotWidth = g.GridWidth;
    obj->DotHeight = g.GridHeight;
    obj->SetBounds(0, 0, w * g.PageZoom * g.GridWidth, h * g.PageZoom * g.GridHeight);
    obj->Bmp.SetSize(w * g.GridWidth, h * g.GridHeight);
    return obj;
}

// As many states as a state count holds, each given a picture of the whole
// screen until the object refuses one; the refusal changes nothing.
template <typename T>
void FillStates(T& obj, int w, int h)
{
    obj.SetStateNum(255);
    gfx::Bitmap screen(w, h);
    screen.SetPixel(w - 1, h - 1, gfx::clBlack);
    for (int i = 0; i < 255; ++i) {
        const QImage before = obj.StatePics[std::size_t(i)].Image();
        const ka::Result taken = obj.BmpCopyIn(screen, i);
        if (!taken) {
            EXPECT_FALSE(taken.Error.isEmpty());
            EXPECT_EQ(obj.StatePics[std::size_t(i)].Image(), before) << "a refused picture changed the object";
            return;
        }
    }
}

std::vector<std::uint8_t> FuzzFind(const char* name)
{
    QFile file(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

} // namespace

TEST_F(StoreLimits, TheLargestObjectOfEveryKindOnEveryShippedPanelSavesAndReadsBack)
{
    ResetKaType();
    Gorm().AppPath = mdl::ComputeAppPath();
    ASSERT_TRUE(KaType().LoadModelList());
    const QStringList models = KaType().ModelNames;
    ASSERT_FALSE(models.isEmpty());
    for (int m = 0; m < models.size(); ++m) {
        SCOPED_TRACE(models[m].toStdString());
        Gorm().MmiType = std::int16_t(m);
        ASSERT_TRUE(KaType().LoadModelData());
        const int w = KaType().ScreenWidth, h = KaType().ScreenHeight;

        THmPageData page;
        for (TKaObjType kind = 1; kind <= kLastObjCode; ++kind) {
            if (!ka::KindStoresRecord(kind))
                continue;
            std::unique_ptr<TKaObj> obj = Covering(kind, w, h);
            if (auto* act = dynamic_cast<TActBmp*>(obj.get()))
                FillStates(*act, w, h);
            else if (auto* lamp = dynamic_cast<TLight*>(obj.get()))
                FillStates(*lamp, w, h);
            else if (auto* btn = dynamic_cast<TKaBtn*>(obj.get()))
                FillStates(*btn, w, h);
            else if (auto* msg = dynamic_cast<TMsgTxt*>(obj.get()))
                msg->SetStateNum(255);
            obj->BmpRePaint();
            page.Objects.push_back(std::move(obj));
        }
        std::vector<std::uint8_t> first;
        const prj::PageWriteResult written = prj::WritePageData(page, first, 0, prj::ObjList::Objects);
        ASSERT_TRUE(written.Outcome.Ok);
        EXPECT_EQ(written.Refused, 0u);

        std::vector<std::unique_ptr<TKaObj>> objects;
        const prj::PageLoadResult read = Read(first, objects);
        ASSERT_TRUE(read.Read.Ok) << read.Read.Error.toStdString();
        EXPECT_EQ(read.Damaged, 0u);
        ASSERT_EQ(objects.size(), page.Objects.size());
        THmPageData again;
        for (auto& obj : objects) {
            obj->BmpRePaint();
            again.Objects.push_back(std::move(obj));
        }
        std::vector<std::uint8_t> second;
        prj::WritePageData(again, second, 0, prj::ObjList::Objects);
        EXPECT_EQ(ToHex(second), ToHex(first));
    }
    ResetKaType();
}

// A 1000 x 8 and an 8 x 1000 state each fit a record, but the bounds that
// cover both claim a picture of 125,000 bytes.
TEST_F(StoreLimits, AMultiStatePictureRefusesAPictureThatWouldMakeItUnstorable)
{
    TActBmp act;
    act.SetBounds(0, 0, 16, 16);
    ASSERT_TRUE(act.BmpCopyIn(gfx::Bitmap(1000, 8), 0));
    const std::vector<std::uint8_t> before = every_kind::Record(act);
    ASSERT_FALSE(before.empty());

    const ka::Result copied = act.BmpCopyIn(gfx::Bitmap(8, 1000), 1);
    EXPECT_FALSE(copied.Ok);
    EXPECT_FALSE(copied.Error.isEmpty());
    EXPECT_EQ(act.StatePics[1].Width(), 16);
    EXPECT_EQ(ToHex(every_kind::Record(act)), ToHex(before));

    QTemporaryDir dir;
    const QString tall = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(QImage(8, 1000, QImage::Format_RGB32).save(tall));
    act.SetBmpPt(1);
    const ka::Result loaded = act.BmpLoad(tall, 0, 0);
    EXPECT_FALSE(loaded.Ok);
    EXPECT_FALSE(loaded.Error.isEmpty());
    EXPECT_EQ(ToHex(every_kind::Record(act)), ToHex(before));

    // A tall state that keeps the bounds within a record still fits.
    EXPECT_TRUE(act.BmpCopyIn(gfx::Bitmap(8, 60), 1));
    EXPECT_EQ(prj::CheckObjRecord(act).Ok, true);
}

TEST_F(StoreLimits, WhatTheReaderWouldRefuseTheWriterRefusesAndCounts)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TKaObj>()> make;
    };
    const Case cases[] = {
        {"multi-state picture whose states cover 1000 x 1000",
            [] {
                auto act = every_kind::At<TActBmp>(0, 0, 16, 16);
                act->StatePics[0] = gfx::Bitmap(1000, 8); // past the object's own check
                act->StatePics[1] = gfx::Bitmap(8, 1000);
                return act;
            }},
        {"numeric display of 1024 x 600", [] { return every_kind::At<TKaVal>(0, 0, 1024, 600); }},
        {"bar graph right of 16 bits", [] { return every_kind::At<TProgBar>(70000, 0, 8, 8); }},
        {"clock left of the screen", [] { return every_kind::At<TRtc>(-8, 0, 40, 10); }},
        {"button never sized, at the origin", [] { return std::make_unique<TKaBtn>(); }},
        {"shape below 16 bits",
            [] {
                auto shape = std::make_unique<TGeom>();
                shape->ObjGeomSet(gtRectangle, {}, 0, 70000, 10, 70010);
                return shape;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THmPageData page;
        page.Objects.push_back(every_kind::At<TKaVal>(0, 0, 20, 8));
        page.Objects.push_back(c.make());
        page.Objects.push_back(every_kind::At<TKaDevBmp>(8, 8, 16, 16));
        EXPECT_FALSE(prj::CheckObjRecord(*page.Objects[1]).Ok);

        std::vector<std::uint8_t> stream;
        const prj::PageWriteResult written = prj::WritePageData(page, stream, 0, prj::ObjList::Objects);
        EXPECT_TRUE(written.Outcome.Ok);
        EXPECT_EQ(written.Refused, 1u);
        std::vector<std::unique_ptr<TKaObj>> objects;
        const prj::PageLoadResult read = Read(stream, objects);
        EXPECT_TRUE(read.Read.Ok) << read.Read.Error.toStdString();
        EXPECT_EQ(read.Damaged, 0u);
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[1]->ObjType, otBitLamp);
    }
}

// Pages the writer stored before it kept to the readers' limit: the reader
// still refuses the records beyond it, and reads the rest of the page.
TEST_F(StoreLimits, PagesSavedPastTheLimitLoseOnlyTheRecordsBeyondIt)
{
    for (const char* name : {"streams-actbmp-1000x8-8x1000-saved-page-unreadable.bin",
             "streams-numeric-display-1024x600-saved-page-unreadable.bin"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> stream = FuzzFind(name);
        ka::RecordWalker walker(stream);
        ka::StreamRecord rec;
        std::size_t beyond = 0, objectsInside = 0;
        while (walker.Next(rec)) {
            TObjRecHead head;
            if (!IsObjectCode(rec.Code) || !head.Decode(rec.Bytes))
                continue;
            if (head.BoundsFitARecord())
                ++objectsInside;
            else
                ++beyond;
        }
        ASSERT_TRUE(walker.AtEnd());
        ASSERT_GE(beyond, 1u);
        std::vector<std::unique_ptr<TKaObj>> objects;
        const prj::PageLoadResult read = Read(stream, objects);
        EXPECT_TRUE(read.Read.Ok);
        EXPECT_EQ(read.Damaged, beyond);
        EXPECT_EQ(objects.size(), objectsInside);
    }
}

TEST_F(StoreLimits, AKindWithoutAWriterIsRefusedNotDropped)
{
    const prj::ObjRecordWriter clockWriter = prj::FindObjRecordWriter(otClock);
    ASSERT_TRUE(prj::SetObjRecordWriter(otClock, nullptr));
    THmPageData page;
    page.Objects.push_back(every_kind::At<TRtc>(0, 0, 40, 10));
    page.Objects.push_back(every_kind::At<TKaVal>(0, 0, 20, 8));
    page.Objects.push_back(every_kind::At<TRectMeter>(0, 0, 20, 20)); // a kind no record holds
    std::vector<std::uint8_t> stream;
    const prj::PageWriteResult written = prj::WritePageData(page, stream, 0, prj::ObjList::Objects);
    prj::SetObjRecordWriter(otClock, clockWriter);
    EXPECT_EQ(written.Refused, 2u);
    EXPECT_EQ(ka::GetBE16(stream.data()), otNumericDisplay);
    EXPECT_EQ(stream.size(), std::size_t(ka::GetBE16(stream.data() + 2)));
}
