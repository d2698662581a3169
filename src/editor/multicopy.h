#pragma once
// The multiple copy's layout: the cells of the grid in the order copies are
// made, each cell's copy number, where a copy lands, and the stepping of a
// copy's device addresses by its number. Shared by the screen page and the
// boot-screen image page.
#include "model/devcodec.h"

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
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

// The addresses each device reference of one source passes through as it is
// stepped on: the copies of a multiple copy all step from the source's, each
// by its number, so a step once taken is not taken again for a later copy.
class TAddrSteps {
public:
    struct Step {
        std::uint32_t Addr = 0;
        std::uint8_t DevCode = 0;
    };
    // The start a trail steps from and the rules it steps by.
    struct Start {
        std::uint32_t Addr = 0;
        mdl::TDevQuery Query;
        bool operator==(const Start& o) const
        {
            return Addr == o.Addr && Query.Kind == o.Query.Kind && Query.RangeClass == o.Query.RangeClass &&
                   Query.DevCode == o.Query.DevCode && Query.Named == o.Query.Named &&
                   Query.PanelMem == o.Query.PanelMem;
        }
    };
    // Reference slot (0-2, in the order an object's references are stepped)
    // after n steps from start.
    Step After(int slot, const Start& start, int n);

private:
    struct Trail {
        Start From;
        std::vector<Step> Steps; // Steps[i]: after i steps
    };
    std::array<Trail, 3> trails_;
};

// Steps every device reference obj's kind carries n addresses on, through
// the loaded controller, and rebuilds their texts. A button without a write
// device or without a kind keeps all of them; an unset reference stays
// unset except in the kinds that always address a device. steps, when
// given, keeps the steps for the next copy of the same source.
void IncObjAddr(TKaObj& obj, int n, TAddrSteps* steps = nullptr);

} // namespace ed
