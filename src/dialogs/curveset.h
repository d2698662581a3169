#pragma once
// The curve dialog of trend and XY curves: the device of the sample block
// and the axis ranges. It edits the active page's current object; the logic
// is TCurveSetLogic.
#include "dialogs/curvesetlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TCurveSet : public QDialog {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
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

    void FormShow();
    void RefBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

    // Null when the page has no curve current.
    dlg::TCurveSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TCurveSetLogic> logic_;
};
