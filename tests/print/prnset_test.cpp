// The print settings dialog and the preview, driven as a user drives them:
// the printer and page-setup dialogs are scripted through the modal seam and
// the one printer writes a PDF, read back with QtPdf.
#include "printtesting.h"

#include "common/keepgrab.h"
#include "print/prnprinter.h"
#include "print/prnset.h"
#include "print/prnview.h"
#include "project/projectnotifier.h"
#include "ui/uiprogress.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <set>

namespace {

using print_testing::PrintTest;

// What the print dialog was offered, and how the user answered it.
struct Offer {
    int Min = 0, Max = 0, From = 0, To = 0;
};

// Tests set Range before a print and read Offers, Others and Messages afterwards. An empty Range
// cancels the print dialog, a filled one confirms it with those sheets; any other modal dialog is
// noted by object name and rejected.
class PrnSetTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A fatal failure here skips the test body, which would otherwise print to a path that
        // does not exist.
        ASSERT_TRUE(dir_.isValid());
        // PrnPrinter() hands out one shared printer, so settings outlive a test. Each SetUp
        // therefore points it at its own directory again and sets an upright 8 by 11 inch page,
        // which the landscape check relies on.
        QPrinter& printer = prn::PrnPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf());
        printer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
        ui::SetModalHandler([this](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                // The offer is noted before it is answered, so cancelled prints count in Offers
                // too.
                Offers.push_back({print->minPage(), print->maxPage(), print->fromPage(), print->toPage()});
                if (!Range)
                    return int(QDialog::Rejected);
                print->setFromTo(Range->first, Range->second);
                return int(QDialog::Accepted);
            }
            Others.push_back(dialog.objectName());
            return int(QDialog::Rejected);
        });
        ui::SetMessageHandler([this](const ui::MessageRequest& request) {
            Messages.push_back(request.Text);
            // The three flags are joined with "or", so a single false entry proves the print
            // button, the group box and the size choice all disabled at that moment.
            if (Dialog)
                EnabledDuringMessage.push_back(Dialog->PrintBtn->isEnabled() || Dialog->GroupBox1->isEnabled()
                                               || Dialog->RdoGpSize->isEnabled());
            return int(ui::mrOk);
        });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are replaced before it is destroyed; a later
        // dialog would otherwise call into a dead object.
        ui::SetModalHandler({});
        ui::SetMessageHandler({});
        PrintTest::TearDown();
    }

    QString Pdf() const { return dir_.filePath(QStringLiteral("print.pdf")); }

    // n pages without objects: one page block, so one item, each.
    void EmptyPages(int n)
    {
        for (int i = 0; i < n; ++i)
            AddPageOf([](THmPageData&) {}, "Empty");
    }

    // The printed document; its page texts.
    std::vector<QString> Printed()
    {
        // A failed load is recorded but does not stop the test, so callers assert the number of
        // pages before they index the result.
        QPdfDocument pdf;
        EXPECT_EQ(pdf.load(Pdf()), QPdfDocument::Error::None);
        std::vector<QString> pages;
        for (int i = 0; i < pdf.pageCount(); ++i)
            pages.push_back(pdf.getAllText(i).text());
        return pages;
    }

    // layout is the button's id, not the number of items: button 2 does give two to a sheet, but
    // button 4 gives eight.
    static void Choose(prn::TPrnSet& dlg, int layout) { dlg.RdoGpSizeItems->button(layout)->setChecked(true); }

    // Every test has a new fixture and so an empty directory, which is deleted with it. Checks
    // that no PDF exists depend on this.
    QTemporaryDir dir_;
    std::optional<std::pair<int, int>> Range; // the sheets the user confirms; none: cancel
    std::vector<Offer> Offers;
    std::vector<QString> Others; // other dialogs run modally
    std::vector<QString> Messages;
    std::vector<bool> EnabledDuringMessage;
    // Not owned: it points to a dialog local to the test, and while it is null the message handler
    // samples no controls.
    prn::TPrnSet* Dialog = nullptr;
};

TEST_F(PrnSetTest, EveryOpeningStartsFromTheDefaults)
{
    // The second round would show anything the first dialog's changes left behind in shared state.
    for (int opening = 0; opening < 2; ++opening) {
        prn::TPrnSet dlg;
        const prn::TPrintOptions options = dlg.Options();
        EXPECT_TRUE(options.FileNameChk && options.DispChk && options.TitleChk && options.PgChxChk && options.ObjInfChk);
        EXPECT_EQ(options.PrintOrder, prn::poByPage);
        EXPECT_EQ(options.PagesPerSheet, 1);
        EXPECT_TRUE(dlg.RdoGpSizeItems->button(1)->isChecked());
        // The user's changes die with the dialog.
        dlg.TitleChk->setChecked(false);
        dlg.RdoGpItems->button(prn::poByCategory)->setChecked(true);
        Choose(dlg, 4);
        EXPECT_EQ(dlg.Options().PagesPerSheet, 8);
        EXPECT_EQ(dlg.Options().PrintOrder, prn::poByCategory);
    }
}

TEST_F(PrnSetTest, PrintModeChoosesBootScreenOrPages)
{
    AddPageOf([](THmPageData& p) { Displays(p, 1); }, "First");
    Gorm().StartScreenRec = std::make_unique<PgDataStr>();
    // Page and start screen hold the same single display, so only the title in the printout can
    // tell which of them was printed.
    Gorm().StartScreenRec->Data = Stream([](THmPageData& p) { Displays(p, 1); });
    const struct {
        int Mode;
        const char* Shown;
        const char* NotShown;
    } cases[] = {
        {prn::kPrintBootScreen, "Start Screen", "First"},
        {prn::kPrintScreenPages, "First", "Start Screen"},
    };
    Range = std::pair(1, 1);
    for (const auto& c : cases) {
        // Without this the second case could read the PDF of the first and pass or fail on the
        // wrong document.
        QFile::remove(Pdf());
        prn::TPrnSet dlg;
        dlg.PrintMode = c.Mode;
        dlg.PrintBtnClick();
        const std::vector<QString> pages = Printed();
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(pages[0].contains(QLatin1String(c.Shown))) << pages[0].toStdString();
        EXPECT_FALSE(pages[0].contains(QLatin1String(c.NotShown))) << pages[0].toStdString();
    }
}

// Five pages without objects make five sheets. Confirming 2 to 3 gives a PDF of two pages, which
// still count themselves against the whole: 2/5 and 3/5.
TEST_F(PrnSetTest, PrintsTheSheetRangeChosenAndCloses)
{
    EmptyPages(5);
    prn::TPrnSet dlg;
    dlg.show();
    Range = std::pair(2, 3);
    dlg.PrintBtnClick();
    ASSERT_EQ(Offers.size(), 1u);
    EXPECT_EQ(Offers[0].Min, 1);
    EXPECT_EQ(Offers[0].Max, 5);
    EXPECT_EQ(Offers[0].From, 1);
    EXPECT_EQ(Offers[0].To, 5);
    const std::vector<QString> pages = Printed();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page: 2/5"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page: 3/5"))) << pages[1].toStdString();
    for (const QString& page : pages)
        EXPECT_FALSE(page.contains(QStringLiteral("Quorrelix"))); // the header is sheet 1's
    // A finished print closes the dialog with mrOk; the cancelled prints in the tests below leave
    // it open.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), ui::mrOk);
}

TEST_F(PrnSetTest, CancelledPrintWritesNothingAndTheNextPrintStartsAfresh)
{
    EmptyPages(2);
    prn::TPrnSet dlg;
    dlg.show();
    // Range is still empty, so the handler rejects the print dialog. Nothing may be written, and
    // the controls disabled for the print must come back.
    dlg.PrintBtnClick();
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(dlg.isVisible());
    for (QWidget* control : {static_cast<QWidget*>(dlg.PrintBtn), static_cast<QWidget*>(dlg.PreviewBtn),
                             static_cast<QWidget*>(dlg.GroupBox1), static_cast<QWidget*>(dlg.ObjInfChk)})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    // A page added between the two clicks must raise the offered maximum from 2 to 3.
    EmptyPages(1);
    dlg.PrintBtnClick();
    ASSERT_EQ(Offers.size(), 2u);
    EXPECT_EQ(Offers[0].Max, 2);
    EXPECT_EQ(Offers[1].Max, 3); // measured again, not remembered
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(PrnSetTest, CancelStopsAtTheNextSheetAndLeavesTheDocumentClosed)
{
    EmptyPages(5);
    prn::TPrnSet dlg;
    dlg.show();
    Range = std::pair(1, 5);
    std::vector<int> steps;
    // The handler receives the number of sheets done, starting with 0 before the first. Clicking
    // Cancel at 2 must end the run without a call for 3, hence the steps 0, 1, 2.
    ui::SetProgressHandler([&](QProgressDialog& progress, int done) {
        steps.push_back(done);
        EXPECT_EQ(progress.maximum(), 5);
        EXPECT_FALSE(dlg.PrintBtn->isEnabled());
        if (done != 2)
            return;
        progress.show(); // as it shows itself once the sheets take more than a second
        testing_ui::KeepGrab(progress, "print-progress.png");
        // The first push button found in a QProgressDialog is its Cancel button, so the click
        // takes the same path as a user's.
        QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
    });
    dlg.PrintBtnClick();
    // The handler refers to steps and dlg by reference, so it is removed before they go out of
    // scope. Keep fatal assertions out of the lines between setting and clearing it, since they
    // would return early.
    ui::SetProgressHandler({});
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // The file is whole, with the sheets printed before Cancel.
    const std::vector<QString> pages = Printed();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page: 2/5"))) << pages[1].toStdString();
    EXPECT_TRUE(Messages.empty());
    // Stopping through the progress dialog counts as not printed: no message appears, and the
    // settings stay open for another attempt.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.PrintBtn->isEnabled());
}

TEST_F(PrnSetTest, NothingChosenOffersOneBlankSheet)
{
    EmptyPages(3);
    prn::TPrnSet dlg;
    // With all five contents switched off there are no items, yet the dialog still offers a range
    // of 1 to 1, and confirming it prints an empty page rather than no document.
    for (QCheckBox* box : {dlg.FileNameChk, dlg.DispChk, dlg.TitleChk, dlg.PgChxChk, dlg.ObjInfChk})
        box->setChecked(false);
    Range = std::pair(1, 1);
    dlg.PrintBtnClick();
    ASSERT_EQ(Offers.size(), 1u);
    EXPECT_EQ(Offers[0].Max, 1);
    EXPECT_EQ(Offers[0].To, 1);
    const std::vector<QString> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].trimmed().isEmpty()) << pages[0].toStdString();
}

TEST_F(PrnSetTest, TwoUpPrintsLandscapeWithTwoItemsASheet)
{
    EmptyPages(5);
    prn::TPrnSet dlg;
    Choose(dlg, 2);
    Range = std::pair(1, 3);
    dlg.PrintBtnClick();
    ASSERT_EQ(Offers.size(), 1u);
    // Five items at two a sheet need three sheets, the last holding item 5 alone. The dialog
    // offers sheets, while the "Page: n/5" lines count items, so sheet 1 carries both 1/5 and 2/5.
    EXPECT_EQ(Offers[0].Max, 3);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(Pdf()), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 3);
    // SetUp made the paper higher than wide, so a wider PDF page shows that the print turned it.
    const QSizeF size = pdf.pagePointSize(0);
    EXPECT_GT(size.width(), size.height());
    const QString first = pdf.getAllText(0).text();
    EXPECT_TRUE(first.contains(QStringLiteral("Page: 1/5")) && first.contains(QStringLiteral("Page: 2/5")))
        << first.toStdString();
    const QString last = pdf.getAllText(2).text();
    EXPECT_TRUE(last.contains(QStringLiteral("Page: 5/5"))) << last.toStdString();
}

TEST_F(PrnSetTest, ControlsAreDisabledWhilePrintingAndDamageIsReportedOnce)
{
    AddPageOf([](THmPageData& p) { Displays(p, 3); }, "Whole");
    PgDataStr& damaged = AddPageOf([](THmPageData& p) { Displays(p, 3); }, "Damaged");
    // Cutting five bytes off leaves the last record of the second page, index 1, incomplete. That
    // index is what the message has to name.
    damaged.Data.resize(damaged.Data.size() - 5);
    prn::TPrnSet dlg;
    Dialog = &dlg;
    dlg.show();
    // Only sheet 1 is printed, and it belongs to the whole page. The damage is reported all the
    // same, so it does not depend on the damaged page's own sheets being printed.
    Range = std::pair(1, 1);
    dlg.PrintBtnClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].contains(QLatin1String("1"))) << Messages[0].toStdString();
    ASSERT_EQ(EnabledDuringMessage.size(), 1u);
    EXPECT_FALSE(EnabledDuringMessage[0]);
    EXPECT_TRUE(dlg.PrintBtn->isEnabled());
}

TEST_F(PrnSetTest, SetupRunsThePageSetupOfTheOnePrinter)
{
    prn::TPrnSet dlg;
    // Both dialogs must work on the same QPrinter, or a paper choice made in the page setup would
    // not reach the print.
    EXPECT_EQ(dlg.PrnDlg->printer(), &prn::PrnPrinter());
    dlg.SetupBtnClick();
    EXPECT_EQ(Others, std::vector<QString>{QStringLiteral("PrnSetDlg")});
    ASSERT_NE(dlg.PrnSetDlg, nullptr);
    EXPECT_EQ(dlg.PrnSetDlg->printer(), &prn::PrnPrinter());
}

// --- the preview ---

class PrnViewTest : public PrnSetTest {
protected:
    // The sheet drawn by a fresh engine in the preview's geometry.
    static QImage EngineSheet(const prn::TPrintOptions& options, int sheet)
    {
        // The steps follow a fixed order: geometry, then items, then the sheet number, then
        // drawing. The image can be created only after SetupPreviewPage has given the sheet its
        // width and height.
        prn::TPrnEngine engine(options);
        engine.SetupPreviewPage();
        engine.CollectPrintItems();
        engine.CurrentSheet = sheet;
        // QImage equality compares size and format as well as pixels, so format and white ground
        // must match the preview's own image.
        QImage image(engine.SheetWidth, engine.SheetHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        prn::TPainterCanvas canvas(image);
        engine.DrawSheet(canvas);
        // Painting has to end before the image is handed out, since the canvas still paints on it
        // until then.
        canvas.End();
        return image;
    }

    static void Open(prn::TPrnView& view)
    {
        // FormActivate is called directly instead of waiting for the window system to activate the
        // window.
        view.show();
        view.FormActivate();
    }

    // Each view is given this dialog, which cannot be copied. As a fixture member it outlives the
    // views, which are locals of the test bodies.
    prn::TPrnSet set_;
};

TEST_F(PrnViewTest, SheetSizeFollowsTheLayout)
{
    EmptyPages(3);
    // Two and eight to a sheet turn the sheet on its side, one and four keep it upright.
    const std::pair<int, QSize> cases[] = {{1, {360, 540}}, {2, {540, 360}}, {4, {360, 540}}, {8, {540, 360}}};
    for (auto [perSheet, size] : cases) {
        prn::TPrnView view(set_, {.PagesPerSheet = perSheet});
        Open(view);
        EXPECT_EQ(view.Sheet().size(), size) << perSheet;
    }
}

TEST_F(PrnViewTest, StepButtonsFollowTheSheet)
{
    EmptyPages(3);
    prn::TPrnView view(set_, {});
    Open(view);
    EXPECT_FALSE(view.PrePgBtn->isEnabled());
    EXPECT_TRUE(view.NextPgBtn->isEnabled());
    EXPECT_EQ(view.Engine.ToSheet, 3);

    view.NextPgBtn->click();
    EXPECT_EQ(view.Engine.CurrentSheet, 2);
    EXPECT_TRUE(view.PrePgBtn->isEnabled() && view.NextPgBtn->isEnabled());
    // Equal to sheet 2 and different from sheet 1: together these show that the step redrew the
    // picture and did not merely change the number.
    EXPECT_EQ(view.Sheet(), EngineSheet({}, 2));
    EXPECT_NE(view.Sheet(), EngineSheet({}, 1));

    view.NextPgBtn->click();
    EXPECT_TRUE(view.PrePgBtn->isEnabled());
    EXPECT_FALSE(view.NextPgBtn->isEnabled());
    view.PrePgBtn->click();
    view.PrePgBtn->click();
    EXPECT_EQ(view.Engine.CurrentSheet, 1);
    EXPECT_EQ(view.Sheet(), EngineSheet({}, 1));
}

TEST_F(PrnViewTest, OneSheetOrNothingDisablesBothStepButtons)
{
    const struct {
        int Pages;
        bool Blank;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        // Drops the page of the case before; otherwise the run with 0 pages would still find one.
        ResetGorm();
        EmptyPages(c.Pages);
        prn::TPrnView view(set_, {});
        Open(view);
        EXPECT_FALSE(view.PrePgBtn->isEnabled()) << c.Pages;
        EXPECT_FALSE(view.NextPgBtn->isEnabled()) << c.Pages;
        // The white image takes its size and format from the sheet itself, so the comparison can
        // differ only in pixels.
        QImage white(view.Sheet().size(), view.Sheet().format());
        white.fill(Qt::white);
        EXPECT_EQ(view.Sheet() == white, c.Blank) << c.Pages;
    }
}

TEST_F(PrnViewTest, CancelledPrintStaysOnTheSheetShown)
{
    EmptyPages(4);
    prn::TPrnView view(set_, {});
    Open(view);
    view.NextPgBtnClick();
    view.NextPgBtnClick();
    // A QImage copy keeps its pixels when the original is redrawn, so this stays the picture from
    // before the print.
    const QImage third = view.Sheet();
    view.PrnBtn->click();
    ASSERT_EQ(Offers.size(), 1u);
    // The range covers all four sheets although the preview stands on the third, and the cancelled
    // print must put sheet number, picture and size back.
    EXPECT_EQ(Offers[0].Max, 4);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.Engine.CurrentSheet, 3);
    EXPECT_EQ(view.Sheet(), third);
    EXPECT_EQ(view.Sheet().size(), QSize(360, 540)); // the preview's geometry again
    for (QPushButton* button : {view.PrnBtn, view.PrePgBtn, view.NextPgBtn, view.CancelBtn})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// The object lines on each sheet of the preview are those on each page of
// paper: the chunks break at the same lines.
TEST_F(PrnViewTest, PrintFromThePreviewBreaksWhereThePreviewDoes)
{
    AddPageOf([](THmPageData& p) { Text(p, 70, "a"); }, "Long");
    AddPageOf([](THmPageData& p) { Text(p, 40, "b"); }, "Longer");
    const prn::TPrintOptions options{.PgChxChk = false};
    prn::TPrnView view(set_, options);
    Open(view);
    const int sheets = view.Engine.SheetCount();
    // Two pages have two page blocks, so five sheets leave at least three chunks of object data.
    // At least one text therefore runs across a break, without which the comparison would prove
    // nothing.
    ASSERT_GE(sheets, 5);

    const QRegularExpression line(QStringLiteral("[ab] line \\d+"));
    const auto lines = [&line](const QString& text) {
        // A set ignores order and repeats, so only which lines share a sheet matters, not the
        // order in which the PDF returns its text.
        std::set<QString> found;
        for (auto it = line.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured());
        return found;
    };
    std::vector<std::set<QString>> onScreen;
    {
        // The view yields only pixels, so a second engine with the same options and geometry
        // records the texts of each sheet.
        prn::TPrnEngine preview(options);
        preview.SetupPreviewPage();
        preview.CollectPrintItems();
        for (int s = 1; s <= sheets; ++s) {
            prn::TRecordingCanvas canvas;
            preview.CurrentSheet = s;
            preview.DrawSheet(canvas);
            QString all;
            for (const QString& text : canvas.Texts())
                all += text + QLatin1Char('\n');
            onScreen.push_back(lines(all));
        }
    }

    Range = std::pair(1, sheets);
    view.PrnBtnClick();
    EXPECT_FALSE(view.isVisible());
    const std::vector<QString> pages = Printed();
    ASSERT_EQ(int(pages.size()), sheets);
    // Sheets count from 1 but both vectors from 0. Since the whole range was printed, index s is
    // sheet s + 1 in each.
    for (int s = 0; s < sheets; ++s)
        EXPECT_EQ(lines(pages[std::size_t(s)]), onScreen[std::size_t(s)]) << "sheet " << s + 1;
}

TEST_F(PrnViewTest, ComingBackToThePreviewCollectsItsItemsOnlyAfterTheProjectChanged)
{
    EmptyPages(3);
    prn::TPrnView view(set_, {});
    Open(view);
    view.NextPgBtnClick();
    ASSERT_EQ(view.Engine.ToSheet, 3);
    // A page the project has not announced is not read: the items stand.
    EmptyPages(1);
    view.FormActivate();
    EXPECT_EQ(view.Engine.ToSheet, 3);
    EXPECT_EQ(view.Engine.CurrentSheet, 2);

    // The signal marks the collected items as out of date, and the next activation reads them
    // again: three sheets become four, while the preview stays on sheet 2.
    emit prj::Notifier().PagesChanged();
    view.FormActivate();
    EXPECT_EQ(view.Engine.ToSheet, 4);
    EXPECT_EQ(view.Engine.CurrentSheet, 2);
    EXPECT_TRUE(view.NextPgBtn->isEnabled());
}

TEST_F(PrnViewTest, ClosingReleasesTheItems)
{
    AddPageOf([](THmPageData& p) { Displays(p, 2); });
    prn::TPrnView view(set_, {});
    Open(view);
    // Items must exist before the close, or finding none afterwards would say nothing.
    ASSERT_FALSE(view.Engine.PageItems.empty());
    view.close(); // the close box, not Cancel
    EXPECT_TRUE(view.Engine.PageItems.empty());
}

} // namespace
