#pragma once
// The button dialog: the button's kind with its values, the write, read and
// notify devices, the states with their pictures and texts, the key, level,
// font, frame and password. It edits the active page's current object; the
// logic is TBtnSetLogic.
#include "dialogs/btnsetlogic.h"
#include "dialogs/buttonkinds.h"
#include "dialogs/objectform.h"

class TKaObj;

class TBtnSet : public dlg::TObjectForm<dlg::TBtnSetLogic>, public dlg::TButtonKindGroups {
    Q_OBJECT
public:
    explicit TBtnSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TBtnSet() override;

    QCheckBox* RefKey_Chk;
    QComboBox* RefKey_Box;
    QLabel* State_Lab;
    QComboBox* State_Box;
    QLabel* BtnTxt_Lab;
    QLineEdit* Btn_Txt;
    QLabel* PanelPic; // "[None]" or the picture
    QLabel* LabPic; // the picture's size
    QPushButton* BmpRdBtn;
    QPushButton* BtnBmpClear;
    QLabel* Font_Lab;
    QComboBox* Font_Box;
    QLabel* Surface_Lab;
    QComboBox* BtnSurFace_Box;
    QLabel* Label1;
    QComboBox* ComboBox_UserLevel;
    QLabel* PassSet_Lab;
    QLineEdit* PassTxt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void BmpRdBtnClick();
    void BtnBmpClearClick();
    void Btn_TxtKeyUp(int key);
    void Btn_TxtMouseUp();
    // The state table of every state's text (double-click).
    void Btn_TxtClick();
    void RefKey_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();
    void ShowStatePic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct dlg::TButtonKindGroups;
    friend struct dlg::TStateSourceGroup;
    void ReadControls() override;
    void ShowControls() override;
    void ShowMessageOf(int msg);
};
