#pragma once
// The multiple copy's layout: the cells of the grid in the order copies are
// made, each cell's copy number, where a copy lands, and the stepping of a
// copy's device addresses by its number. Shared by the screen page and the
// boot-screen image page.
#include <QPoint>
#include <QSize>
#include <vector>

class TKaObj;

namespace ed {

struct TMultiCopySettings {
    int H = 2; // columns, the source's included
    int V = 2; // rows, the source's included
    int GapH = 2; // panel pixels between columns
    int GapV = 2;
    bool StepAddr = true;
    int Numbering = 0; // 0 along each row, then down; 1 down each column, then right
};

struct TCopyCell {
    int Col = 0;
    int Row = 0;
    bool operator==(const TCopyCell&) const = default;
};

// Every cell but the source's (0, 0), column by column.
std::vector<TCopyCell> CopyCells(int h, int v);
// The copy number of cell; the source is 0.
int CopyNumber(TCopyCell cell, int h, int v, int numbering);

// Where the copy of cell lands: source is the source's top-left, size the
// copy's size, gapX and gapY the gaps in window pixels. A copy that would
// reach or pass the client's right (bottom) edge is put flush with it.
QPoint CopyPlace(QPoint source, QSize size, TCopyCell cell, int gapX, int gapY, QSize client);

// Steps every device reference obj's kind carries n addresses on, through
// the loaded controller, and rebuilds their texts. A button without a write
// device or without a kind keeps all of them; an unset reference stays
// unset except in the kinds that always address a device.
void IncObjAddr(TKaObj& obj, int n);

} // namespace ed
