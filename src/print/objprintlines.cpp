/*
 * Words what one object contributes to the printed object data: a heading line and a list of
 * further lines. ObjDataLines gives the texts of a static text, and for other objects the
 * reference ReferenceOf finds, plus a state count for two picture types. The print engine calls it
 * once to count lines and again to draw them, so it has to give the same number both times.
 */
#include "objprintlines.h"

#include "model/msgno.h"
#include "objects/actbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "print/objdevref.h"
#include "ui/uiprompt.h"

#include <optional>

namespace prn {

namespace {

// The reference an object prints: its one reference, or the write reference
// of a button or numeric input.
std::optional<TObjDevRef> ReferenceOf(const TKaObj& obj)
{
    if (std::optional<TObjDevRef> single = SingleReferenceOf(obj))
        return single;
    if (std::optional<TTriDevRefs> tri = TriReferencesOf(obj))
        return tri->Write;
    return std::nullopt;
}

QString Labelled(int message, const QString& value) { return ui::MessageText(message) + u':' + value; }

// The state count of the kinds that print it.
std::optional<int> StateCountOf(const TKaObj& obj)
{
    if (auto* o = dynamic_cast<const TVrgBmp*>(&obj); o && obj.ObjType == otValueRangePicture)
        return o->TotalState;
    if (auto* o = dynamic_cast<const TActBmp*>(&obj); o && obj.ObjType == otMultiStatePicture)
        return int(o->TotalState);
    return std::nullopt;
}

} // namespace

QString ObjHeadingLine(const TKaObj& obj)
{
    // Integer division at both steps drops fractions: Left 50 at zoom 2 with DotW 3 gives 25, then
    // 8.
    const int x = obj.Left() / obj.Zoom() / obj.DotW(), y = obj.Top() / obj.Zoom() / obj.DotH();
    const int w = obj.Width() / obj.Zoom() / obj.DotW(), h = obj.Height() / obj.Zoom() / obj.DotH();
    return QStringLiteral("--- %1 --- (X,Y) = (%2,%3)       [W,H] = [%4,%5]")
        .arg(obj.NoteText)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h);
}

QStringList ObjDataLines(const TKaObj& obj)
{
    QStringList lines;
    if (obj.ObjType == otStaticText) {
        if (auto* text = dynamic_cast<const TStTxt*>(&obj)) {
            lines << ui::MessageText(kMsgListTextData) + u':';
            for (const TTextItem& line : text->Lines)
                lines << line.text;
        }
        return lines;
    }
    const std::optional<TObjDevRef> ref = ReferenceOf(obj);
    if (!ref)
        return lines;
    const QString devText = ref->Text();
    // Three lines for a plain reference, four with a state count; the device line stays even when
    // its text is empty.
    lines << Labelled(kMsgListDevice, devText) << Labelled(kMsgListAddress, QString::number(ref->Station))
          << Labelled(kMsgListPort, QString::number(ref->Port));
    if (const std::optional<int> states = StateCountOf(obj))
        lines << Labelled(kMsgListStates, QString::number(*states));
    return lines;
}

} // namespace prn
