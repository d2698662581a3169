#pragma once
// The page-change condition dialog without its window: its own copy of one
// condition list (the project's or the active page's), the condition the
// controls edit, the list operations and the checks. Close puts the copy
// back as a whole. TPgJump shows this state.
#include "dialogs/refworkingcopy.h"
#include "objects/panelrecords.h"

#include <QString>
#include <QStringList>
#include <vector>

class THmPageData;

namespace dlg {

// The controls; an index of -1 is a list without a selection.
struct TPgJumpControls {
    QString DevRefTxt;
    int Kind = 0; // 0 Bit_Rdo, 1 Val_Rdo, 2 Lsb_Rdo
    int PgChg = -1; // target page
    int DevCond = 0; // 0 device OFF, 1 device ON
    int ValLen = 0;
    int ValType = 0;
    bool LenTypeEnabled = true;
    QString CompTxt = QStringLiteral("0");
    int Cmp = 0;
    bool DevCondShown = true; // else ValCondGp
    QStringList Lines; // PgChgList
    int Sel = -1; // selected line
};

// The comparison texts of TCmpOp 0..5.
QStringList CmpOpTexts();

// The line of a condition in the list.
QString PgJumpLine(const TPgJmpRec& rec);

class TPgJumpLogic {
public:
    static constexpr int kMaxConds = 20;

    // sysLevel: the project's list, else page's (which must then be set).
    // pageCount fills the target-page list "0".."pageCount-1".
    TPgJumpLogic(bool sysLevel, THmPageData* page, int pageCount);

    TPgJumpControls C;
    TRefWorkingCopy Ref;
    std::vector<TPgJmpRec> Conds;
    int CurCond = -1; // index into Conds; -1 none
    int PageCount = 0;

    void FormShow();
    void PgChgListClick();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void ValLen_BoxChange();
    // Each gives kPass or the message shown; nothing is stored on a refusal.
    int CheckFields();
    // A failed check as the user reads it: a refused device or value names
    // its field by labels, what it holds and what it takes.
    QString Fault(int msg, const TFieldLabels& labels) const;
    int UpdateBtnClick();
    int AddInBtnClick();
    void DelBtnClick();
    void DelAllBtnClick();
    // Replaces the chosen list by the dialog's copy, in the dialog's order.
    void CloseBtnClick();

    // A zeroed condition with the reference defaults, appended and made
    // current; false at kMaxConds.
    bool NewRecord();
    // Rewrites line i from its record; RefNamed follows the record.
    void FormatLine(int i);

private:
    // The range class the device is checked in.
    std::uint8_t RangeClass() const;
    QString RecordDevText(const TPgJmpRec& rec, int kind) const;
    QString DefaultBitText() const;
    QString DefaultWordText() const;
    void ShowEmpty();

    bool sysLevel_;
    THmPageData* page_;
    int othersCount_ = 0; // conditions of the project outside the chosen list
};

} // namespace dlg
