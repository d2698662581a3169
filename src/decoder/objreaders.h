#pragma once
// Object records back into the objects the caller created for them: the head
// step every reader runs first, and the reader of each kind.
#include "objects/kaobjtype.h"
#include "objects/result.h"

#include <cstdint>
#include <span>

class TKaObj;

namespace kv {

using Bytes = std::span<const std::uint8_t>;

// Type, position, size, font style, panel font and point size from the
// 14-byte head. A shape reads its whole record itself. Damaged for a head
// that claims a picture no record could carry.
ka::Result DataToBaseRecord(TKaObj& obj, Bytes rec);

// The reader of a kind: whether an object is of the kind's class, and the
// read of one whole record (exactly its bytes) into such an object: the head
// step, then the kind's fields. A damaged record may leave the object half
// filled; the caller drops it.
struct TypeReader {
    bool (*Fits)(TKaObj& obj);
    ka::Result (*Read)(TKaObj& obj, Bytes rec);
};

// The reader of a kind; nullptr for a kind without one (the quarter-dial
// meter, the page object, codes of no kind).
const TypeReader* FindTypeReader(TKaObjType type);

} // namespace kv
