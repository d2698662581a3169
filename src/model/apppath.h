#pragma once
// Where the program's data sits: its folders HMI, BIN, Lan and UserMenu lie
// next to the executable. The environment variable NORVIK_APP_PATH points
// elsewhere (tests, or data kept apart from the program).
#include <QString>

namespace mdl {

inline constexpr char kAppPathVariable[] = "NORVIK_APP_PATH";

// The program folder with a final separator, ready for file names to be
// appended; the main window gives it to Gorm().AppPath at start.
QString ComputeAppPath();

} // namespace mdl
