/*
 * Lets the user choose a controller maker, a machine, a panel model and a name for a new project.
 * Showing the dialog fills its boxes from the shared KaType() and Gorm() data. A new maker or
 * machine goes into KaType() as soon as it is picked, while the name and panel model stay in their
 * controls until OK. OK checks the name, closes the dialog and passes the values to
 * ConfirmNewProject; Cancel and reject() only end it with mrCancel.
 */
#include "katype.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TKaType::TKaType(QWidget* owner, TNewProjectHost* host) : QDialog(owner), host_(host)
{
    setObjectName(QStringLiteral("KaType"));
    setWindowTitle(QStringLiteral("New Project"));
    // CustomizeWindowHint turns off Qt's default window decorations, so just the title asked for
    // here remains.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    gbPLCSetting = ui::Named(new QGroupBox(QStringLiteral("PLC Setting"), this), "gbPLCSetting", "TGroupBox");
    LabFactory = ui::Named(new QLabel(QStringLiteral("Factory"), gbPLCSetting), "LabFactory", "TLabel");
    Factory_Box = ui::Named(new QComboBox(gbPLCSetting), "Factory_Box", "TComboBox");
    PLCType_Lab = ui::Named(new QLabel(QStringLiteral("PLC Type"), gbPLCSetting), "PLCType_Lab", "TLabel");
    PLCType_Box = ui::Named(new QComboBox(gbPLCSetting), "PLCType_Box", "TComboBox");
    auto* plc = new QFormLayout(gbPLCSetting);
    plc->addRow(LabFactory, Factory_Box);
    plc->addRow(PLCType_Lab, PLCType_Box);

    gbMachine = ui::Named(new QGroupBox(QStringLiteral("Machine Setting"), this), "gbMachine", "TGroupBox");
    MMIType_Lab = ui::Named(new QLabel(QStringLiteral("HMI Type"), gbMachine), "MMIType_Lab", "TLabel");
    MMIType_Box = ui::Named(new QComboBox(gbMachine), "MMIType_Box", "TComboBox");
    auto* machine = new QFormLayout(gbMachine);
    machine->addRow(MMIType_Lab, MMIType_Box);

    gbFileName = ui::Named(new QGroupBox(QStringLiteral("File Name"), this), "gbFileName", "TGroupBox");
    FileName_Lab = ui::Named(new QLabel(QStringLiteral("File name"), gbFileName), "FileName_Lab", "TLabel");
    FileName_Txt = ui::Named(new QLineEdit(gbFileName), "FileName_Txt", "TEdit");
    auto* file = new QFormLayout(gbFileName);
    file->addRow(FileName_Lab, FileName_Txt);

    OkBtn = ui::Named(new QPushButton(QStringLiteral("OK"), this), "OkBtn", "TButton");
    CancelBtn = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn", "TButton");
    // Enter in the name box confirms, through the default button.
    OkBtn->setDefault(true);
    // Push buttons in a dialog are auto-default and would take Enter while focused; with this off,
    // OK stays the default button.
    CancelBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    auto* top = new QVBoxLayout(this);
    top->addWidget(gbPLCSetting);
    top->addWidget(gbMachine);
    top->addWidget(gbFileName);
    top->addStretch();
    top->addLayout(buttons);
    setFixedSize(311, 336);

    // activated comes from a choice by the user, not from setCurrentIndex, so filling the boxes in
    // code does not run these handlers.
    connect(Factory_Box, &QComboBox::activated, this, &TKaType::Factory_BoxChange);
    connect(PLCType_Box, &QComboBox::activated, this, &TKaType::PLCType_BoxChange);
    connect(MMIType_Box, &QComboBox::activated, this, &TKaType::MMIType_BoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TKaType::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TKaType::CancelBtnClick);
}

int TKaType::RunNewProject(QWidget* owner, TNewProjectHost* host)
{
    TKaType dlg(owner, host);
    return ui::ExecModal(dlg);
}

void TKaType::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Changes the box alone; the caller keeps the indices in KaType() in step. A machineIndex of -1
// leaves nothing selected.
void TKaType::FillMachines(int makerIndex, int machineIndex)
{
    // Clearing and refilling a combo box moves its current index by itself, so its signals are
    // held back until the wanted entry is set.
    const QSignalBlocker block(PLCType_Box);
    PLCType_Box->clear();
    PLCType_Box->addItems(KaType().FactoryMachines(makerIndex));
    PLCType_Box->setCurrentIndex(machineIndex);
}

void TKaType::FormShow()
{
    TKaTypeData& k = KaType();
    const TProjectModel& g = Gorm();
    ui::LoadFormLan(*this, g.LangIndex);
    const QSignalBlocker blockModels(MMIType_Box);
    const QSignalBlocker blockMakers(Factory_Box);
    MMIType_Box->clear();
    MMIType_Box->addItems(k.ModelNames);
    Factory_Box->clear();
    Factory_Box->addItems(k.FactoryNames);
    // Must come before the two indices are read below: it sets them from the project's PlcType,
    // replacing picks left from an earlier run.
    k.SelectMachine(g.PlcType);
    Factory_Box->setCurrentIndex(k.FactoryIndex);
    FillMachines(k.FactoryIndex, k.MachineIndex);
    FileName_Txt->setText(g.ProjFileName);
    MMIType_Box->setCurrentIndex(g.MmiType);
}

void TKaType::Factory_BoxChange()
{
    TKaTypeData& k = KaType();
    k.FactoryIndex = Factory_Box->currentIndex();
    // A machine index counts within one maker's list, so it cannot be carried over: index 3 under
    // the old maker becomes 0, or -1 if the new maker has no machines.
    k.MachineIndex = k.FactoryMachines(k.FactoryIndex).isEmpty() ? -1 : 0;
    FillMachines(k.FactoryIndex, k.MachineIndex);
}

void TKaType::PLCType_BoxChange() { KaType().MachineIndex = PLCType_Box->currentIndex(); }

// Puts the project's current name back in the box, replacing typed text. The model itself is read
// from its box on OK.
void TKaType::MMIType_BoxChange() { FileName_Txt->setText(Gorm().ProjFileName); }

void TKaType::OkBtnClick()
{
    const QString name = FileName_Txt->text();
    // A refused name returns before done(), so the dialog stays open for another try.
    switch (mdl::CheckProjectName(name)) {
    case mdl::TProjectNameCheck::Empty: ui::ShowMessage(kMsgNoFileName, this); return;
    case mdl::TProjectNameCheck::Unsafe: ui::ShowError(mdl::UnsafeProjectNameText(), this); return;
    case mdl::TProjectNameCheck::Ok: break;
    }
    const int maker = Factory_Box->currentIndex();
    const int machine = PLCType_Box->currentIndex();
    const int model = MMIType_Box->currentIndex();
    // done() hides the dialog and sets its result but does not destroy it, so host_ can still be
    // used for the project setup that follows.
    done(ui::mrOk);
    KaType().ConfirmNewProject(name, maker, machine, model, host_);
}

void TKaType::CancelBtnClick() { done(ui::mrCancel); }

void TKaType::reject() { done(ui::mrCancel); }
