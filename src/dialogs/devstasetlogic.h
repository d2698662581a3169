#pragma once
// The bit lamp dialog without its window: the lamp's device (a bit device,
// or on panel model 2 a bit of a word device for the lamp with value), its ON
// and OFF pictures, the check of OK and the write-back. TDevStaSet shows
// this state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TKaAdvDevBmp;
class TKaDevBmp;

namespace dlg {

struct TDevStaSetControls {
    QString DevRefTxt;
    bool BitValVisible = false; // the Bit/Val switch
    int BitVal = 0; // 0 bit device, 1 a bit of a word device
    int On = -1; // lamp pictures 0..17
    int Off = -1;
};

class TDevStaSetLogic {
public:
    static constexpr int kPictures = 18;

    explicit TDevStaSetLogic(TKaDevBmp& obj);

    TDevStaSetControls C;
    TRefWorkingCopy Ref;
    std::uint8_t WordMode = 0; // 0 or 0x10
    std::uint8_t BitNo = 255;

    // Whether the Bit/Val switch applies: a lamp with value on panel model 2.
    bool WordModeApplies() const;
    TRefKind Kind() const { return WordMode ? TRefKind::Word : TRefKind::Bit; }

    void FormShow();
    void RG_BitValClick();
    // The picker's bit-of-a-word choice: the bit number in word mode, else
    // -1 (hidden).
    int LsbState() const;
    void TakeLsbState(int lsbState);
    // Message 17 for a device the codec refuses or a missing picture.
    int Check();
    // A failed check's text: a refused device names the field (its label)
    // and the devices the controller takes there.
    QString Fault(int msg, const QString& field) const;
    // After a passed check: writes and finishes the object.
    void Store();
    // The object is redrawn whether OK passed or not.
    void Repaint();

private:
    TKaDevBmp& obj_;
    TKaAdvDevBmp* adv_ = nullptr;
};

} // namespace dlg
