/*
 * Carries the link settings between the caller's TLinkPortSettings and the widgets. FormShow loads
 * a TComSetState and spreads it over the boxes at each show; Ok_BtnClick gathers the boxes into a
 * new state and has TComSetLogic turn it into settings. The station travels apart from that on the
 * way out, in station_, which typing and the arrow buttons keep in step with the text field.
 * Settings and project stay untouched until the port check in Ok_BtnClick has passed, so Cancel
 * has nothing to undo.
 */
#include "comset.h"

#include "comm/seriallink.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace mw {

namespace {

QComboBox* List(QWidget* owner, const char* name, const QStringList& items)
{
    auto* box = ui::Named(new QComboBox(owner), name);
    box->addItems(items);
    return box;
}

} // namespace

// The settings are held by reference, so the caller's object must outlive the dialog. The window
// flags ask for a title bar without the usual system menu and close button.
TComSet::TComSet(QWidget* owner, TLinkPortSettings& settings)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), settings_(settings)
{
    setObjectName(QStringLiteral("ComSet"));
    setWindowTitle(QStringLiteral("Communication settings"));

    ComPort_Box = ui::Named(new QComboBox(this), "ComPort_Box");
    ComPort_Box->setEditable(true);
    // Pressing Enter on a typed path must not add it to the list, which shows only the ports
    // found.
    ComPort_Box->setInsertPolicy(QComboBox::NoInsert);
    ComPort_Box->setMinimumContentsLength(16);
    BaudRate_Box = List(this, "BaudRate_Box", kBaudItems);
    BaudRate_Box->setCurrentIndex(0);
    HmiUnitAddr_Txt = ui::Named(new QLineEdit(this), "HmiUnitAddr_Txt");
    HmiUnitAddr_Txt->setMaxLength(3);
    HmiUnitAddr_Up = ui::Named(new QToolButton(this), "HmiUnitAddr_Up");
    HmiUnitAddr_Up->setArrowType(Qt::UpArrow);
    HmiUnitAddr_Down = ui::Named(new QToolButton(this), "HmiUnitAddr_Down");
    HmiUnitAddr_Down->setArrowType(Qt::DownArrow);
    DataBit_Box = List(this, "DataBit_Box", kDataBitItems);
    Check_Box = List(this, "Check_Box", kParityItems);
    StopBit_Box = List(this, "StopBit_Box", kStopBitItems);
    // The hidden lists still work: they hold the character-format indexes from FormShow until
    // Ok_BtnClick reads them back, so they can't be dropped as unused.
    for (QWidget* hidden : {static_cast<QWidget*>(DataBit_Box), static_cast<QWidget*>(Check_Box),
                            static_cast<QWidget*>(StopBit_Box)})
        hidden->hide();
    Ok_Btn = ui::Named(new QPushButton(QStringLiteral("OK"), this), "Ok_Btn", "TButton");
    Cancel_Btn = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "Cancel_Btn", "TButton");
    Ok_Btn->setDefault(true);

    auto* station = new QHBoxLayout;
    station->addWidget(HmiUnitAddr_Txt);
    station->addWidget(HmiUnitAddr_Up);
    station->addWidget(HmiUnitAddr_Down);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Port"), ComPort_Box);
    form->addRow(QStringLiteral("Baud rate"), BaudRate_Box);
    form->addRow(QStringLiteral("Station"), station);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    // textEdited comes only from the user's typing, not from setText, so the handlers can rewrite
    // the field without calling this slot again.
    connect(HmiUnitAddr_Txt, &QLineEdit::textEdited, this, &TComSet::HmiUnitAddr_TxtChange);
    connect(HmiUnitAddr_Up, &QToolButton::clicked, this, [this] { HmiUnitAddr_UDClick(true); });
    connect(HmiUnitAddr_Down, &QToolButton::clicked, this, [this] { HmiUnitAddr_UDClick(false); });
    connect(Ok_Btn, &QPushButton::clicked, this, &TComSet::Ok_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, &TComSet::Cancel_BtnClick);
}

void TComSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TComSet::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    // Kept as a member because Ok_BtnClick must judge the choice by the same list the user saw.
    ports_ = comm::AvailablePorts();
    const TComSetState s = TComSetLogic::Load(settings_, ports_, Gorm().LinkStation);
    const QSignalBlocker blockPort(ComPort_Box);
    ComPort_Box->clear();
    ComPort_Box->addItems(ports_);
    // A port that isn't listed gives index -1, which selects nothing. Setting the index also
    // rewrites the edit text, so the path has to be put in afterwards.
    ComPort_Box->setCurrentIndex(int(ports_.indexOf(s.Port)));
    ComPort_Box->setEditText(s.Port);
    BaudRate_Box->setCurrentIndex(s.BaudIndex);
    DataBit_Box->setCurrentIndex(s.DataBitIndex);
    Check_Box->setCurrentIndex(s.ParityIndex);
    StopBit_Box->setCurrentIndex(s.StopBitIndex);
    station_ = openedStation_ = s.Station;
    HmiUnitAddr_Txt->setText(QString::number(station_));
}

void TComSet::HmiUnitAddr_TxtChange()
{
    // A refused text falls back to the station the dialog opened with, not to the last good one:
    // opened at 5, edited to 12 and then refused, the field shows 5 again.
    if (const auto value = TComSetLogic::StationFromText(HmiUnitAddr_Txt->text())) {
        station_ = *value;
        return;
    }
    ui::ShowMessage(kMsgSettingError, this);
    station_ = openedStation_;
    HmiUnitAddr_Txt->setText(QString::number(station_));
}

void TComSet::HmiUnitAddr_UDClick(bool up)
{
    // setText doesn't trigger HmiUnitAddr_TxtChange, so the limits of a stepped value are those of
    // StepStation alone.
    station_ = TComSetLogic::StepStation(station_, up);
    HmiUnitAddr_Txt->setText(QString::number(station_));
}

void TComSet::Ok_BtnClick()
{
    TComSetState s;
    s.Ports = ports_;
    s.Port = ComPort_Box->currentText();
    s.BaudIndex = BaudRate_Box->currentIndex();
    s.DataBitIndex = DataBit_Box->currentIndex();
    s.ParityIndex = Check_Box->currentIndex();
    s.StopBitIndex = StopBit_Box->currentIndex();
    // s.Station is left unset here, since the station is written from station_ below.
    const TLinkPortSettings chosen = TComSetLogic::Settings(s);
    // The question is asked only when the port is missing, and a refusal returns before the first
    // write.
    if (TComSetLogic::PortMissing(chosen)
        && !ui::ConfirmYesNo(chosen.Path + u'\n' + ui::MessageText(kMsgPortMissing), this))
        return; // the dialog stays for another port
    settings_ = chosen;
    // For a nonzero Port the stored path keeps its earlier value.
    if (settings_.Port == 0)
        settings::Write(settings::kLinkPortPath, settings_.Path);
    // The cast keeps one byte, so station_ must already be within 0 to 255. Three typed characters
    // could reach 999; the bound rests on TComSetLogic.
    Gorm().LinkStation = std::uint8_t(station_);
    // Each accepted OK requires a new compile, even when no value was changed.
    Gorm().Compiled = false;
    done(ui::mrOk);
}

void TComSet::Cancel_BtnClick() { done(ui::mrCancel); }

} // namespace mw
