#pragma once
// Bytes read as a message file and as a language text file, as the fuzz
// target reads them and the test of its finds reads them again: the message
// list stays within its bound, a form of every kind of control takes the
// file's texts, and the skeleton of those texts reads back as the same
// texts. False when one of these fails.
#include "mainwin/formlan.h"
#include "model/inifile.h"
#include "model/language.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace laninput {

// One control of every kind the language files know, in a form named F.
inline QDialog& SampleForm()
{
    static QDialog* form = [] {
        auto* f = ui::Named(new QDialog, "F");
        ui::Named(new QLabel(QStringLiteral("L"), f), "Lab", "TLabel");
        ui::Named(new QLineEdit(f), "Txt", "TEdit");
        ui::Named(new QCheckBox(QStringLiteral("C"), f), "Chk", "TCheckBox");
        ui::Named(new QComboBox(f), "Cb", "TComboBox")->addItems({QStringLiteral("a"), QStringLiteral("b")});
        ui::Named(new QTableWidget(1, 2, f), "Gd", "TDBGrid");
        auto* tabs = ui::Named(new QTabWidget(f), "Pc", "TPageControl");
        tabs->addTab(new QWidget, QStringLiteral("p"));
        auto* group = ui::Named(new QGroupBox(f), "Rg", "TRadioGroup");
        new QRadioButton(QStringLiteral("r"), group);
        ui::Named(new QToolBar(f), "Tb", "TToolBar");
        ui::Named(new QPushButton(QStringLiteral("B"), f), "Btn", "TButton");
        return f;
    }();
    return *form;
}

inline bool ReadLanFiles(const QByteArray& bytes)
{
    const TIniFile ini = TIniFile::FromBytes(bytes);
    if (mdl::ReadMessageList(ini).size() > mdl::kMaxMessageCount)
        return false;

    QDialog& form = SampleForm();
    mw::ApplyFormTexts(form, ini);
    const TIniFile skeleton = TIniFile::FromBytes("[F]\n" + mw::LanSkeleton(form));
    for (const mw::TLanText& text : mw::FormLanTexts(form, QStringLiteral("F"))) {
        const QString value = text.Get();
        if (!text.Written || value.contains(u'\n') || value.contains(u'\r'))
            continue;
        if (skeleton.ReadQuotedString(QStringLiteral("F"), text.Key) != value)
            return false;
    }
    return true;
}

} // namespace laninput
