// Device texts with file numbers: the controller that addresses files of
// elements (fixture: N words, default file 7, files 9-255; S bits, default
// file 3, files 10-20 and 30-40; K with named sub-elements and named bits,
// default file 4 and no other files).
#include "devicefixture.h"

#include <string>

namespace {

std::uint32_t FileAddr(std::uint32_t file, std::uint32_t type, std::uint32_t elem, std::uint32_t sub = 0)
{
    return file << 24 | type << 16 | elem << 8 | sub;
}

} // namespace

TEST(FileNumberCodec, TextsToAddressesAndBack)
{
    TKaTypeData& k = devfix::Load(devfix::kFiles);
    struct Case {
        const char* text;
        int width;
        std::uint8_t code;
        std::uint32_t addr;
        const char* back;
    } cases[] = {
        {"N7:10", 16, 0, FileAddr(7, 7, 10), "N:10"}, // the default file is left out
        {"N:10", 16, 0, FileAddr(7, 7, 10), "N:10"},
        {"N9:3", 16, 0, FileAddr(9, 7, 3), "N9:3"},
        {"N255:255", 16, 0, FileAddr(255, 7, 255), "N255:255"},
        {"N9:3/15", 0, 15, FileAddr(9, 7, 3), "N9:3/15"},
        {"N:0/0", 0, 0, FileAddr(7, 7, 0), "N:0/0"},
        {"S10:99/7", 0, 7, FileAddr(10, 3, 99), "S10:99/7"},
        {"S35:0/1", 0, 1, FileAddr(35, 3, 0), "S35:0/1"},
        {"K:2", 16, 0, FileAddr(4, 4, 2), "K:2"},
        {"K4:2.ACC", 16, 0, FileAddr(4, 4, 2, 2), "K:2.ACC"},
        {"K:2.acc", 16, 0, FileAddr(4, 4, 2, 2), "K:2.ACC"}, // names are compared upper-cased
        {"K:2.1", 16, 0, FileAddr(4, 4, 2, 1), "K:2.PRE"},
        {"K:2/DN", 0, 13, FileAddr(4, 4, 2), "K:2/DN"},
        {"K:2/dn", 0, 13, FileAddr(4, 4, 2), "K:2/DN"},
        {"K:2/3", 0, 3, FileAddr(4, 4, 2), "K:2/3"},
        {"K:2/15", 0, 15, FileAddr(4, 4, 2), "K:2/EN"},
        {"K:25.PRE/TT", 0, 14, FileAddr(4, 4, 25, 1), "K:25.PRE/TT"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        mdl::TDevQuery q{.Kind = c.width / 16};
        ASSERT_TRUE(k.CheckDevText(text, q)) << c.text;
        const std::uint8_t code = k.DevTextToCode(text, q);
        EXPECT_EQ(code, c.code) << c.text;
        q.DevCode = code;
        const std::uint32_t addr = k.DevTextToAddr(text, q);
        EXPECT_EQ(addr, c.addr) << c.text << std::hex << " gave " << addr;
        EXPECT_EQ(k.AddrToDevText(addr, q), c.back) << c.text;
    }
    EXPECT_EQ(k.AddrToDevText(FileAddr(7, 9, 1), {.Kind = 1}), ""); // no device of file type 9
    EXPECT_EQ(k.AddrToDevText(FileAddr(0, 7, 1), {.Kind = 1}), "N:1");
    EXPECT_EQ(k.DevTextToAddr(u"Z7:1", {.Kind = 1}), ka::kNoDevAddr);
    EXPECT_EQ(k.DevTextToCode(u"N9:3/15", {.PanelMem = true}), 0); // panel memory gives no code
    // The panel's memory is formatted as usual; its texts are no file texts.
    EXPECT_EQ(k.AddrToDevText(5, {.PanelMem = true}), "@B5");
    EXPECT_FALSE(k.CheckDevText(u"@B5", {.PanelMem = true}));
}

TEST(FileNumberCodec, RefusedTexts)
{
    TKaTypeData& k = devfix::Load(devfix::kFiles);
    struct Case {
        const char* text;
        int width;
        std::uint8_t rangeClass = 0;
    } cases[] = {
        {"N9:3/16", 0}, // bit 16 of 16
        {"N8:3", 16}, // file 8 is neither default nor in a range
        {"N7:", 16},
        {"N7", 16},
        {"N", 16},
        {"", 16},
        {"n7:10", 16}, // the letter keeps its case
        {"N7:256", 16}, // no such element
        {"N256:1", 16}, // a file number is one byte
        {"N7:10/3", 16}, // a bit only for bit references
        {"N7:10", 0}, // a bit reference needs its bit
        {"N7:10/", 0},
        {"N7:10/XX", 0}, // N has no named bits
        {"N7:10.1", 16}, // N has no sub-elements
        {"N7:10x", 16},
        {"S3:100/0", 0},
        {"S25:1/0", 0}, // between the file ranges
        {"K5:1", 16}, // K has no files besides its default
        {"K:2.3", 16}, // sub-elements 0 to 2
        {"K:2.XYZ", 16},
        {"K:2.AC", 16},
        {"K:2/XY", 0},
        {"K:15", 16}, // between the element ranges
        {"K:9", 16, 1}, // 32 bits from the last element of a 16-bit range
    };
    for (const Case& c : cases) {
        k.RangeValueLen = 99;
        EXPECT_FALSE(k.CheckDevText(QString::fromLatin1(c.text), {.Kind = c.width / 16, .RangeClass = c.rangeClass}))
            << c.text;
        EXPECT_EQ(k.RangeValueLen, 99) << c.text;
    }
    EXPECT_TRUE(k.CheckDevText(u"K:9", {.Kind = 1}));
    EXPECT_TRUE(k.CheckDevText(u"K:25", {.Kind = 1, .RangeClass = 1}));
    EXPECT_EQ(k.RangeValueLen, 1);
}

TEST(FileNumberCodec, NextAddress)
{
    TKaTypeData& k = devfix::Load(devfix::kFiles);
    struct Step {
        std::uint32_t addr;
        int kind;
        std::uint8_t code;
        std::uint32_t next;
        std::uint8_t nextCode;
    } steps[] = {
        {FileAddr(7, 7, 3), 0, 15, FileAddr(7, 7, 4), 0}, // bit 15 of element 3 -> element 4, bit 0
        {FileAddr(7, 7, 3), 0, 4, FileAddr(7, 7, 3), 5},
        {FileAddr(7, 7, 3), 1, 0, FileAddr(7, 7, 4), 0},
        {FileAddr(7, 7, 255), 1, 0, FileAddr(9, 7, 0), 0}, // last element: the next file
        {FileAddr(9, 7, 255), 1, 0, FileAddr(10, 7, 0), 0},
        {FileAddr(255, 7, 255), 1, 0, FileAddr(7, 7, 0), 0}, // nothing follows: default word
        {FileAddr(20, 3, 99), 0, 15, FileAddr(30, 3, 0), 0}, // over the gap between file ranges
        {FileAddr(40, 3, 99), 0, 15, FileAddr(3, 3, 0), 0}, // default bit
        {FileAddr(4, 4, 2), 1, 0, FileAddr(4, 4, 2, 1), 0}, // K:2 -> K:2.PRE
        {FileAddr(4, 4, 2, 2), 1, 0, FileAddr(4, 4, 3, 2), 0}, // the sub-element stays
        {FileAddr(4, 4, 9, 2), 1, 0, FileAddr(4, 4, 20, 2), 0}, // the next element range
        {FileAddr(4, 4, 29, 2), 0, 15, FileAddr(3, 3, 0), 0},
        {FileAddr(7, 9, 1), 1, 0, FileAddr(7, 9, 1), 0}, // no such device: unchanged
    };
    for (const Step& s : steps) {
        mdl::TDevQuery q{.Kind = s.kind, .DevCode = s.code};
        EXPECT_EQ(k.NextDevAddr(s.addr, q), s.next)
            << std::hex << s.addr << " kind " << s.kind << " code " << int(s.code);
        EXPECT_EQ(q.DevCode, s.nextCode) << std::hex << s.addr;
    }
}
