#pragma once
// The value-range picture dialog without its window: the working copy of a
// value-range picture (word device, value type and length, five rows of a
// range value and a lamp picture, the order the rows are entered in), what
// its controls do to it, the checks of OK and the write-back. TVrgSet shows
// this state.
#include "dialogs/refworkingcopy.h"
#include "dialogs/staterows.h"

#include <QString>
#include <QStringList>
#include <array>

class TVrgBmp;

namespace dlg {

// The controls of the dialog; an index of -1 is a list without a selection.
struct TVrgSetControls {
    QString DevRefTxt;
    QString DevRefLab; // the device's caption, which a device refusal names
    int ValType = 0; // 0..3 as the display types
    int ValLen = 0; // 0 16-bit, 1 32-bit
    int State = 0; // the row being edited, 0..4
    QString CompTxt; // its range value
    bool CompEnabled = true; // constant range values only
    int Pic = -1; // its lamp picture 0..17
    int Order = 0; // 0 large to small, 1 small to large
};

class TVrgSetLogic {
public:
    static constexpr int kRows = 5;
    static constexpr int kPictures = 18;
    static constexpr int kVariableRange = 0x10;

    explicit TVrgSetLogic(TVrgBmp& obj);

    TVrgSetControls C;
    TRefWorkingCopy Ref;
    int VarRange = 0; // 0 constant range values, 0x10 variable
    int RangeOrder = 0; // the order the rows stand in now
    std::array<int, kRows> StatePics{}; // lamp picture of each row, 255 none
    QStringList RangeList; // range value text of each row

    TVrgBmp& Obj() { return obj_; }

    // Loads the object; it is not drawn into.
    void FormShow();
    // C.State chosen, or the value type changed: the edits show the row.
    // kPass, or message 89 when no row is selected.
    int StateChange();
    // C.Pic chosen for the row; message 89 without a row.
    int BmpChange();
    // A key released in the range value edit.
    int CompKey(TEditKey key);
    void ConstClick();
    void VarClick();
    // C.Order chosen: the rows turn round when it differs.
    void OrderClick();
    void ValLenChange();
    // The value column of an accepted state table, one text per row.
    void TakeTable(const QStringList& values);

    // --- OK ---
    // The first failed check's message; empty when all passed.
    QString Check() const;
    // After a passed Check: writes the object, shows the row and finishes.
    void Store();

private:
    // The picture shown for a row: its number, or none for one outside the list.
    int ShownPic(int row) const;
    bool HasRow() const { return C.State >= 0 && C.State < kRows; }
    void ShowRow();

    TVrgBmp& obj_;
};

} // namespace dlg
