#pragma once
// Where the program's data sits: its folders HMI, BIN, Lan and UserMenu lie
// next to the executable. The environment variable NORVIK_APP_PATH points
// elsewhere (tests, or data kept apart from the program). What the program
// writes goes to a folder of the user's own, as the program folder may be
// read-only; NORVIK_USER_PATH points elsewhere.
#include <QString>

namespace mdl {

inline constexpr char kAppPathVariable[] = "NORVIK_APP_PATH";

// The program folder with a final separator, ready for file names to be
// appended; the main window gives it to Gorm().AppPath at start.
QString ComputeAppPath();

inline constexpr char kUserPathVariable[] = "NORVIK_USER_PATH";

// The per-user folder with a final separator (the application data folder,
// e.g. ~/.local/share/Norvik/Quorrelix/); Gorm().UserPath at start. It need
// not exist yet: writers create the folders they write into.
QString ComputeUserPath();

} // namespace mdl
