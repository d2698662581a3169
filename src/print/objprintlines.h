#pragma once
// The lines an object prints in the object data of a page: its heading with
// position and size in panel pixels, then what its type has to say (text
// lines, or its device reference). Measuring and drawing both count these.
#include <QString>
#include <QStringList>

class TKaObj;

namespace prn {

// "--- " + note + " --- (X,Y) = (x,y)       [W,H] = [w,h]".
QString ObjHeadingLine(const TKaObj& obj);
// The lines after the heading; none for types without a reference or text.
QStringList ObjDataLines(const TKaObj& obj);

} // namespace prn
