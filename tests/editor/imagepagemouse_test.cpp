// Mouse editing on the boot screen: the tools create static texts, pictures
// and shapes, the rubber band catches objects by their corners, the outline
// moves and resizes them, and a double-click opens the text dialog.
#include "pagetesting.h"

#include "editor/dialogfactory.h"
#include "editor/imagepage.h"
#include "objects/geom.h"
#include "objects/sttxt.h"
#include "ui/uiprompt.h"

using page_testing::PageTest;

namespace {

// Mouse positions and object bounds are in window pixels while image sizes are in panel pixels; at
// the fixed zoom of 4 they differ by that factor throughout these tests.
class ImagePageMouse : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Gorm().ViewMode = 1;
        Gorm().StartScreenRec = std::make_unique<PgDataStr>();
    }
    void TearDown() override
    {
        // Destroyed before the base fixture tears down what the page was opened on.
        image_.reset();
        PageTest::TearDown();
    }

    // The boot screen at zoom 4: 512 x 256 window pixels, 4 per panel pixel.
    TImagePage& Open()
    {
        image_ = std::make_unique<TImagePage>();
        image_->SetZoom(4);
        SetFirstPage(image_.get());
        SetImagePage(image_.get());
        image_->show();
        return *image_;
    }
    // An object at window (x, y), its image w x h panel pixels.
    static TKaObj& Put(TImagePage& page, TKaObjType type, int x, int y, int w = 8, int h = 8)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        // The image size decides the extent, since the bounds are given as 0 x 0: an 8 x 8 image
        // covers 32 x 32 window pixels at zoom 4.
        obj->Bmp.SetSize(w, h);
        obj->SetBounds(x, y, 0, 0);
        return page.AttachObj(std::move(obj));
    }

    static QSize ImageSize(const TKaObj& obj) { return {obj.Bmp.Width(), obj.Bmp.Height()}; }

    std::unique_ptr<TImagePage> image_;
};

} // namespace

TEST_F(ImagePageMouse, ToolsCreateByClickAndByDrag)
{
    TImagePage& page = Open();
    // The default sizes are read from fresh objects that never join the page. They are copied out
    // before the temporary object is destroyed.
    const QSize text = ImageSize(*page.CreateObj(otStaticText));
    const QSize picture = ImageSize(*page.CreateObj(otStaticPicture));
    struct Case {
        const char* name;
        TKaObjType tool;
        QPoint from, to;
        QRect expected; // window pixels
    };
    // A new text at (510, 254) would stick out of the 512 x 256 window, so it is pushed back until
    // it ends at the corner. A drag of 100 x 80 gives a 25 x 20 image whichever way it runs, while
    // one of 4 window pixels, a single panel pixel, is raised to the minimum of 4 x 4 panel
    // pixels. For a picture only the press counts.
    const Case cases[] = {
        {"text click near the corner moves inside", otStaticText, {510, 254}, {510, 254},
         QRect(QPoint(512 - text.width() * 4, 256 - text.height() * 4), text * 4)},
        {"text dragged up and left", otStaticText, {200, 120}, {100, 40}, QRect(100, 40, 100, 80)},
        {"text dragged down and left", otStaticText, {200, 40}, {100, 120}, QRect(100, 40, 100, 80)},
        {"a small drag gives 4 x 4", otStaticText, {40, 40}, {44, 44}, QRect(40, 40, 16, 16)},
        {"a picture keeps its size at the press", otStaticPicture, {200, 40}, {100, 120},
         QRect(QPoint(200, 40), picture * 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the page so that front() is the object of this case. The undo list is left
        // alone, which the count after the loop relies on.
        page.DeleteAllObjs();
        page.ToolType = c.tool;
        Press(page, c.from);
        Move(page, c.to);
        Release(page, c.to);
        ASSERT_EQ(page.Objects.size(), 1u);
        TKaObj& obj = *page.Objects.front();
        EXPECT_EQ(obj.BoundsRect(), c.expected);
        EXPECT_EQ(ImageSize(obj), c.expected.size() / 4);
        EXPECT_EQ(page.Selection, std::vector<TKaObj*>{&obj});
        EXPECT_EQ(page.CurObj, &obj);
    }
    // One step for each created object, five in all, with none added by clearing the page.
    EXPECT_EQ(page.History.UndoList.size(), std::size(cases));
    EXPECT_TRUE(Gorm().Modified);
}

TEST_F(ImagePageMouse, RubberBandCatchesObjectsByACorner)
{
    TImagePage& page = Open();
    TKaObj& big = Put(page, otStaticText, 40, 40, 60, 40);   // 40..280 x 40..200
    TKaObj& small = Put(page, otStaticText, 400, 200, 8, 8); // 400..432 x 200..232
    struct Case {
        const char* name;
        QRect band;
        std::vector<TKaObj*> caught;
    };
    // Touching an object or lying within it isn't enough: one of its corners has to be in the
    // band. A corner exactly on the band's edge counts, as (40, 40) does in the third case.
    const Case cases[] = {
        {"inside the big text", QRect(QPoint(100, 100), QPoint(200, 150)), {}},
        {"across its left edge, no corner", QRect(QPoint(20, 100), QPoint(60, 120)), {}},
        {"on its top-left corner, edges count", QRect(QPoint(0, 0), QPoint(40, 40)), {&big}},
        {"around the small one's corner", QRect(QPoint(390, 190), QPoint(420, 220)), {&small}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The corners run clockwise from the top left. A QRect made from two points returns the
        // second one unchanged as its bottom right, so the band ends exactly where the case says.
        page.RubberPts = {c.band.topLeft(), c.band.topRight(), c.band.bottomRight(), c.band.bottomLeft()};
        // Each call replaces the selection of the case before: the small text is caught alone
        // although the big one was selected.
        page.SelectInRubber();
        EXPECT_EQ(page.Selection, c.caught);
    }
    // Dragged on the empty page as a user does; a press there clears it again.
    Drag(page, {380, 180}, {420, 220});
    EXPECT_EQ(page.Selection, std::vector<TKaObj*>{&small});
    // Clear of both texts, which end at x 280 and begin at y 200.
    Click(page, {500, 5});
    EXPECT_TRUE(page.Selection.empty());
}

TEST_F(ImagePageMouse, PolylineEndsWithADoubleClickAndARightPressCancelsIt)
{
    TImagePage& page = Open();
    page.ToolType = otShape;
    page.GeomKind = gtPolyline;
    for (const QPoint at : {QPoint(40, 40), QPoint(200, 40), QPoint(200, 200)})
        Click(page, at);
    // Each click adds one vertex, and no object exists until the line is finished.
    EXPECT_EQ(page.PolyCount, 3);
    Press(page, {100, 100}, {}, Qt::RightButton);
    Release(page, {100, 100}, Qt::RightButton);
    EXPECT_EQ(page.PolyCount, 0);
    EXPECT_EQ(page.ToolType, 0);
    // Cancelling also has the host go back to its pointer tool, exactly once.
    EXPECT_EQ(Host.PointerChosen, 1);
    EXPECT_TRUE(page.Objects.empty());

    // The cancel reset the tool, so tool and kind are chosen anew before the second line.
    page.ToolType = otShape;
    page.GeomKind = gtPolyline;
    // Two clicks, and the double-click's first press is a click of its own.
    for (const QPoint at : {QPoint(40, 40), QPoint(200, 40)})
        Click(page, at);
    DoubleClick(page, {40, 200});
    ASSERT_EQ(page.Objects.size(), 1u);
    // The cast is unchecked and relies on the shape tool making a TGeom; the size is asserted
    // first so that front() exists.
    const auto& shape = static_cast<const TGeom&>(*page.Objects.front());
    EXPECT_EQ(shape.GeomKind, gtPolyline);
    // Two clicks, the first press of the double-click and the double-click itself make 2 + 1 + 1 =
    // 4 vertices.
    EXPECT_EQ(shape.PointCount, 4) << "the double-click adds its own vertex";
    EXPECT_EQ(page.GeomKind, 0);
    EXPECT_EQ(page.Selection.size(), 1u);
}

TEST_F(ImagePageMouse, MovesAndResizesWithoutUndoStepsAndOnlyOutsideViewModeTwo)
{
    TImagePage& page = Open();
    TKaObj& text = Put(page, otStaticText, 40, 40, 20, 10); // 80 x 40
    TKaObj& picture = Put(page, otStaticPicture, 200, 40, 8, 8);
    const std::size_t steps = page.History.UndoList.size();
    // Attaching is over by now, so the flag can only be set by the drag that follows.
    Gorm().Modified = false;

    Drag(page, {60, 60}, {100, 80}); // the middle of the text
    // The mouse goes 40 right and 20 down, taking the text from (40, 40) to (80, 60) at an
    // unchanged size.
    EXPECT_EQ(text.BoundsRect(), QRect(80, 60, 80, 40));
    EXPECT_TRUE(Gorm().Modified);

    // The right edge dragged past the left one hands over: the left edge
    // moves on from there.
    Move(page, {158, 80}, Qt::NoButton);
    Press(page, {158, 80});
    // The text spans x 80 to 160. At 120 the right edge is still right of the left one, 76 is past
    // it, and 40 pulls on in the same direction. The old left edge at 80 ends up as the right one:
    // 44 + 36 = 80.
    for (const int x : {120, 76, 40})
        Move(page, {x, 80});
    Release(page, {40, 80});
    EXPECT_EQ(text.BoundsRect(), QRect(44, 60, 36, 40));

    // A picture's resize is discarded.
    Move(page, {230, 70}, Qt::NoButton);
    Drag(page, {230, 70}, {300, 70});
    EXPECT_EQ(picture.BoundsRect(), QRect(200, 40, 32, 32));
    // The outline has to return with the picture: its bottom right corner is 200 + 32, 40 + 32
    // again.
    EXPECT_EQ(picture.SelRgn[2], QPoint(232, 72));
    // Neither the move nor the two resizes recorded a step.
    EXPECT_EQ(page.History.UndoList.size(), steps);

    // User-menu screens are not dragged.
    Gorm().ViewMode = 2;
    // The press is inside the text, which covers 44 to 80 by 60 to 100, so only the view mode
    // keeps it from moving.
    Press(page, {60, 70});
    Move(page, {200, 200});
    Release(page, {200, 200});
    EXPECT_EQ(text.BoundsRect(), QRect(44, 60, 36, 40));
}

TEST_F(ImagePageMouse, DoubleClickOpensTheTextDialogAndThePictureCommand)
{
    ed::ScopedFakeDialogs dialogs;
    TImagePage& page = Open();
    TKaObj& text = Put(page, otStaticText, 40, 40);
    Put(page, otStaticPicture, 200, 40);
    Put(page, otShape, 300, 40);
    // Runs in place of the dialog, so the outline is looked at while the dialog counts as open.
    // Cancel as the result leaves the text unchanged, and the outline must be gone once the dialog
    // returns.
    dialogs.OnOpen = [&](const ed::DialogRequest&) {
        EXPECT_TRUE(page.OutlineShown(text));
        return int(ui::mrCancel);
    };
    DoubleClick(page, {50, 50});
    ASSERT_EQ(dialogs.Opened.size(), 1u);
    EXPECT_EQ(dialogs.Opened.front().Kind, ed::DialogKind::TxtEdit);
    EXPECT_EQ(dialogs.Opened.front().Caption, QStringLiteral("hint of TbStTxt"));
    EXPECT_EQ(dialogs.Opened.front().Owner, &page);
    EXPECT_FALSE(page.OutlineShown(text));
    DoubleClick(page, {210, 50});
    // A picture goes to the host's file command and not through the dialog factory.
    EXPECT_EQ(Host.PictureFileRuns, 1);
    DoubleClick(page, {310, 50});
    // A shape has nothing to open, so the count stays at the one text dialog.
    EXPECT_EQ(dialogs.Opened.size(), 1u);
}
