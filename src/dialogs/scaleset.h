#pragma once
// The scale dialog: the side and counting direction of a scale's marks, its
// division counts, the numbers at its two ends, the value length and the
// panel font. It edits the active page's current object; the logic is
// TScaleSetLogic.
#include "dialogs/scalesetlogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TScaleSet : public QDialog {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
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

    void FormShow();
    void OkBtnClick();
    void CancelBtnClick();

    // Null when the page has no scale current.
    dlg::TScaleSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();
    void ShowControls();

    TKaObj* obj_;
    std::unique_ptr<dlg::TScaleSetLogic> logic_;
};
