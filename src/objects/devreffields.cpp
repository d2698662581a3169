#include "devreffields.h"

#include "kaobj.h"
#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The fields of one reference from its stored form; the spare byte is the
// caller's.
void TakeRec(const TRecDevRef& rec, std::uint32_t& addr, bool& useDevName, bool& panelMem, std::uint8_t& station,
             std::uint8_t& port, std::uint8_t& devCode)
{
    addr = std::uint32_t(rec.Addr);
    useDevName = rec.UseDevName;
    panelMem = rec.PanelMem;
    station = rec.Station;
    port = rec.Port;
    devCode = rec.DevCode;
}

} // namespace

TRecDevRef TDevRefFields::DevRefRec(std::uint8_t spare) const
{
    return TRecDevRef::Make(std::int32_t(DevAddr), UseDevName, PanelMem, Station, Port, spare, DevCode);
}

void TDevRefFields::SetDevRefRec(const TRecDevRef& rec)
{
    TakeRec(rec, DevAddr, UseDevName, PanelMem, Station, Port, DevCode);
}

TRecDevRef TTriDevRefFields::WriteRefRec() const
{
    return TRecDevRef::Make(std::int32_t(WriteAddr), WriteUseDevName, WritePanelMem, WriteStation, WritePort,
                            WriteSpare, WriteDevCode);
}

TRecDevRef TTriDevRefFields::ReadRefRec() const
{
    return TRecDevRef::Make(std::int32_t(ReadAddr), ReadUseDevName, ReadPanelMem, ReadStation, ReadPort, ReadSpare,
                            ReadDevCode);
}

TRecDevRef TTriDevRefFields::CallRefRec() const
{
    return TRecDevRef::Make(std::int32_t(CallAddr), CallUseDevName, CallPanelMem, CallStation, CallPort, CallSpare,
                            CallDevCode);
}

void TTriDevRefFields::SetWriteRefRec(const TRecDevRef& rec)
{
    TakeRec(rec, WriteAddr, WriteUseDevName, WritePanelMem, WriteStation, WritePort, WriteDevCode);
    WriteSpare = rec.Spare;
}

void TTriDevRefFields::SetReadRefRec(const TRecDevRef& rec)
{
    TakeRec(rec, ReadAddr, ReadUseDevName, ReadPanelMem, ReadStation, ReadPort, ReadDevCode);
    ReadSpare = rec.Spare;
}

void TTriDevRefFields::SetCallRefRec(const TRecDevRef& rec)
{
    TakeRec(rec, CallAddr, CallUseDevName, CallPanelMem, CallStation, CallPort, CallDevCode);
    CallSpare = rec.Spare;
}

namespace ka {

int PrePrnDevRef(TKaObj& obj, gfx::Bitmap& sheet, int x, int y, const QString& devText)
{
    y = obj.PrePrnObjBasicInf(sheet, x, y);
    gfx::Canvas& canvas = sheet.canvas();
    sheet.SetHeight(sheet.Height() + std::abs(gfx::PointsToPixels(canvas.font.Size)));
    const QString line = QStringLiteral("Reference Device:") + devText;
    canvas.TextOut(x, y, line);
    return y + canvas.TextHeight(line);
}

void ComposeIntoPage(const TKaObj& obj, int w, int h, std::span<std::uint8_t> page)
{
    if (w <= 0 || h <= 0)
        return;
    const std::size_t packed = std::size_t(w) * std::size_t(h / 8);
    page = page.first(std::min(page.size(), packed));
    gfx::Bitmap sheet(w, h);
    TKaObj::DataToBmp(sheet, page);

    const QRect place(obj.Left() / obj.Zoom() / obj.DotW(), obj.Top() / obj.Zoom() / obj.DotH(),
                      obj.Width() / obj.Zoom() / obj.DotW(), obj.Height() / obj.Zoom() / obj.DotH());
    gfx::Canvas& canvas = sheet.canvas();
    canvas.brush = gfx::Brush{};
    canvas.FillRect(place);
    if (!obj.Bmp.Empty() && !place.isEmpty())
        canvas.StretchDraw(place, obj.Bmp.Image());
    TKaObj::BmpToData(sheet, page);
}

TFrameInset FrameInset(std::uint8_t objFrame, int w, int h)
{
    int m = 0;
    switch (objFrame) {
    case 2:
        if (w > 8 && h > 8)
            m = 3;
        break;
    case 3:
        if (w > 6 && h > 6)
            m = 2;
        break;
    case 1:
    case 4:
    case 5:
        if (w >= 5 && h >= 5)
            m = 1;
        break;
    default: break;
    }
    return {QRect(m, m, std::max(0, w - 2 * m), std::max(0, h - 2 * m)), 2 * m};
}

int FrameValueOffset(std::uint8_t objFrame)
{
    switch (objFrame) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
    }
}

} // namespace ka
