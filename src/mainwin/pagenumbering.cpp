/*
 * Takes the title from a list entry; no colon gives none.
 */
#include "pagenumbering.h"

namespace mw {

QString TitleOfEntry(const QString& entry)
{
    const qsizetype colon = entry.indexOf(u':');
    return colon < 0 ? QString() : entry.mid(colon + 1);
}

} // namespace mw
