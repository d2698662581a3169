// The device-address codec against the fixture controllers: texts to
// addresses and codes, addresses back to the same texts, stepping, and the
// texts that must be refused.
#include "devicefixture.h"

#include <string>

namespace {

// A text that the check accepts, what it parses to, and its text again.
struct Accepted {
    const char* text;
    int width; // 0, 16, 32
    std::uint8_t rangeClass;
    std::uint8_t valueLen; // RangeValueLen after the check
    std::uint8_t code;
    std::uint32_t addr;
    const char* back; // AddrToDevText of addr with kind width/16; nullptr: the text itself
    bool named = true;
    bool panelMem = false;
};

// A text that the check refuses.
struct Refused {
    const char* text;
    int width;
    std::uint8_t rangeClass = 0;
    bool named = true;
    bool panelMem = false;
};

void ExpectAccepted(TKaTypeData& k, const Accepted& c)
{
    const QString text = QString::fromLatin1(c.text);
    const std::string what = std::string(c.text) + " width " + std::to_string(c.width) + " class " +
                             std::to_string(c.rangeClass);
    k.RangeValueLen = 99;
    ASSERT_TRUE(k.CheckDevText(text, c.width, c.rangeClass, c.named, c.panelMem)) << what;
    if (c.named && !c.panelMem) {
        EXPECT_EQ(k.RangeValueLen, c.valueLen) << what;
    }
    const int kind = c.width / 16;
    const std::uint8_t code = k.DevTextToCode(text, c.named, c.panelMem);
    EXPECT_EQ(code, c.code) << what;
    const std::uint32_t addr = k.DevTextToAddr(text, kind, code, c.named, c.panelMem);
    EXPECT_EQ(addr, c.addr) << what;
    const QString back = QString::fromLatin1(c.back ? c.back : c.text);
    EXPECT_EQ(k.AddrToDevText(addr, kind, c.rangeClass, code, c.named, c.panelMem), back) << what;
}

void ExpectRefused(TKaTypeData& k, const Refused& c)
{
    k.RangeValueLen = 99;
    EXPECT_FALSE(k.CheckDevText(QString::fromLatin1(c.text), c.width, c.rangeClass, c.named, c.panelMem))
        << c.text << " width " << c.width << " class " << int(c.rangeClass);
    EXPECT_EQ(k.RangeValueLen, 99) << c.text; // only a successful check sets it
}

} // namespace

TEST(DevCodec, GeneralController)
{
    TKaTypeData& k = devfix::Load(devfix::kGeneral);
    const Accepted accepted[] = {
        // text, width, class, value len, code, address, formatted
        {"D100", 16, 0, 0, 0, 0x1064, nullptr},
        {"d100", 16, 0, 0, 0, 0x1064, "D100"},
        {" D100 ", 16, 0, 0, 0, 0x1064, "D100"},
        {"D100", 32, 0, 0, 0, 0x1064, nullptr},
        {"D9999", 16, 0, 0, 0, 0x370F, nullptr},
        {"D100.F", 0, 0, 0, 15, 0x1064, nullptr}, // hex sub-number
        {"D100.0", 0, 0, 0, 0, 0x1064, nullptr},
        {"M35", 0, 0, 0, 3, 0x0802, nullptr}, // 16 numbers share a word
        {"M0", 0, 0, 0, 0, 0x0800, nullptr},
        {"M1535", 0, 0, 0, 15, 0x085F, nullptr},
        {"M1520", 32, 0, 0, 0, 0x085F, nullptr}, // 16 bits from M1520 fit
        {"X377", 0, 0, 0, 0, 0x00FF, nullptr}, // octal
        {"X17", 0, 0, 0, 0, 0x000F, nullptr},
        {"DD5", 16, 0, 0, 0, 0x4005, nullptr}, // DD, not D
        {"DD99", 16, 0, 0, 0, 0x4063, nullptr},
        {"H7FF", 16, 0, 0, 0, 0x57FF, nullptr}, // hex, first range
        {"h1a", 16, 0, 0, 0, 0x501A, "H1A"},
        {"H1000", 16, 0, 0, 0, 0x6000, nullptr}, // second range
        {"H1FFF", 16, 0, 0, 0, 0x6FFF, nullptr},
        {"C10", 16, 0, 0, 0, 0x700A, nullptr},
        {"C210", 16, 1, 1, 0, 0x7114, nullptr}, // 32-bit range, step 2
        {"C210", 16, 0, 1, 0, 0x7114, nullptr}, // accepted; the caller compares the length
        {"C10", 16, 1, 0, 0, 0x700A, nullptr},
        {"T#12", 16, 0, 0, 0, 0x780C, nullptr},
        {"T#12:7", 16, 0, 0, 0, 0x780C, "T#12"}, // a second number does not move the address
        // absolute addresses
        {"$1A00", 16, 0, 0, 0, 0x1A00, nullptr, false},
        {"$1a00", 0, 0, 0, 0, 0x1A00, "$1A00", false},
        {"$0", 16, 0, 0, 0, 0, nullptr, false},
        {"$FFFFFFFE", 16, 0, 0, 0, 0xFFFFFFFE, nullptr, false},
        // the panel's memory
        {"@B0", 0, 0, 0, 0, 0, nullptr, true, true},
        {"@B1023", 0, 0, 0, 0, 1023, nullptr, true, true},
        {"@b7", 32, 0, 0, 0, 7, "@B7", true, true},
        {"@V5", 16, 0, 0, 0, 0x30005, nullptr, true, true},
        {"@V1023", 16, 0, 0, 0, 0x303FF, nullptr, true, true},
        {"@V9", 32, 0, 0, 0, 0x30009, nullptr, true, true},
        {"$3007F", 16, 0, 0, 0, 0x3007F, nullptr, false, true},
        {"$3FF", 0, 0, 0, 0, 0x3FF, nullptr, false, true},
        {"$307FF", 32, 0, 0, 0, 0x307FF, nullptr, false, true},
    };
    for (const Accepted& c : accepted)
        ExpectAccepted(k, c);

    const Refused refused[] = {
        {"", 16},
        {"D", 16}, // no number
        {"D100", 0}, // a bit of D needs its '.'
        {"D100.F", 16}, // a word must not have one
        {"D100.G", 0},
        {"D100.10", 0}, // sub-number 16 is not below 16
        {"D100.", 0},
        {"D10000", 16},
        {"D-1", 16},
        {"D1 0", 16},
        {"D99999999999", 16}, // beyond 32 bits
        {"M35", 16}, // a bit device is no word
        {"M1536", 0},
        {"M1521", 32}, // 16 bits from M1521 run past the range
        {"X8", 0}, // not octal
        {"X400", 0},
        {"DD100", 16},
        {"H800", 16}, // between the two ranges
        {"HG", 16},
        {"C199", 16, 1}, // 32 bits from the last word of a 16-bit range
        {"C256", 16},
        {"T12", 16}, // '#' missing
        {"T#12:8", 16},
        {"T#12:", 16},
        {"Q1", 16},
        {"$1A00", 16}, // a named text
        {"1A00", 16, 0, false},
        {"$", 16, 0, false},
        {"$1G", 16, 0, false},
        {"$100000000", 16, 0, false},
        {"D100", 8}, // no such width
        {"@B1024", 0, 0, true, true},
        {"@B-1", 0, 0, true, true},
        {"@B", 0, 0, true, true},
        {"@Bx", 0, 0, true, true},
        {"@V5", 0, 0, true, true},
        {"@B5", 16, 0, true, true},
        {"@V1024", 16, 0, true, true},
        {"@X5", 32, 0, true, true},
        {"$30080", 16, 0, false, true},
        {"$400", 0, 0, false, true},
        {"$30800", 32, 0, false, true},
        {"$2FFFF", 16, 0, false, true},
    };
    for (const Refused& c : refused)
        ExpectRefused(k, c);
}

TEST(DevCodec, ParseAndFormatEdges)
{
    TKaTypeData& k = devfix::Load(devfix::kGeneral);
    EXPECT_EQ(k.DevTextToAddr(u"", 1, 0, true, false), kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"DD100", 1, 0, true, false), kNoDevAddr); // no range holds it
    EXPECT_EQ(k.DevTextToAddr(u"Q5", 1, 0, true, false), kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"D100.5", 0, 5, true, false), 0x1064u);
    EXPECT_EQ(k.DevTextToCode(u"D100.5", true, true), 0); // panel memory
    EXPECT_EQ(k.DevTextToCode(u"$1A00", false, false), 0);
    EXPECT_EQ(k.DevTextToCode(u"D100", true, false), 0);

    // Panel texts by kind.
    EXPECT_EQ(k.DevTextToAddr(u"@V5", 2, 0, true, true), 0x30005u);
    EXPECT_EQ(k.DevTextToAddr(u"@B5", 2, 0, true, true), 5u);
    EXPECT_EQ(k.DevTextToAddr(u"@B5", 1, 0, true, true), kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"@V5", 0, 0, true, true), kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"@V1024", 1, 0, true, true), kNoDevAddr);

    struct Format {
        std::uint32_t addr;
        int kind;
        std::uint8_t rangeClass, code;
        bool named, panelMem;
        const char* text;
    } formats[] = {
        {kNoDevAddr, 1, 0, 0, true, false, ""},
        {kNoDevAddr, 1, 0, 0, false, false, ""},
        {0x1A00, 1, 0, 0, false, false, "$1A00"},
        {0x5, 0, 0, 0, false, true, "$5"},
        {0x30500, 1, 0, 0, true, true, "@V1280"}, // the texts reach further than the check
        {0x30500, 0, 0, 0, true, true, "@V1280"},
        {0x30800, 1, 0, 0, true, true, ""},
        {0x200, 1, 0, 0, true, true, "@B512"},
        {0x1064, 0, 0, 5, true, false, "D100.5"},
        {0x1064, 1, 0, 0, true, false, "D100"},
        {0x1064, 2, 0, 0, true, false, "D100"}, // LSB use of a word device: no sub-number
        {0x0802, 2, 0, 0, true, false, "M32"},
        {0x0802, 1, 0, 0, true, false, ""}, // a word reference into a bit device
        {0x9000, 1, 0, 0, true, false, ""},
        {0x70C8, 1, 0, 0, true, false, ""}, // gap after the 16-bit range of C
        {0x7114, 1, 2, 0, true, false, "C210"},
    };
    for (const Format& f : formats)
        EXPECT_EQ(k.AddrToDevText(f.addr, f.kind, f.rangeClass, f.code, f.named, f.panelMem), f.text)
            << std::hex << f.addr << " kind " << f.kind;
}

TEST(DevCodec, LengthSpecificRanges)
{
    TKaTypeData& k = devfix::Load(devfix::kLenSpecific); // M bit, D 16-bit, L 32-bit, R both
    const Accepted accepted[] = {
        {"M5", 0, 0, 0, 0, 5, nullptr},
        {"D10", 16, 0, 0, 0, 0x100A, nullptr},
        {"D10", 32, 0, 0, 0, 0x100A, nullptr},
        {"L10", 16, 1, 1, 0, 0x2014, nullptr},
        {"R5.3", 0, 0, 0, 3, 0x3005, nullptr},
        {"R5", 32, 0, 0, 0, 0x3005, nullptr},
    };
    for (const Accepted& c : accepted)
        ExpectAccepted(k, c);
    const Refused refused[] = {
        {"M5", 32}, // bit devices serve no LSB use here
        {"D10", 16, 1}, // told apart by length
        {"L10", 16, 0},
        {"L10", 32},
    };
    for (const Refused& c : refused)
        ExpectRefused(k, c);
    EXPECT_EQ(k.AddrToDevText(0x2014, 1, 0, 0, true, false), ""); // a 32-bit range asked as 16-bit
    EXPECT_EQ(k.AddrToDevText(0x100A, 1, 1, 0, true, false), "D10");
    EXPECT_EQ(k.AddrToDevText(5, 2, 0, 0, true, false), ""); // no LSB use of bit devices
}

TEST(DevCodec, NumberOnlyController)
{
    TKaTypeData& k = devfix::Load(devfix::kNumberOnly); // *BIT 0-1999, *VAL 0-9999, 4 digits
    const Accepted accepted[] = {
        {"12", 0, 0, 0, 0, 12, "0012"}, // *BIT0012
        {"0012", 0, 0, 0, 0, 12, nullptr},
        {"12", 16, 0, 0, 0, 0x1000C, "0012"}, // *VAL0012
        {"1234", 32, 0, 0, 0, 1234, nullptr}, // begins with 1: *BIT1234
        {"2345", 32, 0, 0, 0, 0x10929, nullptr}, // *VAL2345
        {"9999", 16, 0, 0, 0, 0x1270F, nullptr},
    };
    for (const Accepted& c : accepted)
        ExpectAccepted(k, c);
    const Refused refused[] = {
        {"2345", 0}, // *BIT2345 lies beyond the bit range
        {"12345", 16}, // already longer than four digits: *VAL12345
        {"12A", 16},
        {"*VAL12", 16},
    };
    for (const Refused& c : refused)
        ExpectRefused(k, c);
}

TEST(DevCodec, AbsoluteOnlyAndWordsOnlyControllers)
{
    {
        TKaTypeData& k = devfix::Load(devfix::kAbsoluteOnly); // one device "$", hex
        const Accepted accepted[] = {
            {"$1A00", 16, 0, 0, 0, 0x1A00, nullptr},
            {"$1a00", 0, 0, 0, 0, 0x1A00, "$1A00"},
            {"$FFFF", 32, 0, 0, 0, 0xFFFF, nullptr},
        };
        for (const Accepted& c : accepted)
            ExpectAccepted(k, c);
        ExpectRefused(k, {"$10000", 16});
        ExpectRefused(k, {"1A00", 16});
    }
    {
        TKaTypeData& k = devfix::Load(devfix::kWordsOnly);
        ExpectAccepted(k, {"D5", 16, 0, 0, 0, 0x1005, nullptr});
        ExpectRefused(k, {"D5", 0});
        ExpectRefused(k, {"R5", 0});
        EXPECT_EQ(k.DefaultBitText, ""); // no bit device holds the default bit address
        std::uint8_t code = 0;
        // A bit reference has no bit device to move on to.
        EXPECT_EQ(k.NextDevAddr(0x1FFF, 0, 0, code, true, false), k.DefaultBitAddr);
    }
}

TEST(DevCodec, NextAddress)
{
    TKaTypeData& k = devfix::Load(devfix::kGeneral);
    struct Step {
        std::uint32_t addr;
        int kind;
        std::uint8_t rangeClass, code;
        std::uint32_t next;
        std::uint8_t nextCode;
        bool named = true;
        bool panelMem = false;
    } steps[] = {
        {0x1064, 1, 0, 0, 0x1065, 0}, // D100 -> D101
        {0x0802, 0, 0, 3, 0x0802, 4}, // M35 -> M36
        {0x0802, 0, 0, 15, 0x0803, 0}, // M47 -> M48
        {0x085F, 0, 0, 15, 0x1000, 0}, // M1535 -> D0.0, the next device with bits
        {0x1064, 0, 0, 15, 0x1065, 0}, // D100.F -> D101.0
        {0x370F, 0, 0, 15, 0x0800, 0}, // D9999.F: no device with bits follows -> default bit
        {0x00FF, 0, 0, 0, 0x0800, 0}, // X377 -> M0
        {0x0007, 0, 0, 0, 0x0008, 0}, // X7 -> X10
        {0x57FF, 1, 0, 0, 0x6000, 0}, // H7FF -> H1000, the next range
        {0x6FFF, 1, 0, 0, 0x7000, 0}, // H1FFF -> C0
        {0x4063, 1, 0, 0, 0x5000, 0}, // DD99 -> H0
        {0x70C7, 1, 0, 0, 0x7100, 0}, // C199 -> C200 across the gap
        {0x7100, 1, 1, 0, 0x7102, 0}, // C200 -> C201, step 2
        {0x783F, 1, 0, 0, 0x1000, 0}, // T#63, the last word: default word
        {0x1064, 1, 0, 0, 0x1065, 0, false}, // absolute, inside a range
        {0x9000, 1, 0, 0, 0x9000, 0, false}, // absolute, outside every range
        // the panel's memory
        {1023, 0, 0, 0, 0, 0, true, true}, // @B1023 wraps
        {5, 0, 0, 0, 6, 0, true, true},
        {0x303FF, 1, 0, 0, 0x303FF, 0, true, true}, // @V1023: the check takes no @V1024
        {0x30500, 1, 0, 0, 0x303FF, 0, true, true},
        {0x307FF, 1, 0, 0, 0x30000, 0, true, true}, // end of the window wraps
        {0x303FF, 2, 0, 0, 0x303FF, 0, true, true},
        {5, 1, 0, 0, 0x30000, 0, true, true}, // outside the window
        {0x3007F, 1, 0, 0, 0x3007F, 0, false, true}, // absolute: 128 words
        {0x3007E, 1, 0, 0, 0x3007F, 0, false, true},
        {1023, 0, 0, 0, 1023, 0, false, true},
        {0x307FF, 2, 0, 0, 0x307FF, 0, false, true},
    };
    for (const Step& s : steps) {
        std::uint8_t code = s.code;
        EXPECT_EQ(k.NextDevAddr(s.addr, s.kind, s.rangeClass, code, s.named, s.panelMem), s.next)
            << std::hex << s.addr << " kind " << s.kind << " code " << int(s.code);
        EXPECT_EQ(code, s.nextCode) << std::hex << s.addr;
    }
}

// Walking every fixture controller address by address from the start of each
// device: each step has a text that the check accepts and that parses back to
// the same address and code, until the walk reaches a default address (where
// the table has run out) or comes back to where it started.
TEST(DevCodec, SteppedAddressesRoundTrip)
{
    for (int id : {devfix::kGeneral, devfix::kLenSpecific, devfix::kNumberOnly, devfix::kAbsoluteOnly,
                   devfix::kWordsOnly, devfix::kFiles}) {
        TKaTypeData& k = devfix::Load(id);
        Gorm().DefPort = 1; // controller defaults even where COM1 is a slave port
        for (const TDeviceRec& d : std::vector<TDeviceRec>(k.DeviceTable)) {
            for (int kind : {0, 1}) {
                if (d.RangeCount() == 0 || (kind == 0 && d.Kind == 1) || (kind == 1 && d.Kind == 0))
                    continue;
                const std::uint8_t rangeClass = d.RangeClass[0] == 1 ? 1 : 0;
                const std::uint32_t start =
                    id == devfix::kFiles ? (d.RangeStart[0] & 0x00FFFFFF) | (d.DefaultFile << 24) : d.RangeStart[0];
                std::uint32_t addr = start;
                std::uint8_t code = 0;
                int steps = 0;
                do {
                    const QString text = k.AddrToDevText(addr, kind, rangeClass, code, true, false);
                    const std::string what = "M" + std::to_string(id) + " " + d.Name.toStdString() + " kind " +
                                             std::to_string(kind) + " at " + text.toStdString();
                    {
                        ASSERT_FALSE(text.isEmpty()) << what;
                        ASSERT_TRUE(k.CheckDevText(text, kind * 16, rangeClass, true, false)) << what;
                        const std::uint8_t parsedCode = k.DevTextToCode(text, true, false);
                        ASSERT_EQ(parsedCode, kind == 0 ? code : 0) << what;
                        ASSERT_EQ(k.DevTextToAddr(text, kind, parsedCode, true, false), addr) << what;
                    }
                    addr = k.NextDevAddr(addr, kind, rangeClass, code, true, false);
                } while (++steps < 3000 && !(addr == start && code == 0) && addr != k.DefaultBitAddr &&
                         addr != k.DefaultWordAddr);
            }
        }
    }
}
