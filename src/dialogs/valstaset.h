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

class TValStaSet : public dlg::TObjectForm<dlg::TValStaSetLogic>, public dlg::TValueFormat {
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
