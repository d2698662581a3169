/*
 * Keeps the lamp's settings as a working copy, checks them and writes them back. FormShow loads
 * the copy, the click and picker steps change only the copy, and Store alone writes to the
 * object's settings. Store relies on a Check that has passed.
 */
#include "devstasetlogic.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaadvdevbmp.h"
#include "ui/uiprompt.h"

namespace dlg {

namespace {

// Keeps 0 to 17 and turns anything else, such as 18, into -1, which shows as no choice and fails
// Check.
int Picture(int value) { return value >= 0 && value < TDevStaSetLogic::kPictures ? value : -1; }

constexpr std::uint8_t kWordDevice = 0x10;
constexpr std::uint8_t kNoBit = 255;

} // namespace

// For a lamp that is not a TKaAdvDevBmp the cast gives null, which WordModeApplies and Store test
// before using adv_.
TDevStaSetLogic::TDevStaSetLogic(TKaDevBmp& obj) : obj_(obj), adv_(dynamic_cast<TKaAdvDevBmp*>(&obj)) {}

bool TDevStaSetLogic::WordModeApplies() const { return adv_ && Gorm().MmiType == 2; }

void TDevStaSetLogic::FormShow()
{
    const TObjRef ref = RefOf(obj_);
    Ref = TRefWorkingCopy::Of(ref);
    // The mode is settled before DerivedDevText runs, because Kind() depends on WordMode.
    if (WordModeApplies()) {
        WordMode = adv_->WordMode ? kWordDevice : 0;
        C.BitValVisible = true;
        C.BitVal = WordMode ? 1 : 0;
        BitNo = adv_->BitNo;
    } else {
        WordMode = 0;
        C.BitValVisible = false;
    }
    C.On = Picture(obj_.OnBmp);
    C.Off = Picture(obj_.OffBmp);
    C.DevRefTxt = DerivedDevText(ref, Kind(), 0);
}

void TDevStaSetLogic::RG_BitValClick()
{
    if (C.BitVal == 1) {
        WordMode = kWordDevice;
        C.DevRefTxt = KaType().DefaultWordText;
        BitNo = 0;
    } else {
        WordMode = 0;
        C.DevRefTxt = KaType().DefaultBitText;
        BitNo = kNoBit;
    }
    // Changing the kind also resets both pictures to the first one.
    C.On = C.Off = 0;
}

int TDevStaSetLogic::LsbState() const { return WordMode && WordModeApplies() ? BitNo : -1; }

void TDevStaSetLogic::TakeLsbState(int lsbState)
{
    if (WordMode && WordModeApplies() && lsbState >= 0 && lsbState < 16)
        BitNo = std::uint8_t(lsbState);
}

int TDevStaSetLogic::Check()
{
    if (const int m = CheckRefText(C.DevRefTxt, Kind(), 0, Ref); m != kPass)
        return m;
    return C.On >= 0 && C.Off >= 0 ? kPass : kMsgDeviceError;
}

void TDevStaSetLogic::Store()
{
    // A missing picture, -1, would become 255 in this cast; Check rules it out beforehand.
    obj_.SetOnBmp(std::uint8_t(C.On));
    obj_.SetOffBmp(std::uint8_t(C.Off));
    CommitRef(C.DevRefTxt, Ref, RefOf(obj_), Kind());
    if (WordModeApplies()) {
        adv_->WordMode = WordMode;
        adv_->BitNo = BitNo;
    } else if (adv_) {
        // Checked and stored as a bit device: so is the lamp.
        adv_->WordMode = 0;
        adv_->BitNo = kNoBit;
    }
    FinishObject(obj_, false);
}

void TDevStaSetLogic::Repaint() { obj_.BmpRePaint(); }

QString TDevStaSetLogic::Fault(int msg, const QString& field) const
{
    if (msg != kMsgDeviceError)
        return ui::MessageText(msg);
    return DeviceFaultText(msg, field, C.DevRefTxt, Kind(), 0, Ref);
}

} // namespace dlg
