// Damaged page data: every record cut short, and a corpus of records whose
// counts, lengths and texts claim more than is there. Each is read without
// a crash or a sanitizer report. A record whose length cannot be trusted
// stops the read with an error at its offset; one whose length is sound but
// whose content is damaged is skipped and counted.
#include "everykind.h"

#include "common/objcreator.h"
#include "objects/recordlayout.h"
#include "project/converterlib.h"
#include "project/pagestreamreader.h"

#include <cstring>

using namespace rec_testing;

namespace {

class DamagedStreams : public ConverterRecordTest {
protected:
    prj::PageLoadResult ReadStream(const Bytes& stream)
    {
        THmPageData page;
        std::vector<std::unique_ptr<TKaObj>> objects;
        return prj::ReadPageStream(stream, lib_.Converters(), page, testing_objects::CreateObj, objects);
    }

    // The record of the table's case of that name.
    static Bytes RecordOf(const char* name)
    {
        for (const every_kind::Case& c : every_kind::EveryKind())
            if (std::strcmp(c.name, name) == 0) {
                auto obj = c.make();
                obj->BmpRePaint();
                return every_kind::Record(*obj);
            }
        ADD_FAILURE() << name;
        return {};
    }

};

void PutBe16(Bytes& rec, std::size_t at, int v)
{
    rec[at] = std::uint8_t(v >> 8);
    rec[at + 1] = std::uint8_t(v);
}

} // namespace

TEST_F(DamagedStreams, EveryRecordCutShortIsRefusedOrReadWithinItself)
{
    for (const every_kind::Case& c : every_kind::EveryKind()) {
        SCOPED_TRACE(c.name);
        auto obj = c.make();
        obj->BmpRePaint();
        const Bytes whole = every_kind::Record(*obj);
        for (std::size_t length = 4; length < whole.size(); ++length) {
            // Cut, with a length field that says so: the converter alone
            // has to notice what is missing.
            Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            PutBe16(cut, 2, int(length));
            auto fresh = testing_objects::CreateObj(obj->ObjType);
            const int n = lib_.Converters().DatatoObjInfo(fresh.get(), cut.data(), 0, cut.size());
            EXPECT_TRUE(n == kvDamaged || n == int(length)) << length << ": " << n;
            if (length <= ka::layout::kHeadSize) {
                EXPECT_EQ(n, kvDamaged) << length;
            }
            // Cut, with the length field of the whole record.
            cut = Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            EXPECT_FALSE(ReadStream(cut).Read.Ok) << length;
        }
    }
}

TEST_F(DamagedStreams, CountsTextsAndPointsThatClaimMoreThanIsThere)
{
    const Bytes lead = RecordOf("numeric display"); // read before the damage
    const Bytes sttxt = RecordOf("static text");
    const std::size_t f = std::strlen(reinterpret_cast<const char*>(&sttxt[20])) + 1;
    const Bytes msg = RecordOf("message text");
    const std::size_t msgF = ka::GetBE16(&msg[28]);

    struct Case {
        const char* name;
        Bytes rec;
        bool framing; // the length itself is wrong
    };
    std::vector<Case> cases;
    const auto damaged = [&](const char* name, Bytes rec, auto change, bool framing = false) {
        change(rec);
        cases.push_back({name, std::move(rec), framing});
    };
    damaged("zero length", sttxt, [](Bytes& r) { PutBe16(r, 2, 0); }, true);
    damaged("length below the head", sttxt, [](Bytes& r) { PutBe16(r, 2, 3); }, true);
    damaged("short record", RecordOf("numeric display"), [](Bytes& r) {
        r.resize(25);
        PutBe16(r, 2, 25);
    });
    damaged("text area larger than the record", sttxt, [](Bytes& r) { PutBe16(r, 18, 0xFFF0); });
    damaged("text line running past its area", sttxt, [&](Bytes& r) { PutBe16(r, 20 + f, 0x7FF0); });
    damaged("single-byte line without its end", Bytes{}, [](Bytes& r) {
        // Font "A", then "Line" whose zero lies behind the area's 6 bytes.
        r = testing_bytes::Hex("00 01 00 1C 00 00 00 00 00 0F 00 0F 00 08 00 03 00 00 00 06 41 00 4C 69 6E 65 00 00");
    });
    damaged("picture count past the record", RecordOf("static picture"), [](Bytes& r) { PutBe16(r, 14, 0xFFFF); });
    damaged("255 message states", msg, [](Bytes& r) { r[25] = 255; });
    damaged("message text count past the record", msg, [&](Bytes& r) { PutBe16(r, 30 + msgF + 4, 0xFFFE); });
    damaged("font name count past the record", RecordOf("lamp"), [](Bytes& r) { PutBe16(r, 31, 0xFFFF); });
    damaged("state picture of 65535 x 65535", RecordOf("multi-state picture"), [](Bytes& r) {
        PutBe16(r, 30, 0xFFFF);
        PutBe16(r, 32, 0xFFFF);
    });
    damaged("200 button states", RecordOf("button, change page"), [](Bytes& r) { r[42] = 200; });
    damaged("255 shape points", RecordOf("shape"), [](Bytes& r) { r[19] = 255; });
    damaged("meter picture past the record", RecordOf("circular meter"), [](Bytes& r) { PutBe16(r, 33, 0xFFFF); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = lead;
        stream.insert(stream.end(), c.rec.begin(), c.rec.end());
        stream.insert(stream.end(), lead.begin(), lead.end());
        THmPageData page;
        std::vector<std::unique_ptr<TKaObj>> objects;
        const prj::PageLoadResult r =
            prj::ReadPageStream(stream, lib_.Converters(), page, testing_objects::CreateObj, objects);
        if (c.framing) {
            EXPECT_FALSE(r.Read.Ok);
            EXPECT_EQ(r.Read.ErrorOffset, lead.size());
            EXPECT_FALSE(r.Read.Error.isEmpty());
            EXPECT_EQ(objects.size(), 1u);
        } else {
            EXPECT_TRUE(r.Read.Ok) << r.Read.Error.toStdString();
            EXPECT_EQ(r.Damaged, 1u);
            EXPECT_EQ(objects.size(), 2u); // the page goes on past the damaged object
        }
    }
}
