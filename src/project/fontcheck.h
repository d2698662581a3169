#pragma once
// Before a record stores a font name: a face that is not installed here gives
// way to the main form's font, so the panel and a later load agree on it.
#include "platform/gfx/font.h"

#include <QString>
#include <functional>

namespace prj {

using FontInstalledCheck = std::function<bool(const QString& face)>;

// Replaces the check (tests); an empty function restores the desktop's.
void SetFontInstalledCheck(FontInstalledCheck check);

// The desktop check counts a face as installed when the face that stands in
// for it (gfx::SubstituteFace) is. Each face's answer is kept until the
// application's fonts change (or the check is replaced).
bool FontInstalled(const QString& face);

// A face that is not installed takes the main form's font name, and the
// whole main form's font when the font's size is 0.
void CheckObjFont(gfx::Font& font);

} // namespace prj
