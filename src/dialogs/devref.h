#pragma once
// The device picker: one device reference (a device of the controller or of
// the panel's own memory with its number, or an absolute address) with the
// station and panel port it is reached through. Callers preset the fields,
// run it modally and read the fields back on mrOk; TDevRef::Run does all of
// that for one TDevRefRequest.
#include "model/devreflogic.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TDevRef : public QDialog, public mdl::TDevPickerFields {
    Q_OBJECT
public:
    explicit TDevRef(QWidget* owner = nullptr);

    // Presets the picker from req, runs it modally and, when the user
    // confirms, writes the new reference back into req. True on OK.
    static bool Run(QWidget* owner, TDevRefRequest& req);
    void Preset(const TDevRefRequest& req);
    TDevRefRequest Values() const;

    QGroupBox* QvMemType; // "PLC" / "HMI"; never enabled for the user
    QRadioButton* QvMemTypePlc;
    QRadioButton* QvMemTypeHmi;
    QFrame* Panel1;
    QLabel* ComAddr_Lab;
    QSpinBox* ComAddr_Txt; // station 0 to 255; its arrows wrap around
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboBoxHMICom; // COM1, COM2
    QGroupBox* GroupBox1;
    QCheckBox* DevChk; // named mode
    QComboBox* Dev_Box;
    QGroupBox* GroupBox3;
    QLabel* DevNum_Lab;
    QLineEdit* DevNum_Txt;
    QList<QPushButton*> Keypad; // Num_0 ... Num_9, Num_A ... Num_F, Num_Pt, Num_Slash
    QGroupBox* QvLsb; // hidden unless a caller shows it
    QLabel* Label3;
    QComboBox* CB_LsbState;
    QPushButton* OkBtn;
    QPushButton* DelBtn;
    QPushButton* CloseBtn;

    void FormShow();
    void OkBtnClick();
    void DelBtnClick();
    void CloseBtnClick();
    void Num_0Click(const QString& key);
    void DevNum_TxtChange();
    void DevChkClick();
    void ComboBoxHMIComChange();

    void reject() override; // Escape and the close box cancel like CloseBtn

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowLogic();

    TDevRefLogic logic_;
};
