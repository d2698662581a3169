#pragma once
// The numeric display dialog: the word device a numeric display shows, its
// value type and length, digit counts, position, leading zeros, frame and
// panel font. It edits the active page's current object; the logic is
// TValStaSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/objectform.h"
#include "dialogs/valstasetlogic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The vertical position and flashing are hidden.
class TValStaSet : public dlg::TObjectForm<dlg::TValStaSetLogic>, public dlg::TValueFormat, public dlg::TNumberLook {
    Q_OBJECT
public:
    explicit TValStaSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TValStaSet() override;

    // RunForm on this form.
    static int Run(QWidget* owner, const QString& caption);

    QGroupBox* DevRefGp;
    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* Int_Lab;
    QComboBox* Int_Box;
    QLabel* Dec_Lab;
    QComboBox* Dec_Box;
    QPushButton* ValStOK;
    QPushButton* ValStCancel;

    void FormShow() override;
    void RefBtnClick();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    void ValStOKClick();
    void ValStCancelClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
