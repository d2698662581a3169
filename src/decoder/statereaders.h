#pragma once
// The state blocks that the multi-state kinds and the button share.
#include "objects/bigendian.h"
#include "objects/result.h"
#include "objects/textitem.h"
#include "platform/gfx/bitmap.h"

#include <climits>

class TKaObj;

namespace kv {

// A state picture block (BE16 width, BE16 height, BE16 n, n packed bytes)
// into picture: unpacked at the stored size, then cut to at most maxWidth x
// maxHeight. Damaged for a block that runs past the record or claims a
// picture of more bytes than it holds.
ka::Result ReadStatePicture(ka::BEReader& r, gfx::Bitmap& picture, int maxWidth = INT_MAX, int maxHeight = INT_MAX);

// A state's text (BE16 n, n bytes, read as obj reads its texts) into text,
// and the rendered-text block behind it (BE16 width, BE16 height, BE16 n, n
// bytes), only stepped over: the object draws its texts again.
ka::Result ReadStateText(ka::BEReader& r, TKaObj& obj, TTextItem& text);

} // namespace kv
