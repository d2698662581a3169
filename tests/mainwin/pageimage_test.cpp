// The page image export: the hex text of the dumps, the two packings, the
// clipboard picture and the BMP file, from a page window as the user has it.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/pageimage.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/panelbitmap.h"
#include "project/objfactory.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "smallpanel.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Built from numbers because the expected text has zero bytes in it, at which a plain string
// literal would be cut off.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Each byte becomes "0x", two upper-case hex digits, a comma and a zero byte, so two bytes give
// 12. No input gives no text.
TEST(PageImage, HexTextHasSixBytesPerByte)
{
    const std::uint8_t one[] = {0x3C};
    EXPECT_EQ(mw::HexDumpText(one), Bytes({'0', 'x', '3', 'C', ',', 0}));
    const std::uint8_t two[] = {0x00, 0xFF};
    EXPECT_EQ(mw::HexDumpText(two), Bytes({'0', 'x', '0', '0', ',', 0, '0', 'x', 'F', 'F', ',', 0}));
    EXPECT_TRUE(mw::HexDumpText({}).isEmpty());
}

TEST(PageImage, HorizontalRowsPutTheLeftPixelInBitSeven)
{
    // 130 pixels need (130 + 7) / 8 = 17 bytes a row, the last one only partly used.
    QImage image(130, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(7, 0, qRgb(0, 0, 0));
    image.setPixel(129, 0, qRgb(0, 0, 0));
    image.setPixel(128, 1, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(1, 0, 0)); // not black: not set
    const std::vector<std::uint8_t> rows = mw::PackRowsHorizontal(image);
    ASSERT_EQ(rows.size(), 34u) << "rows of 17 bytes";
    // Pixels 0 and 7 set bits 7 and 0, which makes 0x81. Pixel 129 is the second of byte 16 and
    // sets bit 6, 0x40.
    EXPECT_EQ(rows[0], 0x81);
    EXPECT_EQ(rows[16], 0x40);
    // The second row starts at byte 17, where the almost black pixel leaves no bit. Its pixel 128
    // is the first of byte 17 + 16 = 33 and sets bit 7.
    EXPECT_EQ(rows[17], 0x00);
    EXPECT_EQ(rows[33], 0x80);
}

// Gives each export test a window with one empty page and a very small screen, so that single
// bytes of a dump can be worked out by hand.
class PageExport : public ::testing::Test {
protected:
    PageExport() : settings_("PageExport")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        // Set after UseSmallPanel, so these sizes replace the ones it chose, and before the page
        // is made.
        KaType().ScreenWidth = 3;
        KaType().ScreenHeight = 60;
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
        prj::CreatePageFromRecord(0);
    }
    ~PageExport() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // A 1 x 1 black rectangle at panel pixel (x, y).
    void Dot(int x, int y)
    {
        THmPage& page = *HmPage();
        page.AttachObj(page.CreateObj(otShape));
        TKaObj& obj = *page.Page.Objects.back();
        // Bounds are in window pixels, so the panel position and size are multiplied by the zoom;
        // the bitmap below stays in panel pixels.
        obj.SetBounds(x * obj.Zoom(), y * obj.Zoom(), obj.Zoom(), obj.Zoom());
        obj.Bmp.SetSize(1, 1);
        obj.Bmp.Fill(gfx::clBlack);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

TEST_F(PageExport, VerticalDumpIsSizedByThePanelScreen)
{
    for (auto [x, y] : {std::pair{0, 0}, {2, 7}, {1, 9}, {0, 59}})
        Dot(x, y);
    const std::vector<std::uint8_t> bytes = mw::PagePanelBytes(*HmPage());
    // A byte holds eight pixels of one column, and 60 rows need 8 such bands: 8 x 3 columns = 24
    // bytes.
    ASSERT_EQ(bytes.size(), 24u);
    // The byte is y / 8 * 3 + x and the bit y % 8, lowest on top. (2, 7) is bit 7 of byte 2, (1,
    // 9) bit 1 of byte 4, and (0, 59) bit 3 of byte 7 * 3 = 21.
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[2], 0x80);
    EXPECT_EQ(bytes[4], 0x02);
    EXPECT_EQ(bytes[21], 0x08);

    gorm_->Action("MmPageSave")->trigger();
    // This command asks for no file name. UserPath ends in a separator, so the name is added
    // directly.
    QFile file(Gorm().UserPath + QStringLiteral("Page.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mw::HexDumpText(bytes));
}

TEST_F(PageExport, ClipboardTakesTheClientSizeInOneBit)
{
    Dot(1, 1);
    // Emptied first, so a picture left from earlier cannot pass for the exported one.
    QGuiApplication::clipboard()->clear();
    gorm_->Action("MmImageToClipBrd")->trigger();
    QImage shown = QGuiApplication::clipboard()->image();
    const QSize client = HmPage()->ClientSize();
    ASSERT_EQ(shown.size(), client);
    const int zoom = HmPage()->Page.Zoom;
    // Panel pixel (1, 1) starts at window pixel (zoom, zoom), while (0, 0) still belongs to the
    // white pixel before it.
    EXPECT_EQ(shown.pixelColor(zoom, zoom), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));

    Gorm().ViewMode = 2;
    gorm_->Action("MmImageToClipBrd")->trigger();
    // Images of different formats never compare equal, so the one-bit picture is brought to the
    // format of the white one.
    shown = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), client);
    QImage white(client, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(shown, white) << "user-menu pages draw nothing";
}

TEST_F(PageExport, BmpFileAndCancelledDumps)
{
    Dot(2, 3);
    const QString path = userDir_.filePath(QStringLiteral("page.BMP"));
    script_.File(path);
    gorm_->Action("MmImageToFile")->trigger();
    QImage saved(path);
    ASSERT_EQ(saved.size(), HmPage()->ClientSize());
    const int zoom = HmPage()->Page.Zoom;
    EXPECT_EQ(saved.pixelColor(2 * zoom, 3 * zoom), QColor(Qt::black));

    // The first dump is cancelled at the file dialog and uses up this answer, so the second
    // trigger gets the real path.
    script_.File(QString());
    gorm_->Action("MmPage1Save")->trigger();
    const QString dump = userDir_.filePath(QStringLiteral("rows.txt"));
    script_.File(dump);
    gorm_->Action("MmPage1Save")->trigger();
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSize client = HmPage()->ClientSize();
    // Six text bytes for each packed byte, with every row rounded up to whole bytes. The dump
    // covers the window's client size, not the panel screen.
    EXPECT_EQ(file.size(), 6 * client.height() * ((client.width() + 7) / 8));

    // The object dump works on the page's current object, which Dot does not set.
    HmPage()->Page.CurObj = HmPage()->Page.Objects.back().get();
    gorm_->Action("MmObjBmpSave")->trigger();
    QFile obj(Gorm().UserPath + QStringLiteral("aa.txt"));
    ASSERT_TRUE(obj.open(QIODevice::ReadOnly));
    EXPECT_EQ(obj.readAll(), mw::HexDumpText(HmPage()->Page.CurObj->BmpData()));
}

} // namespace
