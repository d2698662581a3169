#pragma once
// One controller word address of the project records (the clock and page
// number write-back addresses, the parameter block's first word), as the
// write-back address and parameter block dialogs edit it: the device text
// and the reference working copy while the dialog runs, its checks, and its
// write-back.
#include "dialogs/refworkingcopy.h"

#include <QString>
#include <cstdint>

struct TPLCValSetRec;
struct TParaDataSetRec;

namespace dlg {

// The fields of one record's word address, whichever record holds them.
struct TWordAddrRef {
    std::uint8_t& Station;
    std::int32_t& Addr; // -1 not set
    std::uint8_t& Port;
    std::uint8_t& UseDevName;
    std::uint8_t& PanelMem;
    std::uint8_t& DevCode;
};
TWordAddrRef WordAddrOf(TPLCValSetRec& rec);
TWordAddrRef WordAddrOf(TParaDataSetRec& rec);

class TWordAddrLogic {
public:
    QString DevRefTxt;
    TRefWorkingCopy Ref;

    // The record's device text (the controller's default word device when
    // the address is not set) and its working copy.
    void FormShow(const TWordAddrRef& rec);
    // The device text as a word device (message 17); when singleWord, also
    // no range that needs 32-bit values (message 104). kPass or the message.
    int Check(bool singleWord);
    // A failed check's text: a refused device names the field (its label)
    // and the devices the controller takes there.
    QString Fault(int msg, const QString& field) const;
    // After a passed Check: text, code and address through the codec, then
    // the flags, station and port; the project is modified, not compiled.
    void Store(const TWordAddrRef& rec) const;
};

// The record's address becomes -1 (its other fields stay); the project is
// modified and not compiled.
void CancelWordAddr(const TWordAddrRef& rec);

} // namespace dlg
