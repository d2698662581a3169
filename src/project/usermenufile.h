#pragma once
// The user-menu files: the screens a panel model shows as its own menu, in
// the project file's container with a shorter header (machine id, panel
// model, version, link station and the link port's settings), an empty
// segment at 512, then one segment per screen from image offset 0 on. The
// program ships one file per model that has a user menu; a saved one goes
// to the per-user folder and is read from there first.
#include "objects/result.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace prj {

// Relative to a data folder, "UserMenu/Qv04/UserMenu.Men" for panel model 0
// and "UserMenu/Qv02/UserMenu.Men" for 1; empty for a model without one.
QString UserMenuFileName(int model);
// The file the user menu of model is read from: the per-user copy, else the
// program's; empty when the model has none or neither exists.
QString UserMenuFileToRead(int model);
// Where the user menu of model is saved (the per-user folder); empty when
// the model has none.
QString UserMenuSavePath(int model);

// The caption of user-menu screen index: the user-menu item's caption, "-"
// and the index.
QString UserMenuScreenCaption(int index);

// Reads the user menu of model into the released project: view mode 2, the
// header's machine and panel model with the model's data, an image buffer
// of the object-data region, zeros; then each screen into the image at its
// offset, into a record of Gorm().UserMenuRecs and into a window of its own;
// Gorm().UserMenuOffsets holds every start and the last end. A missing,
// unreadable or damaged file (a header or segment cut short, a segment out
// of order or beyond the image buffer, stray bytes) fails with the file and
// the offset and changes nothing.
ka::Result ReadUserMenuFile(int model);

// The file's bytes from Gorm().UserMenuRecs, each screen where the last
// one ended.
std::vector<std::uint8_t> UserMenuFileBytes();

// Saves the user menu when it has changes and the user agrees: 2 when the
// screens do not fit the panel's main-menu region or the image buffer
// (message 26), when the user cancels or when the file cannot be written
// (Gorm().Modified stays); 6 written; 7 nothing changed or the user chose
// not to save.
int SaveUserMenuFile();

} // namespace prj
