/*
 * Decides where a clock's time comes from and which controls that choice leaves usable. FormShow
 * unpacks the object into C and Ref, the click steps change only those copies, and Store writes
 * them back after Check has passed. Source and shown item share the byte TimeType, source in the
 * high four bits. Whether the panel has its own clock changes what TimeRef 0 means, so code that
 * needs the source should ask Source.
 */
#include "rtcsetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/rtc.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// Gives -1 for a value the list lacks: a font of 4 in a list of 4 shows no selection, and Store
// then leaves it alone.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

constexpr int kPanelClockWritten = 0;
constexpr int kControllerClock = 1;
constexpr int kPanelClockOnly = 2;

} // namespace

void TRtcSetLogic::FormShow()
{
    C.HPos = obj_.HPos == 0 || obj_.HPos == 1 ? obj_.HPos : 2;
    C.Frame = ListIndex(obj_.ObjFrame, 6);
    C.WritCaption = ui::MessageText(kMsgWriteTo);
    C.DevLabCaption = ui::MessageText(kMsgRead);
    C.DevEnabled = true;
    if (Gorm().HasRtc) {
        C.TimeRefItems = {ui::MessageText(kMsgPanelTime), ui::MessageText(kMsgPlcTime)};
        // For example 33 (0x21) has source 2, panel clock only, so Writ is off and the device
        // disabled; its low half, 1, selects the weekday.
        if (obj_.TimeType >> 4 == kControllerClock) {
            C.DevLabVisible = true;
            C.WritVisible = false;
            C.TimeRef = 1;
            C.TimeRefEnabled = false;
        } else {
            C.DevLabVisible = false;
            C.WritVisible = true;
            C.TimeRef = 0;
            C.TimeRefEnabled = true;
            C.Writ = obj_.TimeType >> 4 == kPanelClockWritten;
            C.DevEnabled = C.Writ;
        }
    } else {
        C.TimeRefItems = {ui::MessageText(kMsgPlcTime)};
        C.DevLabVisible = true;
        C.WritVisible = false;
        C.TimeRef = 0;
        C.TimeRefEnabled = true;
    }
    C.TimeType = ListIndex(obj_.TimeType & 0x0F, 3);
    const TObjRef ref = RefOf(obj_);
    Ref = TRefWorkingCopy::Of(ref);
    C.DevRefTxt = DerivedDevText(ref, TRefKind::Word, 0);
    C.Font = ListIndex(obj_.fontsize, 4);
}

void TRtcSetLogic::TimeRefGpClick()
{
    if (!Gorm().HasRtc)
        return;
    if (C.TimeRef == 0) {
        C.DevLabVisible = false;
        C.WritVisible = true;
        C.TimeRefEnabled = true;
        // Turning Writ on here also fills in the default device. If Writ was already on, the
        // device text the user had is kept.
        if (!C.Writ) {
            C.Writ = true;
            ChkBox_WritClick();
        }
        C.DevEnabled = C.Writ;
    } else if (C.TimeRef == 1) {
        C.DevLabVisible = true;
        C.WritVisible = false;
        C.TimeRefEnabled = true;
        C.DevEnabled = true;
        if (C.DevRefTxt.isEmpty())
            C.DevRefTxt = KaType().DefaultWordText;
    }
}

// Switching off empties the text, which lets Check pass a panel clock without a device; switching
// on starts again from the default word.
void TRtcSetLogic::ChkBox_WritClick()
{
    C.DevEnabled = C.Writ;
    C.DevRefTxt = C.Writ ? KaType().DefaultWordText : QString();
}

int TRtcSetLogic::Source() const
{
    if (!Gorm().HasRtc)
        return kControllerClock;
    if (C.TimeRef == 1)
        return kControllerClock;
    return C.Writ ? kPanelClockWritten : kPanelClockOnly;
}

int TRtcSetLogic::Check()
{
    if (Gorm().HasRtc && C.TimeRef == 0 && !C.Writ && C.DevRefTxt.trimmed().isEmpty())
        return kPass;
    if (const int m = CheckRefText(C.DevRefTxt, TRefKind::Word, 0, Ref); m != kPass)
        return m;
    // Must follow CheckRefText, because it judges the range that call matched.
    return CheckRangeLength(0);
}

void TRtcSetLogic::Store()
{
    if (C.HPos >= 0)
        obj_.HPos = std::uint8_t(C.HPos);
    const int source = Source();
    // A clock with no device gets its whole reference reset, so no old address, port or station
    // stays behind in the object.
    if (source == kPanelClockOnly) {
        obj_.DevAddr = ka::kNoDevAddr;
        obj_.UseDevName = true;
        obj_.Station = Gorm().DefStation;
        obj_.Port = Gorm().DefPort;
        obj_.DevText.clear();
        obj_.DevCode = 0;
    } else {
        CommitRef(C.DevRefTxt, Ref, RefOf(obj_), TRefKind::Word);
    }
    // With no selection the old low half survives: a stored 5 with the controller source gives 16
    // * 1 + 5 = 21.
    const int shown = C.TimeType >= 0 ? C.TimeType : obj_.TimeType & 0x0F;
    obj_.TimeType = std::uint8_t(16 * source + shown);
    if (C.Frame >= 0)
        obj_.SetObjFrame(std::uint8_t(C.Frame));
    if (C.Font >= 0)
        obj_.FontSet(C.Font);
    FinishObject(obj_, true);
}

QString TRtcSetLogic::Fault(int msg) const
{
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    const QString& field = C.WritVisible ? C.WritCaption : C.DevLabCaption;
    return DeviceFaultText(msg, field, C.DevRefTxt, TRefKind::Word, 0, Ref);
}

} // namespace dlg
