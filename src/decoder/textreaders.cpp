/*
 * Turns stored text bytes into a QString. ReadCountedText decides between the two stored forms and
 * passes the bytes on to ReadWideTextBE or ReadAnsiText.
 */
#include "textreaders.h"

#include "objects/kaobjtype.h"
#include "objects/panelfont.h"

#include <algorithm>

namespace kv {

QString ReadWideTextBE(std::span<const std::uint8_t> src)
{
    const std::size_t n = src.size() / 2;
    QString text(qsizetype(n), Qt::Uninitialized);
    for (std::size_t i = 0; i < n; ++i)
        text[qsizetype(i)] = QChar(char16_t((src[2 * i] << 8) | src[2 * i + 1]));
    return text;
}

QString ReadAnsiText(std::span<const std::uint8_t> src)
{
    const auto zero = std::find(src.begin(), src.end(), std::uint8_t(0));
    const auto bytes = src.first(std::size_t(zero - src.begin()));
    if (std::optional<QString> text = ka::AnsiToWideText(bytes))
        return *text;
    // Bytes that the code page conversion turns down still give a text, one character per byte.
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

bool IsSingleByteText(std::span<const std::uint8_t> text)
{
    const auto zero = std::find(text.begin(), text.end(), std::uint8_t(0));
    // 41 42 00 has its zero at 2, and 2 + 1 == 3, so it is single-byte. 00 41 gives 1 against 2,
    // so it is not. Without a zero, or when empty, the sum exceeds the size.
    return std::size_t(zero - text.begin()) + 1 == text.size();
}

QString ReadCountedText(std::span<const std::uint8_t> text, std::uint8_t& wide, int dataVersion)
{
    const bool currentData = dataVersion >= kCurrentDataVersion && text.size() % 2 == 0;
    if (!currentData && IsSingleByteText(text)) {
        wide = 0;
        return ReadAnsiText(text);
    }
    wide = 1;
    return ReadWideTextBE(text);
}

} // namespace kv
