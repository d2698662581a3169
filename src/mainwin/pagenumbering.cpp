#include "pagenumbering.h"

namespace mw {


QString TitleOfEntry(const QString& entry)
{
    const qsizetype colon = entry.indexOf(u':');
    return colon < 0 ? QString() : entry.mid(colon + 1);
}

int NumberAfterInsert(int pageNo, int at) { return pageNo >= at ? pageNo + 1 : pageNo; }

int NumberAfterDelete(int pageNo, int at)
{
    if (pageNo == at)
        return -1;
    return pageNo > at ? pageNo - 1 : pageNo;
}

int NumberAfterMove(int pageNo, int from, int to)
{
    if (pageNo == from)
        return to;
    if (from > to && pageNo >= to && pageNo < from)
        return pageNo + 1;
    if (from < to && pageNo > from && pageNo <= to)
        return pageNo - 1;
    return pageNo;
}

} // namespace mw
