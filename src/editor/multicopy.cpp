/*
 * Lays out the copies of a multiple copy and moves each copy's device references on by its copy
 * number. A cell gives both the copy's place and its number, and that number is the count of steps
 * its addresses take through KaType(). Cells are listed column by column while numbers may run
 * along the rows, so they need not come in rising order: a 2 by 2 grid gives 2, 1, 3. TAddrSteps
 * therefore keeps each trail of addresses and can answer for a step taken earlier.
 */
#include "editor/multicopy.h"

#include "model/katypedata.h"
#include "objects/kabtn.h"
#include "objects/kaxycurve.h"
#include "objects/refclass.h"

#include <algorithm>

namespace ed {

namespace {

enum class When { Set, Always };

// Where the references of one object are stepped: their slot in the steps
// kept, when there are any.
struct Stepper {
    int N = 0;
    TAddrSteps* Steps = nullptr;
    int Slot = 0;

    void Ref(std::uint32_t& addr, QString& text, std::uint8_t& devCode, bool named, bool panel, int kind,
             std::uint8_t rangeClass, When when)
    {
        // The slot is taken before an unset reference is skipped, so the read and call references
        // keep slots 1 and 2 whatever the write reference holds.
        const int slot = Slot++;
        if (when == When::Set && addr == ka::kNoDevAddr)
            return;
        mdl::TDevQuery q{.Kind = kind, .RangeClass = rangeClass, .DevCode = devCode, .Named = named, .PanelMem = panel};
        if (Steps) {
            const TAddrSteps::Step step = Steps->After(slot, {addr, q}, N);
            addr = step.Addr;
            q.DevCode = step.DevCode;
        } else {
            for (int i = 0; i < N; ++i)
                addr = KaType().NextDevAddr(addr, q);
        }
        // The device code travels with the address: the text is built from the pair as it stands
        // after the last step.
        devCode = q.DevCode;
        text = KaType().AddrToDevText(addr, q);
    }
};

template <typename T>
const T* As(const TKaObj& obj)
{
    return dynamic_cast<const T*>(&obj);
}

} // namespace

std::vector<TCopyCell> CopyCells(int h, int v)
{
    std::vector<TCopyCell> cells;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < v; ++j)
            if (i != 0 || j != 0)
                cells.push_back({i, j});
    return cells;
}

int CopyNumber(TCopyCell cell, int h, int v, int numbering)
{
    // With 3 columns and 2 rows, cell (1, 1) is copy 2 * 1 + 1 = 3 counted down the columns and 3
    // * 1 + 1 = 4 counted along the rows.
    return numbering == 1 ? v * cell.Col + cell.Row : h * cell.Row + cell.Col;
}

QPoint CopyPlace(QPoint source, QSize size, TCopyCell cell, int gapX, int gapY, QSize client)
{
    // In a client 320 wide, a copy 100 wide from left 10 with gap 4 comes to 10 + 3 * 104 = 322 in
    // column 3 and is put back to 220.
    int left = source.x() + cell.Col * (gapX + size.width());
    if (client.width() <= left + size.width())
        left = client.width() - size.width();
    int top = source.y() + cell.Row * (gapY + size.height());
    if (client.height() <= top + size.height())
        top = client.height() - size.height();
    return {left, top};
}

TAddrSteps::Step TAddrSteps::After(int slot, const Start& start, int n)
{
    Trail& trail = trails_[std::size_t(slot)];
    // A trail serves one start; a different address or query begins it anew, with the start itself
    // as step 0.
    if (trail.Steps.empty() || !(trail.From == start)) {
        trail.From = start;
        trail.Steps.assign(1, {start.Addr, start.Query.DevCode});
    }
    // Only missing steps are taken: after n = 1, a call with n = 3 adds two.
    while (int(trail.Steps.size()) <= n) {
        mdl::TDevQuery q = start.Query;
        q.DevCode = trail.Steps.back().DevCode;
        const std::uint32_t next = KaType().NextDevAddr(trail.Steps.back().Addr, q);
        trail.Steps.push_back({next, q.DevCode});
    }
    return trail.Steps[std::size_t(std::max(n, 0))];
}

void IncObjAddr(TKaObj& obj, int n, TAddrSteps* steps)
{
    const std::optional<ka::TRefClass> cls = ka::RefClassOf(obj);
    if (!cls)
        return;
    Stepper step{n, steps};
    if (auto* r = dynamic_cast<TTriDevRefFields*>(&obj)) {
        // A button writes only where it has a kind and a device; it steps
        // its write reference even when that names nothing yet.
        When write = When::Set;
        if (const auto* btn = As<TKaBtn>(obj)) {
            if (r->WriteAddr == ka::kNoDevAddr || btn->BtnKind == bkNone)
                return;
            write = When::Always;
        }
        step.Ref(r->WriteAddr, r->WriteText, r->WriteDevCode, r->WriteUseDevName, r->WritePanelMem, cls->Kind,
                 cls->RangeClass, write);
        step.Ref(r->ReadAddr, r->ReadText, r->ReadDevCode, r->ReadUseDevName, r->ReadPanelMem, cls->Kind,
                 cls->RangeClass, When::Set);
        // The call reference steps as ka::kBitRef with range class 0, not by the object's own
        // class.
        step.Ref(r->CallAddr, r->CallText, r->CallDevCode, r->CallUseDevName, r->CallPanelMem, ka::kBitRef, 0,
                 When::Set);
    } else if (auto* r = dynamic_cast<TDevRefFields*>(&obj)) {
        // Curves, clocks and lamps step a reference that names nothing too.
        const bool always = obj.ObjType == otTrendCurve || obj.ObjType == otXYCurve || obj.ObjType == otClock ||
                            obj.ObjType == otLamp;
        // The XY curve keeps its own panel flag beside the inherited one.
        const auto* xy = As<TKaXyCurve>(obj);
        step.Ref(r->DevAddr, r->DevText, r->DevCode, r->UseDevName, xy ? xy->PanelMem : r->PanelMem, cls->Kind,
                 cls->RangeClass, always ? When::Always : When::Set);
    }
}

} // namespace ed
