#pragma once
// The function-key dialog: the 14 panel keys of the project (when
// Gorm().EditSysLevel is set) or of the active page, each with a button kind
// and its settings. It edits its own copy of the keys, which Close and the
// close box put back; there is no cancel. The logic is TFunKeySetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/funkeysetlogic.h"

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
class QTableWidget;

class TFunKeySet : public QDialog, public dlg::TButtonKindGroups, public dlg::TValueFormat {
    Q_OBJECT
public:
    explicit TFunKeySet(QWidget* owner = nullptr);
    ~TFunKeySet() override;

    // The dialog for the level Gorm().EditSysLevel chooses; null at page
    // level without an active page.
    static std::unique_ptr<QDialog> Make(QWidget* owner);

    QTableWidget* FunKey_Grid;
    QLabel* BtnType_Lab;
    QComboBox* BtnType_Box;
    QLabel* StaNum_Lab;
    QLineEdit* StaNum_Txt;
    QSpinBox* StaNum_UD;
    QComboBox* State_Box; // never shown
    QLabel* Label1;
    QComboBox* ComboBox_UserLevel;
    QLineEdit* PassTxt; // never shown
    QPushButton* SetBtn;
    QPushButton* DelBtn;
    QPushButton* DelAllBtn;
    QPushButton* CloseBtn;

    void FormShow();
    void FunKey_GridClick();
    void BtnType_BoxChange();
    void SetBtnClick();
    void DelBtnClick();
    void DelAllBtnClick();
    void CloseBtnClick();
    void RefWBtnClick();
    void RefRBtnClick();
    void Call_BtnClick();
    void DevRd_ChkClick();
    void Call_ChkClick();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void StaNum_UDClick();
    void StaNum_TxtKeyUp();
    void ValType_BoxChange();
    void DevWritTxtChange();

    dlg::TFunKeySetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FillKeyGrid();
    void FillStateBox();
    void ShowGroupsByKind();
    void ReadControls();
    void ShowControls();
    // Runs step on the logic between reading and showing the controls, and
    // shows the message it gives.
    template <typename Step>
    void Apply(Step step);
    void Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TPickerPreset preset);
    void FormClose();

    std::unique_ptr<dlg::TFunKeySetLogic> logic_;
    bool closed_ = false;
};
