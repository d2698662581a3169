// The up/down key option's rewrites of the project: hidden pages cleared when
// it is turned on, every use of the Up and Down keys gone when it is turned
// off, in the stored streams as in the live page; damaged streams left whole.
#include "common/bytes.h"
#include "model/projectmodel.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "project/pagedata.h"
#include "project/projectrecords.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// The head is a two-byte code and a two-byte length, high byte first, and the length counts the
// head: 00 28 is 40, so bodySize must be 36. The index at counts from the start of the record, not
// of the body, and must stay below 4 + bodySize.
std::vector<std::uint8_t> Record(const char* head, std::size_t bodySize, std::size_t at, std::uint8_t value)
{
    std::vector<std::uint8_t> rec = Hex(head);
    rec.resize(4 + bodySize, 0);
    rec[at] = value;
    return rec;
}

// Records lie end to end with no separator, so the length in each head is what leads to the next
// one.
std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A hidden page; key records of the Up key and of F3; a button bound to the
// Down key.
const std::vector<std::uint8_t> R1 = Hex("03 EB 00 06 01 00");
// Byte 33 of a key record is its slot: 0x0A is 10, the Up key, and 0x03 is F3. A button keeps its
// key in byte 43, where 0x0B is 11, the Down key.
const std::vector<std::uint8_t> R2 = Record("03 E9 00 28", 36, 33, 0x0A);
const std::vector<std::uint8_t> R3 = Record("03 E9 00 28", 36, 33, 0x03);
const std::vector<std::uint8_t> R4 = Record("00 0D 00 30", 44, 43, 0x0B);

class UpDownKeys : public ::testing::Test {
protected:
    void SetUp() override { ResetGorm(); }

    void AddPage(const std::vector<std::uint8_t>& data)
    {
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        Gorm().PageRecs.back()->Data = data;
    }
    // The reference points into the shared project and ends with the next ResetGorm. Adding pages
    // leaves it valid, since PageRecs holds pointers.
    const std::vector<std::uint8_t>& Page(int i) const { return Gorm().PageRecs[i]->Data; }
};

// Streams the walk must not trust: a zero length ends it, a record runs past
// the end, or a record the rewrite reads is too short for its byte.
const struct {
    const char* name;
    // R1 and R2 must stay defined above this table, because globals of one source file are
    // initialized in the order they are defined.
    std::vector<std::uint8_t> data;
    // A broken length spoils the stream for both rewrites; a record that is too short does so only
    // for the rewrite that reads the missing byte. Length 00 21 is 33 bytes, the last at index 32,
    // so slot byte 33 is absent. Length 00 2B is 43 bytes, so key byte 43 is absent.
    bool damagedForHide, damagedForKeys;
} kDamaged[] = {
    {"zero length", Join({R1, R2, Hex("00 0D 00 00")}), true, true},
    {"past the end", Join({R1, Hex("03 E9 00 28 00 00")}), true, true},
    {"hide record without its flag", Join({R2, Hex("03 EB 00 04")}), true, false},
    {"key record without its slot", Join({R1, Record("03 E9 00 21", 29, 32, 0x0A)}), false, true},
    {"button without its key", Join({R1, Record("00 0D 00 2B", 39, 42, 0x0B)}), false, true},
    {"input without its key", Join({R1, Record("00 14 00 2B", 39, 42, 0x0A)}), false, true},
};

TEST_F(UpDownKeys, TurningOnClearsOnlyTheHideFlags)
{
    AddPage(Join({R1, R2, R3, R4}));
    AddPage({});
    THmPageData active;
    active.PageHide = {1, 1};

    EXPECT_EQ(prj::ClearPageHideFlags(&active), 0);
    std::vector<std::uint8_t> expect = Join({R1, R2, R3, R4});
    // The byte after R1's four-byte head is its hide flag. Nothing else may change, and the empty
    // second page is not counted as damaged.
    expect[4] = 0;
    EXPECT_EQ(ToHex(Page(0)), ToHex(expect));
    EXPECT_TRUE(Page(1).empty());
    EXPECT_EQ(active.PageHide[0], 0);
    EXPECT_EQ(active.PageHide[1], 1) << "only the hidden flag";
    EXPECT_EQ(prj::ClearPageHideFlags(nullptr), 0) << "no page window open";
}

TEST_F(UpDownKeys, TurningOffDropsTheKeysAndUnbindsObjects)
{
    TProjectModel& g = Gorm();
    AddPage(Join({R1, R2, R3, R4}));
    // Slot 3 is the control: it is filled like 10 and 11 but has to survive.
    for (int key : {3, 10, 11}) {
        g.SysFunKeys[key].BtnKind = bkChangePage;
        g.SysFunKeyUsed[key] = 1;
    }
    THmPageData active;
    active.FunKeys[10].BtnKind = bkChangePage;
    active.PgKeyUsed[10] = 1;
    auto btn = std::make_unique<TKaBtn>();
    btn->RefKey = 11;
    auto input = std::make_unique<TKaGetVal>();
    input->RefKey = 2;
    auto upInput = std::make_unique<TKaGetVal>();
    upInput->RefKey = 10;
    // Taken before the moves, which leave the unique pointers empty; the objects keep their
    // addresses inside active.Objects.
    TKaBtn* b = btn.get();
    TKaGetVal *in = input.get(), *up = upInput.get();
    active.Objects.push_back(std::move(btn));
    active.Objects.push_back(std::move(input));
    active.Objects.push_back(std::move(upInput));
    active.ObjKeyUsed[2] = active.ObjKeyUsed[10] = active.ObjKeyUsed[11] = 1;

    EXPECT_EQ(prj::StripUpDownKeys(&active), 0);

    std::vector<std::uint8_t> r4 = R4;
    // 0xFF, or 255 in a live object, means no key. The button stays and loses only its binding,
    // while the Up key's record R2 is removed whole: 6 + 40 + 40 + 48 = 134 bytes become 94.
    r4[43] = 0xFF;
    EXPECT_EQ(ToHex(Page(0)), ToHex(Join({R1, R3, r4})));
    EXPECT_EQ(Page(0).size(), 94u);
    EXPECT_EQ(g.SysFunKeys[10].BtnKind, bkNone);
    EXPECT_EQ(g.SysFunKeys[11].BtnKind, bkNone);
    EXPECT_EQ(g.SysFunKeyUsed[10] | g.SysFunKeyUsed[11], 0);
    EXPECT_EQ(g.SysFunKeys[3].BtnKind, bkChangePage) << "F3 stays";
    EXPECT_EQ(g.SysFunKeyUsed[3], 1);
    EXPECT_EQ(active.FunKeys[10].BtnKind, bkNone);
    EXPECT_EQ(active.PgKeyUsed[10], 0);
    EXPECT_EQ(b->RefKey, 255);
    EXPECT_EQ(up->RefKey, 255);
    EXPECT_EQ(in->RefKey, 2);
    EXPECT_EQ(active.ObjKeyUsed[10] | active.ObjKeyUsed[11], 0);
    // The input bound to key 2 is untouched, so its key still counts as used.
    EXPECT_EQ(active.ObjKeyUsed[2], 1);
}

TEST_F(UpDownKeys, DamagedStreamsAreLeftWholeAndCounted)
{
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        ResetGorm();
        AddPage(c.data);
        AddPage(Join({R1, R2}));
        EXPECT_EQ(prj::ClearPageHideFlags(nullptr), c.damagedForHide ? 1 : 0);
        std::vector<std::uint8_t> expect = c.data;
        // A stream that starts with code 03 EB begins with R1, and if the hide rewrite accepts it,
        // the flag in byte 4 is cleared.
        if (!c.damagedForHide && expect[1] == 0xEB)
            expect[4] = 0;
        EXPECT_EQ(ToHex(Page(0)), ToHex(expect));
        EXPECT_EQ(Page(1)[4], 0) << "a whole stream beside it is rewritten";

        // A fresh copy is needed because the hide rewrite may already have changed page 0; page 2
        // can be compared with c.data as it stands.
        AddPage(c.data);
        EXPECT_EQ(prj::StripUpDownKeys(nullptr), c.damagedForKeys ? 2 : 0) << "pages 0 and 2";
        if (c.damagedForKeys) {
            EXPECT_EQ(ToHex(Page(2)), ToHex(c.data));
        }
        // R1 with the flag cleared by the first call and R2 dropped by the second: damaged
        // neighbours do not hold this page back.
        EXPECT_EQ(ToHex(Page(1)), ToHex(Hex("03 EB 00 06 00 00")));
    }
}

} // namespace
