/*
 * Loads a static text's properties into the control record C and writes them back in Store. List
 * values outside their range become -1 on loading, and Store skips a negative index, so an unknown
 * stored value survives an OK without a new choice.
 */
#include "txteditlogic.h"

#include "dialoghost.h"
#include "model/projectmodel.h"
#include "objects/sttxt.h"
#include "project/loadfixup.h"
#include "project/projectnotifier.h"

namespace dlg {

namespace {

// With count 6, a value of 5 stays 5, while 6 or a negative value gives -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

constexpr int kViewScreenPages = 3;
constexpr int kViewStartScreen = 1;

} // namespace

void TTxtEditLogic::FormShow()
{
    C.Font = obj_.Bmp.canvas().font;
    C.Frame = ListIndex(obj_.ObjFrame, 6);
    C.TxtDir = ListIndex(obj_.TxtDir, 4);
    C.TxtHPos = ListIndex(obj_.TxtHPos, 3);
    C.TxtVPos = ListIndex(obj_.TxtVPos, 3);
    // Cleared first, so that a second FormShow does not append the lines twice.
    C.Lines.clear();
    for (const TTextItem& line : obj_.Lines)
        C.Lines << line.text;
}

void TTxtEditLogic::TakeFont(const QFont& chosen)
{
    C.Font = gfx::ChosenFont(chosen, C.Font);
}

void TTxtEditLogic::Store()
{
    if (C.Frame >= 0)
        obj_.SetObjFrame(std::uint8_t(C.Frame));
    if (C.TxtDir >= 0)
        obj_.SetDirect(TTextDir(C.TxtDir));
    if (C.TxtHPos >= 0)
        obj_.SetHPos(TAlignCode(C.TxtHPos));
    if (C.TxtVPos >= 0)
        obj_.SetVPos(TAlignCode(C.TxtVPos));
    obj_.SetStatic_Txt(C.Lines, C.Font);
    obj_.BmpRePaint();
    // Its font or lines may want more room than the box had.
    obj_.HoldFontHeight();
    // Follows HoldFontHeight, because a box that has grown may now reach past the screen edge.
    prj::KeepOnScreen(obj_);
    obj_.RecordSelRgn();
    obj_.Invalidate();
    if (Gorm().ViewMode == kViewScreenPages)
        DialogHost().ShowObjStates(obj_);
    else if (Gorm().ViewMode == kViewStartScreen)
        DialogHost().ShowObjText(obj_);
    prj::MarkChanged();
}

QStringList TTxtEditLogic::SplitLines(const QString& text)
{
    // An empty text gives no lines at all, where split alone would give one empty line. "A\nB\n"
    // gives A and B, and a lone line break gives one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace dlg
