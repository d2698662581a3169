#pragma once
// The unit symbol dialog: the unit kind and, from a list of its pictures,
// the symbol. It edits the active page's current object; the logic is
// TMetrolSetLogic.
#include "dialogs/metrolsetlogic.h"
#include "dialogs/objectform.h"

class QComboBox;
class QLabel;
class QPushButton;

class TMetrolSet : public dlg::TObjectForm<dlg::TMetrolSetLogic> {
    Q_OBJECT
public:
    explicit TMetrolSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TMetrolSet() override;

    QLabel* MetrolType_Lab;
    QComboBox* MetrolType_Box;
    QLabel* MetrolName_Lab;
    QComboBox* MetrolName_Box; // one picture per entry
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void MetrolType_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
