/*
 * Keeps one program-wide check function; installing null makes every object pass again.
 */
#include "recordcheck.h"

namespace ka {

namespace {
RecordCheck installed = nullptr;
} // namespace

void SetRecordCheck(RecordCheck check) { installed = check; }

Result CheckRecord(const TKaObj& obj) { return installed ? installed(obj) : Result{}; }

} // namespace ka
