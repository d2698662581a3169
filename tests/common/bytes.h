/*
 * Turns hex text into bytes and bytes back into spaced upper-case hex, so that tests can write
 * records readably and show bytes in the same form.
 */
#pragma once
// Helpers for exact-bytes assertions.
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testing_bytes {

// "01 00 0a" -> {0x01, 0x00, 0x0a}
inline std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    // Pairs form once the separators are gone, so "0 1" gives the single byte 01; an odd last
    // digit is dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

} // namespace testing_bytes
