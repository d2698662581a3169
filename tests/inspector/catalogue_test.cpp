// The property catalogues: the shipped English file, and damaged or foreign
// files, which give an error naming the file and no rows.
#include "inspector/catalogue.h"
#include "inspector/catalogueschema.h"
#include "common/fuzzseed.h"
#include "model/projectmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

using namespace insp;

namespace {

// Ends in a slash so that a file name can be appended directly; the same string serves as
// Gorm().AppPath.
QString ProgramFolder() { return QCoreApplication::applicationDirPath() + u'/'; }

// An unreadable file gives an empty array, the same as an empty file would, so a caller that
// depends on the content has to check the size.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The length goes along with the pointer because database files hold zero bytes, at which a C
// string would end.
void SaveSeed(const char* name, const QByteArray& bytes)
{
    testing_fuzz::SaveSeed(name, {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

// The columns are QVariants so that a test can put NULL, text or an out-of-range number where the
// loader expects a small integer. The tests fill rows by position, so the field order matters: {2,
// 1, 1, 1, "X"} is type 2, level 1, visible 1, parent 1.
struct Row {
    QVariant type, level, visible, parent;
    QString name;
};

// A catalogue file with one table; columns as given (the default set unless
// a test leaves one out).
void MakeCatalogue(const QString& path, const QString& table, const std::vector<Row>& rows,
                   const QString& columns = QStringLiteral(
                       "PropID INTEGER PRIMARY KEY, PropName TEXT, PropTxt TEXT, PropType, level, visible, PropParent"))
{
    {
        // A named connection stays clear of the default one. The inner block ends the lives of db
        // and query before removeDatabase runs, since Qt warns about a connection that is still in
        // use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns)));
        // A column list without "level" selects the shorter INSERT, and the binding below has to
        // leave out the same value.
        const bool full = columns.contains(QStringLiteral("level"));
        for (const Row& row : rows) {
            query.prepare(full ? QStringLiteral("INSERT INTO %1 (PropName, PropTxt, PropType, level, visible, PropParent) "
                                                "VALUES (?, '', ?, ?, ?, ?)")
                                     .arg(table)
                               : QStringLiteral("INSERT INTO %1 (PropName, PropTxt, PropType, visible, PropParent) "
                                                "VALUES (?, '', ?, ?, ?)")
                                     .arg(table));
            // The bind order has to follow the column order of the INSERT. PropID is left out, so
            // SQLite numbers the rows from 1 in the order of the vector.
            query.addBindValue(row.name);
            query.addBindValue(row.type);
            if (full)
                query.addBindValue(row.level);
            query.addBindValue(row.visible);
            query.addBindValue(row.parent);
            ASSERT_TRUE(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// The static picture's table: a position group and its four rows, then the
// picture file row.
std::vector<Row> StaticPictureRows()
{
    // Tests change these rows by index: 0 is the group, 1 to 4 are X, Y, Width and Height, and 5
    // is the picture file.
    std::vector<Row> rows = {{0, 0, 1, 0, QStringLiteral("Position")}};
    for (const char* name : {"X", "Y", "Width", "Height"})
        rows.push_back({2, 1, 1, 1, QString::fromLatin1(name)});
    rows.push_back({6, 0, 1, 0, QStringLiteral("Picture file")});
    return rows;
}

// Every test gets its own temporary folder, which is deleted with the fixture, so no catalogue
// file is left for the next test.
class CatalogueFixture : public ::testing::Test {
protected:
    // The name is fixed because ExpectRefused looks for "objenu.db", quotes included, in the error
    // text.
    QString Path() const { return dir.filePath(QStringLiteral("objenu.db")); }
    // A refusal means three things together: a false result, an error that names the file, and no
    // rows left over from a partly read table.
    void ExpectRefused(int objType, const char* what)
    {
        TPropList rows;
        const ka::Result result = LoadCatalogueFile(Path(), objType, rows);
        EXPECT_FALSE(result) << what;
        EXPECT_TRUE(result.Error.contains(QStringLiteral("\"objenu.db\""))) << what << ": " << result.Error.toStdString();
        EXPECT_EQ(rows.Count(), 0) << what;
    }
    QTemporaryDir dir;
};

} // namespace

TEST(ShippedCatalogue, EveryTableLoadsWithTheRowTypesTheEditorExpects)
{
    // LoadCatalogue takes just the type and the list, so the language and the folder reach it
    // through Gorm(). The reset keeps values from an earlier test out.
    ResetGorm();
    Gorm().LangIndex = 2;
    Gorm().AppPath = ProgramFolder();
    SaveSeed("objenu", ReadAll(ProgramFolder() + QStringLiteral("objenu.db")));
    int total = 0;
    for (const TCatalogueTable& table : kCatalogueTables) {
        TPropList rows;
        const ka::Result result = LoadCatalogue(table.ObjType, rows);
        ASSERT_TRUE(result) << result.Error.toStdString();
        const std::vector<int> expected = RowTypesOf(table);
        // This has to be an ASSERT: the loop below indexes expected by row number and would run
        // past its end if the table had more rows.
        ASSERT_EQ(rows.Count(), int(expected.size())) << table.Name;
        for (int i = 0; i < rows.Count(); ++i) {
            TPropBase* row = rows.At(i);
            EXPECT_EQ(row->PropType, expected[std::size_t(i)]) << table.Name << " row " << i;
            EXPECT_FALSE(row->PropName.isEmpty()) << table.Name << " row " << i;
            // the position group over X, Y, width and height; all else top-level
            EXPECT_EQ(row->Parent, i >= 1 && i <= 4 ? rows.At(0) : nullptr) << table.Name << " row " << i;
        }
        EXPECT_EQ(rows.At(1)->PropName, QStringLiteral("X"));
        // only the memory rows start hidden
        for (int i = 0; i < rows.Count(); ++i)
            EXPECT_EQ(rows.At(i)->Visible, !rows.At(i)->PropName.endsWith(QStringLiteral("memory"), Qt::CaseInsensitive))
                << table.Name << " row " << i;
        total += rows.Count();
    }
    // The sum over all the tables. A row added to or taken from the shipped file changes it, so
    // this number moves together with the file and the expected row types.
    EXPECT_EQ(total, 303);
}

TEST(ShippedCatalogue, MemoryRowsAreHidden)
{
    ResetGorm();
    Gorm().LangIndex = 2;
    Gorm().AppPath = ProgramFolder();
    TPropList rows;
    ASSERT_TRUE(LoadCatalogue(13, rows)); // the button: three references
    // Here the hidden state is read through IsVisible() and not through the Visible field; row 7,
    // next to a hidden one, shows that its neighbours are not hidden with it.
    for (int i : {6, 11, 16}) {
        EXPECT_TRUE(rows.At(i)->PropName.endsWith(QStringLiteral("memory"))) << i;
        EXPECT_FALSE(rows.At(i)->IsVisible()) << i;
    }
    EXPECT_TRUE(rows.At(7)->IsVisible());
}

TEST(ShippedCatalogue, KindsWithoutATableGetNoRows)
{
    ResetGorm();
    Gorm().LangIndex = 2;
    Gorm().AppPath = ProgramFolder();
    // A type without a table counts as success with zero rows, unlike a missing file, which is an
    // error. The list includes zero, a negative and a very large type.
    for (int objType : {10, 11, 17, 0, 22, 1000, -1}) {
        TPropList rows;
        EXPECT_TRUE(LoadCatalogue(objType, rows)) << objType;
        EXPECT_EQ(rows.Count(), 0) << objType;
    }
}

TEST(ShippedCatalogue, OtherLanguagesNameTheirMissingFile)
{
    ResetGorm();
    Gorm().AppPath = ProgramFolder();
    Gorm().LangIndex = 0;
    TPropList rows;
    ka::Result result = LoadCatalogue(1, rows);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("\"objins.db\""))) << result.Error.toStdString();
    // For this index the test asks just for failure and an empty list, not for a particular file
    // name.
    Gorm().LangIndex = 7;
    EXPECT_FALSE(LoadCatalogue(1, rows));
    EXPECT_EQ(rows.Count(), 0);
}

TEST_F(CatalogueFixture, AGroupRowMarkedAsHangingParentsItself)
{
    std::vector<Row> rows = StaticPictureRows();
    // Row 0 is the group itself, so this mark makes its Parent point back at itself. Code that
    // climbs Parent until it finds null would never finish on such a row.
    rows[0].parent = 1;
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    SaveSeed("selfparent", ReadAll(Path()));
    TPropList items;
    ASSERT_TRUE(LoadCatalogueFile(Path(), 5, items));
    ASSERT_EQ(items.Count(), 6);
    auto* group = items.RowAs<TPropParent>(0);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Parent, group);
    // The closed group counts as its own child and hides itself with X, Y, Width and Height, which
    // leaves 1 of 6 rows. Once it is expanded, all 6 show.
    EXPECT_EQ(items.VisibleRows().size(), 1u); // only the picture row
    group->SetExpanded(true);
    EXPECT_EQ(items.VisibleRows().size(), 6u);
}

TEST_F(CatalogueFixture, RowsBeyondTheExpectedOnesAreKept)
{
    std::vector<Row> rows = StaticPictureRows();
    // This is the seventh row, index 6. The expected row count is a lower limit, and a surplus row
    // still gets its parent linked.
    rows.push_back({1, 0, 1, 1, QStringLiteral("Extra")}); // beyond what the editor addresses
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    TPropList items;
    ASSERT_TRUE(LoadCatalogueFile(Path(), 5, items));
    EXPECT_EQ(items.At(6)->Parent, items.At(0));
}

TEST_F(CatalogueFixture, RefusesWhatTheEditorCannotUse)
{
    // Has to come first, while the folder is still empty.
    ExpectRefused(5, "no file");

    // The rows are good but sit under another table's name, so the refusal comes from the missing
    // ObjStBmp.
    MakeCatalogue(Path(), QStringLiteral("ObjTxt"), StaticPictureRows());
    ExpectRefused(5, "no table");
    QFile::remove(Path());

    std::vector<Row> rows = StaticPictureRows();
    rows[5].type = 11;
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "type 11");
    // The file goes before each new one is made, because CREATE TABLE fails on a table that
    // already exists.
    QFile::remove(Path());

    rows = StaticPictureRows();
    rows[3].type = 1;
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "one wrong type");
    QFile::remove(Path());

    rows = StaticPictureRows();
    // Five rows where the type needs six.
    rows.pop_back();
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "too few rows");
    QFile::remove(Path());

    rows = StaticPictureRows();
    // A default-constructed QVariant is bound as SQL NULL.
    rows[2].type = QVariant();
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "a NULL type");
    QFile::remove(Path());

    rows = StaticPictureRows();
    // The column is declared without a type, so SQLite stores the word as text and the loader is
    // the one to reject it.
    rows[2].level = QStringLiteral("deep");
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "a level that is no number");
    QFile::remove(Path());

    rows = StaticPictureRows();
    rows[1].type = 256; // its low byte would be a group
    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), rows);
    ExpectRefused(5, "type 256");
    QFile::remove(Path());

    MakeCatalogue(Path(), QStringLiteral("ObjStBmp"), StaticPictureRows(),
                  QStringLiteral("PropID INTEGER PRIMARY KEY, PropName TEXT, PropTxt TEXT, PropType, visible, PropParent"));
    SaveSeed("nolevel", ReadAll(Path()));
    ExpectRefused(5, "no level column");
}

TEST_F(CatalogueFixture, RefusesFilesThatAreNoCatalogue)
{
    const QByteArray shipped = ReadAll(ProgramFolder() + QStringLiteral("objenu.db"));
    // Also catches a shipped file that could not be read, and makes sure that the first 1024 bytes
    // are really a cut-off part.
    ASSERT_GT(shipped.size(), 2048);
    // Truncate replaces the previous content, so these steps need no QFile::remove. The file is
    // closed when f goes out of scope, before the loader opens it.
    const auto write = [this](const QByteArray& bytes) {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write(shipped.left(1024));
    for (const TCatalogueTable& table : kCatalogueTables) {
        TPropList rows;
        EXPECT_FALSE(LoadCatalogueFile(Path(), table.ObjType, rows)) << "truncated " << table.Name;
        EXPECT_EQ(rows.Count(), 0);
    }
    write(QByteArray("table\tPropType\nObjTxt\t0\n"));
    ExpectRefused(1, "a text file");
    write(QByteArray());
    ExpectRefused(1, "an empty file");
    QByteArray damaged = shipped;
    // The first 100 bytes are SQLite's file header and stay intact, so the file still passes for a
    // database at first sight. From there every seventh byte changes, since XOR with a non-zero
    // value never gives the same byte back.
    for (qsizetype i = 100; i < damaged.size(); i += 7)
        damaged[i] = char(damaged[i] ^ 0x5A);
    write(damaged);
    ExpectRefused(13, "damaged pages");
}
