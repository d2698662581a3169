/*
 * Builds one page holding every kind of object and checks that it is written identically to a file
 * and to a byte vector. Fill makes the page, WritePageData appends it to both targets behind the
 * same 37 filler bytes, and the two results are compared in full. A RecordWalker then reads the
 * memory copy back to check which records were written and in what order. That expected list
 * depends on the order of the Add calls in Fill, so the two must change together.
 */
#include "common/bytes.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/geom.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kapage.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/recordwalker.h"
#include "objects/rectmeter.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "project/fontcheck.h"
#include "project/pagewriter.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

using testing_bytes::ToHex;

namespace {

class AllKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        // Treats every font as installed, so the outcome does not depend on the fonts of the
        // machine running the test.
        prj::SetFontInstalledCheck([](const QString&) { return true; });
    }
    void TearDown() override { prj::SetFontInstalledCheck({}); }

    template <typename T>
    T& Add(THmPageData& page)
    {
        // The object lives on the heap and the page takes over its ownership, so the returned
        // reference stays valid when Objects grows.
        auto obj = std::make_unique<T>();
        T& ref = *obj;
        const int i = int(page.Objects.size());
        // Each object gets its own place from its index: the fourth, i = 3, sits at (12, 6). A
        // mix-up of two objects thus shows in the bytes.
        obj->SetBounds(4 * i, 2 * i, 24, 16);
        page.Objects.push_back(std::move(obj));
        return ref;
    }

    // Page records, then one object of every kind, in type order, with texts
    // and states where the kind has them.
    void Fill(THmPageData& page)
    {
        page.PageHide = {1, 0};
        page.AddPgJump()->TargetPage = 2;
        Add<TStTxt>(page).Lines = {TTextItem(QStringLiteral("Line")), TTextItem(QStringLiteral("中文"))};
        Add<TKaVal>(page);
        Add<TKaDevBmp>(page);
        Add<TVrgBmp>(page);
        Add<TStBmp>(page);
        Add<TActBmp>(page).StateMode = 0x10;
        Add<TScale>(page);
        Add<TProgBar>(page);
        Add<TCirMeter>(page);
        Add<TRectMeter>(page);
        Add<TKaPage>(page);
        TMsgTxt& msg = Add<TMsgTxt>(page);
        msg.StateTexts = {TTextItem(QStringLiteral("Off")), TTextItem(QStringLiteral("On"))};
        TKaBtn& btn = Add<TKaBtn>(page);
        btn.BtnKind = bkChangePage;
        btn.KindVal1 = 3;
        btn.StateTexts = {TTextItem(QStringLiteral("Go")), TTextItem(QString())};
        Add<TKaCurve>(page);
        Add<TKaXyCurve>(page);
        Add<TRtc>(page);
        Add<TGeom>(page);
        TLight& lamp = Add<TLight>(page);
        lamp.StateTexts = {TTextItem(QStringLiteral("Stop")), TTextItem(QStringLiteral("Run"))};
        Add<TMetrol>(page);
        Add<TKaGetVal>(page);
        Add<TKaAdvDevBmp>(page);
    }
};

TEST_F(AllKinds, APageOfEveryKindWritesTheSameBytesToAFileAndToMemory)
{
    THmPageData page;
    Fill(page);
    constexpr std::uint32_t kPos = 37; // behind what the target already holds
    const QByteArray before(int(kPos), '\xA5');

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(before);
    const prj::PageWriteResult toFile = prj::WritePageData(page, file, kPos, prj::ObjList::Objects);
    // Writing leaves the file positioned behind the data, so it is rewound before everything,
    // filler included, is read.
    file.seek(0);
    const QByteArray fileBytes = file.readAll();

    std::vector<std::uint8_t> memory(before.begin(), before.end());
    const prj::PageWriteResult toMemory = prj::WritePageData(page, memory, kPos, prj::ObjList::Objects);

    EXPECT_TRUE(toFile.Outcome.Ok);
    // Fill adds 21 objects; two refused leave 19 object records, and the page-hide and page-jump
    // records in front bring the list below to 21 codes. The gap from 9 to 12 is where the refused
    // two would stand.
    EXPECT_EQ(toFile.Refused, 2u); // the quarter-dial meter and the page number: no record holds them
    EXPECT_EQ(toFile.End, toMemory.End);
    EXPECT_EQ(toMemory.End, memory.size());
    EXPECT_EQ(ToHex(memory), ToHex(std::vector<std::uint8_t>(fileBytes.begin(), fileBytes.end())));

    // Records follow one another without gaps, in drawing order; the
    // quarter-dial meter and the page object leave no trace.
    const std::span<const std::uint8_t> stream(memory.begin() + kPos, memory.end());
    // The walk starts behind the filler, which is no record.
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    std::vector<int> codes;
    while (walker.Next(rec))
        codes.push_back(rec.Code);
    // The loop also ends when a record cannot be read, so this check is needed to show that the
    // walk reached the last byte.
    EXPECT_TRUE(walker.AtEnd());
    EXPECT_EQ(codes, (std::vector<int>{rcPageHide, rcPageJump, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18,
                                       19, 20, 21}));
}

} // namespace
