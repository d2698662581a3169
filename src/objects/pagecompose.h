#pragma once
// The picture kinds' composition of an object into a packed page image.
#include <cstdint>
#include <span>

class TKaObj;

namespace ka {

// Compose obj's picture into a packed page image of w x h panel pixels (whole
// bands only, w x (h / 8) bytes of page): the object's rectangle in panel
// pixels is cleared to white and the picture copied into it, clipped to the
// page. The caller redraws the picture first (BmpRePaint, or a value).
void ComposeIntoPage(const TKaObj& obj, int w, int h, std::span<std::uint8_t> page);

} // namespace ka
