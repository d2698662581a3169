#pragma once
// The property catalogues: per language one SQLite file in the program folder
// holding, per object kind, the inspector rows in order (name, initial text,
// row type, level, initial visibility, whether the row hangs under a group).
// A catalogue is outside data: it is read read-only and checked against the
// row types the editor expects before any row is handed out.
#include "objects/propbase.h"
#include "objects/result.h"

#include <QString>

namespace insp {

// Appends the rows of objType's table, read from the catalogue of
// Gorm().LangIndex in Gorm().AppPath. Kinds without a table get no rows and
// succeed. On failure (no file, table or field, a row type outside 0-10 or
// unlike the one the editor expects at its index, too few rows) nothing is
// appended and the error names the file.
ka::Result LoadCatalogue(int objType, TPropList& items);

// The same from the catalogue file at path.
ka::Result LoadCatalogueFile(const QString& path, int objType, TPropList& items);

} // namespace insp
