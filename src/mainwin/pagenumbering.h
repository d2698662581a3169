#pragma once
// Page numbers after the page list inserts, deletes or moves a page: where
// each page number goes, the records moved to match, and the text of a list
// entry and a window caption. Pure operations; the page list applies them to
// the project's records, its entries and the open page windows together.
#include "project/pagedata.h"
#include "project/pagelist.h"

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace mw {

using prj::PageEntryText;
// The title in an entry: the text after its first colon.
QString TitleOfEntry(const QString& entry);

using prj::MoveEntry;
using prj::NumberAfterDelete;
using prj::NumberAfterInsert;
using prj::NumberAfterMove;

} // namespace mw
