#pragma once
// The operator passwords and levels of the project: ten rows of a password
// of up to six digits and a level 0-4. The passwords are masked unless the
// user ticks "Show" (not stored). The logic is in userlevellogic.h.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TFrmUserLevel : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserLevel(QWidget* owner = nullptr);
    ~TFrmUserLevel() override;

    QGroupBox* GroupBox1;
    std::array<QLineEdit*, 10> EditPW{}; // EditPW1 .. EditPW10
    std::array<QComboBox*, 10> ComboBox_level{}; // ComboBox_level1 .. ComboBox_level10
    QCheckBox* ChkShowPW;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    void FormShow();
    void BtnOKClick();
    void BtnCancelClick();
    void ChkShowPWClick();

protected:
    void showEvent(QShowEvent* event) override;
};
