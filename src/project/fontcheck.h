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
// for it (gfx::SubstituteFace) is, or when the font configuration matches it
// to a font of its own (not only to the default font). Each face's answer is kept until the
// application's fonts change (or the check is replaced).
bool FontInstalled(const QString& face);

// Whether a font family of face's own, or of the face that stands in for it,
// is installed: what a new object may be given. Generic names such as
// "Sans Serif" are not families.
bool FamilyInstalled(const QString& face);

// A face that is not installed takes the main form's font name, and the
// whole main form's font when the font's size is 0.
void CheckObjFont(gfx::Font& font);

} // namespace prj
