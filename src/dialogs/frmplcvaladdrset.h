#pragma once
// The write-back address dialog: the controller word the panel writes its
// clock (RecCode 1004, the project's clock record) or the number of the page
// it shows (1006, the active page's record) into. The logic is
// TWordAddrLogic.
#include "dialogs/wordaddrlogic.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmPLCValAddrSet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClockRec = 1004;
    static constexpr int kPageWriteRec = 1006;

    explicit TFrmPLCValAddrSet(QWidget* owner = nullptr);
    ~TFrmPLCValAddrSet() override;

    int RecCode = kClockRec;

    QGroupBox* GroupBox1;
    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QPushButton* BtnOK;
    QPushButton* BtnCancel; // clears the setting
    QPushButton* BtnClose;

    void FormShow();
    void RefBtnClick();
    void BtnOKClick();
    void BtnCancelClick();
    void BtnCloseClick();

    dlg::TWordAddrLogic& Logic() { return logic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The record RecCode names; none for 1006 without an active page.
    std::optional<dlg::TWordAddrRef> Record() const;

    dlg::TWordAddrLogic logic_;
};
