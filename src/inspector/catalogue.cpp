/*
 * Reads the inspector rows of one object kind from an SQLite catalogue and hands them over only
 * when the whole table has passed its checks. LoadCatalogue picks the file by language and passes
 * it to LoadCatalogueFile, which finds the kind's table and opens the file read-only under a
 * connection name of its own. ReadTable then compares the rows with the types the schema expects
 * and builds a separate list, which is appended to the caller's rows only on success. Kinds
 * without a table succeed with nothing added.
 */
#include "inspector/catalogue.h"

#include "inspector/catalogueschema.h"
#include "model/projectmodel.h"
#include "objects/kindrules.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace insp {

namespace {

QString Str(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// An integer field; stored catalogues are outside data, so anything else
// (NULL, text, a number beyond int) is refused.
std::optional<int> IntField(const QVariant& value)
{
    // Tested on its own so that a NULL field is not taken for 0.
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

// After a failure rows may hold the rows read so far, so the caller must drop it.
ka::Result ReadTable(QSqlDatabase& db, const QString& file, const TCatalogueTable& table, TPropList& rows)
{
    const QString name = Str(table.Name);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The table name comes from the editor's own map, never from the file.
    const QString sql = QStringLiteral("SELECT PropName, PropTxt, PropType, level, visible, PropParent FROM \"%1\" "
                                       "ORDER BY PropID")
                            .arg(name);
    if (!query.exec(sql))
        return ka::Result::Failed(QStringLiteral("The property catalogue \"%1\" has no readable table %2: %3")
                                      .arg(file, name, query.lastError().text()));

    const std::vector<int> expected = RowTypesOf(table);
    int index = 0;
    while (query.next()) {
        // The message counts rows from 0, as the expected types do; the number passed beside it
        // counts from 1.
        const auto rowError = [&](const QString& what) {
            return ka::Result::Failed(
                QStringLiteral("The property catalogue \"%1\", table %2, row %3: %4").arg(file, name).arg(index).arg(what),
                std::size_t(index) + 1);
        };
        const auto type = IntField(query.value(2));
        const auto level = IntField(query.value(3));
        const auto visible = IntField(query.value(4));
        const auto hangs = IntField(query.value(5));
        if (!type || !level || !visible || !hangs)
            return rowError(QStringLiteral("PropType, level, visible and PropParent must be whole numbers."));
        if (*type < 0 || *type >= kPropTypeCount)
            return rowError(QStringLiteral("row type %1 is not one of 0-10.").arg(*type));
        // Rows past the expected list are accepted with any type in range, so a table may be
        // longer than the schema but not shorter.
        if (std::size_t(index) < expected.size() && *type != expected[std::size_t(index)])
            return rowError(QStringLiteral("row type %1, the editor expects %2.").arg(*type).arg(expected[std::size_t(index)]));

        TPropBase* row = rows.Add(NewPropItem(*type));
        row->PropName = query.value(0).toString();
        row->SetText(query.value(1).toString());
        row->Level = *level;
        row->SetVisible(*visible != 0);
        // Appended first, so a group row marked as hanging finds itself.
        row->Parent = *hangs != 0 ? rows.FindParent(row) : nullptr;
        ++index;
    }
    // next() returns false at the end as well as on an error, so only lastError() tells a broken
    // read from a complete one.
    if (query.lastError().isValid())
        return ka::Result::Failed(QStringLiteral("The property catalogue \"%1\" cannot be read (table %2): %3")
                                      .arg(file, name, query.lastError().text()));
    if (std::size_t(index) < expected.size())
        return ka::Result::Failed(QStringLiteral("The property catalogue \"%1\", table %2: %3 rows, the editor expects %4.")
                                      .arg(file, name)
                                      .arg(index)
                                      .arg(expected.size()));
    return ka::Result::Success();
}

} // namespace

ka::Result LoadCatalogueFile(const QString& path, int objType, TPropList& items)
{
    const ka::TKindRule* rule = ka::KindRule(objType);
    const TCatalogueTable* table = rule && !rule->Catalogue.empty() ? CatalogueTableNamed(rule->Catalogue) : nullptr;
    if (!table)
        return ka::Result::Success();
    const QString file = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        return ka::Result::Failed(QStringLiteral("The property catalogue \"%1\" is missing.").arg(file));

    // A name already in use would make addDatabase() replace that connection, so the counter gives
    // each call a new one.
    static int connectionCount = 0;
    const QString connection = QStringLiteral("insp-catalogue-%1").arg(++connectionCount);
    TPropList rows;
    ka::Result result;
    {
        // The handle lives in this block only: removeDatabase() needs the handles and queries of
        // the connection gone, and ReadTable's query ends with its call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (!db.open())
            result = ka::Result::Failed(QStringLiteral("The property catalogue \"%1\" cannot be opened: %2")
                                            .arg(file, db.lastError().text()));
        else
            result = ReadTable(db, file, *table, rows);
        db.close(); // on every path
    }
    QSqlDatabase::removeDatabase(connection);
    if (result)
        items.Append(std::move(rows));
    return result;
}

ka::Result LoadCatalogue(int objType, TPropList& items)
{
    // AppPath and the file name are joined as they are, with no separator added. A language index
    // outside 0 to 2 yields an empty name and is refused before a path is built.
    const std::string_view file = CatalogueFileName(Gorm().LangIndex);
    if (file.empty())
        return ka::Result::Failed(QStringLiteral("There is no property catalogue for language %1.").arg(Gorm().LangIndex));
    return LoadCatalogueFile(Gorm().AppPath + Str(file), objType, items);
}

} // namespace insp
