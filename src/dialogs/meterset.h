#pragma once
// The meter dialog: the word device that moves the needle, the value type,
// the values at the ends of the dial, the division counts, the digits of the
// scale numbers, the dial angle and the panel font. It edits the active
// page's current object; the logic is TMeterSetLogic.
#include "dialogs/metersetlogic.h"
#include "dialogs/objectform.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TMeterSet : public dlg::TObjectForm<dlg::TMeterSetLogic> {
    Q_OBJECT
public:
    explicit TMeterSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TMeterSet() override;

    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* ValType_Lab;
    QComboBox* ValType_Box;
    QLabel* Int_Lab;
    QComboBox* Int_Box;
    QLabel* Dec_Lab;
    QComboBox* Dec_Box;
    QLabel* Max_Lab;
    QLineEdit* Max_Txt;
    QLabel* Min_Lab;
    QLineEdit* Min_Txt;
    QLabel* MainS_Lab;
    QLineEdit* MainS_Txt;
    QLabel* SubS_Lab;
    QLineEdit* SubS_Txt;
    QGroupBox* StyleGp; // 300 or 360 degrees
    QButtonGroup* StyleIds;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void RefBtnClick();
    void ValType_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
