#pragma once
// The value-range picture dialog: the word device whose value chooses the
// picture, its value type and length, the five range values with the order
// they are entered in, and the lamp picture of each row. It edits the active
// page's current object; the logic is TVrgSetLogic.
#include "dialogs/formgroups.h"
#include "dialogs/stateform.h"
#include "dialogs/vrgsetlogic.h"

#include <QImage>
#include <QList>
#include <QPixmap>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;
class TKaObj;

class TVrgSet : public dlg::TStateForm<dlg::TVrgSetLogic>, public dlg::TValueFormat {
    Q_OBJECT
public:
    // obj: the object to edit; null edits the active page's current object.
    explicit TVrgSet(QWidget* owner = nullptr, TKaObj* obj = nullptr);
    ~TVrgSet() override;

    QGroupBox* GroupBox1;
    QLineEdit* DevRefTxt;
    QPushButton* RefBtn;
    QLabel* State_Lab;
    QComboBox* State_Box; // "0".."4"
    QLabel* Comp_Lab;
    QLineEdit* Comp_Txt;
    QLabel* Bmp_Lab;
    QComboBox* Bmp_Box; // the 18 lamp pictures, item = picture number
    QRadioButton* Const_Rdo; // both never shown: the object's own choice is kept
    QRadioButton* Var_Rdo;
    QGroupBox* Rg_ValSetWay;
    QButtonGroup* Rg_ValSetWayIds;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    // Draws the picture of item index into rect of the list's popup.
    void Bmp_BoxDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    void Bmp_BoxChange();
    void State_BoxChange();
    void Comp_TxtKeyUp(int key);
    void Comp_TxtDblClick();
    void Rg_ValSetWayClick();
    void Const_RdoClick();
    void Var_RdoClick();
    void ValLen_BoxChange();
    void RefBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

private:
    friend struct dlg::TStateSourceGroup;
    void ReadControls() override;
    void ShowControls() override;

    QList<QPixmap> ImageList1; // the lamp pictures, 16 x 16
    QImage PreviewBmp; // the drawing buffer of one item
};
