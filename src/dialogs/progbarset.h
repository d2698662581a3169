#pragma once
// The bar graph dialog: the word device whose value fills the bar, its
// value type and length, the growth direction and the values of an empty and
// a full bar. It edits the active page's current object; the logic is
// TProgBarSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/objectform.h"
#include "dialogs/progbarsetlogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TProgBarSet : public dlg::TObjectForm<dlg::TProgBarSetLogic>, public dlg::TValueFormat {
    Q_OBJECT
public:
    explicit TProgBarSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TProgBarSet() override;

    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* Pos_Lab;
    QComboBox* Pos_Box;
    QLabel* Max_Lab;
    QLineEdit* Max_Txt;
    QLabel* Min_Lab;
    QLineEdit* Min_Txt;
    QPushButton* ValStOK;
    QPushButton* ValStCancel;

    void FormShow() override;
    void RefBtnClick();
    void ValType_BoxChange();
    void ValStOKClick();
    void ValStCancelClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
