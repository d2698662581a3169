#pragma once
// The one shape of an outcome that can fail: readers of stored bytes, writers
// that may refuse a record, loaders of data files. A failure carries a message
// for the user and where in the input it went wrong (a byte offset, or a line
// for text files), so forms can show it and tests can pin it.
#include <QString>

#include <cstddef>
#include <utility>

namespace ka {

struct Result {
    bool Ok = true;
    QString Error; // empty when Ok
    std::size_t ErrorOffset = 0; // byte offset (or 1-based line of a text file) where the input went wrong

    explicit operator bool() const { return Ok; }
    static Result Success() { return {}; }
    static Result Failed(QString error, std::size_t offset = 0) { return {false, std::move(error), offset}; }
};

} // namespace ka
