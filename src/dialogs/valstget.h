#pragma once
// The numeric input dialog: the write reference that receives an entered
// number, an optional read reference and notify bit, value type and length
// with the limits of an entered number, digit counts, operator level, the
// key bound to the object, password, frame, font and positions. It edits
// the active page's current object; the logic is TValStGetLogic.
#include "dialogs/objectform.h"
#include "dialogs/valstgetlogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Leading zeros and flashing are hidden.
class TValStGet : public dlg::TObjectForm<dlg::TValStGetLogic>, public dlg::TNumberLook {
    Q_OBJECT
public:
    explicit TValStGet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TValStGet() override;

    // RunForm on this form.
    static int Run(QWidget* owner, const QString& caption);

    QGroupBox* RefGp;
    QLabel* DevWrite_Lab;
    QLineEdit* DevWriteTxt;
    QPushButton* WriteBtn;
    QCheckBox* DevRd_Chk;
    QLineEdit* DevReadTxt;
    QPushButton* ReadBtn;
    QCheckBox* Call_Chk;
    QLineEdit* DevCallTxt;
    QPushButton* CallBtn;
    QGroupBox* CallOrderGp;
    QRadioButton* CallOrderBefore;
    QRadioButton* CallOrderAfter;
    QGroupBox* CallStateGp;
    QRadioButton* CallStateReset;
    QRadioButton* CallStateSet;
    QGroupBox* ValueGp;
    QLabel* ValType_Lab;
    QComboBox* ValType_Box;
    QLabel* ValLen_Lab;
    QComboBox* ValLen_Box;
    QLabel* Int_Lab;
    QComboBox* Int_Box;
    QLabel* Dec_Lab;
    QComboBox* Dec_Box;
    QLabel* Max_Lab;
    QLineEdit* Max_Txt;
    QLabel* Min_Lab;
    QLineEdit* Min_Txt;
    QCheckBox* RefKey_Chk;
    QComboBox* RefKey_Box;
    QLabel* UserLevel_Lab;
    QComboBox* ComboBox_UserLevel;
    QLabel* Pass_Lab; // hidden
    QLineEdit* PassTxt; // hidden
    QPushButton* ValStOK;
    QPushButton* ValStCancel;

    void FormShow() override;
    void WriteBtnClick();
    void ReadBtnClick();
    void CallBtnClick();
    void DevRd_ChkClick();
    void Call_ChkClick();
    void RefKey_ChkClick();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    void RefKey_BoxChange();
    void DevWriteTxtChange();
    void DevReadTxtChange();
    void DevCallTxtChange();
    void ValStOKClick();
    void ValStCancelClick();

private:
    void ReadControls() override;
    void ShowControls() override;
    void Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TRefKind kind);

    QButtonGroup* callOrder_;
    QButtonGroup* callState_;
};
