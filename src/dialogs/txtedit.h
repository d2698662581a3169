#pragma once
// The static text dialog: a static text's lines, desktop font, frame, text
// direction and alignments. It edits the object it is given, else the
// active page's current object; the logic is TTxtEditLogic.
#include "dialogs/objectform.h"
#include "dialogs/txteditlogic.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TTxtEdit : public dlg::TObjectForm<dlg::TTxtEditLogic> {
    Q_OBJECT
public:
    explicit TTxtEdit(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TTxtEdit() override;

    QPlainTextEdit* TxtEdit;
    QLabel* Frame_Lab;
    QComboBox* Frame_Box;
    QLabel* TxtDir_Lab;
    QComboBox* TxtDir_Box;
    QLabel* TxtHPos_Lab;
    QComboBox* TxtHPos_Box;
    QLabel* TxtVPos_Lab;
    QComboBox* TxtVPos_Box;
    QPushButton* FontTypeBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void FontTypeBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
