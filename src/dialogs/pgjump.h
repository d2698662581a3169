#pragma once
// The page-change condition dialog: one list of conditions (the project's
// when Gorm().EditSysLevel is set, else the active page's) edited on the
// dialog's own copy, which Close and the close box put back. The logic is
// TPgJumpLogic.
#include "dialogs/levelcopydialog.h"
#include "dialogs/pgjumplogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace dlg {
struct TStateSourceGroup;
}

class TPgJump : public dlg::TLevelCopyDialog {
    Q_OBJECT
public:
    explicit TPgJump(QWidget* owner = nullptr);
    ~TPgJump() override;

    static std::unique_ptr<QDialog> Make(QWidget* owner) { return MakeForLevel<TPgJump>(owner); }

    QGroupBox* RefGp;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QRadioButton* Bit_Rdo;
    QRadioButton* Val_Rdo;
    QRadioButton* Lsb_Rdo; // never shown
    QComboBox* PgChg_Box;
    QCheckBox* PgRef_Chk; // hidden
    QComboBox* PgRef_Box; // hidden
    QGroupBox* DevCondGp;
    QRadioButton* DevOff_Rdo;
    QRadioButton* DevOn_Rdo;
    QGroupBox* ValCondGp;
    QComboBox* ValLen_Box;
    QComboBox* ValType_Box;
    QLabel* Cmp_Lab;
    QComboBox* Cmp_Box;
    QLineEdit* Comp_Txt;
    QListWidget* PgChgList;
    QPushButton* AddInBtn;
    QPushButton* UpdateBtn;
    QPushButton* DelBtn;
    QPushButton* DelAllBtn;
    QPushButton* CloseBtn;

    void FormShow();
    void RefBtnClick();

    dlg::TPgJumpLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend struct dlg::TStateSourceGroup;
    void PutBack() override;
    void ReadControls();
    void ShowControls();
    void ShowMessageOf(int msg);

    QButtonGroup* kind_;
    QButtonGroup* devCond_;
    std::unique_ptr<dlg::TPgJumpLogic> logic_;
};
