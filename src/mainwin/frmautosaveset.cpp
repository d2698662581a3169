/*
 * Lets the user edit the auto-save setting, which Gorm() holds as a flag and a minute count.
 * TAutoSaveChoice translates between that pair and the dialog's check box, radio buttons and spin
 * box; a count of zero or less stands for saving before each compile. Showing the dialog loads the
 * controls from Gorm(), clicks change just what is enabled and visible, and the settings are
 * written back when OK passes its check.
 */
#include "frmautosaveset.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace mw {

TAutoSaveChoice TAutoSaveChoice::FromStored(bool autoSave, int minutes)
{
    TAutoSaveChoice choice;
    choice.On = autoSave;
    // A count of zero or less leaves Interval and Minutes at their initial values, so the spin box
    // still has a number to show. A positive count outside the limits is pulled to the nearer one.
    if (minutes > 0) {
        choice.Interval = true;
        choice.Minutes = std::clamp(minutes, kMinAutoSaveMinutes, kMaxAutoSaveMinutes);
    }
    return choice;
}

// The minutes survive only while auto-save is on and the interval is chosen. Switching off with 10
// minutes set stores -1, and FromStored then comes back with the interval not chosen.
int TAutoSaveChoice::StoredMinutes() const { return On && Interval ? Minutes : -1; }

TFrmAutoSaveSet::TFrmAutoSaveSet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAutoSaveSet"));
    setWindowTitle(QStringLiteral("Auto-save"));

    ChkBox_Save = ui::Named(new QCheckBox(QStringLiteral("Auto-save"), this), "ChkBox_Save", "TCheckBox");
    ChkBox_Save->setChecked(true);
    Rg_Set = ui::Named(new QGroupBox(QStringLiteral("When"), this), "Rg_Set", "TRadioGroup");
    // The two buttons have no object names; the language loader reaches them through the radio
    // group as Items[0] and Items[1] in order of creation, so swapping these lines would swap
    // their texts.
    Rg_SetBeforeCompile = new QRadioButton(QStringLiteral("Before each compile"), Rg_Set);
    Rg_SetInterval = new QRadioButton(QStringLiteral("Every"), Rg_Set);
    Rg_SetBeforeCompile->setChecked(true);
    // The shared parent already makes the buttons exclusive; the group is there to report a click
    // on either through one signal.
    auto* items = new QButtonGroup(this);
    items->addButton(Rg_SetBeforeCompile, 0);
    items->addButton(Rg_SetInterval, 1);

    EdtTime = ui::Named(new QSpinBox(Rg_Set), "EdtTime", "TEdit");
    EdtTime->setRange(kMinAutoSaveMinutes, kMaxAutoSaveMinutes);
    EdtTime->setValue(kDefaultAutoSaveMinutes);
    EdtMin = ui::Named(new QLabel(QStringLiteral("Minutes"), Rg_Set), "EdtMin", "TLabel");
    auto* interval = new QHBoxLayout;
    interval->addWidget(Rg_SetInterval);
    interval->addWidget(EdtTime);
    interval->addWidget(EdtMin);
    interval->addStretch();
    auto* group = new QVBoxLayout(Rg_Set);
    group->addWidget(Rg_SetBeforeCompile);
    group->addLayout(interval);

    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel", "TButton");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* top = new QVBoxLayout(this);
    top->addWidget(ChkBox_Save);
    top->addWidget(Rg_Set);
    top->addLayout(buttons);

    connect(ChkBox_Save, &QCheckBox::clicked, this, &TFrmAutoSaveSet::ChkBox_SaveClick);
    connect(items, &QButtonGroup::idClicked, this, &TFrmAutoSaveSet::Rg_SetClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmAutoSaveSet::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmAutoSaveSet::BtnCancelClick);
}

bool TFrmAutoSaveSet::Run(QWidget* owner)
{
    TFrmAutoSaveSet dlg(owner);
    return ui::ExecModal(dlg) == ui::mrOk;
}

void TFrmAutoSaveSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmAutoSaveSet::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    const TAutoSaveChoice choice = TAutoSaveChoice::FromStored(Gorm().AutoSave, Gorm().AutoSaveMinutes);
    const QSignalBlocker blockTime(EdtTime);
    ChkBox_Save->setChecked(choice.On);
    (choice.Interval ? Rg_SetInterval : Rg_SetBeforeCompile)->setChecked(true);
    EdtTime->setValue(choice.Minutes);
    // Setting the controls from code raises no clicked signal, so the enabled and visible state is
    // brought in line by a direct call.
    ChkBox_SaveClick();
}

void TFrmAutoSaveSet::ChkBox_SaveClick()
{
    Rg_Set->setEnabled(ChkBox_Save->isChecked());
    if (ChkBox_Save->isChecked()) {
        Rg_SetClick();
    } else {
        EdtTime->hide();
        EdtMin->hide();
    }
}

void TFrmAutoSaveSet::Rg_SetClick()
{
    const bool interval = Rg_SetInterval->isChecked();
    EdtTime->setVisible(interval);
    EdtMin->setVisible(interval);
}

// The spin box keeps the interval within its range: up at the top and down
// at the bottom change nothing.
void TFrmAutoSaveSet::CSpinBtnUpClick() { EdtTime->stepUp(); }
void TFrmAutoSaveSet::CSpinBtnDownClick() { EdtTime->stepDown(); }

TAutoSaveChoice TFrmAutoSaveSet::Choice() const
{
    return {ChkBox_Save->isChecked(), Rg_SetInterval->isChecked(), EdtTime->value()};
}

void TFrmAutoSaveSet::BtnOKClick()
{
    // A half-typed interval is not stored; the dialog stays open.
    if (Choice().StoredMinutes() > 0 && !EdtTime->hasAcceptableInput()) {
        ui::ShowError(QStringLiteral("The interval must be a whole number of minutes from %1 to %2.")
                          .arg(kMinAutoSaveMinutes)
                          .arg(kMaxAutoSaveMinutes),
                      this);
        return;
    }
    // Turns the typed text into the value that Choice() reads. A half-typed number gets this far
    // only when no interval is in use, and then -1 is stored whatever the box holds.
    EdtTime->interpretText();
    const TAutoSaveChoice choice = Choice();
    // Off stores false and -1, before each compile true and -1, and an interval of n minutes true
    // and n.
    Gorm().AutoSave = choice.On;
    Gorm().AutoSaveMinutes = choice.StoredMinutes();
    done(ui::mrOk);
}

void TFrmAutoSaveSet::BtnCancelClick() { done(ui::mrCancel); }

} // namespace mw
