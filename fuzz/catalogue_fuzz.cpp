// Arbitrary bytes as a property catalogue file: the loader reads every
// object kind's table from it and must refuse damage with an error, never
// crash, hang or hand out rows of a kind the editor does not expect.
#include "inspector/catalogue.h"
#include "inspector/catalogueschema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed, as fuzz_app::Start's: QtSql's statics go first.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("objenu.db"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (const insp::TCatalogueTable& table : insp::kCatalogueTables) {
        TPropList rows;
        const ka::Result result = insp::LoadCatalogueFile(path, table.ObjType, rows);
        const std::vector<int> expected = insp::RowTypesOf(table);
        if (!result) {
            if (rows.Count() != 0)
                std::abort(); // a refused catalogue hands out no rows
            continue;
        }
        if (std::size_t(rows.Count()) < expected.size())
            std::abort();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (rows.At(int(i))->PropType != expected[i])
                std::abort();
        }
        rows.VisibleRows(); // groups and their rows walk without fault
    }
    return 0;
}
