#pragma once
// The table ObjData in the per-user listing database "norvik.db": scratch
// storage of the object listing, made anew and filled by each fill in one
// transaction, read back by the listing dialog and the export. The file and
// the table are created when missing; a file that holds anything else or is
// damaged is replaced. Every statement is checked; values are bound, never
// spliced into the SQL text.
#include "objects/result.h"
#include "print/objdatarow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <vector>

namespace prn {

inline constexpr char kObjDataFileName[] = "norvik.db";

class TObjDataStore {
public:
    // A connection of its own under connectionName (one per dialog), closed
    // and removed again with the store.
    explicit TObjDataStore(const QString& connectionName);
    ~TObjDataStore();
    TObjDataStore(const TObjDataStore&) = delete;
    TObjDataStore& operator=(const TObjDataStore&) = delete;

    // Gorm().UserPath + "norvik.db".
    static QString DefaultPath();

    // Opens the database file (creating it and its folder when missing) and
    // creates the table when it is not there. A file with more than the
    // table, another form of it, or damage is removed and started afresh.
    ka::Result Open(const QString& path = DefaultPath());
    bool IsOpen() const;
    QSqlDatabase Database() const;

    // Drops and recreates the table and inserts rows, all in one
    // transaction: on a failure the table keeps what it held. progress(i)
    // after the i-th row.
    ka::Result Fill(const std::vector<TObjDataRow>& rows, const std::function<void(int)>& progress = {});

    // A query on the table: the rows of one page number (without the
    // Page column), or with allRows every row with the Page text first;
    // both ordered by PageNum, then ObjID. Executed; on a failure the
    // result tells why and the query is inactive.
    ka::Result Select(bool allRows, int pageNum, QSqlQuery& query) const;

private:
    ka::Result Failed(const QString& what, const QString& detail) const;

    QString name_;
    QString path_;
};

} // namespace prn
