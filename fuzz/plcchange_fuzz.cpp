// Arbitrary bytes as a stored page stream under a controller change: the
// conversion keeps the stream's size and leaves a damaged stream whole; the
// removal before a change to a word-only controller leaves a whole stream no
// longer than before, or a damaged one as it was.
#include "model/projectmodel.h"
#include "objects/recordwalker.h"
#include "project/projectconversion.h"

namespace {

TDeviceRec Device(const char* name, std::uint8_t kind, std::uint32_t last, std::uint32_t start,
                  std::uint32_t subCount = 0)
{
    TDeviceRec d;
    d.Name = QString::fromLatin1(name);
    d.Kind = kind;
    d.NumBase = 2;
    d.SubCount = subCount;
    if (subCount > 0) {
        d.SubSep = QStringLiteral(".");
        d.SubBase = 3;
    }
    d.AddRange(0, last, 0, 1, start);
    return d;
}

const TPlcAddrMap& Map()
{
    static const TPlcAddrMap map = [] {
        TPlcAddrMap m;
        m.SourceMachineId = 3;
        m.Source.MachineId = 3;
        m.Source.DeviceTable = {Device("X", 0, 255, 0), Device("D", 2, 9999, 0x1000, 16), Device("T", 1, 63, 0x7800)};
        m.TargetMachineId = 20;
        m.Target.MachineId = 20;
        m.Target.DeviceTable = {Device("M", 0, 999, 0), Device("D", 1, 999, 0x1000), Device("R", 2, 99, 0x3000, 16)};
        m.FillMapGrid();
        return m;
    }();
    return map;
}

bool Whole(const std::vector<std::uint8_t>& data)
{
    ka::RecordWalker walker(data);
    ka::StreamRecord rec;
    while (walker.Next(rec)) {
    }
    return walker.AtEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> before(data, data + size);
    const bool whole = Whole(before);
    TProjectModel& g = Gorm();
    g.PageRecs.clear();
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs[0]->Data = before;

    QStringList report;
    prj::ConvertProject(Map(), report);
    const std::vector<std::uint8_t>& converted = g.PageRecs[0]->Data;
    if (converted.size() != before.size() || (!whole && converted != before))
        __builtin_trap();

    const std::vector<std::uint8_t> kept = converted;
    prj::RemoveUnsupported(Map());
    const std::vector<std::uint8_t>& pruned = g.PageRecs[0]->Data;
    if (whole ? (!Whole(pruned) || pruned.size() > kept.size()) : pruned != kept)
        __builtin_trap();
    return 0;
}
