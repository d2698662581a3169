#pragma once
// Object records back into the objects the caller created for them: the head
// step every reader runs first, and the dispatch to each type's reader.
#include "objects/kaobjtype.h"

#include <cstdint>
#include <span>

class TKaObj;

namespace kv {

using Bytes = std::span<const std::uint8_t>;

// Reads one whole record (rec is exactly the record's bytes) into obj and
// returns rec.size(), or kvDamaged.
using TypeReader = int (*)(TKaObj& obj, Bytes rec);

// Type, position, size, font style, panel font and point size from the
// 14-byte head; 14. A shape reads its whole record itself and returns what it
// returns. kvDamaged for a head that claims a picture no record could carry.
int DataToBaseRecord(TKaObj& obj, Bytes rec);

// The exported converters' work; avail runs from the record's code to the
// end of its stream.
int DataToObjInfo(TKaObj& obj, Bytes avail);
int DataToKaObj(TKaObj& obj, Bytes avail);

// The reader of each object type; nullptr for a type without one.
TypeReader FindTypeReader(TKaObjType type);

} // namespace kv
