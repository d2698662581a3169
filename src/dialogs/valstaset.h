#pragma once
// The numeric display dialog: the word device a numeric display shows, its
// value type and length, digit counts, position, leading zeros, frame and
// panel font. It edits the active page's current object; the logic is
// TValStaSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/valstasetlogic.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TValStaSet : public QDialog, public dlg::TValueFormat {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TValStaSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TValStaSet() override;

    // Creates the dialog with caption, runs it modally on the active page's
    // current object and frees it; the modal result.
    static int Run(QWidget* owner, const QString& caption);

    QGroupBox* DevRefGp;
    QLabel* DevRef_Lab;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* Int_Lab;
    QComboBox* Int_Box;
    QLabel* Dec_Lab;
    QComboBox* Dec_Box;
    QLabel* HPos_Lab;
    QComboBox* HPos_Box;
    QLabel* VPos_Lab;
    QComboBox* VPos_Box; // hidden
    QCheckBox* HZeroBtn;
    QCheckBox* ShineBtn; // hidden
    QLabel* Frame_Lab;
    QComboBox* Frame_Box;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QPushButton* ValStOK;
    QPushButton* ValStCancel;

    void FormShow();
    void RefBtnClick();
    void ValType_BoxChange();
    void ValLen_BoxChange();
    void ValStOKClick();
    void ValStCancelClick();

    // The logic of the object being edited; null when the page has no
    // numeric display current.
    dlg::TValStaSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TValStaSetLogic> logic_;
};
