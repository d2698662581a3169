#pragma once
// The static text dialog: a static text's lines, desktop font, frame, text
// direction and alignments. It edits the object it is given, else the
// active page's current object; the logic is TTxtEditLogic.
#include "dialogs/txteditlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKaObj;

class TTxtEdit : public QDialog {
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

    void FormShow();
    void FontTypeBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

    // Null when there is no static text to edit.
    dlg::TTxtEditLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TKaObj* obj_;
    std::unique_ptr<dlg::TTxtEditLogic> logic_;
};
