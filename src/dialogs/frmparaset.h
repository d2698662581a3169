#pragma once
// The parameter block dialog: the first of the controller words through which
// the controller drives the panel (Dn the page to show, Dn+1 the backlight).
// Setting it removes the project's page-change conditions. The logic is
// TWordAddrLogic over Gorm().ParaRec.
#include "dialogs/wordaddrform.h"

class QSpinBox;

class TFrmParaSet : public dlg::TWordAddrForm {
    Q_OBJECT
public:
    explicit TFrmParaSet(QWidget* owner = nullptr);
    ~TFrmParaSet() override;

    QLabel* Label_Length;
    QSpinBox* EditStateRange; // with its arrows UD_StateRange; shown only
    QGroupBox* GroupBox2;

    void FormShow() override;
    void BtnOKClick() override;
    void BtnCancelClick() override;
};
