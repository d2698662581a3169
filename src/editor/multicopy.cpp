#include "editor/multicopy.h"

#include "model/katypedata.h"
#include "objects/kabtn.h"
#include "objects/kaxycurve.h"
#include "objects/refclass.h"

namespace ed {

namespace {

enum class When { Set, Always };

void StepRef(std::uint32_t& addr, QString& text, std::uint8_t& devCode, bool named, bool panel, int kind,
             std::uint8_t rangeClass, int n, When when)
{
    if (when == When::Set && addr == ka::kNoDevAddr)
        return;
    mdl::TDevQuery q{.Kind = kind, .RangeClass = rangeClass, .DevCode = devCode, .Named = named, .PanelMem = panel};
    for (int i = 0; i < n; ++i)
        addr = KaType().NextDevAddr(addr, q);
    devCode = q.DevCode;
    text = KaType().AddrToDevText(addr, q);
}

void StepSingle(TDevRefFields& r, int kind, std::uint8_t rangeClass, int n, When when, bool panel)
{
    StepRef(r.DevAddr, r.DevText, r.DevCode, r.UseDevName, panel, kind, rangeClass, n, when);
}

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
    return numbering == 1 ? v * cell.Col + cell.Row : h * cell.Row + cell.Col;
}

QPoint CopyPlace(QPoint source, QSize size, TCopyCell cell, int gapX, int gapY, QSize client)
{
    int left = source.x() + cell.Col * (gapX + size.width());
    if (client.width() <= left + size.width())
        left = client.width() - size.width();
    int top = source.y() + cell.Row * (gapY + size.height());
    if (client.height() <= top + size.height())
        top = client.height() - size.height();
    return {left, top};
}

void IncObjAddr(TKaObj& obj, int n)
{
    const std::optional<ka::TRefClass> cls = ka::RefClassOf(obj);
    if (!cls)
        return;
    if (auto* r = dynamic_cast<TTriDevRefFields*>(&obj)) {
        // A button writes only where it has a kind and a device; it steps
        // its write reference even when that names nothing yet.
        When write = When::Set;
        if (const auto* btn = As<TKaBtn>(obj)) {
            if (r->WriteAddr == ka::kNoDevAddr || btn->BtnKind == bkNone)
                return;
            write = When::Always;
        }
        StepRef(r->WriteAddr, r->WriteText, r->WriteDevCode, r->WriteUseDevName, r->WritePanelMem, cls->Kind,
                cls->RangeClass, n, write);
        StepRef(r->ReadAddr, r->ReadText, r->ReadDevCode, r->ReadUseDevName, r->ReadPanelMem, cls->Kind,
                cls->RangeClass, n, When::Set);
        StepRef(r->CallAddr, r->CallText, r->CallDevCode, r->CallUseDevName, r->CallPanelMem, ka::kBitRef, 0, n,
                When::Set);
    } else if (auto* r = dynamic_cast<TDevRefFields*>(&obj)) {
        // Curves, clocks and lamps step a reference that names nothing too.
        const bool always = obj.ObjType == otTrendCurve || obj.ObjType == otXYCurve || obj.ObjType == otClock ||
                            obj.ObjType == otLamp;
        // The XY curve keeps its own panel flag beside the inherited one.
        const auto* xy = As<TKaXyCurve>(obj);
        StepSingle(*r, cls->Kind, cls->RangeClass, n, always ? When::Always : When::Set,
                   xy ? xy->PanelMem : r->PanelMem);
    }
}

} // namespace ed
