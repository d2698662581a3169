#pragma once
// The bit lamp dialog: the device a bit lamp watches (for a lamp with value
// on panel model 2 also a bit of a word device) and its ON and OFF pictures.
// It edits the active page's current object; the logic is TDevStaSetLogic.
#include "dialogs/devstasetlogic.h"
#include "dialogs/objectform.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDevStaSet : public dlg::TObjectForm<dlg::TDevStaSetLogic> {
    Q_OBJECT
public:
    explicit TDevStaSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TDevStaSet() override;

    QGroupBox* DevGp;
    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QGroupBox* RG_BitVal; // "Bit", "Val"
    QButtonGroup* BitValIds;
    QGroupBox* PicGp;
    QLabel* ON_Lab;
    QComboBox* ON_Box; // the 18 lamp pictures
    QLabel* OFF_Lab;
    QComboBox* OFF_Box;
    QPushButton* DevStOK;
    QPushButton* DevStCancel;

    void FormShow() override;
    void RefBtnClick();
    void RG_BitValClick();
    void DevStOKClick();
    void DevStCancelClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
