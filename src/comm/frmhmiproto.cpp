/*
 * Builds the dialog's controls in code and carries values between them and a TFrmHMIProtoState.
 * Each show runs FormShow, which fills the controls from a state loaded out of the global model;
 * OK collects a fresh state and hands it to TFrmHMIProtoLogic::Store, while Cancel closes without
 * storing. List and radio positions are themselves the values exchanged, so the order of items
 * matters. The mode groups are disabled yet still read on OK, which is how the loaded modes
 * survive a store.
 */
#include "frmhmiproto.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The position of an item is what ShowItems and ChosenItems exchange with the state, so items must
// keep the order of the comm list they come from.
QComboBox* List(QWidget* owner, const char* name, const QStringList& items)
{
    auto* box = ui::Named(new QComboBox(owner), name, "TComboBox");
    box->addItems(items);
    return box;
}

// Each button's id is its position in items, which lets ItemIndex and SetItemIndex work with plain
// positions. The QButtonGroup is made a child of the box because those two find it again with
// findChild.
QGroupBox* RadioGroup(QWidget* owner, const char* name, const QString& caption, const QStringList& items)
{
    auto* group = ui::Named(new QGroupBox(caption, owner), name, "TRadioGroup");
    auto* buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], group);
        buttons->addButton(item, i);
        layout->addWidget(item);
    }
    // The first item starts checked, so a new group has a choice. The list must not be empty,
    // since button(0) would then be null.
    buttons->button(0)->setChecked(true);
    return group;
}

struct TPortLists {
    QComboBox *Baud, *Data, *Parity, *Stop;
};

// Puts the four lists in a form on the left and the mode group to their right. The controls arrive
// as children of the dialog and end up as children of the port's box, which then owns them.
QGroupBox* PortGroup(QWidget* owner, const char* name, const QString& caption, TPortLists lists, QGroupBox* slave)
{
    auto* group = ui::Named(new QGroupBox(caption, owner), name, "TGroupBox");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Baud rate"), lists.Baud);
    form->addRow(QStringLiteral("Data bits"), lists.Data);
    form->addRow(QStringLiteral("Parity"), lists.Parity);
    form->addRow(QStringLiteral("Stop bits"), lists.Stop);
    auto* layout = new QHBoxLayout(group);
    layout->addLayout(form);
    layout->addWidget(slave);
    for (QComboBox* box : {lists.Baud, lists.Data, lists.Parity, lists.Stop})
        box->setParent(group);
    slave->setParent(group);
    return group;
}

// An index of -1 leaves a list with nothing selected, and ChosenItems would hand the same -1 back.
void ShowItems(const comm::TComParamItems& items, TPortLists lists)
{
    lists.Baud->setCurrentIndex(items.Baud);
    lists.Data->setCurrentIndex(items.DataBits);
    lists.Parity->setCurrentIndex(items.Parity);
    lists.Stop->setCurrentIndex(items.StopBits);
}

// The values are given by position, so their order has to match the fields of TComParamItems.
comm::TComParamItems ChosenItems(TPortLists lists)
{
    return {lists.Baud->currentIndex(), lists.Data->currentIndex(), lists.Parity->currentIndex(),
            lists.Stop->currentIndex()};
}

} // namespace

// Only builds and connects the controls; no project value is read until FormShow. livePage is kept
// as a plain pointer and passed on to Store, so it must stay valid until OK has run.
TFrmHMIProto::TFrmHMIProto(QWidget* owner, THmPageData* livePage) : QDialog(owner), livePage_(livePage)
{
    setObjectName(QStringLiteral("FrmHMIProto"));
    setWindowTitle(QStringLiteral("Panel protocol"));
    const QStringList modes{QStringLiteral("Master Mode"), QStringLiteral("Slave Mode")};

    BaudRate232_Box = List(this, "BaudRate232_Box", comm::kProtoBaudItems);
    DataBit232_Box = List(this, "DataBit232_Box", comm::kProtoDataBitItems);
    Check232_Box = List(this, "Check232_Box", comm::kProtoParityItems);
    StopBit232_Box = List(this, "StopBit232_Box", comm::kProtoStopBitItems);
    rgSlaveMode232 = RadioGroup(this, "rgSlaveMode232", QStringLiteral("Mode"), modes);
    Com1_Grp = PortGroup(this, "Com1_Grp", QStringLiteral("COM1 (RS232)"),
                         {BaudRate232_Box, DataBit232_Box, Check232_Box, StopBit232_Box}, rgSlaveMode232);
    BaudRate485_Box = List(this, "BaudRate485_Box", comm::kProtoBaudItems);
    DataBit485_Box = List(this, "DataBit485_Box", comm::kProtoDataBitItems);
    Check485_Box = List(this, "Check485_Box", comm::kProtoParityItems);
    StopBit485_Box = List(this, "StopBit485_Box", comm::kProtoStopBitItems);
    rgSlaveMode485 = RadioGroup(this, "rgSlaveMode485", QStringLiteral("Mode"), modes);
    Com2_Grp = PortGroup(this, "Com2_Grp", QStringLiteral("COM2 (RS485)"),
                         {BaudRate485_Box, DataBit485_Box, Check485_Box, StopBit485_Box}, rgSlaveMode485);

    RgSelCom = RadioGroup(this, "RgSelCom", QStringLiteral("Default port"),
                          {QStringLiteral("COM1(RS232)"), QStringLiteral("COM2(RS485)")});
    ChkBox_Port = ui::Named(new QCheckBox(QStringLiteral("Apply the port to all references"), this), "ChkBox_Port",
                            "TCheckBox");
    ChkBox_UID = ui::Named(new QCheckBox(QStringLiteral("Apply the station to all references"), this),
                           "ChkBox_UID", "TCheckBox");
    GB_UID = ui::Named(new QGroupBox(QStringLiteral("Default station"), this), "GB_UID", "TGroupBox");
    UD_UID = ui::Named(new QSpinBox(GB_UID), "UD_UID", "TEdit");
    // A station takes one byte in a reference, hence the upper limit of 255.
    UD_UID->setRange(0, 255);
    auto* stationLayout = new QHBoxLayout(GB_UID);
    stationLayout->addWidget(UD_UID);
    stationLayout->addWidget(new QLabel(QStringLiteral("(0-255)"), GB_UID));

    Ok_Btn = ui::Named(new QPushButton(QStringLiteral("OK"), this), "Ok_Btn", "TButton");
    Cancel_Btn = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "Cancel_Btn", "TButton");
    Ok_Btn->setDefault(true);

    auto* defaults = new QGridLayout;
    defaults->addWidget(ChkBox_Port, 0, 0);
    defaults->addWidget(RgSelCom, 1, 0);
    defaults->addWidget(ChkBox_UID, 0, 1);
    defaults->addWidget(GB_UID, 1, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Com1_Grp);
    top->addWidget(Com2_Grp);
    top->addLayout(defaults);
    top->addLayout(buttons);

    // clicked is sent for a user's click but not for setChecked, so FormShow has to call both
    // check box handlers itself.
    connect(ChkBox_Port, &QCheckBox::clicked, this, &TFrmHMIProto::ChkBox_PortClick);
    connect(ChkBox_UID, &QCheckBox::clicked, this, &TFrmHMIProto::ChkBox_UIDClick);
    connect(Ok_Btn, &QPushButton::clicked, this, &TFrmHMIProto::Ok_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
}

// Gives the position of the checked button, or -1 when the box holds no button group or nothing is
// checked.
int TFrmHMIProto::ItemIndex(const QGroupBox* group)
{
    const auto* buttons = group->findChild<QButtonGroup*>();
    return buttons ? buttons->checkedId() : -1;
}

// Checking one button clears the others, as the group is exclusive. An index without a button is
// ignored and the earlier choice stays: 2 in a group of two changes nothing.
void TFrmHMIProto::SetItemIndex(QGroupBox* group, int index)
{
    if (auto* buttons = group->findChild<QButtonGroup*>())
        if (QAbstractButton* item = buttons->button(index))
            item->setChecked(true);
}

// The values are loaded before the base class handles the event. As this happens on every show,
// edits dropped by Cancel do not come back when the same dialog is shown again.
void TFrmHMIProto::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmHMIProto::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    const TFrmHMIProtoState s = TFrmHMIProtoLogic::Load(Gorm());
    // Both blockers last until the function returns, so setting the boxes below sends no signals;
    // the dependent controls are brought into line by the two calls at the end.
    const QSignalBlocker blockPort(ChkBox_Port);
    const QSignalBlocker blockStation(ChkBox_UID);
    ShowItems(s.Com1, {BaudRate232_Box, DataBit232_Box, Check232_Box, StopBit232_Box});
    ShowItems(s.Com2, {BaudRate485_Box, DataBit485_Box, Check485_Box, StopBit485_Box});
    SetItemIndex(RgSelCom, s.DefPort);
    UD_UID->setValue(s.DefStation);
    // The modes come from the controller's device file.
    SetItemIndex(rgSlaveMode232, s.Com1Slave ? 1 : 0);
    SetItemIndex(rgSlaveMode485, s.Com2Slave ? 1 : 0);
    // A disabled group keeps its checked button, so Ok_BtnClick still reads the mode loaded here
    // and stores it unchanged.
    rgSlaveMode232->setEnabled(false);
    rgSlaveMode485->setEnabled(false);
    ChkBox_Port->setChecked(s.PortForAll);
    ChkBox_UID->setChecked(s.StationForAll);
    // Must follow the setChecked calls, because the handlers enable the port and station controls
    // according to the boxes' present state.
    ChkBox_PortClick();
    ChkBox_UIDClick();
}

// Without the tick the station cannot be edited, but its value stays in the box and OK still
// stores it as the default.
void TFrmHMIProto::ChkBox_UIDClick()
{
    const bool on = ChkBox_UID->isChecked();
    GB_UID->setEnabled(on);
    UD_UID->setEnabled(on);
}

// As with the station, a disabled port group keeps its choice, and OK stores it.
void TFrmHMIProto::ChkBox_PortClick() { RgSelCom->setEnabled(ChkBox_Port->isChecked()); }

void TFrmHMIProto::Ok_BtnClick()
{
    TFrmHMIProtoState s;
    s.Com1 = ChosenItems({BaudRate232_Box, DataBit232_Box, Check232_Box, StopBit232_Box});
    s.Com2 = ChosenItems({BaudRate485_Box, DataBit485_Box, Check485_Box, StopBit485_Box});
    // Position 1 is "Slave Mode"; anything else, including -1 for no choice, counts as master.
    s.Com1Slave = ItemIndex(rgSlaveMode232) == 1;
    s.Com2Slave = ItemIndex(rgSlaveMode485) == 1;
    // With nothing checked ItemIndex gives -1, which becomes 0, COM1.
    s.DefPort = std::max(0, ItemIndex(RgSelCom));
    s.DefStation = UD_UID->value();
    s.PortForAll = ChkBox_Port->isChecked();
    s.StationForAll = ChkBox_UID->isChecked();
    TFrmHMIProtoLogic::Store(s, Gorm(), livePage_);
    done(ui::mrOk);
}
