#pragma once
// The panel the page-window tests draw on: 128 x 64 panel pixels, one
// screen pixel each, 256 KiB of object data.
#include "model/katypedata.h"
#include "model/projectmodel.h"

namespace testing_mw {

inline void UseSmallPanel()
{
    KaType().ScreenWidth = 128;
    KaType().ScreenHeight = 64;
    TProjectModel& g = Gorm();
    g.GridWidth = 1;
    g.GridHeight = 1;
    g.ObjDataAddrEnd = 0x40000;
}

} // namespace testing_mw
