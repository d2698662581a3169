#pragma once
// The button dialog: the button's kind with its values, the write, read and
// notify devices, the states with their pictures and texts, the key, level,
// font, frame and password. It edits the active page's current object; the
// logic is TBtnSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/btnsetlogic.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TKaObj;

class TBtnSet : public QDialog, public dlg::TButtonKindGroups, public dlg::TValueFormat {
    Q_OBJECT
public:
    explicit TBtnSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TBtnSet() override;

    QLabel* BtnType_Lab;
    QComboBox* BtnType_Box;
    QCheckBox* RefKey_Chk;
    QComboBox* RefKey_Box;
    QLabel* StaNum_Lab;
    QLineEdit* StaNum_Txt;
    QSpinBox* StaNum_UD;
    QLabel* State_Lab;
    QComboBox* State_Box;
    QLabel* BtnTxt_Lab;
    QLineEdit* Btn_Txt;
    QLabel* PanelPic; // "[None]" or the picture
    QLabel* LabPic; // the picture's size
    QPushButton* BmpRdBtn;
    QPushButton* BtnBmpClear;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QLabel* Surface_Lab;
    QComboBox* BtnSurFace_Box;
    QLabel* Label1;
    QComboBox* ComboBox_UserLevel;
    QLabel* PassSet_Lab;
    QLineEdit* PassTxt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void BtnType_BoxChange();
    void DevRd_ChkClick();
    void Call_ChkClick();
    void RefWBtnClick();
    void RefRBtnClick();
    void Call_BtnClick();
    void DevWritTxtChange();
    void DevReadTxtChange();
    void CallTxtChange();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void StaNum_TxtKeyUp();
    void StaNum_UDClick();
    void State_BoxChange();
    void BmpRdBtnClick();
    void BtnBmpClearClick();
    void Btn_TxtKeyUp(int key);
    void Btn_TxtMouseUp();
    // The state table of every state's text (double-click).
    void Btn_TxtClick();
    void RefKey_ChkClick();
    void RefKey_BoxChange();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();
    void ShowStatePic();

    dlg::TBtnSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControls();
    void ShowControls();
    void ShowGroupsByKind();
    void Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TPickerPreset preset);

    TKaObj* obj_;
    std::unique_ptr<dlg::TBtnSetLogic> logic_;
};
