#pragma once
// The numeric input dialog without its window: its three references (write,
// optional read, optional notify bit), value type and length with the
// limits of an entered number, digit counts, operator level, the key bound
// to the object, password, frame, font and positions. TValStGet shows this
// state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TKaGetVal;
class THmPageData;

namespace dlg {

// The controls of the dialog; an index of -1 is a list without a selection.
struct TValStGetControls {
    QString DevWriteTxt;
    bool DevRdChk = false;
    QString DevReadTxt;
    bool ReadEnabled = false; // DevReadTxt and ReadBtn
    bool CallChk = false;
    QString DevCallTxt;
    bool CallEnabled = false; // DevCallTxt, CallBtn and both radio groups
    int CallOrder = 0; // 0 before, 1 after writing
    int CallState = 0; // 0 reset, 1 set
    int ValType = 0; // 0..3 as the display types, 4 float
    int ValLen = 0;
    bool ValLenEnabled = true;
    int Int = -1;
    bool IntEnabled = true;
    int Dec = -1;
    bool DecEnabled = true;
    QString MaxTxt;
    QString MinTxt;
    bool LimitsEnabled = true;
    bool RefKeyChk = false;
    int RefKey = -1;
    bool RefKeyEnabled = false;
    int UserLevel = -1;
    QString PassTxt;
    int HPos = -1;
    int VPos = -1;
    int Frame = -1;
    int Font = -1;
    bool HZero = false;
    bool Shine = false;
};

class TValStGetLogic {
public:
    static constexpr int kFloatItem = 4;
    static constexpr int kTypeItems = 5;

    // page holds the key marks of the object's page; it may be null.
    TValStGetLogic(TKaGetVal& obj, THmPageData* page) : obj_(obj), page_(page) {}

    TValStGetControls C;
    TRefWorkingCopy Write;
    TRefWorkingCopy Read;
    TRefWorkingCopy Call;

    void FormShow();
    void DevRd_ChkClick();
    void Call_ChkClick();
    void RefKey_ChkClick();
    // The digit lists go back to the stored object, the limits to the full
    // range of the type and length.
    void ValType_BoxChange();
    void ValLen_BoxChange();
    // For the newly chosen key: kPass, or the message of a refusal, which
    // the controls have already undone; its text as the user reads it in
    // KeyRefusal.
    int RefKey_BoxChange();
    QString KeyRefusal;

    // OK: the first failed check's message (the object untouched), or kPass
    // with the object stored, finished and the project marked changed.
    int ValStOKClick();
    int CheckInput();
    // A failed check as the user reads it: a refused device or limit names
    // its field by labels, what it holds and what it takes.
    QString Fault(int msg, const TFieldLabels& labels) const;
    void StoreObject();

    TKaGetVal& Obj() { return obj_; }

private:
    TKaGetVal& obj_;
    THmPageData* page_;
};

} // namespace dlg
