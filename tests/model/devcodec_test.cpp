// The device-address codec against the fixture controllers: texts to
// addresses and codes, addresses back to the same texts, stepping, and the
// texts that must be refused.
#include "devicefixture.h"
#include "model/apppath.h"

#include <QDir>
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
    mdl::TDevQuery q{.Kind = c.width / 16, .RangeClass = c.rangeClass, .Named = c.named, .PanelMem = c.panelMem};
    ASSERT_TRUE(k.CheckDevText(text, q)) << what;
    if (c.named && !c.panelMem) {
        EXPECT_EQ(k.RangeValueLen, c.valueLen) << what;
    }
    q.DevCode = k.DevTextToCode(text, q);
    EXPECT_EQ(q.DevCode, c.code) << what;
    const std::uint32_t addr = k.DevTextToAddr(text, q);
    EXPECT_EQ(addr, c.addr) << what;
    const QString back = QString::fromLatin1(c.back ? c.back : c.text);
    EXPECT_EQ(k.AddrToDevText(addr, q), back) << what;
}

void ExpectRefused(TKaTypeData& k, const Refused& c)
{
    k.RangeValueLen = 99;
    EXPECT_FALSE(k.CheckDevText(QString::fromLatin1(c.text), {.Kind = c.width / 16,
                                                              .RangeClass = c.rangeClass,
                                                              .Named = c.named,
                                                              .PanelMem = c.panelMem}))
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
    EXPECT_FALSE(k.CheckDevText(u"D100", {.Kind = 3})); // no such width
    EXPECT_FALSE(k.CheckDevText(u"D100", {.Kind = -1}));
}

TEST(DevCodec, ParseAndFormatEdges)
{
    TKaTypeData& k = devfix::Load(devfix::kGeneral);
    EXPECT_EQ(k.DevTextToAddr(u"", {.Kind = 1}), ka::kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"DD100", {.Kind = 1}), ka::kNoDevAddr); // no range holds it
    EXPECT_EQ(k.DevTextToAddr(u"Q5", {.Kind = 1}), ka::kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"D100.5", {.Kind = 0, .DevCode = 5}), 0x1064u);
    EXPECT_EQ(k.DevTextToCode(u"D100.5", {.PanelMem = true}), 0); // panel memory
    EXPECT_EQ(k.DevTextToCode(u"$1A00", {.Named = false}), 0);
    EXPECT_EQ(k.DevTextToCode(u"D100", {}), 0);

    // Panel texts by kind.
    const mdl::TDevQuery panel{.PanelMem = true};
    auto panelKind = [&](int kind) {
        mdl::TDevQuery q = panel;
        q.Kind = kind;
        return q;
    };
    EXPECT_EQ(k.DevTextToAddr(u"@V5", panelKind(2)), 0x30005u);
    EXPECT_EQ(k.DevTextToAddr(u"@B5", panelKind(2)), 5u);
    EXPECT_EQ(k.DevTextToAddr(u"@B5", panelKind(1)), ka::kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"@V5", panelKind(0)), ka::kNoDevAddr);
    EXPECT_EQ(k.DevTextToAddr(u"@V1024", panelKind(1)), ka::kNoDevAddr);

    struct Format {
        std::uint32_t addr;
        int kind;
        std::uint8_t rangeClass, code;
        bool named, panelMem;
        const char* text;
    } formats[] = {
        {ka::kNoDevAddr, 1, 0, 0, true, false, ""},
        {ka::kNoDevAddr, 1, 0, 0, false, false, ""},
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
        EXPECT_EQ(k.AddrToDevText(f.addr, {.Kind = f.kind,
                                           .RangeClass = f.rangeClass,
                                           .DevCode = f.code,
                                           .Named = f.named,
                                           .PanelMem = f.panelMem}),
                  f.text)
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
    EXPECT_EQ(k.AddrToDevText(0x2014, {.Kind = 1}), ""); // a 32-bit range asked as 16-bit
    EXPECT_EQ(k.AddrToDevText(0x100A, {.Kind = 1, .RangeClass = 1}), "D10");
    EXPECT_EQ(k.AddrToDevText(5, {.Kind = 2}), ""); // no LSB use of bit devices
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

// The forms a refused device's message offers: each range's ends are texts
// the check takes, and only devices of the asked width are offered.
TEST(DevCodec, ValidRangesAreWhatTheCheckTakes)
{
    const struct {
        int Controller;
        mdl::TDevQuery Query;
        std::vector<QString> Listed;
        std::vector<QString> NotListed;
    } cases[] = {
        {devfix::kGeneral, {.Kind = 0}, {"X0-X377", "D0.0-D9999.F"}, {"D0-D9999"}},
        {devfix::kGeneral, {.Kind = 1}, {"D0-D9999"}, {"X0-X377"}},
        {devfix::kNumberOnly, {.Kind = 0}, {"0000-1999"}, {"*BIT0-*BIT1999"}},
        {devfix::kNumberOnly, {.Kind = 1}, {"0000-9999"}, {}},
        {devfix::kGeneral, {.Kind = 0, .PanelMem = true}, {"@B0-@B1023"}, {"@V0-@V1023"}},
        {devfix::kGeneral, {.Kind = 1, .PanelMem = true}, {"@V0-@V1023"}, {"@B0-@B1023"}},
        {devfix::kGeneral, {.Kind = 1, .Named = false, .PanelMem = true}, {"$30000-$3007F"}, {}},
    };
    for (const auto& c : cases) {
        TKaTypeData& k = devfix::Load(c.Controller);
        const QStringList ranges = k.ValidRanges(c.Query);
        SCOPED_TRACE(ranges.join(QStringLiteral(", ")).toStdString());
        for (const QString& text : c.Listed)
            EXPECT_TRUE(ranges.contains(text)) << text.toStdString();
        for (const QString& text : c.NotListed)
            EXPECT_FALSE(ranges.contains(text)) << text.toStdString();
        for (const QString& range : ranges)
            for (const QString& end : range.split(u'-'))
                EXPECT_TRUE(k.CheckDevText(end, c.Query)) << end.toStdString();
    }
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
        mdl::TDevQuery bit{.Kind = 0};
        // A bit reference has no bit device to move on to.
        EXPECT_EQ(k.NextDevAddr(0x1FFF, bit), k.DefaultBitAddr);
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
        mdl::TDevQuery q{
            .Kind = s.kind, .RangeClass = s.rangeClass, .DevCode = s.code, .Named = s.named, .PanelMem = s.panelMem};
        EXPECT_EQ(k.NextDevAddr(s.addr, q), s.next)
            << std::hex << s.addr << " kind " << s.kind << " code " << int(s.code);
        EXPECT_EQ(q.DevCode, s.nextCode) << std::hex << s.addr;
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
                mdl::TDevQuery q{.Kind = kind, .RangeClass = rangeClass};
                int steps = 0;
                do {
                    const QString text = k.AddrToDevText(addr, q);
                    const std::string what = "M" + std::to_string(id) + " " + d.Name.toStdString() + " kind " +
                                             std::to_string(kind) + " at " + text.toStdString();
                    {
                        ASSERT_FALSE(text.isEmpty()) << what;
                        ASSERT_TRUE(k.CheckDevText(text, q)) << what;
                        const std::uint8_t parsedCode = k.DevTextToCode(text, q);
                        ASSERT_EQ(parsedCode, kind == 0 ? q.DevCode : 0) << what;
                        ASSERT_EQ(k.DevTextToAddr(text, q), addr) << what;
                    }
                    addr = k.NextDevAddr(addr, q);
                } while (++steps < 3000 && !(addr == start && q.DevCode == 0) && addr != k.DefaultBitAddr &&
                         addr != k.DefaultWordAddr);
            }
        }
    }
}

// A longer device name wins only where it begins the text: of W (hex
// numbers) and a later DD, "WDD" is W's number DD, not a text of DD.
TEST(DevCodec, LongerNamesWinOnlyAtTheStart)
{
    TKaTypeData& k = devfix::Load(devfix::kPrefixNames); // W, D, DD, M
    const Accepted accepted[] = {
        {"WDD", 16, 0, 0, 0, 0x40DD, nullptr},
        {"W1DD", 16, 0, 0, 0, 0x421D, nullptr}, // second range
        {"wdd", 32, 0, 0, 0, 0x40DD, "WDD"},
        {"DD5", 16, 0, 0, 0, 0x5005, nullptr}, // DD after D still takes its own texts
        {"D5", 16, 0, 0, 0, 0x1005, nullptr},
        {"D5.D", 0, 0, 0, 13, 0x1005, nullptr},
    };
    for (const Accepted& c : accepted)
        ExpectAccepted(k, c);
    EXPECT_EQ(k.AddrToDevText(0x40DD, {.Kind = 1}), "WDD");
    EXPECT_EQ(k.DevTextToAddr(u"WD", {.Kind = 1}), 0x400Du);
}

// A bit of a word (kind 2, the LSB use) of a word device whose texts have
// no sub-number: the text names the word; the bit is stored as the device
// code and is no part of the device number. Only where numbers share an
// address unit (a divisor of 2 or more) does the code pick the number.
TEST(DevCodec, BitOfAWordWithoutSubNumberNamesTheWord)
{
    TKaTypeData& k = devfix::Load(devfix::kPrefixNames);
    EXPECT_EQ(k.AddrToDevText(0x5064, {.Kind = 2, .DevCode = 5}), "DD100");
    EXPECT_EQ(k.DevTextToAddr(u"DD100", {.Kind = 2}), 0x5064u);
    EXPECT_EQ(k.AddrToDevText(0x50C7, {.Kind = 2, .DevCode = 15}), "DD199"); // the last word
    EXPECT_EQ(k.AddrToDevText(0x4000, {.Kind = 1, .DevCode = 3}), "W0"); // a stray code on a word
    EXPECT_EQ(k.AddrToDevText(0x1064, {.Kind = 2, .DevCode = 5}), "D100");
    EXPECT_EQ(k.AddrToDevText(0x0802, {.Kind = 2, .DevCode = 3}), "M35"); // 16 bit numbers share a word

    // Copies of such a reference are numbered word by word, the code kept.
    mdl::TDevQuery q{.Kind = 2, .DevCode = 5};
    EXPECT_EQ(k.NextDevAddr(0x5064, q), 0x5065u);
    EXPECT_EQ(q.DevCode, 5);
    EXPECT_EQ(k.NextDevAddr(0x50C6, q), 0x50C7u); // DD198 -> DD199
}

// Every range of every device table the program ships and the tests use:
// the first, a middle and the last number of the range, as a reference of
// each kind the device serves, formats to a text that the check accepts and
// that parses back to the same address and device code.
TEST(DevCodec, EveryRangeOfEveryTableRoundTrips)
{
    struct Folder {
        const char* what;
        QString path;
    };
    const Folder folders[] = {{"shipped", mdl::ComputeAppPath()}, {"fixture", devfix::DataPath()}};
    int tables = 0;
    for (const Folder& folder : folders) {
        const QStringList files =
            QDir(folder.path + QStringLiteral("HMI")).entryList({QStringLiteral("M*.hmi")}, QDir::Files);
        for (const QString& file : files) {
            bool isNumber = false;
            const int id = file.mid(1, file.size() - 5).toInt(&isNumber);
            if (!isNumber)
                continue;
            ResetGorm();
            ResetKaType();
            Gorm().AppPath = folder.path;
            Gorm().DefPort = 1;
            TKaTypeData& k = KaType();
            ASSERT_TRUE(k.ReadDeviceFile(id)) << folder.what << " " << file.toStdString();
            QFile bytes(folder.path + QStringLiteral("HMI/") + file);
            if (bytes.open(QIODevice::ReadOnly))
                devfix::SaveSeed(QStringLiteral("devicefile-%1-%2").arg(QLatin1String(folder.what), file), bytes.readAll());
            ASSERT_EQ(k.DeviceFileStatus, TDeviceFileStatus::Read) << folder.what << " " << file.toStdString();
            ++tables;
            const bool files96 = k.MachineId == mdl::kFileNumberMachine;
            for (const TDeviceRec& d : std::vector<TDeviceRec>(k.DeviceTable)) {
                std::vector<int> kinds;
                if (d.Kind == 0 || d.Kind == 2)
                    kinds.push_back(0);
                if (d.Kind == 1 || d.Kind == 2)
                    kinds.push_back(1);
                if (d.Kind == 3)
                    kinds.push_back(2);
                for (int r = 0; r < d.RangeCount(); ++r) {
                    const auto ri = std::size_t(r);
                    const std::uint32_t first = d.RangeFirst[ri], last = d.RangeLast[ri];
                    const std::uint32_t numbers[] = {first, first + (last - first) / 2, last};
                    for (int which = 0; which < 3; ++which) {
                        const std::uint32_t n = numbers[which];
                        for (int kind : kinds) {
                            mdl::TDevQuery q{.Kind = kind, .RangeClass = d.RangeClass[ri]};
                            std::uint32_t addr = 0;
                            if (files96) {
                                addr = (d.RangeStart[0] & 0x00FF0000) | (d.DefaultFile << 24) | (n << 8);
                                if (kind == 0)
                                    q.DevCode = std::uint8_t(std::min<std::uint32_t>(d.SubCount - 1, 15) * which / 2);
                            } else {
                                const std::uint32_t unit = (n - first) / d.Divisor;
                                addr = d.RangeStart[ri] + unit * d.RangeStep[ri];
                                if (d.Divisor >= 2)
                                    q.DevCode = std::uint8_t((n - first) % d.Divisor);
                                else if (kind == 0 && !d.SubSep.isEmpty())
                                    q.DevCode = std::uint8_t((d.SubCount - 1) * std::uint32_t(which) / 2);
                            }
                            const QString text = k.AddrToDevText(addr, q);
                            const std::string what = std::string(folder.what) + " M" + std::to_string(id) + " " +
                                                     d.Name.toStdString() + " range " + std::to_string(r) +
                                                     " number " + std::to_string(n) + " kind " +
                                                     std::to_string(kind) + ": \"" + text.toStdString() + "\"";
                            ASSERT_FALSE(text.isEmpty()) << what;
                            EXPECT_TRUE(k.CheckDevText(text, q)) << what;
                            EXPECT_EQ(k.DevTextToCode(text, q), q.DevCode) << what;
                            EXPECT_EQ(k.DevTextToAddr(text, q), addr) << what;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(tables, 15);
}
