#pragma once
// The text of a source file as the rules over the sources read it.
#include <cctype>
#include <string>

namespace testing_src {

// The source without comments, string and character literals (each becomes
// a "" token) and preprocessor lines; line ends are kept.
inline std::string StripSource(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    bool lineStart = true;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            out += '\n';
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t')) {
            out += c;
            ++i;
            continue;
        }
        if (lineStart && c == '#') { // a directive, with its continuation lines
            while (i < s.size() && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
                    out += '\n';
                    i += 2;
                    continue;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    out += '\n';
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') { // raw string R"delim( ... )delim"
            const std::size_t open = s.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
                const std::size_t end = s.find(close, open);
                const std::size_t stop = end == std::string::npos ? s.size() : end + close.size();
                for (std::size_t k = i; k < stop; ++k)
                    if (s[k] == '\n')
                        out += '\n';
                out += " \"\" ";
                i = stop;
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            // A digit separator (1'000) is no literal.
            if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1]))) {
                ++i;
                continue;
            }
            ++i;
            while (i < s.size() && s[i] != c && s[i] != '\n') {
                if (s[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
            out += " \"\" ";
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace testing_src
