// Every object kind written, read back through the converter library and
// written again gives the same bytes; so does a whole page of them.
#include "everykind.h"

#include "common/fuzzseed.h"
#include "common/objcreator.h"
#include "objects/kindrules.h"
#include "project/converterlib.h"
#include "project/objfactory.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <typeinfo>

using namespace rec_testing;
using testing_bytes::ToHex;

namespace {

using every_kind::Case;
using every_kind::EveryKind;
using every_kind::Record;

class ObjRoundTrip : public ConverterRecordTest {};

} // namespace

TEST_F(ObjRoundTrip, EveryKindWritesReadsAndWritesTheSameBytes)
{
    for (const Case& c : EveryKind()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TKaObj> original = c.make();
        original->BmpRePaint();
        const std::vector<std::uint8_t> first = Record(*original);
        ASSERT_FALSE(first.empty());
        std::string seed = "object-" + std::to_string(original->ObjType) + "-" + c.name;
        std::replace_if(
            seed.begin(), seed.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '-');
        testing_fuzz::SaveSeed(seed.c_str(), first);

        std::unique_ptr<TKaObj> read = testing_objects::CreateObj(original->ObjType);
        ASSERT_NE(read, nullptr);
        const int n = lib_.Converters().DatatoObjInfo(read.get(), first.data(), 0, first.size());
        EXPECT_EQ(n, int(first.size()));
        read->BmpRePaint(); // as putting it on a page does
        EXPECT_EQ(ToHex(Record(*read)), ToHex(first));
    }
}

TEST_F(ObjRoundTrip, APageOfEveryKindReadsBackToTheSameStream)
{
    THmPageData page;
    page.PageHide = {1, 0x02};
    page.AddPgJump()->TargetPage = 7;
    for (const Case& c : EveryKind()) {
        page.Objects.push_back(c.make());
        page.Objects.back()->BmpRePaint();
    }
    std::vector<std::uint8_t> first;
    ASSERT_TRUE(prj::WritePageData(page, first, 0, prj::ObjList::Objects).Outcome.Ok);

    THmPageData read;
    std::vector<std::unique_ptr<TKaObj>> objects;
    const prj::PageLoadResult r =
        prj::ReadPageStream(first, lib_.Converters(), read, testing_objects::CreateObj, objects);
    ASSERT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
    EXPECT_EQ(r.Damaged, 0u);
    ASSERT_EQ(objects.size(), page.Objects.size());
    for (auto& obj : objects) {
        obj->BmpRePaint();
        read.Objects.push_back(std::move(obj));
    }
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(prj::WritePageData(read, second, 0, prj::ObjList::Objects).Outcome.Ok);
    EXPECT_EQ(ToHex(second), ToHex(first));
    testing_fuzz::SaveSeed("page-of-every-kind", first);
}

// Every object code, by the one table of the test creator: the real factory
// makes the same class; a kind whose objects are stored has a writer, and
// its record reads back through the converters into a new object that
// stores the same bytes; the kinds no record holds have no writer and no
// reader, and the page writer counts them as refused.
TEST_F(ObjRoundTrip, EveryObjectCodeHasACreatorAWriterAndAReader)
{
    const THmPageData page;
    for (TKaObjType code = 1; code <= kLastObjCode; ++code) {
        SCOPED_TRACE(code);
        std::unique_ptr<TKaObj> obj = testing_objects::CreateObj(code);
        ASSERT_NE(obj, nullptr) << "no creator";
        EXPECT_EQ(obj->ObjType, code);
        const std::unique_ptr<TKaObj> made = prj::CreateObj(page, code);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), typeid(*obj));

        const prj::ObjRecordWriter write = prj::FindObjRecordWriter(code);
        if (!ka::KindStoresRecord(code)) {
            EXPECT_EQ(write, nullptr);
            const std::vector<std::uint8_t> head = {0, std::uint8_t(code), 0, 14, 0, 0, 0, 0, 0, 7, 0, 7, 0, 8};
            const int n = lib_.Converters().DatatoObjInfo(obj.get(), head.data(), 0, head.size());
            EXPECT_TRUE(n == kvNoReader || n == 14) << n; // nothing read of it
            THmPageData holding;
            holding.Objects.push_back(std::move(obj));
            std::vector<std::uint8_t> stream;
            const prj::PageWriteResult written = prj::WritePageData(holding, stream, 0, prj::ObjList::Objects);
            EXPECT_EQ(written.Refused, 1u);
            EXPECT_TRUE(stream.empty());
            continue;
        }
        ASSERT_NE(write, nullptr) << "no writer";
        obj->SetBounds(8, 4, 24, 16);
        obj->Bmp.SetSize(24, 16);
        obj->BmpRePaint();
        const std::vector<std::uint8_t> first = Record(*obj);
        ASSERT_FALSE(first.empty());
        std::unique_ptr<TKaObj> read = testing_objects::CreateObj(code);
        ASSERT_EQ(lib_.Converters().DatatoObjInfo(read.get(), first.data(), 0, first.size()), int(first.size()))
            << "no reader";
        read->BmpRePaint();
        EXPECT_EQ(ToHex(Record(*read)), ToHex(first));
    }
}
