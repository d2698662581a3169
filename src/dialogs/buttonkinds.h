#pragma once
// The kind list of a button and the groups of its kinds, shared by the
// button dialog and the function key dialog. The groups connect their
// controls to the steps the two forms' logic classes have in common, and
// show and read their part of the logic's controls (TBtnKindControls): the
// kind list, the value type and length, the state count and the groups.
//   class TForm : public QDialog, public dlg::TButtonKindGroups
#include "dialogs/btnkind.h"
#include "dialogs/formgroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace dlg {

struct TButtonKindGroups : TValueFormat {
    QLabel* BtnType_Lab = nullptr;
    QComboBox* BtnType_Box = nullptr;
    QLabel* StaNum_Lab = nullptr;
    QLineEdit* StaNum_Txt = nullptr;
    QSpinBox* StaNum_UD = nullptr;
    // The devices written and read, and the notify bit with when and how it
    // is notified.
    QGroupBox* DevWR_Gp = nullptr;
    QLabel* DevWt_Lab = nullptr;
    QLineEdit* DevWritTxt = nullptr;
    QPushButton* RefWBtn = nullptr;
    QCheckBox* DevRd_Chk = nullptr;
    QLineEdit* DevReadTxt = nullptr;
    QPushButton* RefRBtn = nullptr;
    QGroupBox* CallGp = nullptr;
    QCheckBox* Call_Chk = nullptr;
    QLineEdit* CallTxt = nullptr;
    QPushButton* Call_Btn = nullptr;
    QGroupBox* CallOrderGp = nullptr;
    QButtonGroup* CallOrderIds = nullptr;
    QGroupBox* CallStateGp = nullptr;
    QButtonGroup* CallStateIds = nullptr;
    // What the kinds write: the multi-state target, the input value, the
    // constant, the step and the target page.
    QGroupBox* ComplexGp = nullptr;
    QRadioButton* Bit_Rdo = nullptr;
    QRadioButton* Val_Rdo = nullptr;
    QRadioButton* Lsb_Rdo = nullptr;
    QButtonGroup* TargetIds = nullptr;
    QGroupBox* StateToGp = nullptr;
    QButtonGroup* StateToIds = nullptr;
    QGroupBox* ValInGp = nullptr;
    QLabel* Int_Lab = nullptr;
    QComboBox* Int_Box = nullptr;
    QLabel* Dec_Lab = nullptr;
    QComboBox* Dec_Box = nullptr;
    QLabel* Max_Lab = nullptr;
    QLineEdit* Max_Txt = nullptr;
    QLabel* Min_Lab = nullptr;
    QLineEdit* Min_Txt = nullptr;
    QGroupBox* NormalGp = nullptr;
    QLineEdit* Normal_Txt = nullptr;
    QGroupBox* AddGp = nullptr;
    QLabel* AddVal_Lab = nullptr;
    QLineEdit* AddVal_Txt = nullptr;
    QLabel* Bound_Lab = nullptr;
    QLineEdit* Bound_Txt = nullptr;
    QGroupBox* PgChgGp = nullptr;
    QComboBox* PgChg_Box = nullptr;

    // Each makes its part in form, each group laid out within its box; the
    // form places the kind list and the boxes. The kind list comes with the
    // devices, before them in the tab order.
    void SetupButtonDevices(QWidget* form);
    void SetupButtonKinds(QWidget* form);
    // The value type and length lists and the state count with its up-down.
    void SetupTypeAndCount(QWidget* form, const QStringList& types = IntegerTypeItems());

    // Type, length and count each on a row of grid from row, the lists over
    // two columns; gives the row after them.
    int PlaceTypeAndCount(QGridLayout* grid, int row) const;
    // The groups one under the other at the end of column.
    void PlaceButtonKinds(QVBoxLayout* column) const;

    // Connects the kind list, the read and notify boxes and the multi-state
    // targets to the steps of the form's logic of the same names, through
    // TStateSourceGroup::RunStep; the pickers to the logic's working copies
    // (Write, Read, Call); and keeps the typed write device to what a
    // reference may hold.
    template <typename Form>
    void ConnectButtonKinds(Form* form);

    // The groups' part of a form's controls, without running their
    // handlers, with the groups shown and enabled as the kind and the boxes
    // want. The up-down's value is the form's.
    void ShowButtonKinds(const TBtnKindControls& c) const;
    void ReadButtonKinds(TBtnKindControls& c) const;
    // The labels of the devices and kind values, as a refusal names them.
    TFieldLabels FieldLabels() const;

private:
    // The device picker for edit, asking as preset says.
    static void Pick(QWidget* form, QLineEdit* edit, TRefWorkingCopy& copy, TPickerPreset preset);
};

template <typename Form>
void TButtonKindGroups::ConnectButtonKinds(Form* form)
{
    const auto on = [form](auto step) { return [form, step] { TStateSourceGroup::RunStep(form, step); }; };
    QObject::connect(BtnType_Box, &QComboBox::activated, form, on([](auto& l) { return l.BtnType_BoxChange(); }));
    QObject::connect(DevRd_Chk, &QCheckBox::clicked, form, on([](auto& l) { l.DevRd_ChkClick(); }));
    QObject::connect(Call_Chk, &QCheckBox::clicked, form, on([](auto& l) { l.Call_ChkClick(); }));
    QObject::connect(Bit_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.Bit_RdoClick(); }));
    QObject::connect(Val_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.Val_RdoClick(); }));
    QObject::connect(Lsb_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.Lsb_RdoClick(); }));

    // The write and read pickers ask for what the kind and target as the
    // form shows them hold; the notify picker always for a bit.
    const auto pick = [form](QLineEdit* edit, auto copyOf) {
        return [form, edit, copyOf] {
            if (auto* logic = form->Logic()) {
                form->ReadControls();
                Pick(form, edit, copyOf(*logic), logic->WritePreset());
            }
        };
    };
    QObject::connect(RefWBtn, &QPushButton::clicked, form,
                     pick(DevWritTxt, [](auto& l) -> TRefWorkingCopy& { return l.Write; }));
    QObject::connect(RefRBtn, &QPushButton::clicked, form,
                     pick(DevReadTxt, [](auto& l) -> TRefWorkingCopy& { return l.Read; }));
    QLineEdit* call = CallTxt;
    QObject::connect(Call_Btn, &QPushButton::clicked, form, [form, call] {
        if (auto* logic = form->Logic())
            Pick(form, call, logic->Call, kCallPickerPreset);
    });
    QLineEdit* write = DevWritTxt;
    QObject::connect(write, &QLineEdit::textEdited, form, [write] { LimitDevEdit(write); });
}

} // namespace dlg
