// The printout on paper: a PDF written through QPrinter, read back with
// QtPdf: a page per sheet, its texts in order, and the page pictures where
// the preview has them, six times as large.
#include "printtesting.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using print_testing::PrintTest;

// Prints to a PDF in a temporary folder, on 8 x 11 inch paper. The printer's own margins are zero,
// so positions on the rendered page count from the paper's corner and the one-inch margin seen
// there is the engine's.
class PdfPrint : public PrintTest {
protected:
    // A page of the document rendered onto white paper.
    static QImage Rendered(QPdfDocument& pdf, int page, QSize size)
    {
        QImage paper(size, QImage::Format_RGB32);
        // A rendered PDF page can be transparent where nothing is printed. On white paper those
        // places read as 255, which the pixel tests count on.
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, pdf.render(page, size));
        return paper;
    }

    void ThreePages()
    {
        AddPageOf([](THmPageData& p) {
            Displays(p, 2);
            Put<TKaVal>(p, otNumericDisplay, 60, 30, 40, 16); // a solid block in the picture
        }, "First");
        AddPageOf([](THmPageData& p) { Text(p, 3, "Second"); }, "Second");
        AddPageOf([](THmPageData& p) { Displays(p, 1); }, "Third");
    }

    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(dir_.filePath(QStringLiteral("print.pdf")));
        printer_.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
        printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    }

    QTemporaryDir dir_;
    QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(PdfPrint, APageASheetWithItsTextsInOrder)
{
    ThreePages();
    prn::TPrnEngine engine({.PgChxChk = false});
    ASSERT_TRUE(engine.Print(printer_).Ok);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(printer_.outputFileName()), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 6); // a block and a chunk for each page
    // Text extraction breaks lines and runs of blanks its own way.
    const QString first = pdf.getAllText(0).text().simplified();
    const QStringList wanted{QStringLiteral("Quorrelix"), QStringLiteral("Page: 1/6"),
                             QStringLiteral("Display--0 Title:First")};
    // The search goes on behind the last match, so the texts must come in this order. A missing
    // text gives -1, which is below at and fails too.
    qsizetype at = 0;
    for (const QString& w : wanted) {
        const qsizetype found = first.indexOf(w, at);
        ASSERT_GE(found, at) << w.toStdString() << " in " << first.toStdString();
        at = found + w.size();
    }
    // Blocks and chunks alternate page by page, so index 3, the fourth sheet, is the chunk of the
    // second page, and index 1 is the chunk of the first.
    const QString chunk = pdf.getAllText(3).text();
    EXPECT_TRUE(chunk.contains(QStringLiteral("object data"))) << chunk.toStdString();
    EXPECT_TRUE(chunk.contains(QStringLiteral("Page: 4/6"))) << chunk.toStdString();
    EXPECT_TRUE(chunk.indexOf(QStringLiteral("Second line 1")) < chunk.indexOf(QStringLiteral("Second line 3")));
    EXPECT_FALSE(pdf.getAllText(1).text().contains(QStringLiteral("Quorrelix")));
}

TEST_F(PdfPrint, ThePictureLiesWhereThePreviewHasIt)
{
    ThreePages();
    // Without conditions and object data just the page blocks remain, and sheet 1 shows the first
    // page in both engines.
    prn::TPrnEngine paper({.PgChxChk = false, .ObjInfChk = false});
    ASSERT_TRUE(paper.Print(printer_).Ok);

    // The preview of sheet 1, and where its picture went.
    prn::TPrnEngine preview({.PgChxChk = false, .ObjInfChk = false});
    preview.SetupPreviewPage();
    // The items must be collected before a sheet can be drawn. CurrentSheet counts from 1, while
    // the PDF's pages count from 0.
    preview.CollectPrintItems();
    prn::TRecordingCanvas recorded;
    preview.CurrentSheet = 1;
    preview.DrawSheet(recorded);
    QRect picture;
    for (const auto& op : recorded.Ops)
        if (op.What == prn::TRecordingCanvas::Kind::Picture)
            picture = op.Where;
    ASSERT_EQ(picture.size(), QSize(128 * 2, 64 * 2));
    QImage sheet(360, 540, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The canvas paints on the image and ends with this block, before the pixels are read.
        prn::TPainterCanvas canvas(sheet);
        preview.DrawSheet(canvas);
    }

    // At 180 dpi a preview pixel is three pixels of paper, a margin 180.
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(printer_.outputFileName()), QPdfDocument::Error::None);
    const QImage page = Rendered(pdf, 0, QSize(8 * 180, 11 * 180));
    ASSERT_FALSE(page.isNull());
    int black = 0;
    // Leaves out the outermost pixel on each side of the picture, so the edge does not decide the
    // test.
    for (int y = picture.top() + 1; y < picture.bottom(); ++y)
        for (int x = picture.left() + 1; x < picture.right(); ++x) {
            const bool onPreview = qGray(sheet.pixel(x, y)) < 128;
            // Samples the middle of the 3 x 3 block that stands for one preview pixel: x = 10
            // covers 210 to 212 on paper, and 180 + 30 + 1 = 211 is its centre. Smoothing at the
            // block's borders then does no harm.
            const bool onPaper = qGray(page.pixel(180 + 3 * x + 1, 180 + 3 * y + 1)) < 128;
            ASSERT_EQ(onPaper, onPreview) << x << "," << y;
            black += onPreview;
        }
    // Two blank pictures would agree everywhere, so enough dark pixels must have been seen.
    EXPECT_GT(black, 100);
}

TEST_F(PdfPrint, NothingToPrintIsAnEmptyDocument)
{
    prn::TPrnEngine engine;
    // Printing nothing counts as success. The document still has one page, and it must be blank.
    ASSERT_TRUE(engine.Print(printer_).Ok);
    EXPECT_EQ(engine.ItemCount, 0);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(printer_.outputFileName()), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    // 20 pixels an inch give 160 x 220, enough to show any mark at little cost.
    const QImage page = Rendered(pdf, 0, QSize(8 * 20, 11 * 20));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(qGray(page.pixel(x, y)), 255) << x << "," << y;
}

TEST_F(PdfPrint, AnUnwritableOutputFails)
{
    ThreePages();
    // Replaces the path from SetUp with one in a folder that does not exist. There are pages to
    // print, so the failure can come only from the output.
    printer_.setOutputFileName(dir_.filePath(QStringLiteral("no/such/folder/print.pdf")));
    prn::TPrnEngine engine;
    EXPECT_FALSE(engine.Print(printer_).Ok);
}

} // namespace
