#pragma once
// The clock dialog: what a clock shows, where its time comes from and the
// controller words it reads or writes, its position, frame and panel font.
// It edits the active page's current clock while EditMode is 16; the logic
// is TRtcSetLogic.
#include "dialogs/rtcsetlogic.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TRtcSet : public QDialog {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TRtcSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TRtcSet() override;

    int EditMode = 0; // TRtcSetLogic::kEditClock edits the clock

    QGroupBox* TimeRefGp;
    QButtonGroup* TimeRefIds;
    QGroupBox* TimeTypeGp;
    QButtonGroup* TimeTypeIds;
    QCheckBox* ChkBox_Writ;
    QLabel* Dev_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* BtnRef;
    QLabel* HPos_Lab;
    QComboBox* HPos_Box;
    QComboBox* VPos_Box; // hidden
    QLabel* Frame_Lab;
    QComboBox* Frame_Box;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QPushButton* CancelSet; // hidden
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void TimeRefGpClick();
    void ChkBox_WritClick();
    void BtnRefClick();
    void CancelSetClick();
    void OkBtnClick();
    void CancelBtnClick();

    // Null when not editing a clock.
    dlg::TRtcSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TRtcSetLogic> logic_;
};
