// The listing dialog driven offscreen, and the export of its rows to a text
// file and a workbook.
#include "listingtesting.h"

#include "print/listingexport.h"
#include "print/showpagepropdlg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <map>
#include <unzip.h>

namespace {

using listing_testing::ListingTest;
using testing_ui::PromptScript;

// The files the export opens, instead of opening them.
class OpenedFiles {
public:
    // The opener captures this object's address, so the object must stay in place while it is
    // installed. The opener it replaces is kept for the destructor.
    OpenedFiles()
    {
        previous_ = prn::SetFileOpener([this](const QString& path) {
            Paths << path;
            return true;
        });
    }
    // Putting the previous opener back matters because the installed one would otherwise refer to
    // a destroyed object.
    ~OpenedFiles() { prn::SetFileOpener(std::move(previous_)); }
    QStringList Paths;

private:
    prn::FileOpener previous_;
};

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper but not the
// test that called it. The bytes are on disk once f is closed at the end of the scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The cells of the first sheet of a workbook by reference ("A1"), as texts.
std::map<QString, QString> WorkbookCells(const QString& path)
{
    std::map<QString, QString> cells;
    unzFile zip = unzOpen(QFile::encodeName(path).constData());
    // A file that is no zip archive gives an empty map, so a caller sees missing cells and not a
    // crash.
    if (!zip)
        return cells;
    // Reads a whole archive entry in pieces of up to 4096 bytes. An entry that is not there gives
    // an empty array, and the loop stops at 0 for the end or at a negative error code.
    auto entry = [zip](const char* name) {
        QByteArray out;
        if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
            return out;
        char buf[4096];
        int n;
        while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0)
            out.append(buf, n);
        unzCloseCurrentFile(zip);
        return out;
    };
    // A text cell holds an index into the shared string table and not the text itself, so both
    // entries are needed before the archive is closed.
    const QString shared = QString::fromUtf8(entry("xl/sharedStrings.xml"));
    const QString sheet = QString::fromUtf8(entry("xl/worksheets/sheet1.xml"));
    unzClose(zip);
    QStringList strings;
    // Cells refer to strings by position, so the list must keep the table's order. The pattern
    // expects one plain text element per string.
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (const QRegularExpressionMatch& m : si.globalMatch(shared))
        strings << m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Matches cells of the shared string type that have a value. Numeric or empty cells get no
    // entry in the map, so a test that finds a reference also knows the cell was written as text.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v></c>"));
    for (const QRegularExpressionMatch& m : cell.globalMatch(sheet))
        cells[m.captured(1)] = strings.value(m.captured(2).toInt());
    return cells;
}

class ListingDialog : public ListingTest {
protected:
    // The base fixture is set up first, then the project name is set. The export test expects the
    // suggested file name to be built from it, as in Tank.txt.
    void SetUp() override
    {
        ListingTest::SetUp();
        Gorm().ProjFileName = QStringLiteral("Tank");
    }

    // Pages 0..n-1, page i holding a numeric display at (10 + 20 i, 20).
    static void Pages(int n)
    {
        // Position and address both depend on the page number, so a row tells which page it came
        // from: page 2 gives x = 10 + 20 * 2 = 50 and address 0x1A02.
        for (int i = 0; i < n; ++i)
            AddPageOf(
                [i](THmPageData& p) {
                    Put<TKaVal>(p, otNumericDisplay, 10 + 20 * i, 20, 40, 8, [i](TKaVal& v) {
                        v.UseDevName = false;
                        v.DevAddr = 0x1A00u + std::uint32_t(i);
                    });
                },
                "P");
    }

    static QStringList Column(QSqlQueryModel& model, int column)
    {
        // The model loads long results in batches and rowCount covers just the rows loaded so far,
        // so the rest is fetched before counting.
        while (model.canFetchMore())
            model.fetchMore();
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.data(model.index(r, column)).toString();
        return out;
    }

    // The export as the user runs it: the format, then the file.
    void Export(prn::TShowPagePropDlg& dlg, bool workbook, const QString& path)
    {
        // Both answers are queued before the click at the end, because the click runs the dialogs
        // and returns after they have closed.
        script_.File(path);
        script_.Modal([workbook](QDialog& d) {
            // The cast to a reference throws if a different dialog comes up, so the script cannot
            // answer the wrong one.
            auto& saveAs = dynamic_cast<prn::TSaveAsDlg&>(d);
            EXPECT_TRUE(saveAs.RG_SaveAsText->isChecked()) << "text file is chosen at start";
            (workbook ? saveAs.RG_SaveAsExcel : saveAs.RG_SaveAsText)->setChecked(true);
            saveAs.OKBtn->click();
            return saveAs.result();
        });
        dlg.BtnSaveAs->click();
    }

    QString Target(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    PromptScript script_;
    // Installed for the whole of a test, so exports made through the dialog are recorded here and
    // open no outside program.
    OpenedFiles opened_;
};

TEST_F(ListingDialog, PageLineShowsItsRowsAndPicture)
{
    Pages(3);
    prn::TShowPagePropDlg dlg;
    dlg.show();
    ASSERT_EQ(dlg.LsbPageSelect->count(), 3);
    EXPECT_EQ(dlg.LsbPageSelect->item(2)->text(), QStringLiteral("2: P"));
    // The handler is called directly after the row is chosen, which brings the rows and the
    // picture to page 2.
    dlg.LsbPageSelect->setCurrentRow(2);
    dlg.RG_SetDispClick();
    EXPECT_EQ(Column(*dlg.ObjDataModel, 1), QStringList{QStringLiteral("(50,20)")});
    EXPECT_EQ(Column(*dlg.ObjDataModel, 3), QStringList{QStringLiteral("$1A02")});
    EXPECT_EQ(dlg.ObjDataModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Object Name"));

    // Page 2 at a preview zoom of 2 (page zoom 4, a small model).
    QImage expected;
    dlg.PaintPagePreview(expected, 2, 2);
    EXPECT_EQ(dlg.PagePicture.size(), QSize(256, 128));
    EXPECT_EQ(dlg.PagePicture, expected);
    // Page 1 has its display at x = 30 and not 50, so its picture must differ. Without this check
    // two blank images would pass the comparison above.
    QImage other;
    dlg.PaintPagePreview(other, 1, 2);
    EXPECT_NE(dlg.PagePicture, other);
    dlg.grab().save(QStringLiteral("/tmp/listing-page.png"));

    // The project-level choice: its rows, no picture, no page choice.
    Gorm().SysPgSysRecs[0].DevAddr = 0x900;
    Gorm().SysPgSysRecs[0].UseDevName = 0;
    // Switching to the project rows also has to drop the page picture and disable the page list.
    dlg.RG_SetDispProject->click();
    EXPECT_EQ(Column(*dlg.ObjDataModel, 0), QStringList{QStringLiteral("[MmSysBuzzerSet]")});
    EXPECT_TRUE(dlg.PagePicture.isNull());
    EXPECT_FALSE(dlg.LsbPageSelect->isEnabled());
    EXPECT_TRUE(script_.Messages.empty());
    dlg.grab().save(QStringLiteral("/tmp/listing-project.png"));
}

TEST_F(ListingDialog, BootTabAndPreviewScales)
{
    Pages(1);
    prn::TShowPagePropDlg dlg;
    dlg.show();
    dlg.PgCtrlDB->setCurrentWidget(dlg.TabSheetStartPage);
    EXPECT_TRUE(dlg.StartPagePicture.isNull()) << "no boot-screen page open";
    EXPECT_EQ(dlg.ObjDataModel->rowCount(), 0);

    // A boot-screen page at zoom 4 with one display at panel pixel (10, 20).
    THmPageData boot;
    boot.Zoom = 4;
    Put<TKaVal>(boot, otNumericDisplay, 0, 0, 40, 8);
    TKaObj& shown = *boot.Objects.back();
    shown.ObjSize = 4;
    // The bounds are in zoomed pixels: 40 / 4 = 10 and 80 / 4 = 20 give the panel position the row
    // must show.
    shown.SetBounds(40, 80, 160, 32);
    // The host gets a pointer to the page's object list and not a copy, so boot must stay alive
    // while the dialog reads it.
    listingHost_.Boot = {&boot.Objects, 4};
    // The dialog was shown before the host had a boot page, so FormShow runs again to pick it up.
    dlg.FormShow();
    EXPECT_EQ(dlg.StartPagePicture.size(), QSize(256, 128));
    EXPECT_EQ(Column(*dlg.ObjDataModel, 1), QStringList{QStringLiteral("(10,20)")});
    dlg.grab().save(QStringLiteral("/tmp/listing-boot.png"));

    struct Case {
        int PageZoom, MmiType, Preview;
    };
    // The preview zoom is half the page zoom, rounded down: 8 gives 4, 3 gives 1 and 1 gives 0.
    // For types 0x02 and 0x12 it is a quarter, so 8 gives 2.
    for (const Case c : {Case{8, 0x02, 2}, Case{8, 0x12, 2}, Case{8, 0x01, 4}, Case{1, 0x02, 0}, Case{1, 0x00, 0},
                         Case{3, 0x00, 1}}) {
        // Joins both inputs into one number for the failure message: zoom 8 with type 0x12 reads
        // 818.
        SCOPED_TRACE(c.PageZoom * 100 + c.MmiType);
        EXPECT_EQ(prn::PreviewZoom(c.PageZoom, c.MmiType), c.Preview);
    }
    // Page zoom 1: no page preview, a white boot picture without objects.
    Gorm().PageZoom = 1;
    QImage page;
    dlg.PaintPagePreview(page, 0, prn::PreviewZoom(1, 0));
    EXPECT_TRUE(page.isNull());
    dlg.FormShow();
    ASSERT_EQ(dlg.StartPagePicture.size(), QSize(64, 32));
    // Image comparison takes the format into account, so the expected picture is made as RGB32
    // like the dialog's.
    QImage white(64, 32, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(dlg.StartPagePicture, white);
}

TEST_F(ListingDialog, NoPagesGivesAnEmptyPageTab)
{
    prn::TShowPagePropDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.LsbPageSelect->count(), 0);
    EXPECT_TRUE(dlg.PagePicture.isNull());
    EXPECT_EQ(dlg.ObjDataModel->rowCount(), 0);
    // A project without pages is a normal case and must not bring up a message.
    EXPECT_TRUE(script_.Messages.empty());
}

// A folder in the database file's place can be neither opened nor replaced.
TEST_F(ListingDialog, UnusableDatabaseShowsOneMessageAndNoRows)
{
    // The subfolder makes norvik.db a folder that is not empty, so it cannot simply be removed to
    // make room for a database.
    ASSERT_TRUE(QDir().mkpath(Gorm().UserPath + QStringLiteral("norvik.db/kept")));
    Pages(1);
    prn::TShowPagePropDlg dlg;
    dlg.show();
    dlg.RG_SetDispProject->click();
    // Showing the dialog and choosing the project rows both need the database, yet the failure is
    // reported once.
    ASSERT_EQ(script_.Messages.size(), 1u);
    EXPECT_TRUE(script_.Messages[0].Text.contains(QStringLiteral("norvik.db")));
    EXPECT_EQ(dlg.ObjDataModel->rowCount(), 0);
}

// A database file from elsewhere whose table carries a trigger that adds a
// row to page 0 at each fill: the page shows only the row the fill wrote.
TEST_F(ListingDialog, ADatabaseFromElsewhereShowsOnlyTheRowsWritten)
{
    // The file has to be in place before the dialog is made, so that the dialog finds an existing
    // database.
    WriteFile(Gorm().UserPath + QStringLiteral("norvik.db"),
        ReadFile(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/listingdb-objdata-with-trigger.bin")));
    Pages(1);
    prn::TShowPagePropDlg dlg;
    dlg.show();
    dlg.LsbPageSelect->setCurrentRow(0);
    dlg.RG_SetDispClick();
    EXPECT_EQ(Column(*dlg.ObjDataModel, 1), QStringList{QStringLiteral("(10,20)")});
    EXPECT_TRUE(script_.Messages.empty());
}

TEST_F(ListingDialog, ExportShowsAllRowsAndWritesTheText)
{
    FixtureProject();
    prn::TShowPagePropDlg dlg;
    dlg.show();
    const QString path = Target("Tank.txt");
    Export(dlg, false, path);

    ASSERT_EQ(script_.FileRequests.size(), 1u);
    EXPECT_TRUE(script_.FileRequests[0].Dir.endsWith(QStringLiteral("Tank.txt")));
    EXPECT_EQ(script_.FileRequests[0].DefaultSuffix, QStringLiteral("txt"));
    // The export leaves the dialog on the list of all rows, with the first two tabs hidden.
    EXPECT_FALSE(dlg.PgCtrlDB->isTabVisible(0));
    EXPECT_FALSE(dlg.PgCtrlDB->isTabVisible(1));
    EXPECT_EQ(dlg.PgCtrlDB->currentWidget(), dlg.TabSheetAll);
    EXPECT_EQ(dlg.ObjDataModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Page Number"));
    // System rows come before the pages, and pages follow in number order.
    EXPECT_EQ(Column(*dlg.ObjDataModel, 0), (QStringList{"System", "System", "Page 0", "Page 1"}));
    dlg.grab().save(QStringLiteral("/tmp/listing-all.png"));

    const QByteArray text = ReadFile(path);
    // A line of 62 dashes stands before each of the 4 rows and one closes the text, which makes 5.
    // Overlapping matches count too, so a longer line would raise the number.
    EXPECT_EQ(text.count(QByteArray(62, '-')), 5);
    EXPECT_TRUE(text.endsWith(QByteArray(62, '-'))) << "no line break after the last dashes";
    // A field without a value keeps its label and the equals sign, and lines end in CR LF.
    EXPECT_TRUE(text.contains("Page Number = Page 1\r\nObject Name = [MmHide]\r\nObject Location = \r\n"));
    EXPECT_EQ(opened_.Paths, QStringList{path});
}

TEST_F(ListingDialog, TextOfOneNumericDisplay)
{
    AddPageOf([](THmPageData& p) {
        Put<TKaVal>(p, otNumericDisplay, 10, 20, 40, 8, [](TKaVal& v) {
            v.UseDevName = false;
            v.DevAddr = 0x1A00;
        });
    });
    prn::TShowPagePropDlg dlg;
    dlg.show();
    const QString path = Target("one.txt");
    Export(dlg, false, path);
    const QByteArray text = ReadFile(path);
    // The hash fixes every byte of the text, line ends included, so a wanted change of the format
    // needs a new size and a new hash. The size is checked first because it says more when it
    // fails.
    EXPECT_EQ(text.size(), 396);
    EXPECT_EQ(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex(),
              QByteArray("7e4cc925d6c6b8d327070d9d44c91b85d9976cc1e0cbfe66479dedb12ae86c99"))
        << text.toStdString();
}

TEST_F(ListingDialog, TextBlocksPerRow)
{
    const QStringList labels{"A", "B"};
    // Without rows the opening and closing dashes are the same single line.
    EXPECT_EQ(prn::ListingText({labels, {}}), QByteArray(62, '-'));
    // Mixes numbers, texts, a null value and an empty text: the last two must both come out as
    // nothing after the equals sign.
    prn::TListing three{labels, {{1, QVariant()}, {QStringLiteral("x"), 2}, {3, QStringLiteral("")}}};
    const QByteArray dashes(62, '-');
    EXPECT_EQ(prn::ListingText(three), dashes + "\r\nA = 1\r\nB = \r\n" + dashes + "\r\nA = x\r\nB = 2\r\n" + dashes +
                                           "\r\nA = 3\r\nB = \r\n" + dashes);
}

TEST_F(ListingDialog, WorkbookReplacesAnExistingFile)
{
    FixtureProject();
    const QString path = Target("Tank.xlsx");
    // The old content is no zip archive, so if it were still there the map of cells would be empty
    // and the checks below would fail.
    WriteFile(path, "old");
    prn::TShowPagePropDlg dlg;
    dlg.show();
    Export(dlg, true, path);
    EXPECT_TRUE(script_.Messages.empty());
    EXPECT_TRUE(opened_.Paths.isEmpty()) << "a workbook is not opened";
    const std::map<QString, QString> cells = WorkbookCells(path);
    // Row 1 holds the headings and data starts in row 2: two system rows, then page 0 in row 4 and
    // page 1 in row 5. A6 must therefore be absent.
    const std::pair<const char*, const char*> wanted[] = {
        {"A1", "Page Number"}, {"B1", "Object Name"}, {"E1", "Read Address"}, {"N1", "Description"},
        {"A2", "System"},      {"A4", "Page 0"},      {"E4", "$1A00"},        {"F4", "1"},
        {"G4", "COM1"},        {"A5", "Page 1"},      {"B5", "[MmHide]"},
    };
    // A missing cell is compared as a marker text, since at() would throw and end the test before
    // the other cells are checked.
    for (auto [ref, text] : wanted)
        EXPECT_EQ(cells.count(QString::fromLatin1(ref)) ? cells.at(QString::fromLatin1(ref)) : QStringLiteral("<none>"),
                  QString::fromLatin1(text))
            << ref;
    EXPECT_EQ(cells.count(QStringLiteral("A6")), 0u);
    // The trailing dot in the filter leaves out the workbook itself and finds names that add a
    // further suffix to it. Hidden files are listed as well.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Tank.xlsx.")),
              QStringList()) << "no temporary file is left";
}

TEST_F(ListingDialog, CancelWritesNothingAndAFailureKeepsTheOldFile)
{
    FixtureProject();
    prn::TShowPagePropDlg dlg;
    dlg.show();
    // The file dialog cancelled.
    Export(dlg, false, QString());
    // An empty path stands for the cancelled file dialog, which is no error and so gives no
    // message.
    EXPECT_TRUE(script_.Messages.empty());
    EXPECT_TRUE(opened_.Paths.isEmpty());
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.xlsx")}, QDir::Files),
              QStringList());

    // A folder where the file should go cannot be replaced; a file in a
    // missing folder cannot be made.
    for (bool workbook : {false, true}) {
        SCOPED_TRACE(workbook);
        const QString busy = Target(workbook ? "busy.xlsx" : "busy.txt");
        QDir().mkpath(busy);
        // Messages pile up over both formats, so the checks count from the number present before
        // this round.
        const std::size_t before = script_.Messages.size();
        Export(dlg, workbook, busy);
        // This has to stop the test on a mismatch, because back() on an empty list is undefined.
        ASSERT_EQ(script_.Messages.size(), before + 1);
        EXPECT_TRUE(script_.Messages.back().Text.contains(busy)) << script_.Messages.back().Text.toStdString();
        // The failed export must leave the folder that was in its way.
        EXPECT_TRUE(QFileInfo(busy).isDir());

        const QString missing = Target(workbook ? "gone/x.xlsx" : "gone/x.txt");
        Export(dlg, workbook, missing);
        // The second failure adds exactly one message of its own.
        ASSERT_EQ(script_.Messages.size(), before + 2);
        EXPECT_FALSE(QFile::exists(missing));
    }
    // A text file is opened after a successful export, so after these failures nothing may have
    // been recorded.
    EXPECT_TRUE(opened_.Paths.isEmpty());
}

} // namespace
