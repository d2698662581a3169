/*
 * Keeps the rows of the object listing in one SQLite table that can be thrown away and made again.
 * Open points the named connection at a file, has CheckFile judge it and removes a file that is
 * not the listing's own; Fill then swaps the table's whole content in one transaction, and Select
 * hands back a running query on it. Open has to succeed before Fill or Select, and the path it
 * remembers is the one named in error texts. The column list in kObjDataColumns drives both the
 * CREATE and the INSERT text, so the two cannot drift apart.
 */
#include "objdatastore.h"

#include "model/projectmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>

namespace prn {

namespace {

// The IDs, ObjType and PageNum are numbers, the rest texts.
bool IsIntegerColumn(const char* column)
{
    // The ending "ID" takes in ReadID, WriteID and CallID; the comparison minds case, so a column
    // ending in "Id" would become TEXT.
    const QLatin1StringView c(column);
    return c == QLatin1StringView("ObjID") || c == QLatin1StringView("ObjType") ||
           c == QLatin1StringView("PageNum") || c.endsWith(QLatin1StringView("ID"));
}

// CheckFile compares this text letter for letter with what SQLite stored, so a change to the
// columns, types or spacing makes existing files count as foreign and be replaced. SQLite leaves
// IF NOT EXISTS out of the stored text, so both forms match.
QString CreateTableText(bool whenMissing = false)
{
    QStringList columns;
    for (const char* c : kObjDataColumns)
        columns << QString::fromLatin1(c) + (IsIntegerColumn(c) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    return QStringLiteral("CREATE TABLE %1ObjData (%2)")
        .arg(whenMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), columns.join(QStringLiteral(", ")));
}

// Another connection holds the file: it is in use, not damaged.
bool IsBusy(const QSqlError& error)
{
    constexpr int kSqliteBusy = 5, kSqliteLocked = 6;
    // The low byte of an extended SQLite code is its primary code: 517 & 0xFF is 5, busy. A text
    // that is no number gives 0 and so counts as not busy.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == kSqliteBusy || code == kSqliteLocked;
}

enum class FileState { Ours, Foreign, Busy };

// Ours: SQLite finds no damage and the file holds our table or nothing.
// Anything more (a trigger, an index, a view, another table, other columns)
// came from elsewhere and could change what the listing shows.
FileState CheckFile(QSqlDatabase& db, QString& busyError)
{
    QSqlQuery check(db);
    const bool checked = check.exec(QStringLiteral("PRAGMA quick_check"));
    if (!checked && IsBusy(check.lastError())) {
        busyError = check.lastError().text();
        return FileState::Busy;
    }
    // A sound database answers with the single row "ok"; the last next() makes sure no second row
    // follows.
    if (!checked || !check.next() || check.value(0).toString() != QLatin1StringView("ok") || check.next())
        return FileState::Foreign;
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        return FileState::Foreign;
    // A new file has no entries, so ours stays true and it passes; Open then creates the table.
    int entries = 0;
    bool ours = true;
    while (schema.next()) {
        ++entries;
        ours = ours && schema.value(0).toString() == QLatin1StringView("table") &&
               schema.value(1).toString() == QLatin1StringView("ObjData") &&
               schema.value(2).toString() == CreateTableText();
    }
    return ours && entries <= 1 ? FileState::Ours : FileState::Foreign;
}

// The file and what SQLite keeps beside it while writing, so no journal of
// the old file is played back into the new one.
bool RemoveDatabaseFiles(const QString& path)
{
    bool removed = true;
    // exists() follows a link and is false when its target is gone, hence the extra isSymLink
    // test. remove() stands left of && so that one failure does not keep the remaining files from
    // being tried.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + suffix) || QFileInfo(path + suffix).isSymLink())
            removed = QFile::remove(path + suffix) && removed;
    return removed;
}

// One ? for each column, in the order of kObjDataColumns; Fill binds by position, so
// TObjDataRow::Values has to keep that order.
QString InsertText()
{
    QStringList columns, params;
    for (const char* c : kObjDataColumns) {
        columns << QString::fromLatin1(c);
        params << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ObjData (%1) VALUES (%2)")
        .arg(columns.join(u','), params.join(u','));
}

// With allRows Select puts Page before these, which moves ObjName from column 0 to column 1.
const QString kShownColumns = QStringLiteral(
    "ObjName,ObjLoc,ObjSize,ReadAddr,ReadID,ReadPort,WriteAddr,WriteID,WritePort,CallAddr,CallID,CallPort,Descript");

} // namespace

TObjDataStore::TObjDataStore(const QString& connectionName) : name_(connectionName) {}

TObjDataStore::~TObjDataStore()
{
    if (QSqlDatabase::contains(name_)) {
        // The handle is a temporary that is gone before removeDatabase runs; a query from Select
        // still alive at that point would stop working.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
}

QString TObjDataStore::DefaultPath() { return Gorm().UserPath + QString::fromLatin1(kObjDataFileName); }

ka::Result TObjDataStore::Failed(const QString& what, const QString& detail) const
{
    QString text = QStringLiteral("The listing database %1 could not be %2.").arg(QDir::toNativeSeparators(path_), what);
    if (!detail.trimmed().isEmpty())
        text += u'\n' + detail.trimmed();
    return ka::Result::Failed(text);
}

ka::Result TObjDataStore::Open(const QString& path)
{
    path_ = path;
    QSqlDatabase db = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db.isValid())
        return Failed(QStringLiteral("opened"), QStringLiteral("The SQLite driver is missing."));
    // A new database name takes effect at the next open, so a reused connection is closed first.
    db.close();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failed(QStringLiteral("created"), QStringLiteral("Cannot create the folder %1.").arg(folder));
    db.setDatabaseName(path);
    if (!db.open())
        return Failed(QStringLiteral("opened"), db.lastError().text());
    // The table is the listing's own scratch: a file that holds anything
    // else, or is damaged, is replaced rather than trusted.
    QString busyError;
    const FileState state = CheckFile(db, busyError);
    if (state == FileState::Busy) {
        db.close();
        return Failed(QStringLiteral("opened"), busyError);
    }
    if (state == FileState::Foreign) {
        // Closed first, since Windows does not delete a file that is still open.
        db.close();
        if (!RemoveDatabaseFiles(path))
            return Failed(QStringLiteral("replaced"), QStringLiteral("Cannot remove the file it holds."));
        if (!db.open())
            return Failed(QStringLiteral("opened"), db.lastError().text());
    }
    QSqlQuery create(db);
    if (!create.exec(CreateTableText(true))) {
        const QString detail = create.lastError().text();
        db.close();
        return Failed(QStringLiteral("opened"), detail);
    }
    return ka::Result::Success();
}

bool TObjDataStore::IsOpen() const { return QSqlDatabase::contains(name_) && Database().isOpen(); }

QSqlDatabase TObjDataStore::Database() const { return QSqlDatabase::database(name_, false); }

ka::Result TObjDataStore::Fill(const std::vector<TObjDataRow>& rows, const std::function<void(int)>& progress)
{
    QSqlDatabase db = Database();
    if (!db.isOpen())
        return Failed(QStringLiteral("written"), QStringLiteral("It is not open."));
    if (!db.transaction())
        return Failed(QStringLiteral("written"), db.lastError().text());
    QString error;
    {
        // The query lives in its own block so that its statement is finished before the commit or
        // rollback below.
        QSqlQuery query(db);
        // Dropped with the table goes whatever was attached to it since it
        // was opened.
        if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS ObjData")) || !query.exec(CreateTableText()))
            error = query.lastError().text();
        else if (!query.prepare(InsertText()))
            error = query.lastError().text();
        for (std::size_t i = 0; error.isEmpty() && i < rows.size(); ++i) {
            const QVariantList values = rows[i].Values();
            for (int c = 0; c < values.size(); ++c)
                query.bindValue(c, values[c]);
            if (!query.exec())
                error = query.lastError().text();
            else if (progress)
                progress(int(i) + 1);
        }
    }
    if (error.isEmpty() && !db.commit())
        error = db.lastError().text();
    if (!error.isEmpty()) {
        // SQLite undoes the DROP and CREATE too, so the rollback brings the old table back.
        db.rollback();
        return Failed(QStringLiteral("written"), error);
    }
    return ka::Result::Success();
}

ka::Result TObjDataStore::Select(bool allRows, int pageNum, QSqlQuery& query) const
{
    query = QSqlQuery(Database());
    bool ok;
    if (allRows) {
        ok = query.exec(QStringLiteral("SELECT Page,%1 FROM ObjData ORDER BY PageNum, ObjID").arg(kShownColumns));
    } else {
        ok = query.prepare(
            QStringLiteral("SELECT %1 FROM ObjData WHERE PageNum = :PageNum ORDER BY PageNum, ObjID").arg(kShownColumns));
        if (ok) {
            query.bindValue(QStringLiteral(":PageNum"), pageNum);
            ok = query.exec();
        }
    }
    if (!ok)
        return Failed(QStringLiteral("read"), query.lastError().text());
    return ka::Result::Success();
}

} // namespace prn
