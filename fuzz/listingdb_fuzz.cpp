// Bytes as the object listing's database file "norvik.db": whatever the file
// held, once opened and filled it shows the rows the fill wrote and nothing
// else, and holds the listing's table alone.
#include "fuzzapp.h"
#include "print/objdatastore.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz_app::WorkFolder() + QString::fromLatin1(prn::kObjDataFileName);
    // SQLite would take a journal left by an earlier input as belonging to this file, so one
    // input's result could depend on the last.
    for (const char* beside : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(beside));
    {
        // The inner block closes the file, so the bytes are flushed to disk before the store opens
        // it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::vector<prn::TObjDataRow> rows(2);
    rows[0].ObjName = QStringLiteral("first");
    rows[1].ObjID = 1;
    rows[1].ObjName = QStringLiteral("second");
    const QStringList written{QStringLiteral("first"), QStringLiteral("second")};

    prn::TObjDataStore store(QStringLiteral("fuzz-listing"));
    // A fault text traps at once, so the steps below run only on an opened store.
    if (!store.Open(path))
        fuzz_app::StopOnFault("listingdb", "a file in the database's place was not replaced");
    if (!store.Fill(rows))
        fuzz_app::StopOnFault("listingdb", "the fill failed");
    QSqlQuery every;
    if (!store.Select(true, 0, every))
        fuzz_app::StopOnFault("listingdb", "the rows could not be read back");
    QStringList shown;
    // Column 1 must give the names in fill order: a leftover, missing or swapped row makes the
    // lists differ.
    while (every.next())
        shown << every.value(1).toString();
    if (shown != written)
        fuzz_app::StopOnFault("listingdb", "the listing shows other rows than the fill wrote");
    QSqlQuery schema(store.Database());
    // sqlite_master has a row per table, index, view and trigger, so one table kept from the input
    // beside the listing's makes 2.
    if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !schema.next() ||
        schema.value(0).toInt() != 1)
        fuzz_app::StopOnFault("listingdb", "the file holds more than the listing's table");
    return 0;
}
