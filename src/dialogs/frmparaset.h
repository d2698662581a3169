#pragma once
// The parameter block dialog: the first of the controller words through which
// the controller drives the panel (Dn the page to show, Dn+1 the backlight).
// Setting it removes the project's page-change conditions. The logic is
// TWordAddrLogic over Gorm().ParaRec.
#include "dialogs/wordaddrlogic.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFrmParaSet : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParaSet(QWidget* owner = nullptr);
    ~TFrmParaSet() override;

    QGroupBox* GroupBox1;
    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* Label_Length;
    QSpinBox* EditStateRange; // with its arrows UD_StateRange; shown only
    QGroupBox* GroupBox2;
    QPushButton* BtnOK;
    QPushButton* BtnCancel; // clears the setting
    QPushButton* BtnClose;

    void FormShow();
    void RefBtnClick();
    void BtnOKClick();
    void BtnCancelClick();
    void BtnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    dlg::TWordAddrLogic logic_;
};
