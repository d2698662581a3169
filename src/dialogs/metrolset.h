#pragma once
// The unit symbol dialog: the unit kind and, from a list of its pictures,
// the symbol. It edits the active page's current object; the logic is
// TMetrolSetLogic.
#include "dialogs/metrolsetlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TKaObj;

class TMetrolSet : public QDialog {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TMetrolSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TMetrolSet() override;

    QLabel* MetrolType_Lab;
    QComboBox* MetrolType_Box;
    QLabel* MetrolName_Lab;
    QComboBox* MetrolName_Box; // one picture per entry
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void MetrolType_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();

    // Null when the page has no unit symbol current.
    dlg::TMetrolSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TMetrolSetLogic> logic_;
};
