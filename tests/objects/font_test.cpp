/*
 * Exercises the panel fonts from glyph table to drawn text, the font choice of an object, text
 * measuring and the conversion to code pages. Glyph rows written out as hex are checked against
 * the tables, then packed by PackRows, a calculation separate from the drawing code, and compared
 * with what DrawPanelText and PackPanelBitmap produce. The FontSet tests use a host that counts
 * repaint requests. The conversion tests depend on CP1252 being the code page in use, so a test
 * that changes it must put it back.
 */
#include "common/bytes.h"
#include "objects/kaobj.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"

#include <array>
#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Counts the areas an object asks to have redrawn, which shows whether a call caused a repaint.
struct RecordingHost : gfx::ControlHost {
    int count = 0;
    void InvalidateArea(const QRect&) override { ++count; }
};

// The rows of "0", "A" and "." that the panel draws, per font.
struct TellingRows {
    // The strings hold one byte per row from the top down, with bit 0 as the leftmost pixel; their
    // length is the cell height, 8, 8, 12 or 16.
    int font;
    const char* zero;
    const char* a;
    const char* point;
};
const TellingRows kTelling[] = {
    {0, "00 04 0A 0A 0A 0A 04 00", "00 06 09 09 0F 09 09 00", "00 00 00 00 00 0C 0C 00"},
    {1, "3C 42 62 52 4A 46 3C 00", "18 24 42 42 7E 42 42 00", "00 00 00 00 00 08 08 00"},
    {2, "00 00 00 18 24 42 42 42 42 24 18 00", "00 00 00 18 24 42 42 42 7E 42 42 00",
     "00 00 00 00 00 00 00 00 00 00 0C 0C"},
    {3, "00 18 24 24 42 42 42 42 42 42 42 24 24 18 00 00", "00 08 14 14 14 22 22 22 22 3E 41 41 41 63 00 00",
     "00 00 00 00 00 00 00 00 00 00 00 02 07 07 02 00"},
};

// The table holds the glyphs in code order, one byte per row, so a glyph starts at height times
// code: '0' (48) in the 12-row font starts at byte 576. The font must be 0 to 3, since the table
// pointer is used unchecked.
std::string GlyphHex(int font, unsigned char code)
{
    const ka::PanelFontInfo* f = ka::PanelFont(font);
    const std::size_t h = std::size_t(f->Cell.height());
    return ToHex(f->Glyphs.subspan(h * code, h));
}

// Panel packing of glyph rows laid side by side, worked out from the rows
// themselves: column x of band b takes bit (x mod w) of rows 8b..8b+7.
std::vector<std::uint8_t> PackRows(const std::vector<std::vector<std::uint8_t>>& glyphs, int w)
{
    const int h = int(glyphs.front().size());
    std::vector<std::uint8_t> out;
    // Bands are the outer loop: the first eight rows of all glyphs come out before the second band
    // of any of them.
    for (int band = 0; band < (h + 7) / 8; ++band)
        for (const auto& rows : glyphs)
            for (int j = 0; j < w; ++j) {
                std::uint8_t byte = 0;
                // The last band may be only partly filled. At 12 rows the second band has rows 8
                // to 11, and its upper four bits stay clear.
                for (int k = 0; k < 8 && band * 8 + k < h; ++k)
                    if (rows[std::size_t(band * 8 + k)] >> j & 1)
                        byte |= std::uint8_t(1 << k);
                out.push_back(byte);
            }
    return out;
}

} // namespace

TEST(PanelFont, TellingRowsMatchByteForByte)
{
    for (const TellingRows& t : kTelling) {
        EXPECT_EQ(GlyphHex(t.font, '0'), t.zero) << "font " << t.font;
        EXPECT_EQ(GlyphHex(t.font, 'A'), t.a) << "font " << t.font;
        EXPECT_EQ(GlyphHex(t.font, '.'), t.point) << "font " << t.font;
    }
}

TEST(PanelFont, TablesHoldALegibleSetInsideTheirCells)
{
    for (int font = 0; font < 4; ++font) {
        const ka::PanelFontInfo* f = ka::PanelFont(font);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Index, font);
        const int h = f->Cell.height();
        // Codes 0 to 127, one byte per row: 1024 bytes for a cell 8 high.
        ASSERT_EQ(f->Glyphs.size(), std::size_t(128 * h));
        // Marks the bits to the right of the cell. At width 5 it is E0, so ink in bits 5 to 7 is
        // an error; at width 8 the shifted bits fall out of the byte and nothing is left to check.
        const std::uint8_t outside = std::uint8_t(0xFF << f->Cell.width());
        for (int code = 0; code < 128; ++code) {
            bool inked = false;
            for (int r = 0; r < h; ++r) {
                const std::uint8_t row = f->Glyphs[std::size_t(code * h + r)];
                EXPECT_EQ(row & outside, 0) << "font " << font << " code " << code;
                inked |= row != 0;
            }
            // Every printable code must have ink and the space must have none. Control codes and
            // 127 may hold either.
            if (code > 32 && code < 127) {
                EXPECT_TRUE(inked) << "font " << font << " has no glyph for " << char(code);
            } else if (code == 32) {
                EXPECT_FALSE(inked) << "font " << font << " space";
            }
        }
    }
    // Glyphs differ where they must: a table of one repeated glyph would
    // pass the checks above.
    EXPECT_NE(GlyphHex(2, '1'), GlyphHex(2, '7'));
    EXPECT_NE(GlyphHex(3, 'O'), GlyphHex(3, '0'));
}

TEST(PanelFont, FontTableGivesCellsPreviewFontsAndPointSizes)
{
    struct Case {
        int index, w, h;
        const char* name;
        int points;
    };
    const Case cases[] = {
        {0, 5, 8, "Small Fonts", 6},
        {1, 8, 8, "Small Fonts", 7},
        {2, 8, 12, "MS Sans Serif", 8},
        {3, 8, 16, "MS Sans Serif", 10},
    };
    for (const Case& c : cases) {
        const ka::PanelFontInfo* f = ka::PanelFont(c.index);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Cell, QSize(c.w, c.h));
        EXPECT_STREQ(f->PreviewName, c.name);
        EXPECT_EQ(f->PointSize, c.points);
    }
    // The lookup returns null outside the table; the drawing functions handle such values in their
    // own way, tested below.
    for (int other : {-1, 4, 255})
        EXPECT_EQ(ka::PanelFont(other), nullptr) << other;
}

TEST(DrawPanelText, ZeroPointAPacksToTheBytesOfItsGlyphs)
{
    gfx::Bitmap b;
    ka::DrawPanelText(b, 0, "0.A");
    EXPECT_EQ(b.Width(), 15);
    EXPECT_EQ(b.Height(), 8);
    // Three cells of five columns, one byte each. In the "0" column 1 is inked in rows 2 to 5,
    // which is 3C, and column 2 in rows 1 and 6, which is 42.
    EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), "00 3C 42 3C 00 00 00 60 60 00 7C 12 12 7C 00");

    for (const TellingRows& t : kTelling) {
        const QSize cell = ka::PanelFont(t.font)->Cell;
        // The same bitmap is used for every font, so each call has to set the size anew. The 12
        // and 16 row fonts also bring in the second band.
        ka::DrawPanelText(b, t.font, "0.A");
        EXPECT_EQ(b.Width(), 3 * cell.width()) << "font " << t.font;
        EXPECT_EQ(b.Height(), cell.height()) << "font " << t.font;
        EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), ToHex(PackRows({Hex(t.zero), Hex(t.point), Hex(t.a)}, cell.width())))
            << "font " << t.font;
    }
}

TEST(DrawPanelText, FontValuesOutsideOneToThreeUseTheSmallCell)
{
    gfx::Bitmap small;
    ka::DrawPanelText(small, 0, "12");
    // PanelFont gives null for these values, but drawing falls back to font 0: two glyphs of 5 x 8
    // make 10 x 8.
    for (int font : {-1, 4, 9, 255}) {
        gfx::Bitmap b;
        ka::DrawPanelText(b, font, "12");
        EXPECT_EQ(b.Width(), 10) << font;
        EXPECT_EQ(b.Height(), 8) << font;
        EXPECT_EQ(ka::PackPanelBitmap(b), ka::PackPanelBitmap(small)) << font;

        ka::DrawPanelGlyph(b, font, 'A');
        EXPECT_EQ(QSize(b.Width(), b.Height()), QSize(5, 8)) << font;
    }
}

TEST(DrawPanelText, GlyphsReplaceWhatThePictureHeld)
{
    gfx::Bitmap b(40, 40);
    // A larger picture full of black: any size or ink left over from it would show in the packed
    // bytes.
    b.Fill(gfx::clBlack);
    ka::DrawPanelGlyph(b, 3, '.');
    ASSERT_EQ(QSize(b.Width(), b.Height()), QSize(8, 16));
    EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), ToHex(PackRows({Hex(kTelling[3].point)}, 8)));

    // Codes without a glyph draw a blank cell; an empty text has no width.
    ka::DrawPanelGlyph(b, 1, 200);
    // One 8 x 8 cell packs to eight bytes, all zero.
    EXPECT_EQ(ka::PackPanelBitmap(b), std::vector<std::uint8_t>(8, 0));
    ka::DrawPanelText(b, 2, "");
    EXPECT_EQ(b.Width(), 0);
    // An empty text still gets the height of the font's cell.
    EXPECT_EQ(b.Height(), 12);
}

TEST(FontSet, OnlyKindsWithAPanelFontTakeIt)
{
    // These kinds ignore FontSet altogether: the value is not stored, the canvas font stays and no
    // repaint is asked for.
    for (TKaObjType type : {otStaticText, otBitLamp, otShape, otUnitSymbol, otMessageText}) {
        RecordingHost host;
        TKaObj obj(&host);
        obj.SetObjType(type);
        obj.SetBounds(0, 0, 10, 10);
        const gfx::Font before = obj.Bmp.canvas().font;
        // Setting up the object may already have asked for repaints, so counting starts afresh
        // just before the call under test.
        host.count = 0;
        obj.FontSet(2);
        EXPECT_EQ(obj.fontsize, 0) << type;
        EXPECT_EQ(obj.GlyphWidth, 0) << type;
        EXPECT_EQ(obj.Bmp.canvas().font, before) << type;
        EXPECT_EQ(host.count, 0) << type;
    }
    for (TKaObjType type : {otNumericDisplay, otNumericInput, otClock, otScale, otCircularMeter,
                            otQuarterDialMeter, otButton}) {
        RecordingHost host;
        TKaObj obj(&host);
        obj.SetObjType(type);
        obj.SetBounds(0, 0, 10, 10);
        host.count = 0;
        obj.FontSet(3);
        EXPECT_EQ(obj.fontsize, 3) << type;
        // Font 3 sets everything at once: the preview face and point size on the canvas, the cell
        // of 8 x 16 as the glyph size, and a repaint.
        EXPECT_EQ(obj.Bmp.canvas().font.Name, "MS Sans Serif") << type;
        EXPECT_EQ(obj.Bmp.canvas().font.Size, 10) << type;
        EXPECT_EQ(obj.GlyphWidth, 8) << type;
        EXPECT_EQ(obj.GlyphHeight, 16) << type;
        EXPECT_GT(host.count, 0) << type;
    }
}

TEST(FontSet, ValuesOutsideTheTableAreStoredButChangeNoFont)
{
    TKaObj obj;
    obj.SetObjType(otNumericDisplay);
    // Starts from a known font, so that the later calls can be seen to leave it alone.
    obj.FontSet(0);
    EXPECT_EQ(obj.Bmp.canvas().font.Name, "Small Fonts");
    EXPECT_EQ(obj.Bmp.canvas().font.Size, 6);
    EXPECT_EQ(obj.GlyphWidth, 5);
    EXPECT_EQ(obj.GlyphHeight, 8);
    // An unknown number is remembered in fontsize, while the face, point size and glyph size stay
    // those of font 0.
    obj.FontSet(7);
    EXPECT_EQ(obj.fontsize, 7);
    EXPECT_EQ(obj.Bmp.canvas().font.Name, "Small Fonts");
    EXPECT_EQ(obj.Bmp.canvas().font.Size, 6);
    EXPECT_EQ(obj.GlyphWidth, 5);
    EXPECT_EQ(obj.GlyphHeight, 8);
    obj.FontSet(-1);
    EXPECT_EQ(obj.fontsize, -1);
    EXPECT_EQ(obj.GlyphWidth, 5);
}

TEST(FontSet, SetGlyphTableChoosesOnlyTheGlyphTable)
{
    TKaObj obj;
    obj.SetObjType(otNumericDisplay);
    // Unlike FontSet, this changes just the table pointer; a number outside the table clears it to
    // null.
    obj.SetGlyphTable(2);
    EXPECT_EQ(obj.GlyphTable, ka::kPanelFont8x12.data());
    EXPECT_EQ(obj.fontsize, 0); // the panel font stays
    obj.SetGlyphTable(0);
    EXPECT_EQ(obj.GlyphTable, ka::kPanelFont5x8.data());
    obj.SetGlyphTable(4);
    EXPECT_EQ(obj.GlyphTable, nullptr);
}

TEST(TextOutBmp, LaysThePreviewFontOnTheGlyphPitch)
{
    TKaObj obj;
    obj.SetObjType(otNumericDisplay);
    obj.FontSet(3);
    gfx::Bitmap b(40, 20);
    b.Fill(gfx::clWhite);
    // The preview font goes onto the target's canvas, while the pitch comes from the object, whose
    // GlyphWidth is 8 for font 3.
    b.canvas().font = obj.Bmp.canvas().font;
    obj.TextOutBmp(b, 2, 0, QStringLiteral("||"));
    // Both bars are the same glyph, so their ink lies exactly one pitch apart.
    std::vector<int> columns;
    // Collects each column that holds any ink, once, from left to right.
    for (int x = 0; x < b.Width(); ++x)
        for (int y = 0; y < b.Height(); ++y)
            if (b.IsBlack(x, y)) {
                columns.push_back(x);
                break;
            }
    ASSERT_FALSE(columns.empty());
    // Both bars have equally many inked columns, so the total is even, the first half belongs to
    // the first bar, and each column in the second half must lie 8 to the right of its partner.
    ASSERT_EQ(columns.size() % 2, 0u);
    const std::size_t half = columns.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        EXPECT_EQ(columns[half + i] - columns[i], 8);
}

TEST(TextMeasure, EmptyTextMeasuresNothing)
{
    TKaObj obj;
    EXPECT_EQ(obj.GetWideTextWidth(QString()), 0);
    EXPECT_EQ(obj.GetWideTextHeight(QString()), 0);
    // Qt tells a null string from an empty one; both measure 0.
    EXPECT_EQ(obj.GetWideTextWidth(QStringLiteral("")), 0);
}

TEST(TextMeasure, EveryAmpersandCountsOnceAsAPrintedCharacter)
{
    TKaObj obj;
    // Labels often take '&' as a shortcut mark and do not print it. Here it must have a width of
    // its own, also when doubled, where a label would print only one.
    const int amp = obj.GetWideTextWidth(QStringLiteral("&"));
    ASSERT_GT(amp, 0);
    EXPECT_EQ(obj.GetWideTextWidth(QStringLiteral("A&B")), obj.GetWideTextWidth(QStringLiteral("AB")) + amp);
    EXPECT_EQ(obj.GetWideTextWidth(QStringLiteral("&&")), 2 * amp);
    EXPECT_EQ(obj.GetWideTextHeight(QStringLiteral("A&B")), obj.GetWideTextHeight(QStringLiteral("A")));
    EXPECT_GT(obj.GetWideTextHeight(QStringLiteral("A")), 0);
}

TEST(TextMeasure, MeasuresInThePictureFont)
{
    TKaObj obj;
    const QString text = QStringLiteral("Level 12");
    obj.Bmp.canvas().font.Size = 8;
    const int w8 = obj.GetWideTextWidth(text), h8 = obj.GetWideTextHeight(text);
    obj.Bmp.canvas().font.Size = 16;
    // Only the direction is checked, since the exact sizes depend on the fonts installed.
    EXPECT_GT(obj.GetWideTextWidth(text), w8);
    EXPECT_GT(obj.GetWideTextHeight(text), h8);
    // A CJK face stands in for the stored Chinese face name.
    obj.Bmp.canvas().font.Name = QStringLiteral("新細明體");
    EXPECT_GT(obj.GetWideTextWidth(QStringLiteral("中")), 0);
}

TEST(CharsOutsideCodePage, EachCharacterTheCodePageCannotHoldOnce)
{
    // The last check below passes no code page and so depends on this being the one in use.
    ASSERT_EQ(ka::AnsiCodePage(), "CP1252");
    const struct {
        const char16_t* Text;
        const char* CodePage;
        const char16_t* Outside;
    } cases[] = {
        {u"Main 1 é€", "CP1252", u""},
        {u"Главная", "CP1252", u"Главня"},
        {u"Главная", "CP1251", u""},
        {u"新細明體 A", "CP950", u""},
        {u"新細明體", "CP1251", u"新細明體"},
        {u"x\U0001F600y\U0001F600", "CP1252", u"\U0001F600"}, // a pair of surrogates stays one
        {u"", "CP1252", u""},
    };
    // Characters come back in order of first appearance: "Главная" holds two "а" and gives
    // "Главня".
    for (const auto& c : cases)
        EXPECT_EQ(ka::CharsOutsideCodePage(c.Text, c.CodePage), QString::fromUtf16(c.Outside))
            << QString::fromUtf16(c.Text).toStdString() << " in " << c.CodePage;
    // Without a code page: the one in use.
    EXPECT_EQ(ka::CharsOutsideCodePage(u"aΣb"), QStringLiteral("Σ"));
}

TEST(WideToAnsiText, ConvertsToTheCodePage)
{
    ASSERT_EQ(ka::AnsiCodePage(), "CP1252");
    // CP1252 stores é as E9 and € as 80, one byte each, although the euro sign lies far outside
    // Latin-1.
    EXPECT_EQ(ka::WideToAnsiText(u"Aé€"), QByteArray("A\xE9\x80"));
    // Characters the code page lacks become '?', as on the desktop.
    EXPECT_EQ(ka::WideToAnsiText(u"a中b"), QByteArray("a?b"));
    // In CP950 each of the two characters takes two bytes, A4 A4 and A4 E5.
    EXPECT_EQ(ka::WideToAnsiText(u"中文", "CP950"), QByteArray("\xA4\xA4\xA4\xE5"));
    // Nothing to give back: empty text or a code page iconv does not know.
    EXPECT_EQ(ka::WideToAnsiText(u""), std::nullopt);
    EXPECT_EQ(ka::WideToAnsiText(u"abc", "NO-SUCH-PAGE"), std::nullopt);

    // Changes the default for calls without a code page. It is put back right after, because other
    // checks here rely on CP1252.
    ka::SetAnsiCodePage("CP936");
    EXPECT_EQ(ka::WideToAnsiText(u"中"), QByteArray("\xD6\xD0"));
    ka::SetAnsiCodePage("CP1252");

    // A byte the code page does not define is read as a character of its
    // own and written back as the byte, also inside a double-byte code page.
    for (const auto& [bytes, codePage] : {std::pair{QByteArray("\x81oro\x8D\x8F\x90\x9D"), "CP1252"},
                                          std::pair{QByteArray("a\x80\xA4\xA4\xFF"), "CP936"}}) {
        // Names the code page in the message of any check that fails inside the loop.
        SCOPED_TRACE(codePage);
        const auto read = ka::AnsiToWideText(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}, codePage);
        ASSERT_TRUE(read);
        // Each undefined byte must get a character of its own; a '?' would mean that its value was
        // lost.
        EXPECT_FALSE(read->contains(u'?'));
        EXPECT_EQ(ka::WideToAnsiText(*read, codePage), bytes);
        // Characters that stand for such bytes count as part of the code page, so they are not
        // reported as outside it.
        EXPECT_EQ(ka::CharsOutsideCodePage(*read, codePage), QString());
    }
    EXPECT_EQ(ka::AnsiToWideText({reinterpret_cast<const std::uint8_t*>("\x81"), 1}),
              QString::fromUcs4(std::array{ka::KeptByteChar(0x81)}.data(), 1));

    // A long text is converted whole.
    const QString longText(1000, QChar(u'é'));
    // 1000 characters become 1000 bytes, one each; a conversion that stopped at a fixed buffer
    // would return fewer.
    const auto converted = ka::WideToAnsiText(longText);
    ASSERT_TRUE(converted);
    EXPECT_EQ(*converted, QByteArray(1000, '\xE9'));
}
