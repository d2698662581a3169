#pragma once
// Clock: shows the panel's time, weekday or date. The editor shows a built-in
// picture of the display pattern in the size of the panel font.
#include "devreffields.h"
#include "kaobj.h"

class TRtc : public TKaObj, public TDevRefFields {
public:
    explicit TRtc(gfx::ControlHost* owner = nullptr);

    std::uint8_t TimeType = 0; // low 4 bits: 0 time, 1 weekday, 2 date
    std::uint8_t HPos = 0; // 0 left, 1 right, 2 centre (others: left)
    std::uint8_t VPos = 2; // for the panel; the editor always centres vertically
    QString ResName = QStringLiteral("HHMMSS_805"); // FmtName + CellName
    QString FmtName = QStringLiteral("HHMMSS");
    QString CellName = QStringLiteral("_805");

    void BmpRePaint() override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;
};
