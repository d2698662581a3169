#pragma once
// The picture and lamp dialog: the device that chooses the state of a
// multi-state picture or a lamp, the way it chooses it (bit, value or LSB),
// the states with their range values, pictures and, for the lamp, texts and
// text font. It edits the active page's current object; the logic is
// TBmpSetLogic.
#include "dialogs/bmpsetlogic.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TKaObj;

class TBmpSet : public QDialog {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TBmpSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TBmpSet() override;

    QGroupBox* GroupBox1;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QRadioButton* Bit_Rdo;
    QRadioButton* Val_Rdo;
    QRadioButton* Lsb_Rdo; // hidden: LSB mode comes only with an object that has it
    QLabel* ValType_Lab;
    QComboBox* ValType_Box;
    QLabel* ValLen_Lab;
    QComboBox* ValLen_Box;
    QLabel* RgNum_Lab;
    QLineEdit* RgNum_Txt;
    QWidget* RgNum_UD;
    QToolButton* RgNum_Up;
    QToolButton* RgNum_Down;
    QLabel* State_Lab;
    QComboBox* State_Box;
    QLabel* Comp_Lab;
    QLineEdit* Comp_Txt;
    QGroupBox* Rg_ValSetWay;
    QRadioButton* Rg_ValSetWayFalling;
    QRadioButton* Rg_ValSetWayRising;
    QLabel* LabPic;
    QLabel* PanelPic; // the preview: the picture centred, or "[None]"
    QPushButton* BtnBmpClear;
    QPushButton* BmpRdBtn;
    QLabel* Txt_Lab;
    QLineEdit* BmpTxt;
    QPushButton* FontTypeBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    void RgNum_TxtKeyUp();
    void RgNum_UDClick(bool up);
    void State_BoxChange();
    void Comp_TxtKeyUp(int key);
    void Rg_ValSetWayClick();
    void RefBtnClick();
    void DevRefTxtChange();
    void ValLen_BoxChange();
    void BmpRdBtnClick();
    void BtnBmpClearClick();
    void BmpTxt1KeyUp(int key);
    void BmpTxt1MouseUp();
    void FontTypeBtnClick();
    void Comp_TxtClick();
    void OkBtnClick();
    void CancelBtnClick();
    void ShowStatePic(int state);

    // The logic of the object being edited; null when the page has no
    // multi-state picture or lamp current.
    dlg::TBmpSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControls();
    void ShowControls();
    void ShowMessageOf(int msg);

    TKaObj* obj_;
    std::unique_ptr<dlg::TBmpSetLogic> logic_;
    QString toolHint_; // the caption the opener gave
    QString picCaption_; // LabPic's own caption
    QString bmpDir_; // where the picture dialog starts
    bool shown_ = false;
};
