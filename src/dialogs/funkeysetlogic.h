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

// The kind groups' controls of the selected key with the key list and the
// function key dialog's own.
struct TFunKeyControls : TBtnKindControls {
    TFunKeyControls() { StaNum = QStringLiteral("1"); } // Set stores its value
    int Row = 0; // FunKey_Grid
    QStringList Names; // column 0
    QStringList Grid; // column 1
    int Level = 0; // ComboBox_UserLevel
    QString Pass; // PassTxt, never shown

    // Enabled states the handlers set beyond the kind's groups.
    bool LevelEnabled = false;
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
    // A refusal of Set as the user reads it: message 14 as KeyRefusal, a
    // refused device or value named by labels with what it holds and what
    // it takes.
    QString Fault(int msg, const TFieldLabels& labels) const;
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
    void StoreInto(TPgFunKeyRec& rec);
    void ResetKey(int r);
    // The kind's values as Set checks them.
    TBtnKindValues CheckedValues() const;

    bool sysLevel_;
    THmPageData* page_;
    int typeCount_;
};

} // namespace dlg
