#pragma once
// The ten operator passwords and levels of the project, as the user-level
// dialog edits them. No function here logs or reports a password.
#include <QString>
#include <array>

namespace dlg {

inline constexpr int kUserLevelRows = 10;
inline constexpr int kPasswordLength = 6;
inline constexpr int kMaxUserLevel = 4;

struct TUserLevelRow {
    QString Password; // up to six digits; unfilled positions are blanks or missing
    int Level = 0; // list index; -1 none chosen
};
using TUserLevelRows = std::array<TUserLevelRow, kUserLevelRows>;

// The rows of Gorm().Passwords: each password exactly its six characters.
TUserLevelRows LoadUserLevels();
// Stores all ten rows into Gorm().Passwords (unfilled positions become '0';
// a row without a level keeps its old one) and marks the project modified
// and not compiled, also when nothing changed.
void StoreUserLevels(const TUserLevelRows& rows);

} // namespace dlg
