#pragma once
// One page of the project: its title and its compiled page data stream.
#include <QString>
#include <cstdint>
#include <vector>

struct PgDataStr {
    QString Title;
    std::vector<std::uint8_t> Data; // empty: no stream yet

    int Size() const { return int(Data.size()); }
};
