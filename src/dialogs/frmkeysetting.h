#pragma once
// The key-string window of a keypad-only project: the code each key sends,
// the start and terminating characters around it, the station and the port.
// It stands in the main window's window area in place of the pages, for as
// long as its project is open: it is the only way to the project's settings,
// so OK and Cancel keep it and it refuses to close. Its values reach the
// project only through StoreKeySettings. The logic is in keysettinglogic.h.
#include <QSpinBox>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A character spin box: the arrows reach 32, a typed value above 31 becomes 31.
class TKeyCharSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit TKeyCharSpin(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};

class TFrmKeySetting : public QWidget {
    Q_OBJECT
public:
    explicit TFrmKeySetting(QWidget* parent = nullptr);
    ~TFrmKeySetting() override;

    QGroupBox* gbKeyStr;
    // edtF1 .. edtF10, edtUP, edtDOWN, edtLeft, edtRight, edtEnter
    std::array<QLineEdit*, 15> KeyEdits{};
    QLineEdit *edtF1, *edtUP, *edtDOWN, *edtLeft, *edtRight, *edtEnter;
    QPushButton* BtnDisp;
    QGroupBox* gbKeyPress;
    QLabel* LabStartchar;
    TKeyCharSpin* edtStartChar; // with its arrows UDStartChar
    QLabel* StartCharName;
    QLabel* Labendchar;
    TKeyCharSpin* edtTerminal; // with its arrows UDTerminal
    QLabel* TerminateName;
    QGroupBox* QvComm;
    QLabel* ComAddr_Lab;
    QSpinBox* ComAddr_Txt; // with its arrows ComAddr_UD
    QLabel* ComAddr_Range;
    QLabel* LabHMICom;
    QComboBox* ComboBoxHMICom;
    QGroupBox* rgBright; // not used
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    // Checks the window and stores it into the project; false after one
    // message, and nothing stored.
    bool StoreKeySettings();

    void FormShow();
    // Stores what is shown.
    void BtnOKClick();
    // Shows the values last stored again.
    void BtnCancelClick();
    void BtnDispClick();
    void UDStartCharClick();
    void UDTerminalClick();
    void edtStartCharChange(TKeyCharSpin* edit, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowStoredValues();

    bool shown_ = false;
};
