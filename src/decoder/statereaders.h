#pragma once
// The state blocks that the multi-state kinds and the button share.
#include "objects/bigendian.h"
#include "objects/result.h"
#include "platform/gfx/bitmap.h"

#include <climits>

namespace kv {

// A state picture block (BE16 width, BE16 height, BE16 n, n packed bytes)
// into picture: unpacked at the stored size, then cut to at most maxWidth x
// maxHeight. Damaged for a block that runs past the record or claims a
// picture of more bytes than it holds.
ka::Result ReadStatePicture(ka::BEReader& r, gfx::Bitmap& picture, int maxWidth = INT_MAX, int maxHeight = INT_MAX);

// A rendered-text block (BE16 width, BE16 height, BE16 n, n bytes): the
// object draws its texts again, so the block is only stepped over.
ka::Result SkipRenderedText(ka::BEReader& r);

} // namespace kv
