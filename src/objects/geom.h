#pragma once
// A drawn shape: line, rectangle, ellipse, quarter arc, chord, pie or
// polyline, outlined or filled in black. It paints with AND, so the white of
// its picture lets what lies below show through. The shape is the one kind
// that writes and reads its own object record.
#include "kaobj.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <span>

using TGeomType = std::uint8_t;

enum GeomTypeCode : TGeomType {
    gtNone = 0,
    gtLine = 1,
    gtRectangle = 2,
    gtFilledRectangle = 3,
    gtEllipse = 4,
    gtFilledEllipse = 5,
    gtQuarterArc = 6,
    gtChord = 7,
    gtFilledChord = 8,
    gtPie = 9,
    gtFilledPie = 10,
    gtPolyline = 11,
};

// Corner order of the shape in its box, i.e. the direction of the drag.
using TDrawType = std::uint8_t;

enum DrawTypeCode : TDrawType {
    Draw_Lu_Rd = 0, // left-up to right-down
    Draw_Ld_Ru = 1, // left-down to right-up
    Draw_Ru_Ld = 2, // right-up to left-down
    Draw_Rd_Lu = 3, // right-down to left-up
};

class TGeom : public TKaObj {
public:
    static constexpr int kMaxPoints = 100;
    // Bytes of the record before the points; the points take 4 bytes each,
    // followed by width, height and picture byte count (2 bytes each).
    static constexpr std::size_t kRecFieldsEnd = 20;
    static constexpr std::size_t kRecTailSize = 6;

    explicit TGeom(gfx::ControlHost* owner = nullptr);

    TGeomType GeomKind = gtNone;
    TDrawType DrawType = Draw_Lu_Rd;
    // Polyline corners in picture pixels (panel pixels times the dot size),
    // relative to the object's top-left corner.
    std::array<QPoint, kMaxPoints> Points{};
    int PointCount = 0;
    int PolyWidth = 0; // picture size the points refer to
    int PolyHeight = 0;

    // Set the shape from a drag from (x0, y0) to (x1, y1), or for a polyline
    // from its corner points; page editor pixels. At most kMaxPoints are kept.
    void ObjGeomSet(TGeomType kind, std::span<const QPoint> pts, int x0, int y0, int x1, int y1);
    // Place and size the object around the first PointCount of pts (no more
    // than pts holds) and keep them as the polyline.
    void SetPolyPt(std::span<const QPoint> pts);
    void SetDrawType(TDrawType value);

    void Paint(gfx::Canvas& canvas) override;
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;

    // The shape record: head, kind, pen style and width, draw type,
    // transparency, the points, picture size in panel pixels, the packed
    // picture. Writes it at pos and returns its length; 0, and nothing
    // written, when it cannot be stored: a bound of the head outside 16
    // bits, bounds or a picture too large for a record.
    int ObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const override;
    // The record; empty when it cannot be stored.
    std::vector<std::uint8_t> RecordBytes() const;
    // Read a shape record (rec may run on past it). Returns the record length,
    // or -1 when the record is damaged; then the shape is left unchanged.
    int DataToObj(std::span<const std::uint8_t> rec) override;

private:
    void RescalePoints();
    void DrawKind(gfx::Canvas& canvas, int w, int h);
};
