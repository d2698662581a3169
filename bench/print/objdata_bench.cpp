// Filling the listing table: 40,000 rows (200 pages of 200 objects) emptied
// and inserted in one transaction; the goal is at most 0.5 s a fill.
#include "model/projectmodel.h"
#include "print/objdatastore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the rows page by page, pages * objects in all, before the store is opened or timed.
std::vector<prn::TObjDataRow> Rows(int pages, int objects)
{
    std::vector<prn::TObjDataRow> rows;
    rows.reserve(std::size_t(pages) * std::size_t(objects));
    for (int p = 0; p < pages; ++p)
        for (int o = 0; o < objects; ++o) {
            prn::TObjDataRow& r = rows.emplace_back();
            // The new row is already counted in size(), so the IDs run from 0 without gaps.
            r.ObjID = int(rows.size()) - 1;
            r.ObjName = QStringLiteral("ReadOut");
            // A hundred objects to a line: o = 123 gives "(23,1)".
            r.ObjLoc = QStringLiteral("(%1,%2)").arg(o % 100).arg(o / 100);
            r.ObjSize = QStringLiteral("(40,8)");
            r.ObjType = 2;
            r.PageNum = p + 1;
            r.Page = QStringLiteral("Page %1").arg(p);
            r.Read = prn::TObjDataRef{QStringLiteral("D%1").arg(o), 1, QStringLiteral("COM1")};
            // Every fourth object also writes: 50 of the 200 on a page, 10,000 of the 40,000 rows.
            // The others keep Write as it was constructed.
            if (o % 4 == 0)
                r.Write = prn::TObjDataRef{QStringLiteral("M%1").arg(o), 2, QStringLiteral("COM2")};
        }
    return rows;
}

void BM_FillObjData(benchmark::State& state)
{
    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // database.
    QTemporaryDir dir;
    Gorm().UserPath = dir.path() + u'/';
    const std::vector<prn::TObjDataRow> rows = Rows(200, 200);
    prn::TObjDataStore store(QStringLiteral("bench"));
    if (!store.Open().Ok) {
        state.SkipWithError("the listing database cannot be opened");
        return;
    }
    for (auto _ : state) {
        // The same store is filled each time, so every fill after the first also pays for emptying
        // the rows of the one before.
        if (!store.Fill(rows).Ok) {
            state.SkipWithError("fill failed");
            return;
        }
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_FillObjData)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
