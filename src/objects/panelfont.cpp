#include "panelfont.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace ka {

namespace {

const std::array<PanelFontInfo, 4> kFonts = {{
    {0, QSize(5, 8), "Small Fonts", 6, kPanelFont5x8},
    {1, QSize(8, 8), "Small Fonts", 7, kPanelFont8x8},
    {2, QSize(8, 12), "MS Sans Serif", 8, kPanelFont8x12},
    {3, QSize(8, 16), "MS Sans Serif", 10, kPanelFont8x16},
}};

QByteArray& CodePageSetting()
{
    static QByteArray codePage = QByteArrayLiteral("CP1252");
    return codePage;
}

// Draw the glyph's rows into b at (x0, 0); b is already large enough.
void PutGlyph(gfx::Bitmap& b, int x0, const PanelFontInfo& font, unsigned char code)
{
    const int w = font.Cell.width(), h = font.Cell.height();
    const bool has = code < 128;
    for (int r = 0; r < h; ++r) {
        const std::uint8_t row = has ? font.Glyphs[std::size_t(h) * code + r] : 0;
        for (int j = 0; j < w; ++j)
            b.SetPixel(x0 + j, r, (row >> j) & 1 ? gfx::clBlack : gfx::clWhite);
    }
}

const iconv_t kNoConverter = iconv_t(-1);

// An iconv descriptor kept open from one conversion to the next: opening one
// loads the code page's tables, which costs more than converting a name.
// One per direction and thread; another code page opens another.
class KeptConverter {
public:
    enum Direction { ToCodePage, FromCodePage };
    explicit KeptConverter(Direction direction) : direction_(direction) {}
    ~KeptConverter() { Close(); }
    KeptConverter(const KeptConverter&) = delete;
    KeptConverter& operator=(const KeptConverter&) = delete;

    // The descriptor in its initial state; kNoConverter for an unknown code
    // page.
    iconv_t For(const QByteArray& codePage)
    {
        if (cd_ != kNoConverter && codePage == codePage_) {
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            return cd_;
        }
        Close();
        cd_ = direction_ == ToCodePage ? iconv_open(codePage.constData(), "WCHAR_T")
                                       : iconv_open("UTF-16LE", codePage.constData());
        codePage_ = codePage;
        return cd_;
    }

private:
    void Close()
    {
        if (cd_ != kNoConverter)
            iconv_close(cd_);
        cd_ = kNoConverter;
    }

    Direction direction_;
    iconv_t cd_ = kNoConverter;
    QByteArray codePage_;
};

iconv_t ConverterTo(const QByteArray& codePage)
{
    thread_local KeptConverter kept(KeptConverter::ToCodePage);
    return kept.For(codePage);
}

iconv_t ConverterFrom(const QByteArray& codePage)
{
    thread_local KeptConverter kept(KeptConverter::FromCodePage);
    return kept.For(codePage);
}

} // namespace

const PanelFontInfo* PanelFont(int index)
{
    return index >= 0 && index < int(kFonts.size()) ? &kFonts[std::size_t(index)] : nullptr;
}

const PanelFontInfo& PanelDrawFont(int font)
{
    return font >= 1 && font <= 3 ? kFonts[std::size_t(font)] : kFonts[0];
}

void DrawPanelGlyph(gfx::Bitmap& b, int font, unsigned char code)
{
    const PanelFontInfo& f = PanelDrawFont(font);
    b.SetSize(f.Cell.width(), f.Cell.height());
    PutGlyph(b, 0, f, code);
}

void DrawPanelText(gfx::Bitmap& b, int font, std::string_view text)
{
    const PanelFontInfo& f = PanelDrawFont(font);
    const int w = f.Cell.width();
    b.SetSize(int(text.size()) * w, f.Cell.height());
    for (std::size_t i = 0; i < text.size(); ++i)
        PutGlyph(b, int(i) * w, f, static_cast<unsigned char>(text[i]));
}

QByteArray AnsiCodePage() { return CodePageSetting(); }

void SetAnsiCodePage(const QByteArray& codePage) { CodePageSetting() = codePage; }

std::optional<QByteArray> WideToAnsiText(QStringView s) { return WideToAnsiText(s, CodePageSetting()); }

std::optional<QByteArray> WideToAnsiText(QStringView s, const QByteArray& codePage)
{
    iconv_t cd = ConverterTo(codePage);
    if (cd == kNoConverter)
        return std::nullopt;
    std::wstring in = s.toString().toStdWString();
    QByteArray out;
    char* src = reinterpret_cast<char*>(in.data());
    std::size_t srcLeft = in.size() * sizeof(wchar_t);
    char buffer[256];
    bool failed = false;
    while (srcLeft > 0 && !failed) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc != std::size_t(-1))
            continue;
        if (errno == EILSEQ) {
            // A byte kept from the text as it was read goes back as it was;
            // a character the code page lacks becomes '?', as the desktop
            // conversion does.
            wchar_t c = 0;
            std::memcpy(&c, src, sizeof c);
            out.append(IsKeptByte(char32_t(c)) ? char(KeptByteOf(char32_t(c))) : '?');
            src += sizeof(wchar_t);
            srcLeft -= sizeof(wchar_t);
        } else if (errno != E2BIG) {
            failed = true;
        }
    }
    if (!failed) {
        // Flush a stateful encoding back to its initial state.
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == std::size_t(-1))
            failed = true;
        out.append(buffer, dst - buffer);
    }
    if (failed || out.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QString> AnsiToWideText(std::span<const std::uint8_t> bytes)
{
    return AnsiToWideText(bytes, CodePageSetting());
}

std::optional<QString> AnsiToWideText(std::span<const std::uint8_t> bytes, const QByteArray& codePage)
{
    iconv_t cd = ConverterFrom(codePage);
    if (cd == kNoConverter)
        return std::nullopt;
    std::vector<char> in(bytes.begin(), bytes.end());
    char* src = in.data();
    std::size_t srcLeft = in.size();
    std::u16string out;
    char16_t buffer[256];
    while (srcLeft > 0) {
        char* dst = reinterpret_cast<char*>(buffer);
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, std::size_t(reinterpret_cast<char16_t*>(dst) - buffer));
        if (rc != std::size_t(-1) || errno == E2BIG)
            continue;
        // A byte the code page does not define, or a sequence cut short:
        // kept as a character that converts back to it.
        const char32_t kept = KeptByteChar(std::uint8_t(*src));
        out.push_back(QChar::highSurrogate(kept));
        out.push_back(QChar::lowSurrogate(kept));
        ++src;
        --srcLeft;
    }
    return QString::fromUtf16(out.data(), qsizetype(out.size())).normalized(QString::NormalizationForm_C);
}

QString CharsOutsideCodePage(QStringView s) { return CharsOutsideCodePage(s, CodePageSetting()); }

QString CharsOutsideCodePage(QStringView s, const QByteArray& codePage)
{
    QString outside;
    for (qsizetype i = 0; i < s.size();) {
        // One code point at a time, so a pair of surrogates stays together.
        const qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView ch = s.mid(i, n);
        i += n;
        if (outside.contains(ch))
            continue;
        const std::optional<QByteArray> bytes = WideToAnsiText(ch, codePage);
        const std::optional<QString> back =
            bytes ? AnsiToWideText(std::span(reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                                             std::size_t(bytes->size())),
                                   codePage)
                  : std::nullopt;
        // A zero byte would end the stored text early.
        if (!back || *back != ch || bytes->contains('\0'))
            outside += ch;
    }
    return outside;
}

} // namespace ka
