#pragma once
// The object factory: every screen object of a page is born here, as an empty
// object of its type's class carrying the project's defaults (the device a
// new object points at, its port and station, its note, its picture scaled to
// the panel's pixel scale, the page's zoom). Neither placed nor put on the
// page: the readers fill it from its record, the drawing tools size it.
#include "objects/kaobj.h"
#include "project/pagedata.h"

#include <memory>

namespace prj {

// Whether the controller has bit devices (machine ids 4, 6 and 41 to 44 have
// none, so new objects refer to words there).
bool AllowBitLamp();

// A new object of type for page (its zoom, and its number for a page-number
// object); nullptr for any code that names no object (outside 1..21). The
// object is not selected: the page selects what it puts on it.
std::unique_ptr<TKaObj> CreateObj(const THmPageData& page, TKaObjType type);

} // namespace prj
