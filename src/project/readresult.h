#pragma once
// What a read of stored records reports: stored data comes from files, the
// clipboard and the panel, so a damaged record stops the read with a message
// saying what and where. What was read before it stays read.
#include "objects/result.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace ka {
class RecordWalker;
}

namespace prj {

// what names the data ("the page data", "the common area").
// The walker stopped at a record whose length field is wrong.
ka::Result WalkStopped(const ka::RecordWalker& walker, const QString& what);
// A converter found the record of code at offset damaged.
ka::Result DamagedRecord(std::uint16_t code, std::size_t offset, const QString& what);

} // namespace prj
