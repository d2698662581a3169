/*
 * Unpacks a page into a bitmap, paints one object's picture over its rectangle there, and packs
 * the bitmap back into the same bytes.
 */
#include "pagecompose.h"

#include "kaobj.h"
#include "platform/gfx/bitmap.h"

#include <algorithm>

namespace ka {

void ComposeIntoPage(const TKaObj& obj, int w, int h, std::span<std::uint8_t> page)
{
    if (w <= 0 || h <= 0)
        return;
    // Only whole bands count: 128 x 60 gives 128 x 7 = 896 bytes, and page bytes past that stay
    // untouched.
    const std::size_t packed = std::size_t(w) * std::size_t(h / 8);
    page = page.first(std::min(page.size(), packed));
    gfx::Bitmap sheet(w, h);
    TKaObj::DataToBmp(sheet, page);

    const QRect place(obj.Left() / obj.Zoom() / obj.DotW(), obj.Top() / obj.Zoom() / obj.DotH(),
                      obj.Width() / obj.Zoom() / obj.DotW(), obj.Height() / obj.Zoom() / obj.DotH());
    gfx::Canvas& canvas = sheet.canvas();
    canvas.brush = gfx::Brush{};
    canvas.FillRect(place);
    if (!obj.Bmp.Empty() && !place.isEmpty())
        canvas.StretchDraw(place, obj.Bmp.Image());
    TKaObj::BmpToData(sheet, page);
}

} // namespace ka
