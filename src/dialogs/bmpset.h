#pragma once
// The picture and lamp dialog: the device that chooses the state of a
// multi-state picture or a lamp, the way it chooses it (bit, value or LSB),
// the states with their range values, pictures and, for the lamp, texts and
// text font. It edits the active page's current object; the logic is
// TBmpSetLogic.
#include "dialogs/bmpsetlogic.h"
#include "dialogs/formgroups.h"
#include "dialogs/stateform.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TBmpSet : public dlg::TStateForm<dlg::TBmpSetLogic>, public dlg::TStateSourceGroup {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TBmpSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TBmpSet() override;

    QLabel* LabPic;
    QLabel* PanelPic; // the preview: the picture centred, or "[None]"
    QPushButton* BtnBmpClear;
    QPushButton* BmpRdBtn;
    QLabel* Txt_Lab;
    QLineEdit* BmpTxt;
    QPushButton* FontTypeBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    void Comp_TxtKeyUp(int key);
    void RefBtnClick();
    void BmpRdBtnClick();
    void BtnBmpClearClick();
    void BmpTxt1KeyUp(int key);
    void BmpTxt1MouseUp();
    void FontTypeBtnClick();
    void Comp_TxtClick();
    void OkBtnClick();
    void CancelBtnClick();
    void ShowStatePic(int state);

private:
    friend struct dlg::TStateSourceGroup;
    using dlg::TStateSourceGroup::RunStep;
    void ReadControls() override;
    void ShowControls() override;

    QString picCaption_; // LabPic's own caption
    QString bmpDir_; // where the picture dialog starts
};
