#include "objprintlines.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/uiprompt.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <optional>

namespace prn {

namespace {

constexpr int kBit = 0;
constexpr int kWord = 1;

// The reference an object prints, with the kind and value-length class its
// device text is built with.
struct PrintedRef {
    std::uint32_t Addr;
    std::uint8_t Code;
    bool Named;
    bool Panel;
    std::uint8_t Station;
    std::uint8_t Port;
    int Kind;
    std::uint8_t RangeClass;
};

PrintedRef Single(const TDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    return {r.DevAddr, r.DevCode, r.UseDevName, r.PanelMem, r.Station, r.Port, kind, rangeClass};
}

PrintedRef Write(const TTriDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    return {r.WriteAddr, r.WriteDevCode, r.WriteUseDevName, r.WritePanelMem, r.WriteStation, r.WritePort, kind,
            rangeClass};
}

int KindOf(std::uint8_t mode) { return mode >> 4; }
std::uint8_t RangeClassOf(std::uint8_t bits) { return bits & 0x0F; }

std::optional<PrintedRef> ReferenceOf(const TKaObj& obj)
{
    switch (obj.ObjType) {
    case otNumericDisplay:
        if (auto* o = dynamic_cast<const TKaVal*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otBitLampWithValue:
        // Watches a bit of a word in word mode.
        if (auto* o = dynamic_cast<const TKaAdvDevBmp*>(&obj))
            return Single(*o, o->WordMode != 0 ? kWord : kBit, 0);
        break;
    case otBitLamp:
        if (auto* o = dynamic_cast<const TKaDevBmp*>(&obj))
            return Single(*o, kBit, 0);
        break;
    case otValueRangePicture:
        if (auto* o = dynamic_cast<const TVrgBmp*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otMultiStatePicture:
        if (auto* o = dynamic_cast<const TActBmp*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    case otBarGraph:
        if (auto* o = dynamic_cast<const TProgBar*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otCircularMeter:
        if (auto* o = dynamic_cast<const TCirMeter*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otMessageText:
        if (auto* o = dynamic_cast<const TMsgTxt*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    case otXYCurve:
        // The curve keeps its own panel flag beside the inherited reference.
        if (auto* o = dynamic_cast<const TKaXyCurve*>(&obj)) {
            PrintedRef ref = Single(*o, kWord, 0);
            ref.Panel = o->PanelMem;
            return ref;
        }
        break;
    case otTrendCurve:
        if (auto* o = dynamic_cast<const TKaCurve*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otClock:
        if (auto* o = dynamic_cast<const TRtc*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otLamp:
        if (auto* o = dynamic_cast<const TLight*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    case otButton:
        if (auto* o = dynamic_cast<const TKaBtn*>(&obj))
            return Write(*o, KindOf(o->StateTarget), RangeClassOf(o->Is32Bit));
        break;
    case otNumericInput:
        if (auto* o = dynamic_cast<const TKaGetVal*>(&obj))
            return Write(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    default:
        break;
    }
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
    const std::optional<PrintedRef> ref = ReferenceOf(obj);
    if (!ref)
        return lines;
    const QString devText = KaType().AddrToDevText(ref->Addr, {.Kind = ref->Kind,
                                                              .RangeClass = ref->RangeClass,
                                                              .DevCode = ref->Code,
                                                              .Named = ref->Named,
                                                              .PanelMem = ref->Panel});
    lines << Labelled(kMsgListDevice, devText) << Labelled(kMsgListAddress, QString::number(ref->Station))
          << Labelled(kMsgListPort, QString::number(ref->Port));
    if (const std::optional<int> states = StateCountOf(obj))
        lines << Labelled(kMsgListStates, QString::number(*states));
    return lines;
}

} // namespace prn
