// The main window with the boot screen and the user-menu screens: the boot-
// screen command, the record it rebuilds from and stores into, and the
// screens packed for a download.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/dialogfactory.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/gormlink.h"
#include "mainwin/texttools.h"
#include "model/apppath.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/imagepagerecords.h"
#include "smallpanel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the boot screen in a real main window and checks it from both sides: the stored record it
// is built from and written back to, and the open page that the tool bars, the mouse and the zoom
// commands change. Each test opens the page with MmStartPg and takes it from FirstPage(). The
// tests work on the shared Gorm() state, so the record and the start zoom have to be set before
// that command runs. File prompts are answered from script_, which must be filled before the
// action that asks.
class ImagePages : public ::testing::Test {
protected:
    // The user path variable is set before the window is created, so that it starts on the
    // temporary folder. The empty StartScreenRec gives the boot-screen command a record to open
    // from even when a test stores nothing in it.
    ImagePages() : settings_("ImagePages")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().StartScreenRec = std::make_unique<PgDataStr>();
        gorm_->resize(900, 600);
        gorm_->show();
    }
    // The window goes first, while the variable still points at the temporary folder. The folder
    // itself is removed only after this body, when the members are destroyed.
    ~ImagePages() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

TEST_F(ImagePages, BootScreenOpensFromItsRecordAndIsShownAgainNotRebuilt)
{
    // A record holding one 8 x 8 picture at panel (2, 1).
    TStBmp picture;
    picture.Bmp.SetSize(8, 8);
    picture.Bmp.Fill(gfx::clWhite);
    picture.Bmp.SetPixel(0, 0, gfx::clBlack);
    picture.SetBounds(2, 1, 8, 8);
    TKaObj* list[] = {&picture};
    prj::WriteImageObjRecs(list, Gorm().StartScreenRec->Data, 0);

    // At zoom 2 the 128 x 64 panel becomes a 256 x 128 page, and the picture at panel (2, 1) is
    // expected at window pixel (4, 2).
    Gorm().PageZoom = 2;
    gorm_->Action("MmStartPg")->trigger();
    TImagePage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ImagePage(), page);
    EXPECT_EQ(Gorm().ViewMode, 1);
    EXPECT_EQ(page->windowTitle(), ui::MessageText(kMsgBootScreen));
    EXPECT_EQ(page->size(), QSize(256, 128));
    ASSERT_EQ(page->Objects.size(), 1u);
    EXPECT_EQ(QPoint(page->Objects[0]->Left(), page->Objects[0]->Top()), QPoint(4, 2));
    EXPECT_EQ(page->PaintedImage().pixel(4, 2), qRgb(0, 0, 0));

    // The record changes; the open window is shown again as it is.
    Gorm().StartScreenRec->Data.clear();
    // Had the command rebuilt the page from the emptied record, the object count below would be 0
    // instead of 1.
    gorm_->Action("MmStartPg")->trigger();
    EXPECT_EQ(FirstPage(), page);
    EXPECT_EQ(page->Objects.size(), 1u);

    // Storing and the download's packing see the window.
    prj::ProjectHost().StoreStartScreen();
    // The record was cleared above, so these 24 bytes can only come from the object on the open
    // page.
    EXPECT_EQ(Gorm().StartScreenRec->Size(), 14 + 2 + 8);
    // The 0xEE fill differs from both bytes expected below, so a region that was never written
    // fails the checks.
    std::vector<std::uint8_t> region(1024, 0xEE);
    EXPECT_EQ(gorm_->LinkSide().PackUserScreens(true, region), 1024);
    // A byte covers eight rows of one column with the top row in the lowest bit: column 2, row 1
    // gives 1 << 1 = 0x02. Column 3 has no black pixel and stays 0.
    EXPECT_EQ(region[2], 0x02); // panel (2, 1)
    EXPECT_EQ(region[3], 0x00);
    // The return value is the size the screens need, 128 x 64 / 8 = 1024, and not the size of the
    // region handed in.
    std::vector<std::uint8_t> small(100, 0xEE);
    EXPECT_EQ(gorm_->LinkSide().PackUserScreens(true, small), 1024); // the link refuses what does not fit

    const QString png = QStringLiteral("/tmp/h28/bootscreen.png");
    gorm_->grab().save(png);
}

} // namespace

namespace {

// obj becomes the boot screen's one selected object, as a click leaves it.
void SelectOnly(TImagePage& page, TKaObj& obj)
{
    page.ClearSelection();
    page.Select(obj);
    page.CurObj = &obj;
    // Comes last, because the tool bar state is worked out from the selection and CurObj set just
    // before.
    page.UpdateEditState();
}

} // namespace

TEST_F(ImagePages, TheTextToolBarEditsTheBootScreensTextsAndPictures)
{
    gorm_->Action("MmStartPg")->trigger();
    TImagePage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    // A control may be an action or a plain widget, and the two have no common isEnabled. The name
    // must belong to one of them, since the second cast is used without a check.
    const auto on = [this](const char* name) {
        QObject* control = gorm_->Control(name);
        if (auto* action = qobject_cast<QAction*>(control))
            return action->isEnabled();
        return qobject_cast<QWidget*>(control)->isEnabled();
    };

    // The page keeps the object and hands back a reference. The cast to a reference throws if the
    // creator made another kind, which fails the test here.
    auto& txt = dynamic_cast<TStTxt&>(page->AttachObj(page->CreateObj(otStaticText)));
    txt.SetBounds(4, 4, 60, 20);
    txt.Lines = {TTextItem(QStringLiteral("one"))};
    SelectOnly(*page, txt);
    EXPECT_TRUE(gorm_->TbText->isChecked());
    EXPECT_TRUE(on("TbMemo") && on("TbRightSide") && on("TbFontType"));
    EXPECT_FALSE(on("TbBmp") || on("TbBmpRead"));
    EXPECT_EQ(gorm_->TbMemo->toPlainText(), QStringLiteral("one"));

    // Cleared so that the flag checked below can only have been set by the typing.
    Gorm().Modified = false;
    // With everything selected, the first key replaces "one" instead of adding to it.
    gorm_->TbMemo->selectAll();
    QTest::keyClicks(gorm_->TbMemo, QStringLiteral("Boot"));
    ASSERT_EQ(txt.Lines.size(), 1u);
    EXPECT_EQ(txt.Lines[0].text, QStringLiteral("Boot"));
    EXPECT_TRUE(Gorm().Modified) << "a boot-screen edit must reach the saved project";
    gorm_->TbRightSideClick();
    gorm_->TbBottomSideClick();
    // Right and bottom share one value: both alignments store the far side of their axis as
    // kAlignRight.
    EXPECT_EQ(txt.TxtHPos, mw::kAlignRight);
    EXPECT_EQ(txt.TxtVPos, mw::kAlignRight);
    // The box counts lines from 0, so 3 asks for a fourth line of a one-line text. Only one line
    // is added, which gives 2 lines and not 4.
    gorm_->TbMemo_UD->setValue(3);
    EXPECT_EQ(txt.Lines.size(), 2u) << "a line past the end is the next one";
    EXPECT_TRUE(gorm_->TbMemo->toPlainText().isEmpty());
    gorm_->grab().save(QStringLiteral("/tmp/bootscreen-texttoolbar.png"));

    // A shape: the bar edits nothing.
    TKaObj& shape = page->AttachObj(page->CreateObj(otShape));
    shape.SetBounds(80, 4, 20, 20);
    SelectOnly(*page, shape);
    EXPECT_FALSE(on("TbMemo") || on("TbLeftSide") || on("TbBmpRead"));
    // Calling the handler directly gets past the disabled button, so this shows that the handler
    // itself leaves the text alone while a shape is selected.
    gorm_->TbLeftSideClick();
    EXPECT_EQ(txt.TxtHPos, mw::kAlignRight);

    // A static picture takes a picture file, kept to the panel screen.
    auto& pic = dynamic_cast<TStBmp&>(page->AttachObj(page->CreateObj(otStaticPicture)));
    pic.SetBounds(10, 30, 8, 8);
    SelectOnly(*page, pic);
    EXPECT_TRUE(gorm_->TbBmp->isChecked());
    EXPECT_TRUE(on("TbBmpRead"));
    EXPECT_FALSE(on("TbMemo") || on("TbText"));
    QImage wide(1000, 6, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QString file = userDir_.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(wide.save(file));
    Gorm().Modified = false;
    // Queued before the click, because the handler asks for the file while it runs.
    script_.File(file);
    gorm_->TbBmpReadClick();
    // Client width over zoom gives the width in panel pixels, 256 / 2 = 128 at zoom 2. The max
    // keeps a grid width of 0 from dividing by zero.
    const int panelWidth = page->ClientSize().width() / page->Zoom / std::max(Gorm().GridWidth, 1);
    EXPECT_EQ(pic.Bmp.Width(), panelWidth * pic.DotW());
    EXPECT_TRUE(Gorm().Modified);

    // Back on the static text: the box shows its first line and edits it.
    SelectOnly(*page, txt);
    EXPECT_EQ(gorm_->TbMemo->toPlainText(), QStringLiteral("Boot"));
    EXPECT_EQ(gorm_->TbMemo_UD->value(), 0);

    // The boot screen onto the clipboard: the window's size, its picture on it.
    QGuiApplication::clipboard()->clear();
    gorm_->Action("MmImageToClipBrd")->trigger();
    // Converted to a fixed format, so that the pixel values compare with qRgb whatever format the
    // clipboard returns.
    const QImage shown = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), page->ClientSize());
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(pic.Left() + 1, pic.Top() + 1), qRgb(0, 0, 0)) << "the loaded picture";
}

namespace {

// Points are window pixels of the page, so at zoom 2 a drag of 80 covers 40 panel pixels.
void Drag(QWidget& page, QPoint from, QPoint to)
{
    QTest::mousePress(&page, Qt::LeftButton, {}, from);
    QTest::mouseMove(&page, to);
    QTest::mouseRelease(&page, Qt::LeftButton, {}, to);
}

// Writes a picture only when the environment variable names a folder; otherwise nothing is saved.
void SaveGrab(QWidget& w, const char* name)
{
    if (const QByteArray dir = qgetenv("NORVIK_GRAB_DIR"); !dir.isEmpty())
        w.grab().save(QString::fromUtf8(dir) + u'/' + QLatin1String(name));
}

} // namespace

TEST_F(ImagePages, TheToolsDrawOnTheBootScreenAndTheZoomCommandsReachIt)
{
    // Has to exist before the double-click below: it records which dialog was asked for and for
    // which object, so no real dialog waits for input.
    ed::ScopedFakeDialogs dialogs;
    Gorm().PageZoom = 2;
    gorm_->Action("MmStartPg")->trigger();
    TImagePage* page = FirstPage();
    ASSERT_NE(page, nullptr);

    gorm_->Action("TbStTxt")->trigger();
    EXPECT_EQ(page->ToolType, otStaticText);
    Drag(*page, {20, 20}, {100, 50});
    ASSERT_EQ(page->Objects.size(), 1u);
    TKaObj& text = *page->Objects[0];
    EXPECT_EQ(text.BoundsRect(), QRect(20, 20, 80, 30));

    gorm_->Action("TbRect")->trigger();
    EXPECT_EQ(page->ToolType, otShape);
    // Starts at x = 140, clear of the text that ends at 100, so the drag draws a new object and
    // does not touch the first.
    Drag(*page, {140, 30}, {220, 100});
    ASSERT_EQ(page->Objects.size(), 2u);
    TKaObj& rect = *page->Objects[1];
    EXPECT_EQ(rect.ObjType, otShape);
    EXPECT_EQ(page->Selection, std::vector<TKaObj*>{&rect});
    SaveGrab(*gorm_, "drawn.png");

    // The pointer again; the text is moved by its middle.
    gorm_->Action("tbPointTo")->trigger();
    EXPECT_EQ(page->ToolType, 0);
    QTest::mouseMove(page, {60, 36});
    // (60, 36) is well inside the text, away from its edges, so the drag moves it and keeps its
    // size: 40 pixels down takes the top from 20 to 60.
    Drag(*page, {60, 36}, {60, 76});
    EXPECT_EQ(text.BoundsRect(), QRect(20, 60, 80, 30));
    SaveGrab(*gorm_, "moved.png");

    QTest::mouseDClick(page, Qt::LeftButton, {}, {60, 76});
    ASSERT_EQ(dialogs.Opened.size(), 1u);
    EXPECT_EQ(dialogs.Opened[0].Kind, ed::DialogKind::TxtEdit);
    EXPECT_EQ(dialogs.Opened[0].Obj, &text);

    // No screen page is open here, so the buttons are off: their handlers.
    gorm_->TbZoomInClick();
    EXPECT_EQ(page->Zoom, 4);
    // Going from zoom 2 to 4 doubles every number of (20, 60, 80, 30), so the object keeps its
    // place on the panel.
    EXPECT_EQ(text.BoundsRect(), QRect(40, 120, 160, 60));
    EXPECT_TRUE(gorm_->Action("MmPgSize400")->isChecked());
    gorm_->TbZoomOutClick();
    EXPECT_EQ(page->Zoom, 2);
    gorm_->Action("MmPgSize100")->trigger();
    EXPECT_EQ(page->Zoom, 1);
    EXPECT_EQ(page->size(), QSize(128, 64));
    // The zoom commands changed only this page's own Zoom. PageZoom, which it was opened with,
    // still holds 2.
    EXPECT_EQ(Gorm().PageZoom, 2);
    SaveGrab(*gorm_, "zoom1.png");
}
