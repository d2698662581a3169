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

class TValStGet : public dlg::TObjectForm<dlg::TValStGetLogic> {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TValStGet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TValStGet() override;

    // Creates the dialog with caption, runs it modally on the active page's
    // current object and frees it; the modal result.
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
    QLabel* HPos_Lab;
    QComboBox* HPos_Box;
    QLabel* VPos_Lab;
    QComboBox* VPos_Box;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QLabel* Frame_Lab;
    QComboBox* Frame_Box;
    QCheckBox* HZeroBtn; // hidden
    QCheckBox* ShineBtn; // hidden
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
