/*
 * Carries the shared behaviour of the word address dialogs: it has the derived form load its
 * record before each show, moves the device text between the edit and logic_, and wires the three
 * buttons. A derived form must create DevRefTxt before ShowDevRef or RefBtnClick runs.
 */
#include "wordaddrform.h"

#include "formwidgets.h"
#include "objectform.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace dlg {

TWordAddrForm::TWordAddrForm(QWidget* owner, const char* name, const char* caption) : QDialog(owner)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QString::fromUtf8(caption));
}

void TWordAddrForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

QHBoxLayout* TWordAddrForm::MakeButtonRow(const char* okText)
{
    BtnOK = MakeButton(this, "BtnOK", okText);
    BtnCancel = MakeButton(this, "BtnCancel", "Cancel setting");
    BtnClose = MakeButton(this, "BtnClose", "Close");
    QHBoxLayout* row = ButtonRow(BtnOK, BtnCancel);
    row->addWidget(BtnClose);
    connect(BtnOK, &QPushButton::clicked, this, &TWordAddrForm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TWordAddrForm::BtnCancelClick);
    connect(BtnClose, &QPushButton::clicked, this, &TWordAddrForm::BtnCloseClick);
    return row;
}

// The dlg:: prefix is needed, as this method hides the free function of the same name.
void TWordAddrForm::ShowDevRef() { dlg::ShowDevRef(DevRefTxt, logic_.DevRefTxt); }

void TWordAddrForm::RefBtnClick()
{
    QString text = DevRefTxt->text();
    // The picker works on a copy of the text, so the edit stays unchanged unless it reports
    // success.
    if (PickDevice(this, text, logic_.Ref, TRefKind::Word, 0))
        dlg::ShowDevRef(DevRefTxt, text);
}

void TWordAddrForm::BtnCloseClick() { done(ui::mrCancel); }

} // namespace dlg
