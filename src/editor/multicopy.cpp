#include "editor/multicopy.h"

#include "model/katypedata.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaobjtype.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/vrgbmp.h"

namespace ed {

namespace {

constexpr int kBit = 0;
constexpr int kWord = 1;

// The kind a mode byte gives (its high nibble), and its range class (low).
int KindOf(std::uint8_t mode) { return mode >> 4; }
std::uint8_t ClassOf(std::uint8_t bits) { return bits & 0x0F; }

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

void StepSingle(TDevRefFields& r, int kind, std::uint8_t rangeClass, int n, When when = When::Set)
{
    StepSingle(r, kind, rangeClass, n, when, r.PanelMem);
}

template <typename T>
T* As(TKaObj& obj)
{
    return dynamic_cast<T*>(&obj);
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
    switch (obj.ObjType) {
    case otNumericDisplay:
        if (auto* o = As<TKaVal>(obj))
            StepSingle(*o, kWord, ClassOf(o->Is32Bit), n);
        break;
    case otBitLamp:
        if (auto* o = As<TKaDevBmp>(obj))
            StepSingle(*o, kBit, 0, n);
        break;
    case otValueRangePicture:
        if (auto* o = As<TVrgBmp>(obj))
            StepSingle(*o, kWord, ClassOf(o->Is32Bit), n);
        break;
    case otMultiStatePicture:
        if (auto* o = As<TActBmp>(obj))
            StepSingle(*o, KindOf(o->StateMode), ClassOf(o->StateMode), n);
        break;
    case otBarGraph:
        if (auto* o = As<TProgBar>(obj))
            StepSingle(*o, kWord, ClassOf(o->Is32Bit), n);
        break;
    case otCircularMeter:
        if (auto* o = As<TCirMeter>(obj))
            StepSingle(*o, kWord, 0, n);
        break;
    case otMessageText:
        if (auto* o = As<TMsgTxt>(obj))
            StepSingle(*o, KindOf(o->StateMode), ClassOf(o->StateMode), n);
        break;
    case otButton:
        if (auto* o = As<TKaBtn>(obj)) {
            if (o->WriteAddr == ka::kNoDevAddr || o->BtnKind == bkNone)
                break;
            const int kind = KindOf(o->StateTarget);
            const std::uint8_t cls = ClassOf(o->Is32Bit);
            StepRef(o->WriteAddr, o->WriteText, o->WriteDevCode, o->WriteUseDevName, o->WritePanelMem, kind, cls, n,
                    When::Always);
            StepRef(o->ReadAddr, o->ReadText, o->ReadDevCode, o->ReadUseDevName, o->ReadPanelMem, kind, cls, n,
                    When::Set);
            StepRef(o->CallAddr, o->CallText, o->CallDevCode, o->CallUseDevName, o->CallPanelMem, kBit, 0, n,
                    When::Set);
        }
        break;
    case otTrendCurve:
        if (auto* o = As<TKaCurve>(obj))
            StepSingle(*o, kWord, 0, n, When::Always);
        break;
    case otXYCurve:
        // The curve keeps its own panel flag beside the inherited one.
        if (auto* o = As<TKaXyCurve>(obj))
            StepSingle(*o, kWord, 0, n, When::Always, o->PanelMem);
        break;
    case otClock:
        if (auto* o = As<TRtc>(obj))
            StepSingle(*o, kWord, 0, n, When::Always);
        break;
    case otLamp:
        if (auto* o = As<TLight>(obj))
            StepSingle(*o, KindOf(o->StateMode), ClassOf(o->StateMode), n, When::Always);
        break;
    case otNumericInput:
        if (auto* o = As<TKaGetVal>(obj)) {
            const std::uint8_t cls = ClassOf(o->Is32Bit);
            StepRef(o->WriteAddr, o->WriteText, o->WriteDevCode, o->WriteUseDevName, o->WritePanelMem, kWord, cls,
                    n, When::Set);
            StepRef(o->ReadAddr, o->ReadText, o->ReadDevCode, o->ReadUseDevName, o->ReadPanelMem, kWord, cls, n,
                    When::Set);
            StepRef(o->CallAddr, o->CallText, o->CallDevCode, o->CallUseDevName, o->CallPanelMem, kBit, 0, n,
                    When::Set);
        }
        break;
    case otBitLampWithValue:
        if (auto* o = As<TKaAdvDevBmp>(obj))
            StepSingle(*o, KindOf(o->WordMode), 0, n);
        break;
    default: break;
    }
}

} // namespace ed
