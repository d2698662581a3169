/*
 * Loads a curve's settings into C as text and indexes, checks the edited texts and writes them
 * back to the curve. FormShow comes first, as it also fills Ref, the working copy of the device
 * that Check and Store use. Store does not repeat the checks, so it must follow a Check that
 * returned an empty text.
 */
#include "curvesetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaxycurve.h"
#include "objects/valuetext.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// Curve bounds are unsigned 16-bit numbers whatever the device holds.
QString CheckBounds(const QString& max, const QString& min, const QString& maxLab, const QString& minLab,
                    const QString& orderSep)
{
    // The space parts the message from the label put before it.
    const QString error = u' ' + ui::MessageText(kMsgSettingError);
    if (!ka::ValRangeTest(max, dtUnsigned, 0))
        return maxLab + error;
    if (!ka::ValRangeTest(min, dtUnsigned, 0))
        return minLab + error;
    // Compared after both texts have passed as numbers; the message names both labels, since
    // either bound may be the wrong one.
    if (!ka::CompareValueTexts(max, min, ka::veUnsigned, 0))
        return maxLab + orderSep + minLab + error;
    return {};
}

// An index outside the list becomes -1, no selection: with a count of 4, 3 stays 3 and 4 gives -1.
// Store then leaves the object's value alone.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

} // namespace

TCurveSetLogic::TCurveSetLogic(TKaCurve& obj) : obj_(obj), xy_(dynamic_cast<TKaXyCurve*>(&obj)) {}

TObjRef TCurveSetLogic::ObjRef()
{
    // The XY curve keeps a panel-memory flag of its own.
    return {obj_.DevAddr, obj_.DevText, obj_.UseDevName, xy_ ? xy_->PanelMem : obj_.PanelMem,
            obj_.DevCode, obj_.Port,    obj_.Station};
}

void TCurveSetLogic::FormShow()
{
    // The fact that the cast found an XY curve decides the caption, the horizontal fields and,
    // through HEnabled, whether Check tests them.
    C.HEnabled = xy_ != nullptr;
    C.Caption = ui::MessageText(xy_ ? kMsgXyCurveCaption : kMsgCurveCaption) + u' '
        + ui::MessageText(kMsgSettingCaption);
    if (xy_) {
        C.HMin = QString::number(xy_->HMin);
        C.HMax = QString::number(xy_->HMax);
    }
    C.VMin = QString::number(obj_.VMin);
    C.VMax = QString::number(obj_.VMax);
    // The stored text, even where it no longer matches the address.
    C.DevRefTxt = obj_.DevText;
    C.Trig = ListIndex(obj_.TrigIndex, 4);
    C.Reset = ListIndex(obj_.ResetIndex, 4);
    C.MaxPt = QString::number(obj_.MaxPoints);
    Ref = TRefWorkingCopy::Of(ObjRef());
}

QString TCurveSetLogic::Check()
{
    if (QString m = CheckBounds(C.VMax, C.VMin, C.VMaxLab, C.VMinLab, QStringLiteral("/")); !m.isEmpty())
        return m;
    // For other curves FormShow leaves the horizontal texts unset, so testing them would refuse a
    // valid curve.
    if (C.HEnabled)
        if (QString m = CheckBounds(C.HMax, C.HMin, C.HMaxLab, C.HMinLab, QStringLiteral(" / ")); !m.isEmpty())
            return m;
    // A range of 32-bit words is refused as a wrong device.
    if (CheckRefText(C.DevRefTxt, TRefKind::Word, 0, Ref) != kPass || KaType().RangeValueLen > 0)
        return DeviceFaultText(kMsgDeviceError, C.DevRefLab, C.DevRefTxt, TRefKind::Word, 0, Ref);
    return {};
}

void TCurveSetLogic::Store()
{
    CommitRef(C.DevRefTxt, Ref, ObjRef(), TRefKind::Word);
    if (C.Trig >= 0)
        obj_.TrigIndex = std::uint8_t(C.Trig);
    if (C.Reset >= 0)
        obj_.ResetIndex = std::uint8_t(C.Reset);
    bool ok = false;
    // Check does not test the sample count, so a text that is no number keeps the stored one.
    if (const int points = C.MaxPt.trimmed().toInt(&ok); ok)
        obj_.MaxPoints = points;
    // toInt() gives 0 for a text that is no number, so these lines rely on the range test in
    // Check.
    obj_.VMin = C.VMin.trimmed().toInt();
    obj_.VMax = C.VMax.trimmed().toInt();
    if (xy_) {
        xy_->HMin = C.HMin.trimmed().toInt();
        xy_->HMax = C.HMax.trimmed().toInt();
    }
    prj::MarkChanged();
}

} // namespace dlg
