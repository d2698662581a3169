// The object listing's rows and their table in the listing database.
#include "listingtesting.h"

#include "common/fuzzseed.h"
#include "objects/kabtn.h"
#include "objects/rtc.h"
#include "print/objdatastore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using listing_testing::ListingTest;
using prn::TObjDataView;

class ObjDataRows : public ListingTest {};

TEST_F(ObjDataRows, FixtureProjectInGroupOrder)
{
    FixtureProject();
    const std::vector<prn::TObjDataRow> rows = prn::ObjDataRows(TObjDataView::All);
    // Project-wide rows come first under page number 0, then the pages, numbered from 1: page
    // index 0 has number 1 and the text "Page 0". Records have types from 1000 on, objects their
    // own type. Port 0 reads COM1 and port 1 COM2; an address of -1 leaves the reference unset.
    // The hidden page gives a row for its hide record although it has no object.
    EXPECT_EQ(Describe(rows), Lines({
                                  "1000 0 System|[MmSysPgChgSet]|| R $1000/1/COM1 W - C -",
                                  "1001 0 System|[MmSysFunKeySet]|| R - W $2000/2/COM2 C -",
                                  "2 1 Page 0|ReadOut|(10,20)|(40,8) R $1A00/1/COM1 W - C -",
                                  "1003 2 Page 1|[MmHide]|| R - W - C -",
                              }));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // ObjID is the row's place in this list and no lasting number of the object, so it depends
        // on the view that was asked for.
        EXPECT_EQ(rows[i].ObjID, int(i));
        EXPECT_EQ(rows[i].Values()[16], QVariant(QStringLiteral(""))) << "Descript is an empty text, not NULL";
    }
    // A fill of one view shows the same rows, numbered from 0.
    const std::vector<prn::TObjDataRow> page = prn::ObjDataRows(TObjDataView::Page, 1);
    // Stops the test here on a wrong count, as page[0] must not be read from an empty vector.
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].ObjID, 0);
    EXPECT_EQ(page[0].ObjType, rcPageHide);
    // Describe leaves ObjID out, so rows taken from two different views can be compared as text.
    EXPECT_EQ(Describe(prn::ObjDataRows(TObjDataView::Project)), Describe({rows[0], rows[1]}));
    EXPECT_TRUE(prn::ObjDataRows(TObjDataView::BootScreen).empty());
}

TEST_F(ObjDataRows, EmptyProjectHasNoRows)
{
    // A page with neither objects nor set records adds no row, not even one naming the page. Index
    // 0 is that page and 1 lies just past the end, which gives an empty list and not an error.
    AddPageOf([](THmPageData&) {});
    EXPECT_TRUE(prn::ObjDataRows(TObjDataView::All).empty());
    EXPECT_TRUE(prn::ObjDataRows(TObjDataView::Page, 0).empty());
    EXPECT_TRUE(prn::ObjDataRows(TObjDataView::Page, 1).empty()) << "no such page";
}

TEST_F(ObjDataRows, ProjectRecordsByTheirConditions)
{
    TPgFunKeyRec unused{};
    unused.WriteAddr = 0x3000;
    unused.WriteUseDevName = 0;
    Gorm().SysFunKeyUsed[5] = 0;
    Gorm().SysFunKeys[5] = unused; // holds addresses, but its used flag is 0
    Gorm().SysPgSysRecs[1].DevAddr = 0x800;
    Gorm().SysPgSysRecs[1].UseDevName = 0;
    // Ports 0 and 1 have names, 2 has none, so the row keeps its address and station and shows "-"
    // for the port alone.
    Gorm().SysPgSysRecs[1].Port = 2; // no port column
    Gorm().ClockRec.Addr = 0x1100;
    Gorm().ClockRec.UseDevName = 0;
    Gorm().ClockRec.Station = 3;
    Gorm().PowerOnRec.DevAddr = 0x1200;
    Gorm().PowerOnRec.UseDevName = 0;
    Gorm().PowerOnRec.Port = 1;
    // Rows follow the type number: 1002, 1004, 1009. The lamp record is listed as a read, the
    // clock and power-on records as writes. Stations not set above come out as 1, and key 5 gives
    // no 1001 row.
    EXPECT_EQ(Describe(prn::ObjDataRows(TObjDataView::Project)), Lines({
                                                                       "1002 0 System|[MmSysLedSet]|| R $800/1/- W - C -",
                                                                       "1004 0 System|[MmClock]|| R - W $1100/3/COM1 C -",
                                                                       "1009 0 System|[MmSysPowerOnSet]|| R - W $1200/1/COM2 C -",
                                                                   }));
}

TEST_F(ObjDataRows, PageRecordsKeysByKindAndLedNamedAfterPageItem)
{
    AddPageOf([](THmPageData& p) {
        TPgJmpRec* jump = p.AddPgJump();
        jump->DevAddr = 0x10;
        jump->UseDevName = 0;
        jump->CondKind = kCondValue;
        TPgFunKeyRec& key = p.FunKeys[4];
        key.BtnKind = bkSetOff;
        key.ReadAddr = 0x40;
        key.ReadUseDevName = 0;
        // -1 marks the write address as unset, while read and call hold addresses. One key thus
        // fills two of the three references in a single row.
        key.WriteAddr = -1;
        key.CallAddr = 0x41;
        key.CallUseDevName = 0;
        key.CallStation = 7;
        p.PgKeyUsed[4] = 1;
        p.PgSysRecs[1].DevAddr = 0x50;
        p.PgSysRecs[1].UseDevName = 0;
        p.PageWriteRec.Addr = 0x60;
        p.PageWriteRec.UseDevName = 0;
    });
    // Page records share the type numbers 1000 to 1002 with the project-wide ones. Page number and
    // caption tell them apart: a page's lamp record is [MmLedSet], the project's [MmSysLedSet].
    EXPECT_EQ(Describe(prn::ObjDataRows(TObjDataView::Page, 0)), Lines({
                        "1000 1 Page 0|[MmPgJump]|| R $10/1/COM1 W - C -",
                        "1001 1 Page 0|[MmFunKeyEt]|| R $40/1/COM1 W - C $41/7/COM1",
                        "1002 1 Page 0|[MmLedSet]|| R $50/1/COM1 W - C -",
                        "1006 1 Page 0|[MmPgPageWriteSet]|| R - W $60/1/COM1 C -",
                    }));
}

TEST_F(ObjDataRows, ObjectReferencesByKind)
{
    AddPageOf([](THmPageData& p) {
        // Takes any object type that has these two fields. UseDevName must be false for the
        // address to be listed as the number in DevAddr.
        auto absolute = [](auto& o, std::uint32_t addr) {
            o.UseDevName = false;
            o.DevAddr = addr;
        };
        // Three clocks that differ in address and in the clock source, held from bit 4 of TimeType
        // up: 0x00, 0x10, 0x20. The source decides the column: 0 lists $100 as a write, 1 lists
        // $101 as a read, and 2 lists nothing although it holds 0x102.
        for (int source = 0; source < 3; ++source)
            Put<TRtc>(p, otClock, 0, 8 * source, 30, 8, [&](TRtc& c) {
                absolute(c, 0x100 + std::uint32_t(source));
                c.TimeType = std::uint8_t(source << 4);
            });
        Put<TKaBtn>(p, otButton, 40, 0, 20, 10, [](TKaBtn& b) {
            // The button's read address is unset, its write port 3 has no name, and its call
            // counts as used. So it lists no read, $200/1/- as the write and $201/1/COM1 as the
            // call.
            b.ReadAddr = ka::kNoDevAddr;
            b.WriteUseDevName = false;
            b.WriteAddr = 0x200;
            b.WritePort = 3;
            b.CallUseDevName = false;
            b.CallAddr = 0x201;
            b.CallUsed = true;
        });
        // An object without an address still gets a row, with all three references unset.
        Put<TKaVal>(p, otNumericDisplay, 40, 20, 20, 8, [](TKaVal& v) { v.DevAddr = ka::kNoDevAddr; });
    });
    QStringList rows;
    for (const prn::TObjDataRow& r : prn::ObjDataRows(TObjDataView::Page, 0))
        rows << Describe(r);
    // Rows keep the order in which the objects were put on the page, so the index picks the
    // object. Only the end of each row is compared, which leaves type, name, place and size out of
    // this test.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("R - W $100/1/COM1 C -"))) << rows[0].toStdString(); // panel clock
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("R $101/1/COM1 W - C -"))) << rows[1].toStdString(); // controller clock
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("R - W - C -"))) << rows[2].toStdString(); // neither
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral("R - W $200/1/- C $201/1/COM1"))) << rows[3].toStdString();
    EXPECT_TRUE(rows[4].endsWith(QStringLiteral("R - W - C -"))) << rows[4].toStdString();
}

TEST_F(ObjDataRows, PageTextsAndBootScreen)
{
    // Only page 4 has an object, so the nine others must add no row and yet still count in the
    // numbering: its page number is 4 + 1 = 5, and the boot screen follows the ten pages as 11.
    for (int i = 0; i < 10; ++i)
        AddPageOf([i](THmPageData& p) {
            if (i == 4)
                Put<TKaVal>(p, otNumericDisplay, 0, 0, 20, 8);
        });
    // The boot-screen page, open at zoom 2.
    THmPageData boot;
    boot.Zoom = 2;
    Put<TKaVal>(boot, otNumericDisplay, 0, 0, 20, 8);
    // Bounds are in screen pixels at zoom 2, while the listing gives panel pixels: place (8,16)
    // becomes (4,8) and size (40,16) becomes (20,8).
    boot.Objects.back()->SetBounds(8, 16, 40, 16);
    boot.Objects.back()->ObjSize = 2;
    // The host gets a pointer to the object list of the local page, so boot must live until the
    // rows have been collected.
    listingHost_.Boot = {&boot.Objects, 2};

    const std::vector<prn::TObjDataRow> rows = prn::ObjDataRows(TObjDataView::All);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].PageNum, 5);
    EXPECT_EQ(rows[0].Page, QStringLiteral("Page 4"));
    EXPECT_EQ(rows[1].PageNum, 11);
    EXPECT_EQ(rows[1].Page, QStringLiteral("Boot Screen"));
    EXPECT_EQ(rows[1].ObjLoc, QStringLiteral("(4,8)"));
    EXPECT_EQ(rows[1].ObjSize, QStringLiteral("(20,8)"));
}

// Each test runs on a new fixture with its own temporary folder, so the database file is missing
// at the start and nothing carries over between tests.
class ObjDataTable : public ListingTest {};

TEST_F(ObjDataTable, CreatedWhenMissingAndReadByASecondConnection)
{
    FixtureProject();
    const std::vector<prn::TObjDataRow> rows = prn::ObjDataRows(TObjDataView::All);
    {
        // The writer lives in a block of its own and is gone before the reader opens the file.
        // What the reader finds has therefore reached the disk.
        prn::TObjDataStore store(QStringLiteral("test-writer"));
        ASSERT_TRUE(store.Open().Ok);
        EXPECT_EQ(store.Open().Error, QString()) << "opening again keeps the table";
        std::vector<int> progress;
        // The callback gets the number of rows done so far, counted from 1, so four rows report 1,
        // 2, 3, 4.
        ASSERT_TRUE(store.Fill(rows, [&progress](int i) { progress.push_back(i); }).Ok);
        EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    }
    ASSERT_TRUE(QFile::exists(Gorm().UserPath + QStringLiteral("norvik.db")));

    prn::TObjDataStore reader(QStringLiteral("test-reader"));
    // Opening a file that already has the right table must keep its rows; were it made anew here,
    // the reader would find none of the four.
    ASSERT_TRUE(reader.Open().Ok);
    QSqlQuery all(reader.Database());
    // SELECT * returns the columns in table order, so the indexes below also pin that order. Rows
    // need the ORDER BY, as SQL promises no order without it.
    ASSERT_TRUE(all.exec(QStringLiteral("SELECT * FROM ObjData ORDER BY ObjID")));
    std::vector<QVariantList> stored;
    while (all.next()) {
        QVariantList values;
        for (int c = 0; c < all.record().count(); ++c)
            values << all.value(c);
        stored.push_back(values);
    }
    ASSERT_EQ(stored.size(), 4u);
    // ObjID 2, the numeric display on page 0, which has a read reference but neither write nor
    // call. Its ObjType happens to be 2 as well.
    const QVariantList& display = stored[2];
    ASSERT_EQ(display.size(), 17);
    EXPECT_EQ(display[0].toInt(), 2);
    EXPECT_EQ(display[1].toString(), QStringLiteral("ReadOut"));
    EXPECT_EQ(display[4].toInt(), 2);
    EXPECT_EQ(display[5].toInt(), 1);
    EXPECT_EQ(display[6].toString(), QStringLiteral("Page 0"));
    EXPECT_EQ(display[7].toString(), QStringLiteral("$1A00"));
    EXPECT_EQ(display[8].toInt(), 1);
    EXPECT_EQ(display[9].toString(), QStringLiteral("COM1"));
    // Columns 10 to 15 are address, station and port of write and call. An unset reference is
    // stored as NULL in all three columns, not as an empty text or 0.
    for (int c = 10; c <= 15; ++c)
        EXPECT_TRUE(display[c].isNull()) << prn::kObjDataColumns[std::size_t(c)];
    // Tested apart from the text, because toString() gives an empty string for NULL too.
    EXPECT_FALSE(display[16].isNull());
    EXPECT_EQ(display[16].toString(), QString());

    // One page number, in ObjID order, without the Page column; all rows
    // with the Page text first.
    QSqlQuery page;
    // With false the number selects the rows: 0 is the project-wide group, so the two system
    // records come back and the page rows stay out.
    ASSERT_TRUE(reader.Select(false, 0, page).Ok);
    EXPECT_EQ(page.record().fieldName(0), QStringLiteral("ObjName"));
    QStringList names;
    while (page.next())
        names << page.value(0).toString();
    EXPECT_EQ(names, (QStringList{"[MmSysPgChgSet]", "[MmSysFunKeySet]"}));
    QSqlQuery every;
    // With true the number has no effect: 0 is passed again and the page rows come too. The result
    // has 14 of the table's 17 columns.
    ASSERT_TRUE(reader.Select(true, 0, every).Ok);
    EXPECT_EQ(every.record().count(), 14);
    EXPECT_EQ(every.record().fieldName(0), QStringLiteral("Page"));
    QStringList pages;
    while (every.next())
        pages << every.value(0).toString();
    EXPECT_EQ(pages, (QStringList{"System", "System", "Page 0", "Page 1"}));
}

TEST_F(ObjDataTable, EachFillReplacesTheRows)
{
    FixtureProject();
    prn::TObjDataStore store(QStringLiteral("test-refill"));
    ASSERT_TRUE(store.Open().Ok);
    ASSERT_TRUE(store.Fill(prn::ObjDataRows(TObjDataView::All)).Ok);
    // One row after four: had the first fill's rows stayed, the second next() below would find
    // them. The new row starts again at ObjID 0, a number the first fill used too.
    ASSERT_TRUE(store.Fill(prn::ObjDataRows(TObjDataView::Page, 1)).Ok);
    QSqlQuery q(store.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ObjID, ObjType FROM ObjData")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), int(rcPageHide));
    EXPECT_FALSE(q.next());
}

TEST_F(ObjDataTable, UnusableFolderOrFileFails)
{
    // A file where the folder should be: the folder cannot be made, even by root.
    const QString blocker = Gorm().UserPath + QStringLiteral("blocker");
    {
        // The block closes the file, so it is on disk before the store tries the path beneath it.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    prn::TObjDataStore store(QStringLiteral("test-blocked"));
    const ka::Result r = store.Open(blocker + QStringLiteral("/norvik.db"));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("norvik.db"))) << r.Error.toStdString();
    // After a failed Open a Fill must report failure as well, even with no rows to write.
    EXPECT_FALSE(store.Fill({}).Ok);

    // A folder where the file should be cannot be replaced.
    const QString folder = Gorm().UserPath + QStringLiteral("norvik.db");
    // Here the parent folder is fine and the path itself is a folder. Open replaces a file it
    // can't use, but must fail on this and name the path in its error.
    ASSERT_TRUE(QDir().mkpath(folder));
    prn::TObjDataStore inFolder(QStringLiteral("test-folder"));
    const ka::Result f = inFolder.Open(folder);
    EXPECT_FALSE(f.Ok);
    EXPECT_TRUE(f.Error.contains(QStringLiteral("norvik.db"))) << f.Error.toStdString();
}

// The listing database is the listing's own scratch, but the file is
// outside: whatever it held, the listing shows the rows the fill wrote and
// nothing else. A file with a foreign schema or damage is replaced.
TEST_F(ObjDataTable, AForeignOrDamagedFileIsReplaced)
{
    FixtureProject();
    const std::vector<prn::TObjDataRow> rows = prn::ObjDataRows(TObjDataView::All);
    QStringList written;
    for (const prn::TObjDataRow& row : rows)
        written << row.ObjName;
    // Has to match the store's own table in names and order, or "the right table with a row" would
    // be just another foreign schema.
    const QString columns = QStringLiteral(
        "ObjID INTEGER, ObjName TEXT, ObjLoc TEXT, ObjSize TEXT, ObjType INTEGER, PageNum INTEGER, Page TEXT, "
        "ReadAddr TEXT, ReadID INTEGER, ReadPort TEXT, WriteAddr TEXT, WriteID INTEGER, WritePort TEXT, "
        "CallAddr TEXT, CallID INTEGER, CallPort TEXT, Descript TEXT");
    QFile trigger(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/listingdb-objdata-with-trigger.bin"));
    ASSERT_TRUE(trigger.open(QIODevice::ReadOnly));
    QByteArray healthy; // a database of the right table with a stranger's row
    {
        // The database is built in a folder of its own and read back as bytes, from which the
        // cases below also cut their damaged copies.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("h.db"));
        {
            // Database handle and query live in an inner block, because Qt wants both gone before
            // removeDatabase is called for their connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-craft"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ObjData (%1)").arg(columns)));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ObjData (ObjID, ObjName) VALUES (9, 'stranger')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-craft"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        healthy = f.readAll();
    }
    // The damage depends on this size: one case drops the last 512 bytes, another keeps the first
    // 1024 and overwrites the rest. A shorter file would leave that second case nothing to damage.
    ASSERT_GT(healthy.size(), 1024);

    const struct {
        const char* name;
        QByteArray bytes; // the file, or empty for one made by SQL
        const char* sql; // statements run on a new file, split at ';'
    } cases[] = {
        {"an insert trigger on the table", trigger.readAll(), nullptr},
        {"the right table with a row", healthy, nullptr},
        {"no database", QByteArray(4096, 'j'), nullptr},
        {"a database cut short", healthy.left(healthy.size() - 512), nullptr},
        {"a damaged page", healthy.left(1024) + QByteArray(healthy.size() - 1024, '\xff'), nullptr},
        {"an empty file", QByteArray(), nullptr},
        {"a view in place of the table", {}, "CREATE VIEW ObjData AS SELECT 1 AS ObjID, 'view' AS ObjName"},
        {"the table with other columns", {}, "CREATE TABLE ObjData (ObjName TEXT, Page TEXT)"},
        {"an index and a table more", {}, "CREATE TABLE Other (a); CREATE INDEX i ON Other (a)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Gorm().UserPath + QStringLiteral("norvik.db");
        // The SQL cases need a new file: on the database left by the round before, creating
        // ObjData would fail because the name is taken.
        QFile::remove(path);
        if (c.sql) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-craft"));
                db.setDatabaseName(path);
                ASSERT_TRUE(db.open());
                QSqlQuery q(db);
                // Statements are run singly, since Qt's SQLite driver does not take several in one
                // exec.
                for (const QString& statement : QString::fromLatin1(c.sql).split(u';', Qt::SkipEmptyParts))
                    ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("test-craft"));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // Must come before Open, which may replace the very bytes that make up the case.
        testing_fuzz::SaveSeedFile(QString::fromLatin1(c.name).replace(u' ', u'-').toLatin1().constData(), path);

        prn::TObjDataStore store(QStringLiteral("test-foreign"));
        const ka::Result opened = store.Open(path);
        ASSERT_TRUE(opened.Ok) << opened.Error.toStdString();
        ASSERT_TRUE(store.Fill(rows).Ok);
        QSqlQuery every;
        ASSERT_TRUE(store.Select(true, 0, every).Ok);
        QStringList shown;
        // Column 1 is ObjName, since Page comes first when all rows are selected. The stranger's
        // row, or rows added by a trigger, would make the list differ from the names written.
        while (every.next())
            shown << every.value(1).toString();
        EXPECT_EQ(shown, written);
        QSqlQuery schema(store.Database());
        // sqlite_master has an entry for each table, index, view and trigger. A single one named
        // ObjData shows that nothing else of the old file is left, which the rows alone would not
        // tell.
        ASSERT_TRUE(schema.exec(QStringLiteral("SELECT name FROM sqlite_master")));
        ASSERT_TRUE(schema.next());
        EXPECT_EQ(schema.value(0).toString(), QStringLiteral("ObjData"));
        EXPECT_FALSE(schema.next());
    }
}

} // namespace
