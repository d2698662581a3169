#pragma once
// What a stored record does not carry, put back right after a converter has
// filled an object or a page record: device texts rebuilt through the codec
// of the current controller, the page's marks of keys bound to objects, two
// normalised values, and an object cut back to the page's screen. While the
// page pastes, a reference the controller cannot name is moved to its default
// device, so objects copied from a project for another controller stay valid.
// Freshly drawn objects do not come here; an object that grew in the editor
// is kept on the screen by KeepOnScreen.
#include "objects/kaobj.h"
#include "project/pagedata.h"

#include <QSize>
#include <cstdint>

namespace prj {

// The page's screen in control pixels: the panel's screen times the page's
// zoom times the pixel scale.
std::int64_t ScreenExtentWidth(const THmPageData& page);
std::int64_t ScreenExtentHeight(const THmPageData& page);

void FixObjAfterLoad(THmPageData& page, TKaObj& obj);

// After an edit that can grow obj (a picture loaded, a font, a state count,
// a text, its size typed): what the panel's screen cannot hold is cut (a
// multi-state picture's pictures with it), then obj moves back left and up
// until it ends inside the screen. The screen is the panel's, at obj's own
// zoom. True when obj moved or was cut.
bool KeepOnScreen(TKaObj& obj);
// The same on a screen of that size in control pixels (a page window's).
bool KeepOnScreen(TKaObj& obj, QSize screen);

// The page-record fix-ups act only while page pastes: page records store no
// texts, so a plain load has nothing to rebuild.
void FixPgJmpAfterLoad(const THmPageData& page, TPgJmpRec& rec);
void FixPgFunKeyAfterLoad(const THmPageData& page, TPgFunKeyRec& rec);
void FixPgSysAfterLoad(const THmPageData& page, TPgSysRec& rec);

} // namespace prj
