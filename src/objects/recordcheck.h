#pragma once
// Whether an object can be stored as it stands: its record written by the
// page data writer within the limits the readers keep. The record writers
// live above this library, so they install the check (objrecwriters.cpp
// does, wherever they are linked in); objects ask it before they take a
// picture that could make their record too large. Without a check installed
// every object passes.
#include "result.h"

class TKaObj;

namespace ka {

using RecordCheck = Result (*)(const TKaObj& obj);

void SetRecordCheck(RecordCheck check);
Result CheckRecord(const TKaObj& obj);

} // namespace ka
