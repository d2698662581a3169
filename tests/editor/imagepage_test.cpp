// The image page: its life cycle as the boot screen and as a user-menu
// screen, its stored form, and its edit commands with undo and redo.
#include "pagetesting.h"

#include "editor/frmmulticopy.h"
#include "editor/imagepage.h"
#include "editor/multicopy.h"
#include "editor/pageclipboard.h"
#include "objects/kaval.h"
#include "objects/sttxt.h"
#include "project/imagepagerecords.h"
#include "project/pagewriter.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>

using page_testing::PageTest;

namespace {

// Holds one boot screen in image_. A test that needs a user-menu screen builds its own page on the
// stack and has to take it off the window list itself.
class ImagePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QGuiApplication::clipboard()->clear();
        Gorm().ViewMode = 1;
        // Each test starts from an empty record, so whatever a boot screen test finds in it was
        // put there by that test.
        Gorm().StartScreenRec = std::make_unique<PgDataStr>();
    }
    void TearDown() override
    {
        // The page is destroyed first, while everything the base fixture set up still stands.
        image_.reset();
        PageTest::TearDown();
    }

    // Zoom is panel to window pixels, and Gorm's page zoom and the page's own zoom are kept equal.
    // A second call builds the new page before the old one is destroyed, so references into the
    // old page are dead after it.
    TImagePage& OpenBootScreen(int zoom = 2)
    {
        Gorm().PageZoom = zoom;
        image_ = std::make_unique<TImagePage>();
        image_->SetZoom(zoom);
        SetFirstPage(image_.get());
        SetImagePage(image_.get());
        image_->show();
        return *image_;
    }

    // The bounds are given with no extent: the position is in window pixels and the size comes
    // from the object itself. The page takes ownership, and the returned reference is good only
    // while the object stays on the page.
    static TKaObj& Put(TImagePage& page, TKaObjType type, int x, int y)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        obj->SetBounds(x, y, 0, 0);
        return page.AttachObj(std::move(obj));
    }

    // The event is delivered synchronously and only runs the page's handler. Unlike
    // QWidget::close, it neither hides nor deletes the widget, so the page can still be used
    // afterwards; false means the page refused to close.
    static bool Close(TImagePage& page)
    {
        QCloseEvent e;
        QApplication::sendEvent(&page, &e);
        return e.isAccepted();
    }

    std::unique_ptr<TImagePage> image_;
};

TEST_F(ImagePageTest, OnlyItsThreeKindsAreMade)
{
    TImagePage& page = OpenBootScreen();
    // The loop asks for the unsupported types too, because the page must answer those with null
    // instead of an object it can't store.
    for (TKaObjType type = 1; type <= 21; ++type) {
        const std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        EXPECT_EQ(obj != nullptr, type == otStaticText || type == otStaticPicture || type == otShape) << type;
        if (obj) {
            EXPECT_EQ(obj->Zoom(), 2);
        }
    }
}

TEST_F(ImagePageTest, BootScreenStoresIntoItsRecordAndOnCloseOnlyWhenModified)
{
    TImagePage& page = OpenBootScreen();
    EXPECT_TRUE(page.Objects.empty());
    // An empty page stores nothing and leaves the record at size 0, yet it still makes that record
    // the current one.
    EXPECT_EQ(page.StoreObjects(), 0);
    EXPECT_EQ(Gorm().StartScreenRec->Size(), 0);
    EXPECT_EQ(Gorm().CurPageRec, Gorm().StartScreenRec.get());

    Put(page, otStaticText, 8, 16);
    // Marker bytes stand in for an earlier store. The page now holds a text, so storing on close
    // would replace them and show up below.
    const std::vector<std::uint8_t> stored = {1, 2, 3};
    Gorm().StartScreenRec->Data = stored;
    // Cleared after Put, so that whatever attaching does to the flag can't decide the result.
    Gorm().Modified = false;
    EXPECT_TRUE(Close(page));
    EXPECT_EQ(Gorm().StartScreenRec->Data, stored); // unmodified: the record stays
    EXPECT_EQ(FirstPage(), nullptr);

    TImagePage& again = OpenBootScreen();
    Put(again, otStaticText, 8, 16);
    Gorm().Modified = true;
    EXPECT_TRUE(Close(again));
    std::vector<std::unique_ptr<TKaObj>> back;
    // Read back at zoom 2, the zoom of the page, so the positions return as the same window
    // pixels, 8 and 16.
    ASSERT_TRUE(prj::LoadImageObjects(back, 2, Gorm().StartScreenRec->Data).Read.Ok);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Left(), 8);
    EXPECT_EQ(back[0]->Top(), 16);
}

TEST_F(ImagePageTest, ZoomItemsAndSize)
{
    TImagePage& page = OpenBootScreen(1);
    // Zooms 8 and 16 share the 400 item, and zooming in is off for both. Zooming out is off at
    // zoom 1 only.
    const struct {
        int zoom;
        const char* checked;
        bool in, out;
    } cases[] = {{1, "MmPgSize100", true, false}, {2, "MmPgSize200", true, true}, {8, "MmPgSize400", false, true},
        {16, "MmPgSize400", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        page.SetZoom(c.zoom);
        // All three items are looked at for each zoom, so one left checked from the previous zoom
        // fails the test.
        for (const char* item : {"MmPgSize100", "MmPgSize200", "MmPgSize400"})
            EXPECT_EQ(Host.Checks[QString::fromLatin1(item)], std::string_view(item) == c.checked) << item;
        EXPECT_EQ(Host.Enabled[QStringLiteral("TbZoomIn")], c.in);
        EXPECT_EQ(Host.Enabled[QStringLiteral("TbZoomOut")], c.out);
        // The panel is 128 x 64 pixels, so zoom 8 gives a window of 1024 x 512.
        EXPECT_EQ(page.size(), QSize(128 * c.zoom, 64 * c.zoom));
    }
    page.SetZoom(3); // no page zoom: the size stays
    // The last valid zoom was 16, so the page stays 2048 x 1024 and doesn't become 384 x 192.
    EXPECT_EQ(page.size(), QSize(128 * 16, 64 * 16));
}

TEST_F(ImagePageTest, ActivatingAUserMenuScreenClearsSelectionAndTool)
{
    Gorm().ViewMode = 2;
    Gorm().UserMenuRecs.push_back(std::make_unique<PgDataStr>());
    TImagePage page;
    // The list holds a plain pointer to a page on the stack, so it must be emptied before the test
    // returns.
    ImagePageWins().push_back(&page);
    page.PopSelAllClick(); // refused in view mode 2
    TKaObj& obj = Put(page, otStaticText, 0, 0);
    // A selection, a tool and a shape kind are planted so that the activation has something to
    // clear.
    page.Selection.push_back(&obj);
    page.ToolType = otStaticText;
    page.GeomKind = 3;
    page.FormActivate();
    EXPECT_EQ(ImagePage(), &page);
    EXPECT_EQ(Gorm().ViewMode, 2);
    EXPECT_TRUE(page.Selection.empty());
    EXPECT_EQ(page.ToolType, 0);
    EXPECT_EQ(page.GeomKind, 0);

    // A user-menu screen closes to an icon and stores into its own record.
    page.MenuIndex = 0;
    // The close event comes back ignored, so the page lives on and can still store its one text.
    EXPECT_FALSE(Close(page));
    EXPECT_GT(page.StoreObjects(), 0);
    EXPECT_EQ(Gorm().CurPageRec, Gorm().UserMenuRecs[0].get());
    ImagePageWins().clear();
}

TEST_F(ImagePageTest, ElevenChangesKeepTenSteps)
{
    TImagePage& page = OpenBootScreen();
    for (int i = 0; i < 11; ++i) {
        // The step is recorded before the change, so step i holds the page with i pictures. Eleven
        // steps would hold 0 to 10 pictures; the limit of ten drops the oldest, the empty page,
        // and the last undo therefore ends at one picture.
        page.RecordUndo();
        Put(page, otStaticPicture, 4 * i, 0);
    }
    EXPECT_EQ(page.History.UndoList.size(), 10u);
    // Ends only because each undo takes a step off the list.
    while (!page.History.UndoList.empty())
        page.PopUndoClick();
    EXPECT_EQ(page.Objects.size(), 1u); // the state after the first change
    page.PopUndoClick(); // nothing left to undo: the page stays
    EXPECT_EQ(page.Objects.size(), 1u);
}

TEST_F(ImagePageTest, PasteTakesTheStaticTextOfAPageBlockAndUndoRedoIt)
{
    // A block copied on a screen page: a numeric display and a static text.
    THmPageData source;
    source.Zoom = 2;
    auto display = std::make_unique<TKaVal>();
    display->SetObjSize(2);
    display->SetBounds(0, 0, 32, 16);
    display->Bmp.SetSize(16, 8);
    auto text = std::make_unique<TStTxt>();
    text->SetObjSize(2);
    text->Lines.emplace_back(QStringLiteral("AB"));
    text->Bmp.SetSize(16, 8);
    text->SetBounds(20, 30, 32, 16);
    // The plain pointers are taken before the objects move into the list. Moving a unique_ptr
    // leaves the object where it is, so they stay valid.
    source.Selection = {display.get(), text.get()};
    source.Objects.push_back(std::move(display));
    source.Objects.push_back(std::move(text));
    std::vector<std::uint8_t> stream;
    prj::WritePageData(source, stream, 0, prj::ObjList::Selection);
    ed::PutOnClipboard(ed::ClipFormat::Selection, stream);

    TImagePage& page = OpenBootScreen(2);
    page.PopPasteClick();
    // The numeric display is dropped, since an image page makes only texts, pictures and shapes.
    // The text keeps its place and isn't shifted on paste.
    ASSERT_EQ(page.Objects.size(), 1u);
    TKaObj& pasted = *page.Objects[0];
    EXPECT_EQ(pasted.ObjType, otStaticText);
    EXPECT_EQ(QPoint(pasted.Left(), pasted.Top()), QPoint(20, 30));
    EXPECT_EQ(page.Selection, std::vector<TKaObj*>{&pasted});
    EXPECT_EQ(page.History.UndoList.size(), 1u);

    // The object leaves the page here, so pasted isn't read again; what redo brings back is looked
    // up in the list.
    page.PopUndoClick();
    EXPECT_TRUE(page.Objects.empty());
    page.PopRedoClick();
    ASSERT_EQ(page.Objects.size(), 1u);
    EXPECT_TRUE(page.Selection.empty()); // back, unselected

    // A block with bad framing pastes nothing.
    ed::PutOnClipboard(ed::ClipFormat::Selection, std::vector<std::uint8_t>{0, 1, 0, 40, 0, 0});
    // Counted before the paste: a refused block must not leave an undo step that would undo
    // nothing.
    const std::size_t steps = page.History.UndoList.size();
    page.PopPasteClick();
    EXPECT_EQ(page.Objects.size(), 1u);
    EXPECT_EQ(page.History.UndoList.size(), steps);
}

TEST_F(ImagePageTest, FullStopDeletesTheSelection)
{
    TImagePage& page = OpenBootScreen();
    TKaObj& a = Put(page, otStaticText, 0, 0);
    TKaObj& b = Put(page, otStaticPicture, 40, 0);
    Put(page, otStaticPicture, 80, 0);
    page.Selection = {&a, &b};
    QKeyEvent stop(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QApplication::sendEvent(&page, &stop);
    EXPECT_EQ(page.Objects.size(), 1u);
    EXPECT_TRUE(page.Selection.empty());
    // Both objects go in a single step. Put records none, so the one step comes from the key.
    EXPECT_EQ(page.History.UndoList.size(), 1u);
}

TEST_F(ImagePageTest, ViewModeTwoDisablesEditingButKeepsUndoAndRedo)
{
    TImagePage& page = OpenBootScreen();
    TKaObj& obj = Put(page, otStaticText, 0, 0);
    page.RecordUndo();
    page.Selection = {&obj};
    // Fills the clipboard, so that an empty one can't be the reason why paste is disabled in view
    // mode 2.
    page.PopCopyClick();
    page.UpdateEditState();
    for (const char* item : {"PopDel", "PopCut", "PopCopy", "PopUndo", "PopSelAll"})
        EXPECT_TRUE(page.PopItem(item)->isEnabled()) << item;

    Gorm().ViewMode = 2;
    // The view mode is assigned directly, so the items follow only when the state is updated
    // again.
    page.UpdateEditState();
    for (const char* item : {"PopDel", "PopCut", "PopCopy", "PopPaste", "PopSelAll", "MmMoveUp"})
        EXPECT_FALSE(page.PopItem(item)->isEnabled()) << item;
    for (const char* item : {"TbDel", "TbCut", "TbCopy", "TbPaste", "MmDel", "MmPaste"})
        EXPECT_FALSE(Host.Enabled[QString::fromLatin1(item)]) << item;
    EXPECT_TRUE(page.PopItem("PopUndo")->isEnabled());
}

TEST_F(ImagePageTest, PackedScreenOfThePage)
{
    TImagePage& page = OpenBootScreen(4);
    TKaObj& picture = Put(page, otStaticPicture, 0, 0);
    picture.Bmp.SetSize(8, 8);
    picture.Bmp.Fill(gfx::clWhite);
    picture.Bmp.SetPixel(1, 0, gfx::clBlack);
    std::vector<std::uint8_t> buffer;
    // One bit per panel pixel, whatever the zoom: 128 x 64 / 8 = 1024 bytes. The return value is
    // the offset behind the screen, which is where the next one starts.
    EXPECT_EQ(page.BuildMonoImage(buffer, 0), 1024u);
    EXPECT_EQ(page.BuildMonoImage(buffer, 1024), 2048u); // screens follow each other
    // Pixel (1, 0) lands in byte 1, bit 0: a byte holds a vertical strip, its lowest bit at the
    // top. The second screen has it at 1024 + 1.
    EXPECT_EQ(buffer[1], 0x01);
    EXPECT_EQ(buffer[1025], 0x01);
}

TEST_F(ImagePageTest, BootScreenMultipleCopyEndsWithTheSourceAloneSelected)
{
    TImagePage& page = OpenBootScreen(1);
    TKaObj& source = Put(page, otStaticPicture, 0, 0);
    page.Select(source);
    page.CurObj = &source;
    // Clears any copy command installed before, so the click below has to install it itself.
    ed::SetBootScreenMultiCopy({});
    page.MmMultiCopyClick(); // installs the copy, then the dialog (closed at once here)
    TFrmMultiCopy dialog(&page); // the defaults: 2 x 2, gaps 2
    dialog.BtnOKClick();
    EXPECT_EQ(page.Objects.size(), 4u);
    EXPECT_EQ(page.Selection, std::vector<TKaObj*>{&source});
    EXPECT_EQ(page.CurObj, &source);
    const int w = source.Width();
    // The copies are made in the order (0, 1), (1, 0), (1, 1) behind the source at index 0, so (1,
    // 0) is at index 2. At zoom 1 the gap of 2 is 2 window pixels.
    EXPECT_EQ(page.Objects[2]->Left(), w + 2); // the copy right of it: cell (1, 0)
}

TEST_F(ImagePageTest, MoveUpPassesTheOverlappedNeighbourAndMarksTheChange)
{
    TImagePage& page = OpenBootScreen(1);
    TKaObj& a = Put(page, otStaticPicture, 0, 0);
    TKaObj& b = Put(page, otStaticPicture, 2, 2);
    page.CurObj = &a;
    // Reset after both objects are attached, so only the move can set it.
    Gorm().Modified = false;
    page.MmMoveUpClick();
    EXPECT_EQ(page.Objects[1].get(), &a);
    EXPECT_EQ(page.Objects[0].get(), &b);
    EXPECT_TRUE(Gorm().Modified);
}

} // namespace
