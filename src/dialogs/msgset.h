#pragma once
// The message text dialog: the device that chooses the message, the way it
// chooses it (bit, value or LSB), the rows with their range values and
// messages, the message font and the display effect. It edits the active
// page's current object; the logic is TMsgSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/msgsetlogic.h"
#include "dialogs/stateform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TKaObj;

class TMsgSet : public dlg::TStateForm<dlg::TMsgSetLogic>, public dlg::TStateSourceGroup {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TMsgSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TMsgSet() override;

    QGroupBox* GroupBox3;
    QRadioButton* Static_Rdo;
    QRadioButton* Shine_Rdo;
    QRadioButton* RunLight_Rdo;
    QComboBox* Dir_Box;
    QLabel* Int_Lab;
    QComboBox* Int_Box;
    QGroupBox* GroupBox2;
    QLabel* Msg_Lab;
    QLineEdit* Msg_Txt;
    QPushButton* FontTypeBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void Comp_TxtKeyUp(int key);
    void Comp_TxtMouseUp();
    void Msg_TxtKeyUp(int key);
    void Msg_TxtMouseUp();
    void Comp_TxtClick();
    void Static_RdoClick();
    void Shine_RdoClick();
    void RunLight_RdoClick();
    void FontTypeBtnClick();
    void RefBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

private:
    friend struct dlg::TStateSourceGroup;
    using dlg::TStateSourceGroup::RunStep;
    void ReadControls() override;
    void ShowControls() override;
    void EffectClick(dlg::TMsgEffect effect);
};
