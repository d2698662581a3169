#pragma once
// The frame of the dialogs that set one controller word of the project's
// records (the write-back addresses, the parameter block): the device edit
// and its picker button, the logic of the word, and the row of the OK
// button, "Cancel setting" (clears the address) and Close. A form derives
// from it, makes the controls in its own order and says what its OK and
// "Cancel setting" do to its record.
#include "dialogs/wordaddrlogic.h"

#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dlg {

class TWordAddrForm : public QDialog {
public:
    QGroupBox* GroupBox1 = nullptr;
    QLabel* DevRef_Lab = nullptr;
    QLineEdit* DevRefTxt = nullptr;
    QPushButton* RefBtn = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr; // clears the setting
    QPushButton* BtnClose = nullptr;

    virtual void FormShow() = 0;
    void RefBtnClick();
    virtual void BtnOKClick() = 0;
    virtual void BtnCancelClick() = 0;
    void BtnCloseClick();

    TWordAddrLogic& Logic() { return logic_; }

protected:
    TWordAddrForm(QWidget* owner, const char* name, const char* caption);

    void showEvent(QShowEvent* event) override;

    // Makes the three buttons, OK captioned okText and the default, and
    // connects them; the row to lay out.
    QHBoxLayout* MakeButtonRow(const char* okText);
    // Shows the logic's device text without running the edit's handler.
    void ShowDevRef();

    TWordAddrLogic logic_;
};

} // namespace dlg
