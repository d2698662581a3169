// Every object kind written, read back through the converter library and
// written again gives the same bytes; so does a whole page of them.
#include "everykind.h"

#include "common/fuzzseed.h"
#include "common/objcreator.h"
#include "project/converterlib.h"
#include "project/pagestreamreader.h"
#include "project/pagewriter.h"

#include <algorithm>
#include <cctype>
#include <string>

using namespace rec_testing;
using testing_bytes::ToHex;

namespace {

using every_kind::Case;
using every_kind::EveryKind;
using every_kind::Record;

class ObjRoundTrip : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        ASSERT_TRUE(lib_.Load()) << lib_.Error().toStdString();
    }
    prj::ConverterLib lib_;
};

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
    ASSERT_TRUE(prj::WritePageData(page, first, 0, prj::ObjList::Objects).Ok);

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
    ASSERT_TRUE(prj::WritePageData(read, second, 0, prj::ObjList::Objects).Ok);
    EXPECT_EQ(ToHex(second), ToHex(first));
    testing_fuzz::SaveSeed("page-of-every-kind", first);
}
