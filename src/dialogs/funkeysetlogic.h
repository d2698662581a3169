#pragma once
// The function-key dialog without its window: a copy of the 14 key records
// and used flags of one level (the project's or the active page's), the
// selected key in the controls, the kind rules of the button dialog applied
// to keys, Set, Delete and Close. The chosen level changes only at Close;
// TFunKeySet shows this state.
#include "dialogs/btnkind.h"
#include "dialogs/refworkingcopy.h"
#include "objects/panelrecords.h"
#include "project/projectnotifier.h"

#include <QString>
#include <QStringList>
#include <array>

class THmPageData;

namespace dlg {

// The controls of the selected key; an index of -1 is a list without a
// selection.
struct TFunKeyControls {
    int Row = 0; // FunKey_Grid
    QStringList Names; // column 0
    QStringList Grid; // column 1
    int Kind = -1; // BtnType_Box
    QString WriteTxt, ReadTxt, CallTxt;
    bool ReadChk = false, CallChk = false;
    int CallOrder = 0, CallState = 1; // radio indexes
    std::uint8_t Target = btBit; // Bit_Rdo, Val_Rdo, Lsb_Rdo
    int StateTo = 0; // 0 next, 1 previous
    int Int = 0, Dec = 0; // Int_Box (digits - 1), Dec_Box
    QString Min, Max, Normal, AddVal, Bound;
    int PageCount = 0; // items of PgChg_Box
    int Page = -1;
    int ValType = -1, ValLen = -1;
    QString StaNum = QStringLiteral("1"); // StaNum_Txt; Set stores its value
    int Level = 0; // ComboBox_UserLevel
    QString Pass; // PassTxt, never shown

    // Enabled states the handlers set beyond the kind's groups.
    bool LevelEnabled = false;
    bool LenEnabled = true; // off for the float entry
    bool DecEnabled = true;
};

class TFunKeySetLogic {
public:
    // sysLevel: the project's keys, else page's (which must then be set).
    // typeCount: the items of the value-type list; a fifth is the float entry.
    TFunKeySetLogic(bool sysLevel, THmPageData* page, int typeCount = 5);

    static constexpr int kFloatIndex = 4;

    TFunKeyControls C;
    std::array<TPgFunKeyRec, kFunKeyCount> KeyRecs{};
    std::array<std::uint8_t, kFunKeyCount> KeyUsed{};
    TRefWorkingCopy Write, Read, Call;
    // The kind texts the grid shows (BtnType_Box's items).
    QStringList KindTexts;

    // Message 108, a blank and 109 for the project's keys; 109 for a page's.
    QString Caption() const;
    void FormShow();
    void FillKeyGrid();
    // The selected row into the controls.
    void FunKey_GridClick();
    // kPass, or 122 / 14 with the kind list put back;
    // the text of 14 as the user reads it in KeyRefusal.
    int BtnType_BoxChange();
    QString KeyRefusal;
    // The checks in their order; on a pass the controls are stored into the
    // selected key and the grid refreshed. A refusal changes no record.
    int SetBtnClick();
    void DelBtnClick();
    void DelAllBtnClick();
    // The copy back into the level chosen at opening.
    void CloseBtnClick();

    void DevRd_ChkClick();
    void Call_ChkClick();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    // An up-down step to position.
    void StaNum_UDClick(int position);
    void StaNum_TxtKeyUp();
    void ValType_BoxChange(); // also the length list's change

    bool FloatEntry() const { return typeCount_ > kFloatIndex && C.ValType == kFloatIndex; }
    TPickerPreset WritePreset() const;
    // The state count the up-down shows.
    int StateCount() const;

private:
    void ShowGroupsByKind();
    void ApplyKind();
    void RefreshGrid();
    // The record's write address as a device of codec kind, or the default
    // device when it has none.
    QString WriteDevice(int codecKind, int rangeClass) const;
    void MirrorRead();
    void StoreInto(TPgFunKeyRec& rec);
    void ResetKey(int r);

    bool sysLevel_;
    THmPageData* page_;
    int typeCount_;
};

} // namespace dlg
