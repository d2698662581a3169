// Builds a property catalogue (SQLite) from its text source:
//   gencatalogue <source.tsv> <catalogue.db>
// The source is UTF-8, tab-separated, one row a line under a header line:
//   table PropType level visible PropParent PropName PropTxt
// Line order is row order. Before anything is written every row is checked
// against the row types the editor expects of each table; on any fault the
// generator names the line, writes nothing and exits with 1.
#include "inspector/catalogueschema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The order here fixes the field numbers used in ReadSource: 0 is the table, 5 PropName and 6
// PropTxt.
const QStringList kHeader = {QStringLiteral("table"),      QStringLiteral("PropType"), QStringLiteral("level"),
                             QStringLiteral("visible"),    QStringLiteral("PropParent"),
                             QStringLiteral("PropName"),   QStringLiteral("PropTxt")};

// One checked row. Its table is the key of the map that holds it, and its PropID is not kept,
// because it follows from the row's position.
struct SourceRow {
    int PropType = 0;
    int Level = 0;
    bool Visible = true;
    bool Parent = false;
    QString PropName;
    QString PropTxt;
};

// Line counts from 1 and includes the header, so it matches what a text editor shows.
struct Failure {
    int Line;
    QString What;
};

// Both bounds are allowed. Empty text, text that is no number and a value too big for int all give
// nullopt, as toInt clears ok for them.
std::optional<int> Number(const QString& text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// Reads and checks the whole source; the rows of each table in order.
std::optional<Failure> ReadSource(const QByteArray& bytes, std::map<std::string, std::vector<SourceRow>>& tables)
{
    // Text that ends in a line feed gives one more, empty piece at the end. An empty source gives
    // a single empty piece, which then fails the header check.
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        // Lines ending in CR LF are accepted. The CR must go before the split, or it would stay in
        // the last field and the header would not match.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList fields = line.split(u'\t');
        if (lineNo == 1) {
            if (fields != kHeader)
                return Failure{lineNo, QStringLiteral("the header must be: %1").arg(kHeader.join(u' '))};
            continue;
        }
        // Only the last line may be empty; an empty line further up has one field and is refused
        // by the count below.
        if (line.isEmpty() && lineNo == lines.size())
            break; // the final line end
        // A tab inside a text would show up here as an extra field.
        if (fields.size() != kHeader.size())
            return Failure{lineNo, QStringLiteral("%1 fields, expected %2").arg(fields.size()).arg(kHeader.size())};
        const std::string name = fields[0].toStdString();
        const insp::TCatalogueTable* table = insp::CatalogueTableNamed(name);
        if (!table)
            return Failure{lineNo, QStringLiteral("no catalogue table is named \"%1\"").arg(fields[0])};
        const auto type = Number(fields[1], 0, 10);
        const auto level = Number(fields[2], 0, 1000);
        const auto visible = Number(fields[3], 0, 1);
        const auto parent = Number(fields[4], 0, 1);
        if (!type)
            return Failure{lineNo, QStringLiteral("PropType \"%1\" is not a row type 0-10").arg(fields[1])};
        if (!level || !visible || !parent)
            return Failure{lineNo, QStringLiteral("level must be 0-1000, visible and PropParent 0 or 1")};
        // The length is counted in UTF-16 units, so a character outside the basic plane counts as
        // two. A text of exactly the limit passes.
        for (int text : {5, 6}) {
            if (fields[text].size() > insp::kCatalogueTextMax)
                return Failure{lineNo, QStringLiteral("%1 is longer than %2 characters")
                                           .arg(kHeader[text])
                                           .arg(insp::kCatalogueTextMax)};
        }
        // The first row of a table creates its entry. The index is the count before this row is
        // added, so it starts at 0, and rows of different tables may be mixed without disturbing
        // it.
        auto& rows = tables[name];
        const int index = int(rows.size());
        // Rows past the end of the expected list are accepted with any type from 0 to 10: with
        // three types expected, the row with index 3 is not compared.
        const std::vector<int> expected = insp::RowTypesOf(*table);
        if (std::size_t(index) < expected.size() && *type != expected[std::size_t(index)])
            return Failure{lineNo, QStringLiteral("row %1 of %2 is of type %3, the editor expects %4")
                                       .arg(index)
                                       .arg(fields[0])
                                       .arg(*type)
                                       .arg(expected[std::size_t(index)])};
        // Only the position rows hang under a group: a row the fillers show or
        // hide must be top-level, or its group would overrule it.
        if (*parent && (index < 1 || index > 4))
            return Failure{lineNo, QStringLiteral("row %1 of %2 hangs under a group; only rows 1-4 may")
                                       .arg(index)
                                       .arg(fields[0])};
        rows.push_back({*type, *level, *visible != 0, *parent != 0, fields[5], fields[6]});
    }
    // A shortage can only be seen once the whole source is read, so the line reported is the last
    // one. Extra rows are no fault.
    for (const auto& table : insp::kCatalogueTables) {
        const std::string name(table.Name);
        const std::size_t expected = insp::RowTypesOf(table).size();
        const std::size_t have = tables.count(name) ? tables[name].size() : 0;
        if (have < expected)
            return Failure{lineNo, QStringLiteral("table %1 has %2 rows, the editor expects %3")
                                       .arg(QString::fromStdString(name))
                                       .arg(have)
                                       .arg(expected)};
    }
    return std::nullopt;
}

// Returns an empty string on success, otherwise the text of the first error. It relies on rows
// that ReadSource has already checked.
QString WriteCatalogue(const QString& path, const std::map<std::string, std::vector<SourceRow>>& tables)
{
    // Declared outside the block so that it outlives the connection objects, which must be gone
    // before removeDatabase is called.
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("out"));
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery query(db);
        // Later statements still run after a failure, but the first error is kept, since the
        // following ones are often just its results. The caller discards the file on any error.
        const auto run = [&](const QString& sql) {
            if (!query.exec(sql) && error.isEmpty())
                error = query.lastError().text();
        };
        // SQLite takes a new page size only while the database is still empty and outside a
        // transaction, so this comes before BEGIN and the first table.
        run(QStringLiteral("PRAGMA page_size = 512")); // small pages keep the file small
        // One transaction for everything; otherwise SQLite would commit each INSERT separately,
        // which is far slower.
        run(QStringLiteral("BEGIN"));
        for (const auto& table : insp::kCatalogueTables) {
            // A table name cannot be a bound value, so it is put into the SQL text. It comes from
            // the schema, not from the source.
            const QString name = QString::fromLatin1(table.Name.data(), qsizetype(table.Name.size()));
            run(QStringLiteral("CREATE TABLE \"%1\" (PropID INTEGER PRIMARY KEY, PropName TEXT NOT NULL, "
                               "PropTxt TEXT NOT NULL, PropType INTEGER NOT NULL, level INTEGER NOT NULL, "
                               "visible INTEGER NOT NULL, PropParent INTEGER NOT NULL)")
                    .arg(name));
            // The count restarts for each table and is raised before use, so the row with index 0
            // in the checks gets PropID 1.
            int id = 0;
            for (const SourceRow& row : tables.at(std::string(table.Name))) {
                query.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?, ?, ?, ?, ?)").arg(name));
                // The order must match the columns of CREATE TABLE, as the INSERT names none. A
                // braced list is evaluated from left to right.
                for (const QVariant& value : {QVariant(++id), QVariant(row.PropName), QVariant(row.PropTxt),
                                              QVariant(row.PropType), QVariant(row.Level), QVariant(int(row.Visible)),
                                              QVariant(int(row.Parent))})
                    query.addBindValue(value);
                if (!query.exec() && error.isEmpty())
                    error = query.lastError().text();
            }
        }
        run(QStringLiteral("COMMIT"));
        // Releases the statement so that the database can close.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("out"));
    return error;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: gencatalogue <source.tsv> <catalogue.db>\n");
        return 2;
    }
    const QString source = args[1];
    const QString target = args[2];
    // Removing the target also clears the way for the rename at the end, as QFile::rename does not
    // overwrite an existing file.
    QFile::remove(target); // a refused source leaves no catalogue behind

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(source));
        return 1;
    }
    std::map<std::string, std::vector<SourceRow>> tables;
    if (const auto failure = ReadSource(in.readAll(), tables)) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(source), failure->Line, qPrintable(failure->What));
        return 1;
    }
    // The catalogue is built under a side name in the same folder and takes its real name only
    // when complete. A leftover from an earlier run has to go first, or CREATE TABLE would fail on
    // the tables in it.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    const QString error = WriteCatalogue(part, tables);
    // The rename is tried only when writing gave no error; if either fails, the partial file is
    // removed.
    if (!error.isEmpty() || !QFile::rename(part, target)) {
        QFile::remove(part);
        std::fprintf(stderr, "%s: cannot be written: %s\n", qPrintable(target), qPrintable(error));
        return 1;
    }
    return 0;
}
