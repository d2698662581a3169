#include "sttxt.h"

#include "frameinset.h"
#include "pagecompose.h"

#include <algorithm>

namespace {

// The characters of a line (a surrogate pair stays one character), at most
// max of them.
QStringList Characters(const QString& line, int max)
{
    QStringList chars;
    for (qsizetype i = 0; i < line.size() && chars.size() < max; ++i) {
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            chars.append(line.mid(i, 2));
            ++i;
        } else {
            chars.append(QString(line[i]));
        }
    }
    return chars;
}

// Offset of content of the given extent in room: left/top, right/bottom,
// centre; other positions 0.
int Aligned(std::uint8_t pos, int room, int extent)
{
    switch (pos) {
    case 1: return room - extent;
    case 2: return (room - extent) / 2;
    default: return 0;
    }
}

} // namespace

TStTxt::TStTxt(gfx::ControlHost* owner) : TKaObj(owner)
{
    SetObjType(otStaticText);
    Bmp.SetSize(32, 16);
    SetObjFrame(1);
    ResizeBmp = true;
    FixedScale = false;
}

void TStTxt::SetStatic_Txt(const QStringList& lines, const gfx::Font& font)
{
    Lines.clear();
    Lines.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        Lines.emplace_back(line);
    Bmp.canvas().font = font;
    BmpRePaint();
}

namespace {
// All ideographs of a CJK face share one cell, which sets the character cell
// of the lines.
const QString kCellIdeograph = QStringLiteral("\u4E2D");
} // namespace

int TStTxt::FullTextHeight() const
{
    // Lines are a cell apart; a line's own letters may reach lower.
    const int cell = GetWideTextHeight(kCellIdeograph);
    int tallest = std::max(cell, GetWideTextHeight(QStringLiteral("Hg")));
    for (const TTextItem& line : Lines)
        tallest = std::max(tallest, GetWideTextHeight(line.text));
    const int lines = (std::max(int(Lines.size()), 1) - 1) * cell + tallest;
    // The frame's margin of a box that tall: its lines and the pixel the
    // text area leaves short of the far side.
    const int inner = ka::TextFrameInset(ObjFrame, PanelWidth(), lines + 8).Inner.height();
    return lines + (lines + 8 - inner);
}

bool TStTxt::HoldFontHeight()
{
    // Without lines there are no letters to cut.
    if ((TxtDir != 2 && TxtDir != 3) || Lines.empty())
        return false;
    const int full = FullTextHeight();
    if (PanelHeight() >= full)
        return false;
    SetHeight(full * DotH() * Zoom());
    BmpRePaint();
    return true;
}

void TStTxt::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    const int W = Bmp.Width(), H = Bmp.Height();
    BmpClear();

    const int cw = GetWideTextWidth(kCellIdeograph);
    const int ch = GetWideTextHeight(kCellIdeograph);

    const QRect area = ka::TextFrameInset(ObjFrame, W, H).Inner;
    const int m = area.left();
    const int AW = area.width();
    const int AH = area.height();

    gfx::Bitmap scratch(AW, AH);
    gfx::Canvas& canvas = scratch.canvas();
    canvas.font = Bmp.canvas().font;
    const int n = int(Lines.size());
    bool drawn = true;
    int copyY = m;

    switch (TxtDir) {
    case 3: {
        const int vy = Aligned(TxtVPos, AH, n * ch);
        for (int i = 0; i < n; ++i) {
            const QString& line = Lines[std::size_t(i)].text;
            const int tw = GetWideTextWidth(line);
            const int hx = tw < AW ? Aligned(TxtHPos, AW, tw) : 0;
            canvas.TextOut(hx, ch * i + vy, line);
        }
        break;
    }
    case 2: {
        for (int i = 0; i < n; ++i) {
            QStringList chars = Characters(Lines[std::size_t(i)].text, kMaxDrawnChars);
            std::reverse(chars.begin(), chars.end());
            const QString reversed = chars.join(QString());
            const int tw = GetWideTextWidth(reversed);
            const int hx = tw < AW ? Aligned(TxtHPos, AW, tw) : 0;
            canvas.TextOut(hx, ch * i, reversed);
        }
        copyY = m + Aligned(TxtVPos, AH, n * ch);
        break;
    }
    case 1:
    case 0: {
        const int hx = Aligned(TxtHPos, AW, n * cw);
        for (int i = 0; i < n; ++i) {
            const QStringList chars = Characters(Lines[std::size_t(i)].text, kMaxDrawnChars);
            const int c = int(chars.size());
            const int x = cw * i + hx;
            if (TxtDir == 1) {
                const int vy = Aligned(TxtVPos, AH, c * ch);
                for (int k = 0; k < c; ++k)
                    canvas.TextOut(x, ch * k + vy, chars[k]);
            } else {
                // Bottom alignment puts the first character in the lowest
                // cell; top alignment puts the last one at the top.
                int vy = 0;
                switch (TxtVPos) {
                case 0: vy = c * ch - AH; break;
                case 2: vy = -((AH - c * ch) / 2); break;
                default: break;
                }
                for (int k = 0; k < c; ++k)
                    canvas.TextOut(x, AH + vy - (k + 1) * ch, chars[k]);
            }
        }
        break;
    }
    default: drawn = false; break;
    }

    if (drawn)
        Bmp.canvas().Draw(m, copyY, scratch.Image());
    BmpModify(Bmp);
    if (ObjFrame != 0)
        ObjFramePaint();
    GrowToDots();
}

void TStTxt::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}
