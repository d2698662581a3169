/*
 * Gives page objects their geometry, selection marks, frame, bitmap, panel font and record head.
 * Three scales meet here: the control is measured in screen pixels, dividing by Zoom gives bitmap
 * pixels, and dividing those by DotW or DotH gives panel pixels, the unit of the records. Drawing
 * code calls ShrinkToPanel, draws one pixel per panel pixel and ends with GrowToDots. Derived
 * classes override the painting and record methods, whose versions here do little or nothing.
 * Changes of type and zoom also refresh SelRgn, the outline kept from the control's bounds.
 */
#include "kaobj.h"

#include "bigendian.h"
#include "kindrules.h"
#include "panelbitmap.h"
#include "panelfont.h"
#include "pictureresource.h"
#include "recordlayout.h"
#include "recordsink.h"

#include <algorithm>

TKaObj::TKaObj(gfx::ControlHost* owner)
{
    SetParent(owner);
    SetBounds(0, 0, 0, 0);
    Transparent = false;
}

TKaObj::~TKaObj() = default;

// ---------------------------------------------------------------- painting

void TKaObj::Paint(gfx::Canvas& canvas)
{
    if (!Bmp.Empty()) {
        const QImage& image = Bmp.Image();
        // Without a fixed scale the image is stretched to the control, whatever its own size.
        if (!FixedScale) {
            canvas.StretchDraw(QRect(0, 0, Width(), Height()), image);
        } else if (Zoom() == 1) {
            // Copies pixel for pixel, limited to what control and image share, so a size mismatch
            // cuts the image or leaves a rest uncovered instead of distorting it.
            const QRect part = QRect(0, 0, Width(), Height()).intersected(image.rect());
            canvas.CopyRect(part, image, part);
        } else {
            // Here the size comes from the image and may differ from the control's.
            canvas.StretchDraw(QRect(0, 0, image.width() * Zoom() * DotW(), image.height() * Zoom() * DotH()), image);
        }
    }
    if (Selected())
        SelRect(canvas);
}

void TKaObj::PaintData(int, int, std::span<std::uint8_t>) {}

void TKaObj::SelRect(gfx::Canvas& canvas)
{
    if (!Selected())
        return;
    const gfx::Pen keep = canvas.pen;
    canvas.pen = gfx::Pen{};
    // The eight handles have sides of two zoomed pixels and lie inside the control. With w 40 and
    // zoom 1, the upper middle one runs from 19 to 21.
    const int s = Zoom(), w = Width(), h = Height();
    const int w2 = w / 2, h2 = h / 2;
    canvas.Rectangle(0, 0, 2 * s, 2 * s);
    canvas.Rectangle(w2 - s, 0, w2 + s, 2 * s);
    canvas.Rectangle(w - 2 * s, 0, w, 2 * s);
    canvas.Rectangle(w - 2 * s, h2 - s, w, h2 + s);
    canvas.Rectangle(w - 2 * s, h - 2 * s, w, h);
    canvas.Rectangle(w2 - s, h - 2 * s, w2 + s, h);
    canvas.Rectangle(0, h - 2 * s, 2 * s, h);
    canvas.Rectangle(0, h2 - s, 2 * s, h2 + s);
    canvas.pen = keep;
}

ka::Result TKaObj::BmpCopyIn(const gfx::Bitmap&, int) { return {}; }

void TKaObj::SetObjFrame(std::uint8_t kind)
{
    ObjFrame = kind;
    ObjFramePaint();
}

void TKaObj::DrawFrameSides(gfx::Canvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y0);
    canvas.MoveTo(x1, y0);
    canvas.LineTo(x1, y1);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x0, y1);
    canvas.MoveTo(x0, y1);
    canvas.LineTo(x0, y0);
}

void TKaObj::ObjFramePaint()
{
    gfx::Canvas& canvas = Bmp.canvas();
    // The far sides lie on the last pixel column and row, hence the - 1.
    int x0 = 0, y0 = 0, x1 = Bmp.Width() - 1, y1 = Bmp.Height() - 1;
    canvas.pen.Width = 1;
    canvas.pen.Style = gfx::PenStyle::Solid;
    switch (ObjFrame) {
    case 4: canvas.pen.Style = gfx::PenStyle::Dash; break;
    case 5: canvas.pen.Style = gfx::PenStyle::Dot; break;
    case 3:
        canvas.pen.Width = 2;
        // The wider pen needs the start moved in by one pixel so that the line isn't cut at the
        // left and top edges.
        x0 = y0 = 1;
        break;
    default: break;
    }
    switch (ObjFrame) {
    case 1:
    case 4:
    case 5: DrawFrameSides(canvas, x0, y0, x1, y1); break;
    case 2:
        DrawFrameSides(canvas, x0, y0, x1, y1);
        // Two pixels further in on each side, which leaves a gap of one pixel between the lines.
        DrawFrameSides(canvas, x0 + 2, y0 + 2, x1 - 2, y1 - 2);
        break;
    case 3:
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y0);
        canvas.LineTo(x1, y1);
        canvas.LineTo(x0, y1);
        // Runs one pixel past the starting point to close the corner of the thick line.
        canvas.LineTo(x0, y0 - 1);
        break;
    default: break;
    }
    // The canvas stays in use for later drawing, which would otherwise inherit the dashes or the
    // thick line.
    canvas.pen.Style = gfx::PenStyle::Solid;
    canvas.pen.Width = 1;
}

void TKaObj::BmpClear()
{
    // Fills with the brush the canvas holds at the moment, so the caller's brush decides the
    // colour.
    Bmp.canvas().FillRect(0, 0, Bmp.Width(), Bmp.Height());
}

// ---------------------------------------------------------------- geometry

void TKaObj::SetWidth(int a)
{
    // The least width is one panel pixel: at zoom 2 and DotW 3 it is 6, which gives a bitmap 3
    // wide. This keeps a resized bitmap from reaching width 0.
    a = std::max(a, Zoom() * DotW());
    OWidth = a;
    SetControlWidth(a);
    if (ResizeBmp)
        Bmp.SetWidth(OWidth / Zoom());
}

void TKaObj::SetHeight(int a)
{
    a = std::max(a, Zoom() * DotH());
    OHeight = a;
    SetControlHeight(a);
    if (ResizeBmp)
        Bmp.SetHeight(OHeight / Zoom());
}

void TKaObj::SetObjType(TKaObjType type)
{
    ObjType = type;
    RecordSelRgn();
}

void TKaObj::SetObjSize(int zoom)
{
    zoom = std::max(zoom, 1);
    // The product is formed in 64 bits so that it can't overflow before the division. A left edge
    // of 30 at zoom 2 moves to 45 at zoom 3; fractions are dropped.
    const auto scale = [&](int v) { return int(std::int64_t(zoom) * v / Zoom()); };
    const int top = scale(Top());
    const int left = scale(Left());
    OWidth = scale(OWidth);
    OHeight = scale(OHeight);
    SetBounds(left, top, OWidth, OHeight);
    // Stored after the scaling, which still divides by the zoom in force until now.
    ObjSize = zoom;
    RecordSelRgn();
}

void TKaObj::RecordSelRgn()
{
    // Takes a snapshot of the corners, clockwise from the top left. It doesn't follow the control,
    // so code that moves or resizes the object has to call this again.
    const int l = Left(), t = Top(), r = Left() + Width(), b = Top() + Height();
    SelRgn = {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)};
}

QString TKaObj::GetObjLocate() const
{
    // Gives panel pixels: a left edge of 48 at zoom 2 and DotW 2 is reported as 12.
    return QStringLiteral("(%1,%2)").arg(Left() / Zoom() / DotW()).arg(Top() / Zoom() / DotH());
}

QString TKaObj::GetObjSize() const
{
    return QStringLiteral("(%1,%2)").arg(Width() / Zoom() / DotW()).arg(Height() / Zoom() / DotH());
}

QString TKaObj::GetObjLocateSize() const
{
    return QStringLiteral("(X,Y)=(%1,%2),(W,H)=(%3,%4)")
        .arg(Left() / Zoom() / DotW())
        .arg(Top() / Zoom() / DotH())
        .arg(Width() / Zoom() / DotW())
        .arg(Height() / Zoom() / DotH());
}

int TKaObj::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return PrePrnObjBasicInf(sheet, x, y); }

int TKaObj::PrePrnObjBasicInf(gfx::Bitmap& sheet, int x, int y)
{
    // These numbers are bitmap pixels: unlike in GetObjLocate, the dot size is not divided out.
    const QString line = QStringLiteral("(%1,%2)[%3,%4]")
                             .arg(Left() / Zoom())
                             .arg(Top() / Zoom())
                             .arg(Width() / Zoom())
                             .arg(Height() / Zoom());
    gfx::Canvas& canvas = sheet.canvas();
    const int lineHeight = canvas.TextHeight(line);
    // The sheet grows before each text is written, to make room for it at the bottom. The result
    // is the y at which the next entry can start.
    sheet.SetHeight(sheet.Height() + lineHeight);
    canvas.TextOut(x, y, line);
    const int noteHeight = canvas.TextHeight(NoteText);
    sheet.SetHeight(sheet.Height() + noteHeight);
    canvas.TextOut(x, y + lineHeight, NoteText);
    return y + lineHeight + noteHeight;
}

void TKaObj::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (OnKeyDown)
        OnKeyDown(*this, key, modifiers);
}

// ---------------------------------------------------------------- picture

int TKaObj::BmpSizeGet() const
{
    // A band covers 8 panel rows, and a started band counts in full. A bitmap of 40 x 20 at dot
    // size 2 has bands of 16 rows, so 2 bands of 20 columns.
    const int bandHeight = 8 * DotH();
    return int(ka::PanelBitmapSize(Bmp.Width() / DotW(), 1)) * ((Bmp.Height() + bandHeight - 1) / bandHeight);
}

void TKaObj::BmpDataGet(std::span<std::uint8_t> dst) const { ka::PackPanelBitmap(Bmp, DotW(), DotH(), dst); }

std::vector<std::uint8_t> TKaObj::BmpData() const
{
    std::vector<std::uint8_t> data(std::size_t(std::max(0, BmpSizeGet())), 0);
    BmpDataGet(data);
    return data;
}

void TKaObj::BmpDataSet(std::span<const std::uint8_t> data)
{
    if (data.data() == nullptr)
        return;
    // The data holds one bit per panel pixel, so Bmp is unpacked at that size and grown
    // afterwards.
    ShrinkToPanel();
    ka::UnpackPanelBitmap(Bmp, data);
    GrowToDots();
}

void TKaObj::BmpToData(const gfx::Bitmap& b, std::span<std::uint8_t> dst) { ka::PackFullBands(b, dst); }

void TKaObj::DataToBmp(gfx::Bitmap& b, std::span<const std::uint8_t> data) { ka::UnpackFullBands(b, data); }

void TKaObj::BmpModify(gfx::Bitmap& b) { ka::ThresholdToMono(b); }

void TKaObj::GridRePaint()
{
    const int dw = DotW(), dh = DotH();
    for (int y = 0; y < Bmp.Height(); y += dh)
        for (int x = 0; x < Bmp.Width(); x += dw) {
            // A dot block counts as dark as soon as one of its pixels is black, and is then filled
            // completely. This brings single pixels back onto the panel's dot grid; blocks without
            // black stay unchanged.
            bool dark = false;
            for (int j = y; j < y + dh && !dark; ++j)
                for (int i = x; i < x + dw && !dark; ++i)
                    dark = Bmp.IsBlack(i, j);
            if (dark)
                for (int j = y; j < y + dh; ++j)
                    for (int i = x; i < x + dw; ++i)
                        Bmp.SetPixel(i, j, gfx::clBlack);
        }
}

void TKaObj::BmpLeftToRight(gfx::Bitmap& b)
{
    // Reads come from a copy because writing in place would overwrite pixels still needed: in a
    // row of 4, column 0 takes column 3 and column 3 later takes the old column 0.
    const gfx::Bitmap old = b;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, old.Pixel(b.Width() - 1 - x, y));
}

void TKaObj::BmpTopToBottom(gfx::Bitmap& b)
{
    // The copy is needed here too, as the lower rows read the old upper ones.
    const gfx::Bitmap old = b;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, old.Pixel(x, b.Height() - 1 - y));
}

void TKaObj::ShrinkToPanel() { Bmp.SetSize(PanelWidth(), PanelHeight()); }

void TKaObj::GrowToDots()
{
    // Taken before the resize, since they mark the part that holds the drawing. A 20 x 10 drawing
    // at dot size 2 is stretched from the top left over 40 x 20.
    const int w = Bmp.Width(), h = Bmp.Height();
    Bmp.SetSize(w * DotW(), h * DotH());
    Bmp.StretchTopLeft(w, h);
}

// ---------------------------------------------------------------- panel font

void TKaObj::FontSet(int n)
{
    // Depends on ObjType, so a call made before SetObjType may be ignored.
    if (!ka::KindHasPanelFont(ObjType))
        return;
    if (PanelPreviewFont(Bmp.canvas().font, n)) {
        // Can't be null here, because PanelPreviewFont succeeds just when this lookup does.
        const ka::PanelFontInfo* font = ka::PanelFont(n);
        GlyphWidth = std::uint8_t(font->Cell.width());
        GlyphHeight = std::uint8_t(font->Cell.height());
    }
    // An unknown number is stored as well, while font and glyph cell keep their former values.
    fontsize = n;
    Invalidate();
}

bool TKaObj::PanelPreviewFont(gfx::Font& font, int n)
{
    const ka::PanelFontInfo* panel = ka::PanelFont(n);
    if (!panel)
        return false;
    font.Name = QString::fromLatin1(panel->PreviewName);
    font.Size = panel->PointSize;
    return true;
}

void TKaObj::SetGlyphTable(int n)
{
    const ka::PanelFontInfo* font = ka::PanelFont(n);
    // Points into the font's own table, so the object must not free it.
    GlyphTable = font ? font->Glyphs.data() : nullptr;
}

void TKaObj::TextOutBmp(gfx::Bitmap& b, int x, int y, const QString& text) const
{
    // Each character starts on its own glyph cell, whatever its width in the preview font: with
    // cells of 8 the third one starts at x + 16.
    for (qsizetype i = 0; i < text.size(); ++i)
        b.canvas().TextOut(x + GlyphWidth * int(i), y, QString(text[i]));
}

int TKaObj::GetWideTextWidth(const QString& s) const
{
    return s.isEmpty() ? 0 : gfx::TextWidth(Bmp.canvas().font, s);
}

int TKaObj::GetWideTextHeight(const QString& s) const
{
    return s.isEmpty() ? 0 : gfx::MeasureText(Bmp.canvas().font, s).Box.height();
}

gfx::Bitmap TKaObj::TextPicture(const QString& s, int w, int h) const
{
    gfx::Bitmap picture(w, h);
    // Uses the same font as GetWideTextWidth and GetWideTextHeight, so a picture of the size they
    // measure fits the text.
    picture.canvas().font = Bmp.canvas().font;
    if (!s.isEmpty())
        picture.canvas().TextOut(0, 0, s);
    return picture;
}

bool TKaObj::BmpLoadResource(QStringView name)
{
    // An unknown name returns false and leaves Bmp as it was.
    std::optional<gfx::Bitmap> picture = ka::FindPictureResource(name);
    if (!picture)
        return false;
    // Keep the picture's canvas settings (the preview font) and take only
    // the pixels and the size.
    Bmp.Assign(picture->Image());
    return true;
}

// ---------------------------------------------------------------- records

int TKaObj::ObjTempChx(ka::RecordSink&, std::uint32_t) const { return 0; }

int TKaObj::ObjDataChx(std::vector<std::uint8_t>& buffer, std::uint32_t pos) const
{
    // Runs the same virtual writer on a memory buffer, so a derived class that overrides
    // ObjTempChx gets this form as well.
    ka::MemoryRecordSink sink(buffer);
    return ObjTempChx(sink, pos);
}

int TKaObj::DataToObj(std::span<const std::uint8_t>) { return 0; }

std::array<int, 4> TKaObj::RecBounds() const
{
    // Right and bottom are inclusive: a left edge of 20 and a width of 40 at zoom 2 and DotW 1
    // give 10 and 29.
    return {Left() / Zoom() / DotW(), Top() / Zoom() / DotH(), (Left() + Width()) / Zoom() / DotW() - 1,
        (Top() + Height()) / Zoom() / DotH() - 1};
}

TObjRecHead TKaObj::RecHeadGeometry() const
{
    const std::array<int, 4> bounds = RecBounds();
    TObjRecHead head;
    head.Type = ObjType;
    // The casts wrap silently: a position of -1 would be written as 65535. RecHeadInRange tells
    // beforehand whether all four values fit.
    head.X0 = std::uint16_t(bounds[0]);
    head.Y0 = std::uint16_t(bounds[1]);
    head.X1 = std::uint16_t(bounds[2]);
    head.Y1 = std::uint16_t(bounds[3]);
    return head;
}

bool TKaObj::RecHeadInRange() const
{
    const std::array<int, 4> bounds = RecBounds();
    return std::all_of(bounds.begin(), bounds.end(), [](int v) { return v >= 0 && v <= 0xFFFF; });
}

TObjRecHead TKaObj::PageRecHead() const
{
    TObjRecHead head = RecHeadGeometry();
    const gfx::Font& font = Bmp.canvas().font;
    head.Style = font.Style & (gfx::fsBold | gfx::fsItalic | gfx::fsUnderline | gfx::fsStrikeOut);
    // A size of 0 is replaced by a marker value; BaseObjTempChx writes the size as it is.
    head.Size = std::uint8_t(font.Size == 0 ? kStoredSizeOfNone : font.Size);
    return head;
}

int TKaObj::BaseObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const
{
    TObjRecHead head = RecHeadGeometry();
    head.Size = std::uint8_t(Bmp.canvas().font.Size);
    std::uint8_t bytes[ka::layout::kHeadSize];
    head.Encode(bytes);
    sink.WriteAt(pos, bytes);
    return int(ka::layout::kHeadSize);
}

int TKaObj::BaseObjDataChx(std::vector<std::uint8_t>& buffer, std::uint32_t pos) const
{
    ka::MemoryRecordSink sink(buffer);
    return BaseObjTempChx(sink, pos);
}

int TKaObj::DataToBaseObj(std::span<const std::uint8_t> rec)
{
    TObjRecHead head;
    // A head that can't be decoded returns -1 before anything in the object changes.
    if (!head.Decode(rec))
        return -1;
    SetObjType(head.Type);
    // Left and top go first because the sizes are computed from them. X0 10 and X1 29 at zoom 2
    // and DotW 1 give a left edge of 20 and a width of 30 * 2 - 20 = 40.
    SetLeft(head.X0 * Zoom() * DotW());
    SetTop(head.Y0 * Zoom() * DotH());
    SetWidth((head.X1 + 1) * Zoom() * DotW() - Left());
    // SetWidth resizes Bmp just when ResizeBmp is set; a loaded object needs the matching bitmap
    // in either case.
    Bmp.SetWidth(Width() / Zoom());
    SetHeight((head.Y1 + 1) * Zoom() * DotH() - Top());
    Bmp.SetHeight(Height() / Zoom());
    Bmp.canvas().font.Size = head.Size;
    return int(ka::layout::kHeadSize);
}

bool TKaObj::TempRecord(ka::RecordSink& sink, std::uint32_t pos, std::span<const std::uint8_t> src, bool swap)
{
    // Reversing works on a copy, so the caller's bytes keep their order: 12 34 is written as 34 12
    // when swap is set.
    std::vector<std::uint8_t> scratch(src.begin(), src.end());
    if (swap)
        std::reverse(scratch.begin(), scratch.end());
    return sink.WriteAt(pos, scratch);
}

void TKaObj::ByteSwap(std::uint8_t* dst, const std::uint8_t* src, int n) { ka::ReverseBytes(dst, src, n); }
