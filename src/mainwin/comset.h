#pragma once
// The port settings dialog: the port (a listed one, or a path typed into
// the box), the speed, the panel's station, and the hidden character-format
// lists. The logic is TComSetLogic; OK writes the main window's port
// settings and the station.
#include "comm/comsetlogic.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mw {

class TComSet : public QDialog {
    Q_OBJECT
public:
    TComSet(QWidget* owner, TLinkPortSettings& settings);

    QComboBox* ComPort_Box;
    QComboBox* BaudRate_Box;
    QLineEdit* HmiUnitAddr_Txt;
    QToolButton* HmiUnitAddr_Up; // the up-down's two halves
    QToolButton* HmiUnitAddr_Down;
    QComboBox* DataBit_Box; // hidden
    QComboBox* Check_Box; // hidden
    QComboBox* StopBit_Box; // hidden
    QPushButton* Ok_Btn;
    QPushButton* Cancel_Btn;

    void FormShow();
    void Ok_BtnClick();
    void Cancel_BtnClick();
    void HmiUnitAddr_TxtChange();
    void HmiUnitAddr_UDClick(bool up);

    int Station() const { return station_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TLinkPortSettings& settings_;
    QStringList ports_;
    int station_ = 1; // the up-down's position
    int openedStation_ = 1;
};

} // namespace mw
