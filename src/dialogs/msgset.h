#pragma once
// The message text dialog: the device that chooses the message, the way it
// chooses it (bit, value or LSB), the rows with their range values and
// messages, the message font and the display effect. It edits the active
// page's current object; the logic is TMsgSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/msgsetlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TKaObj;

class TMsgSet : public QDialog, public dlg::TStateSourceGroup {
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

    void FormShow();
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

    // The logic of the object being edited; null when the page has no
    // message text current.
    dlg::TMsgSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct dlg::TStateSourceGroup;
    void ReadControls();
    void ShowControls();
    void ShowMessageOf(int msg);
    void EffectClick(dlg::TMsgEffect effect);

    TKaObj* obj_;
    std::unique_ptr<dlg::TMsgSetLogic> logic_;
    QString toolHint_; // the caption the opener gave
    bool shown_ = false;
};
