#pragma once
// The scale dialog: the side and counting direction of a scale's marks, its
// division counts, the numbers at its two ends, the value length and the
// panel font. It edits the active page's current object; the logic is
// TScaleSetLogic.
#include "dialogs/objectform.h"
#include "dialogs/scalesetlogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TScaleSet : public dlg::TObjectForm<dlg::TScaleSetLogic> {
    Q_OBJECT
public:
    explicit TScaleSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TScaleSet() override;

    QLabel* Dir_Lab;
    QComboBox* Dir_Box;
    QLabel* Side_Lab;
    QComboBox* Side_Box;
    QLabel* Main_Lab;
    QLineEdit* Main_Txt;
    QLabel* Sub_Lab;
    QLineEdit* Sub_Txt;
    QLabel* Max_Lab;
    QLineEdit* Max_Txt;
    QLabel* Min_Lab;
    QLineEdit* Min_Txt;
    QLabel* ValLen_Lab;
    QComboBox* ValLen_Box;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void OkBtnClick();
    void CancelBtnClick();

private:
    void ReadControls() override;
    void ShowControls() override;
};
