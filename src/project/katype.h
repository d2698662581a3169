#pragma once
// The model dialog: the panel model, the controller (maker and machine) and
// the name of a new project. The model context itself is the plain
// TKaTypeData (KaType()); this form only reads and writes its controls.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNewProjectHost;

class TKaType : public QDialog {
    Q_OBJECT
public:
    // host carries out the steps of a new project above the model (alarm
    // records, first page, caption, page size); it may be null.
    explicit TKaType(QWidget* owner = nullptr, TNewProjectHost* host = nullptr);

    // The new-project command: runs the dialog modally; mrOk when the
    // project was set up, mrCancel (or 0) when nothing changed.
    static int RunNewProject(QWidget* owner, TNewProjectHost* host);

    QGroupBox* gbPLCSetting;
    QLabel* LabFactory;
    QComboBox* Factory_Box;
    QLabel* PLCType_Lab;
    QComboBox* PLCType_Box;
    QGroupBox* gbMachine;
    QLabel* MMIType_Lab;
    QComboBox* MMIType_Box;
    QGroupBox* gbFileName;
    QLabel* FileName_Lab;
    QLineEdit* FileName_Txt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void Factory_BoxChange();
    void PLCType_BoxChange();
    void MMIType_BoxChange();
    void OkBtnClick();
    void CancelBtnClick();

    void reject() override; // Escape and the close box cancel like CancelBtn

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillMachines(int makerIndex, int machineIndex);

    TNewProjectHost* host_;
};
