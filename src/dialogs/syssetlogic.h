#pragma once
// The alarm and power-on dialog without its window. Alarm mode edits a
// copy of one alarm record (buzzer or LED; the project's or the active
// page's), power-on mode the project's power-on macro. TSysSet shows this
// state.
#include "dialogs/refworkingcopy.h"
#include "objects/panelrecords.h"

#include <QString>

class THmPageData;

namespace dlg {

// The controls; an index of -1 is a list without a selection.
struct TSysSetControls {
    QString DevRefTxt;
    int Kind = 0; // 0 Bit_Rdo, 1 Val_Rdo, 2 Lsb_Rdo
    bool On = false; // On_Rdo, else Off_Rdo
    int Cmp = 0; // Comp_Box
    QString CompTxt; // alarm compare value
    QString EdtVal = QStringLiteral("0"); // value the macro writes
    int ValType = 0;
    int ValLen = 0;
    int TimeSet = 0; // CB_TimeSet
    bool ValueSetEnabled = false; // GB_ValueSet
    bool ConditionEnabled = true; // GB_Condition
    bool TypeLenEnabled = false; // the type and length lists and labels
    bool CompEnabled = false; // Comp_Box, Comp_Lab, Comp_Txt
    bool OnOffEnabled = true;
    bool SetValueShown = false; // GB_SetValue
    bool SetValueEnabled = false;
    bool CondValShown = true; // GB_CondVal
};

class TSysSetLogic {
public:
    // Alarm mode: alarmIndex 0 buzzer, 1 LED, of the project (sysLevel) or
    // of page. Power-on mode: the project's macro.
    TSysSetLogic(bool powerOnMode, int alarmIndex, bool sysLevel, THmPageData* page);

    // Whether the record exists: an alarm index of 0 or 1, and an active
    // page at page level.
    static bool CanOpen(bool powerOnMode, int alarmIndex, bool sysLevel, const THmPageData* page);

    TSysSetControls C;
    TRefWorkingCopy Ref;
    TPgSysRec Work{}; // the alarm's working copy
    const bool PowerOnMode;
    const int AlarmIndex;

    void FormShow();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    // kPass with the record stored and the project marked changed, or the
    // message of the first failed check with nothing stored.
    int OkBtnClick();
    // A failed OK's text: a refused device or value names its field by
    // labels (Write, Value), what it holds and what it takes.
    QString Fault(int msg, const TFieldLabels& labels) const;
    // Switches the record off at its place.
    void CancelBtnClick();

private:
    TPgSysRec& Place();
    void ShowKind(int kind);

    bool sysLevel_;
    THmPageData* page_;
};

} // namespace dlg
