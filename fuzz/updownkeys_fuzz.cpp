// Arbitrary bytes as a stored page stream under the up/down key option:
// turning it on keeps the stream's size, turning it off leaves a whole
// stream whole and no longer than before; a damaged stream stays as it was.
#include "model/projectmodel.h"
#include "objects/recordwalker.h"
#include "project/projectrecords.h"

namespace {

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

    const int damagedOn = prj::ClearPageHideFlags(nullptr);
    const std::vector<std::uint8_t> shown = g.PageRecs[0]->Data;
    if (shown.size() != before.size() || (damagedOn != 0 && shown != before) || (!whole && damagedOn == 0 && size))
        __builtin_trap();

    const int damagedOff = prj::StripUpDownKeys(nullptr);
    const std::vector<std::uint8_t>& stripped = g.PageRecs[0]->Data;
    if (damagedOff != 0 ? stripped != shown : (!Whole(stripped) || stripped.size() > shown.size()))
        __builtin_trap();
    return 0;
}
