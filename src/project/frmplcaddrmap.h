#pragma once
// The controller change dialog: the target controller from the machine list
// and, per device of the project's controller, the target's device that
// takes its place. OK converts the project (through TControllerChange) and
// makes the target the project's controller; closing it otherwise changes
// nothing, also not after a question for a word-only target was answered
// Yes (the removal it asks for waits for OK).
#include "model/plcaddrmap.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TFrmPLCAddrMap : public QDialog {
    Q_OBJECT
public:
    TFrmPLCAddrMap(TControllerChange& change, QWidget* owner = nullptr);

    QGroupBox* GB_Transfer;
    QLabel* Lab_TrgOrv;
    QComboBox* CB_PLCType;
    QGroupBox* GroupBox1;
    QTableWidget* StrGridPLCMap; // column 0 the source's device, column 1 its choice
    QPushButton* BtnOK;

    int SourceMachineId = 0;
    int TargetMachineId = 0;
    bool OkPressed = false;
    // A removal before a change to a word-only controller was confirmed.
    bool PruneConfirmed = false;
    TPlcAddrMap Map;

    void FormShow();
    void FillMapGrid();
    void CB_PLCTypeChange();
    void BtnOKClick();
    void FormResize();
    // A row's choice from the grid's drop-down list.
    void SetRowChoice(int row, int choice);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The machine id of a CB_PLCType entry; -1 for none.
    int EntryMachineId(int entry) const;
    void SelectTarget(int machineId);

    TControllerChange& change_;
};
