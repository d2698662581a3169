// The main window with the boot screen and the user-menu screens: the boot-
// screen command, the record it rebuilds from and stores into, and the
// screens packed for a download.
#include "common/tempsettings.h"
#include "smallpanel.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/gormlink.h"
#include "model/apppath.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "model/uiprompt.h"
#include "objects/stbmp.h"
#include "project/imagepagerecords.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImagePages : public ::testing::Test {
protected:
    ImagePages() : settings_("ImagePages")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().StartScreenRec = std::make_unique<PgDataStr>();
        gorm_->resize(900, 600);
        gorm_->show();
    }
    ~ImagePages() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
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
    gorm_->Action("MmStartPg")->trigger();
    EXPECT_EQ(FirstPage(), page);
    EXPECT_EQ(page->Objects.size(), 1u);

    // Storing and the download's packing see the window.
    prj::ProjectHost().StoreStartScreen();
    EXPECT_EQ(Gorm().StartScreenRec->Size(), 14 + 2 + 8);
    std::vector<std::uint8_t> region(1024, 0xEE);
    EXPECT_EQ(gorm_->LinkSide().PackUserScreens(true, region), 1024);
    EXPECT_EQ(region[2], 0x02); // panel (2, 1)
    EXPECT_EQ(region[3], 0x00);
    std::vector<std::uint8_t> small(100, 0xEE);
    EXPECT_EQ(gorm_->LinkSide().PackUserScreens(true, small), 1024); // the link refuses what does not fit

    const QString png = QStringLiteral("/tmp/h28/bootscreen.png");
    gorm_->grab().save(png);
}

} // namespace
