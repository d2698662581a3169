#pragma once
// The panel protocol dialog: the serial parameters of the panel's two ports
// toward the controllers, their master/slave modes (shown only), and the
// default port and station of new device references, which OK can also
// write into every reference already in the project. The logic is
// TFrmHMIProtoLogic.
#include "comm/frmhmiprotologic.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

class TFrmHMIProto : public QDialog {
    Q_OBJECT
public:
    // livePage: the active page window's page, or null.
    TFrmHMIProto(QWidget* owner, THmPageData* livePage);

    QGroupBox* Com1_Grp;
    QComboBox* BaudRate232_Box;
    QComboBox* DataBit232_Box;
    QComboBox* Check232_Box;
    QComboBox* StopBit232_Box;
    QGroupBox* rgSlaveMode232;
    QGroupBox* Com2_Grp;
    QComboBox* BaudRate485_Box;
    QComboBox* DataBit485_Box;
    QComboBox* Check485_Box;
    QComboBox* StopBit485_Box;
    QGroupBox* rgSlaveMode485;
    QGroupBox* RgSelCom;
    QCheckBox* ChkBox_Port;
    QCheckBox* ChkBox_UID;
    QGroupBox* GB_UID;
    QSpinBox* UD_UID; // the station edit with its up-down
    QPushButton* Ok_Btn;
    QPushButton* Cancel_Btn;

    void FormShow();
    void Ok_BtnClick();
    void ChkBox_UIDClick();
    void ChkBox_PortClick();

    // The chosen item of a radio group.
    static int ItemIndex(const QGroupBox* group);
    static void SetItemIndex(QGroupBox* group, int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    THmPageData* livePage_;
};
