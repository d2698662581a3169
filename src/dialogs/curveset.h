#pragma once
// The curve dialog of trend and XY curves: the device of the sample block
// and the axis ranges. It edits the active page's current object; the logic
// is TCurveSetLogic.
#include "dialogs/curvesetlogic.h"
#include "dialogs/objectform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCurveSet : public dlg::TObjectForm<dlg::TCurveSetLogic> {
    Q_OBJECT
public:
    explicit TCurveSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TCurveSet() override;

    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* VMax_Lab;
    QLineEdit* VMax_Txt;
    QLabel* VMin_Lab;
    QLineEdit* VMin_Txt;
    QLabel* HMax_Lab;
    QLineEdit* HMax_Txt;
    QLabel* HMin_Lab;
    QLineEdit* HMin_Txt;
    QGroupBox* GroupBox1; // hidden: flags and samples, carried as they are
    QLabel* Trig_Lab;
    QComboBox* Trig_Box;
    QLabel* Reset_Lab;
    QComboBox* Reset_Box;
    QLabel* MaxPt_Lab;
    QLineEdit* MaxPt_Txt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void RefBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
