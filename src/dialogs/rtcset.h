#pragma once
// The clock dialog: what a clock shows, where its time comes from and the
// controller words it reads or writes, its position, frame and panel font.
// It edits the active page's current clock while EditMode is 16; the logic
// is TRtcSetLogic.
#include "dialogs/objectform.h"
#include "dialogs/rtcsetlogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TRtcSet : public dlg::TObjectForm<dlg::TRtcSetLogic> {
    Q_OBJECT
public:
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

    void FormShow() override;
    void TimeRefGpClick();
    void ChkBox_WritClick();
    void BtnRefClick();
    void CancelSetClick();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
