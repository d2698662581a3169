#pragma once
// The alarm and power-on dialog: an alarm record (buzzer or LED, the
// project's when Gorm().EditSysLevel is set, else the active page's) or the
// project's power-on macro. The logic is TSysSetLogic.
#include "dialogs/syssetlogic.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSysSet : public QDialog {
    Q_OBJECT
public:
    TSysSet(QWidget* owner, bool powerOnMode, int alarmIndex);
    ~TSysSet() override;

    // The dialog of a request: power-on mode when the time settings are
    // shown, else the alarm of alarmIndex (0 when unset). Null when that
    // record does not exist (an index outside 0..1, or page level without
    // an active page).
    static std::unique_ptr<QDialog> Make(QWidget* owner, std::optional<bool> timeSetShown,
                                         std::optional<int> alarmIndex);

    QGroupBox* GroupBox1;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QRadioButton* Bit_Rdo;
    QRadioButton* Val_Rdo;
    QRadioButton* Lsb_Rdo; // never shown
    QGroupBox* GB_Condition;
    QRadioButton* On_Rdo;
    QRadioButton* Off_Rdo;
    QGroupBox* GB_CondVal;
    QLabel* Comp_Lab;
    QComboBox* Comp_Box;
    QLineEdit* Comp_Txt;
    QGroupBox* GB_SetValue;
    QLabel* Lab_SetValue;
    QLineEdit* EdtVal;
    QGroupBox* GB_ValueSet;
    QLabel* ValType_Lab;
    QComboBox* ValType_Box;
    QLabel* ValLen_Lab;
    QComboBox* ValLen_Box;
    QGroupBox* GB_TimeSet;
    QComboBox* CB_TimeSet;
    QPushButton* OkBtn;
    QPushButton* CancelBtn; // clears the record
    QPushButton* CloseBtn;

    void FormShow();
    void RefBtnClick();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();
    void Comp_TxtKeyUp() {}

    dlg::TSysSetLogic& Logic() { return *logic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();
    template <typename Step>
    void Apply(Step step);

    std::unique_ptr<dlg::TSysSetLogic> logic_;
};
