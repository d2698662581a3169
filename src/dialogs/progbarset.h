#pragma once
// The bar graph dialog: the word device whose value fills the bar, its
// value type and length, the growth direction and the values of an empty and
// a full bar. It edits the active page's current object; the logic is
// TProgBarSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/progbarsetlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TProgBarSet : public QDialog, public dlg::TValueFormat {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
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

    void FormShow();
    void RefBtnClick();
    void ValType_BoxChange();
    void ValStOKClick();
    void ValStCancelClick();

    // Null when the page has no bar graph current.
    dlg::TProgBarSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TProgBarSetLogic> logic_;
};
