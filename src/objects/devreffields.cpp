#include "devreffields.h"

#include "kaobj.h"
#include "platform/gfx/bitmap.h"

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

} // namespace ka
