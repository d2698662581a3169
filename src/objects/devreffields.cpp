/*
 * Packs the fields of a device reference into a TRecDevRef and spreads such a record back over
 * them, for a single reference and for the write, read and call ones, and prints the reference
 * line of a device-bound object. Packing and spreading pass the fields in the same order, so a
 * change to one side needs the same change on the other.
 */
#include "devreffields.h"

#include "kaobj.h"
#include "platform/gfx/bitmap.h"

#include <cstdlib>

TRecDevRef TDevRefFields::DevRefRec(std::uint8_t spare) const
{
    // The address goes in as a signed number, so 0xFFFFFFFF, no device, is passed as -1.
    return TRecDevRef::Make(std::int32_t(DevAddr), UseDevName, PanelMem, Station, Port, spare, DevCode);
}

void TDevRefFields::SetDevRefRec(const TRecDevRef& rec)
{
    std::uint8_t spare = 0; // TKaObj::RefSpare, which the caller keeps
    rec.Spread(DevAddr, UseDevName, PanelMem, Station, Port, spare, DevCode);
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
    rec.Spread(WriteAddr, WriteUseDevName, WritePanelMem, WriteStation, WritePort, WriteSpare, WriteDevCode);
}

void TTriDevRefFields::SetReadRefRec(const TRecDevRef& rec)
{
    rec.Spread(ReadAddr, ReadUseDevName, ReadPanelMem, ReadStation, ReadPort, ReadSpare, ReadDevCode);
}

void TTriDevRefFields::SetCallRefRec(const TRecDevRef& rec)
{
    rec.Spread(CallAddr, CallUseDevName, CallPanelMem, CallStation, CallPort, CallSpare, CallDevCode);
}

namespace ka {

int PrePrnDevRef(TKaObj& obj, gfx::Bitmap& sheet, int x, int y, const QString& devText)
{
    y = obj.PrePrnObjBasicInf(sheet, x, y);
    gfx::Canvas& canvas = sheet.canvas();
    // The sheet must grow before the text is drawn, as pixels below its bottom edge would be lost;
    // std::abs keeps a negative font size from shrinking it.
    sheet.SetHeight(sheet.Height() + std::abs(gfx::PointsToPixels(canvas.font.Size)));
    const QString line = QStringLiteral("Reference Device:") + devText;
    canvas.TextOut(x, y, line);
    return y + canvas.TextHeight(line);
}

} // namespace ka
