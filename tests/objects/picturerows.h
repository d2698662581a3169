#pragma once
// Pictures as rows of '#' (black) and '.' (any other colour), for readable
// pixel assertions.
#include "platform/gfx/bitmap.h"

#include <QString>
#include <ostream>

#include <string>
#include <vector>

namespace testing_pictures {

inline std::string Row(const gfx::Bitmap& b, int y)
{
    std::string s;
    for (int x = 0; x < b.Width(); ++x)
        s += b.IsBlack(x, y) ? '#' : '.';
    return s;
}

inline std::vector<std::string> Rows(const gfx::Bitmap& b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y)
        rows.push_back(Row(b, y));
    return rows;
}

} // namespace testing_pictures

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
