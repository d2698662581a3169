#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/pagedata.h"

#include <gtest/gtest.h>

namespace {

// The page window as the objects see it: it repaints what they ask and
// answers from its page which of them are selected.
struct PageWindow : gfx::ControlHost {
    THmPageData page;
    std::vector<QRect> repainted;
    void InvalidateArea(const QRect& area) override { repainted.push_back(area); }
    bool IsSelected(const gfx::Control& obj) const override { return page.IsSelected(obj); }
};

} // namespace

TEST(PageData, TheSelectionIsKeptByThePageAlone)
{
    PageWindow window;
    TStTxt text(&window);
    TStBmp picture(&window);
    text.SetBounds(0, 0, 10, 10);
    picture.SetBounds(20, 0, 10, 10);
    EXPECT_FALSE(text.Selected());
    EXPECT_FALSE(window.page.IsSelected(text));

    // Selection order is kept; selecting twice lists once; each newly
    // selected object repaints with its handles.
    window.repainted.clear();
    window.page.Select(picture);
    window.page.Select(text);
    window.page.Select(picture);
    EXPECT_EQ(window.page.Selection, (std::vector<TKaObj*>{&picture, &text}));
    EXPECT_TRUE(text.Selected());
    EXPECT_TRUE(picture.Selected());
    EXPECT_EQ(window.repainted, (std::vector<QRect>{picture.BoundsRect(), text.BoundsRect()}));

    window.repainted.clear();
    window.page.ClearSelection();
    EXPECT_TRUE(window.page.Selection.empty());
    EXPECT_FALSE(text.Selected());
    EXPECT_FALSE(picture.Selected());
    EXPECT_EQ(window.repainted, (std::vector<QRect>{picture.BoundsRect(), text.BoundsRect()}));

    // Handles are drawn exactly while the page has the object selected.
    QImage surface(32, 10, QImage::Format_RGB32);
    surface.fill(Qt::white);
    picture.PaintOn(surface);
    EXPECT_EQ(surface.pixel(20, 0), qRgb(255, 255, 255));
    window.page.Select(picture);
    picture.PaintOn(surface);
    EXPECT_EQ(surface.pixel(20, 0), qRgb(0, 0, 0));
}
