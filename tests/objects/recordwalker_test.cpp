/*
 * Feeds byte streams written as hex text to ka::RecordWalker and checks where each walk ends, then
 * takes a TRecDevRef through its stored bytes and back. Walk drains a walker and gathers the
 * codes, offsets, final error and stop offset, which the tests compare with expected values.
 * Records point into the stream, so the vector has to outlive them.
 */
#include "common/bytes.h"
#include "objects/recdevref.h"
#include "objects/recordwalker.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

struct WalkResult {
    std::vector<std::uint16_t> codes;
    std::vector<std::size_t> offsets;
    ka::WalkError error;
    std::size_t stop;
};

WalkResult Walk(const std::vector<std::uint8_t>& stream)
{
    WalkResult r;
    ka::RecordWalker walker(stream);
    ka::StreamRecord rec;
    while (walker.Next(rec)) {
        r.codes.push_back(rec.Code);
        r.offsets.push_back(rec.Offset);
        // The record is a view into the stream, not a copy of its bytes.
        EXPECT_EQ(rec.Bytes.data(), stream.data() + rec.Offset);
    }
    EXPECT_FALSE(walker.Next(rec)) << "a stopped walk stays stopped";
    r.error = walker.Error();
    r.stop = walker.Offset();
    return r;
}

} // namespace

TEST(RecordWalker, WalksRecordsBackToBack)
{
    // A head is a big-endian code and a big-endian length that counts the four head bytes too. 03
    // EB 00 08 is code 1003 with length 8, so the next record starts at 8, and its length 13 puts
    // the third at 21. The last record is a bare head of length 4.
    const auto stream = Hex("03 EB 00 08 01 00 00 00"
                            "03 EE 00 0D FF FF FF FF 01 01 00 00 00"
                            "00 11 00 04");
    const WalkResult r = Walk(stream);
    EXPECT_EQ(r.codes, (std::vector<std::uint16_t>{1003, 1006, 17}));
    EXPECT_EQ(r.offsets, (std::vector<std::size_t>{0, 8, 21}));
    EXPECT_EQ(r.error, ka::WalkError::None);
    EXPECT_EQ(r.stop, stream.size());
}

// The stop offset is the start of the refused record, so it is 8 behind one good record of 8
// bytes. A length below 4 cannot cover its own head, and a length of 0 would keep a walk on the
// same spot.
TEST(RecordWalker, DamagedStreamsStopAtTheBadRecord)
{
    const struct {
        const char* name;
        const char* bytes;
        std::size_t records;
        ka::WalkError error;
        std::size_t stop;
    } cases[] = {
        {"empty", "", 0, ka::WalkError::None, 0},
        {"length 0", "03 EB 00 08 01 00 00 00 03 E8 00 00 00 00", 1, ka::WalkError::RecordTooShort, 8},
        {"length below the head", "03 E8 00 03 00 00", 0, ka::WalkError::RecordTooShort, 0},
        {"head cut off", "03 EB 00 08 01 00 00 00 03 E8 00", 1, ka::WalkError::RunsPastEnd, 8},
        {"record runs past the end", "03 E9 00 27 FF FF", 0, ka::WalkError::RunsPastEnd, 0},
        {"length 0xFFFF", "03 E9 FF FF 00 00 00 00", 0, ka::WalkError::RunsPastEnd, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WalkResult r = Walk(Hex(c.bytes));
        EXPECT_EQ(r.codes.size(), c.records);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.stop, c.stop);
    }
}

TEST(RecDevRef, FlagsTravelAsTwoNibbles)
{
    TRecDevRef ref;
    ref.Addr = 0x01020304;
    ref.UseDevName = true;
    ref.PanelMem = true;
    ref.Station = 5;
    ref.Port = 1;
    ref.Spare = 0xAA;
    ref.DevCode = 7;
    std::uint8_t bytes[TRecDevRef::kSize];
    ref.Encode(bytes);
    // The fifth byte holds PanelMem in its high nibble and UseDevName in its low one, so both
    // together give 0x11.
    EXPECT_EQ(ToHex(bytes), "01 02 03 04 11 05 01 AA 07");

    TRecDevRef back;
    ASSERT_TRUE(back.Decode(bytes));
    EXPECT_EQ(back, ref);

    for (auto [flags, named, panel] : {std::tuple{0x10, false, true}, {0x01, true, false}, {0x00, false, false}}) {
        bytes[4] = std::uint8_t(flags);
        ASSERT_TRUE(back.Decode(bytes));
        EXPECT_EQ(back.UseDevName, named) << flags;
        EXPECT_EQ(back.PanelMem, panel) << flags;
    }
    // One byte less than the stored size is refused.
    EXPECT_FALSE(back.Decode(std::span(bytes, 8)));
}
