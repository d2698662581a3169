#pragma once
// The picture and lamp dialog: the device that chooses the state of a
// multi-state picture or a lamp, the way it chooses it (bit, value or LSB),
// the states with their range values, pictures and, for the lamp, texts and
// text font. It edits the active page's current object; the logic is
// TBmpSetLogic.
#include "dialogs/bmpsetlogic.h"
#include "dialogs/formgroups.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TKaObj;

class TBmpSet : public QDialog, public dlg::TStateSourceGroup {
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

    void FormShow();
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

    // The logic of the object being edited; null when the page has no
    // multi-state picture or lamp current.
    dlg::TBmpSetLogic* Logic() { return logic_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct dlg::TStateSourceGroup;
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
