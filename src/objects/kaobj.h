#pragma once
// The base of every screen object: a windowless control that keeps a
// monochrome picture of itself (Bmp) at zoom-1 resolution, i.e. panel pixels
// times the dot size, and knows its geometry in editor pixels, dots and panel
// pixels.
#include "kaobjtype.h"
#include "objrechead.h"
#include "platform/gfx/bitmap.h"
#include "result.h"
#include "platform/gfx/control.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ka {
class RecordSink;
}

// Frame drawn into an object's picture: 0 none, 1 single line, 2 double line,
// 3 bold, 4 dashed, 5 dotted; other values draw nothing.
using TObjFrameKind = std::uint8_t;

class TKaObj;
using TKaObjKeyEvent = std::function<void(TKaObj& sender, int& key, Qt::KeyboardModifiers shift)>;

class TKaObj : public gfx::Control {
public:
    explicit TKaObj(gfx::ControlHost* owner = nullptr);
    ~TKaObj() override;

    // --- fields ---
    int ObjSize = 1; // editor zoom factor
    TKaObjType ObjType = 0;
    TObjFrameKind ObjFrame = 0;
    int OWidth = 0; // control size last set through SetWidth / SetHeight
    int OHeight = 0;
    const std::uint8_t* GlyphTable = nullptr; // built-in glyph table chosen by SetGlyphTable
    TKaObjKeyEvent OnKeyDown;
    int DotHeight = 1; // editor pixels per panel pixel at zoom 1
    int DotWidth = 1;
    std::array<QPoint, 4> SelRgn{}; // control corners: top-left, top-right, bottom-right, bottom-left
    bool ResizeBmp = false; // SetWidth / SetHeight also resize the picture
    int DataVersion = 0; // project file version of the data the object came from
    std::uint8_t WideText = 0; // texts were read as UTF-16
    gfx::Bitmap Bmp; // the object picture; its canvas carries the preview font
    bool FixedScale = false; // Paint scales by zoom x dot instead of stretching to the control
    QString NoteText;
    int fontsize = 0; // built-in panel font 0..3 (FontSet)
    std::uint8_t GlyphWidth = 0;
    std::uint8_t GlyphHeight = 0;
    std::uint8_t RefSpare = 0; // spare byte of the first device reference, kept as read

    // --- overridable behaviour ---
    void Paint(gfx::Canvas& canvas) override;
    virtual void BmpRePaint() {}
    // Compose the object into a packed page image of w x h panel pixels.
    virtual void PaintData(int w, int h, std::span<std::uint8_t> page);
    // The eight selection handles, while the object is Selected() on its host.
    virtual void SelRect(gfx::Canvas& canvas);
    // A kind with pictures takes picture into state (or its image); refused,
    // and nothing changed, when there is no such state or the object could
    // no longer be stored with it (ka::CheckRecord).
    virtual ka::Result BmpCopyIn(const gfx::Bitmap& picture, int state);
    // Pack the picture in panel format into dst (zeroed first; at most
    // dst.size() bytes are written).
    virtual void BmpDataGet(std::span<std::uint8_t> dst) const;
    virtual void SetObjFrame(std::uint8_t kind);
    virtual void SetWidth(int a);
    virtual void SetHeight(int a);
    // A kind that writes its own record writes it at pos and returns its
    // length; 0 for every other kind, and when the record cannot be stored.
    virtual int ObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const;
    // A kind that reads its own record reads it and returns the bytes used
    // (negative when the record is damaged); 0 for every other kind.
    virtual int DataToObj(std::span<const std::uint8_t> rec);
    virtual int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y);

    // The same record as ObjTempChx, into a growing memory buffer.
    int ObjDataChx(std::vector<std::uint8_t>& buffer, std::uint32_t pos) const;

    // --- geometry ---
    void SetObjType(TKaObjType type);
    void SetObjSize(int zoom);
    void RecordSelRgn();
    QString GetObjLocate() const;
    QString GetObjSize() const;
    QString GetObjLocateSize() const;
    int PrePrnObjBasicInf(gfx::Bitmap& sheet, int x, int y);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Divisors that stay usable when a stored or hand-set value is 0.
    int Zoom() const { return ObjSize > 0 ? ObjSize : 1; }
    int DotW() const { return DotWidth > 0 ? DotWidth : 1; }
    int DotH() const { return DotHeight > 0 ? DotHeight : 1; }

    // --- picture ---
    void ObjFramePaint();
    void BmpClear();
    int BmpSizeGet() const;
    std::vector<std::uint8_t> BmpData() const; // BmpSizeGet bytes, packed
    void BmpDataSet(std::span<const std::uint8_t> data);
    static void BmpToData(const gfx::Bitmap& b, std::span<std::uint8_t> dst);
    static void DataToBmp(gfx::Bitmap& b, std::span<const std::uint8_t> data);
    static void BmpModify(gfx::Bitmap& b);
    void GridRePaint();
    static void BmpLeftToRight(gfx::Bitmap& b);
    static void BmpTopToBottom(gfx::Bitmap& b);
    int BmpHeight() const { return Bmp.Height(); }
    int BmpWidth() const { return Bmp.Width(); }
    void BmpWidthSet(int w) { Bmp.SetWidth(w); }
    void BmpHeightSet(int h) { Bmp.SetHeight(h); }

    // Dot scaling: shrink the picture to panel pixels before drawing at panel
    // resolution, then grow it back by the dot size, stretching the drawing.
    void ShrinkToPanel();
    void GrowToDots();
    int PanelWidth() const { return Bmp.Width() / DotW(); }
    int PanelHeight() const { return Bmp.Height() / DotH(); }

    // --- panel font and text measuring ---
    // Choose the panel font n (0..3) of a kind that has one: preview font of
    // the picture's canvas and glyph cell. Any n is stored; values outside
    // 0..3 change no font. Kinds without a panel font ignore the call.
    void FontSet(int n);
    // The preview name and point size of panel font n put into font; false,
    // and font unchanged, outside 0..3.
    static bool PanelPreviewFont(gfx::Font& font, int n);
    // GlyphTable := the glyphs of font n, null outside 0..3; nothing else
    // changes (the panel font is FontSet's).
    void SetGlyphTable(int n);
    // The preview font laid out on the panel's fixed glyph pitch: each
    // character of text written separately, GlyphWidth apart.
    void TextOutBmp(gfx::Bitmap& b, int x, int y, const QString& text) const;
    // Size of a text in the picture's canvas font; "&" is a printed
    // character like any other. An empty text measures 0.
    int GetWideTextWidth(const QString& s) const;
    int GetWideTextHeight(const QString& s) const;
    // A white w x h picture with s drawn at (0, 0) in the image font: the
    // rendered state texts that records carry. Sizes below 0 count as 0.
    gfx::Bitmap TextPicture(const QString& s, int w, int h) const;

    // Load the built-in picture of that name into the picture, which takes
    // its size. false, and the picture unchanged, when there is none.
    bool BmpLoadResource(QStringView name);

    // --- record head ---
    // Type and rectangle in panel pixels; length, style and size left 0.
    TObjRecHead RecHeadGeometry() const;
    // Whether every bound of that rectangle fits its 16-bit field; a head
    // with a bound outside 0..65535 would wrap, so it is not stored.
    bool RecHeadInRange() const;
    // The head the page data writer stores: with the image font's style bits
    // and point size (0 stored as 8).
    TObjRecHead PageRecHead() const;
    // The head as this library writes it for its own records (the shape):
    // no length, no style, the point size as it is.
    int BaseObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const;
    int BaseObjDataChx(std::vector<std::uint8_t>& buffer, std::uint32_t pos) const;
    // Take type and rectangle from a stored head; 14, or -1 when fewer bytes
    // than a head are given.
    int DataToBaseObj(std::span<const std::uint8_t> rec);
    static bool TempRecord(ka::RecordSink& sink, std::uint32_t pos, std::span<const std::uint8_t> src, bool swap);
    static void ByteSwap(std::uint8_t* dst, const std::uint8_t* src, int n);

protected:
    void DrawFrameSides(gfx::Canvas& canvas, int x0, int y0, int x1, int y1);

private:
    // X0, Y0, X1, Y1 of the record head before they are narrowed to 16 bits.
    std::array<int, 4> RecBounds() const;
};
