// Arbitrary bytes as a message file and as a language text file: the
// message list stays within its bound, a form takes whatever texts the file
// gives without fault, and the skeleton of those texts reads back as the
// same texts.
#include "mainwin/formlan.h"
#include "model/uiprompt.h"
#include "model/inifile.h"
#include "model/language.h"

#include <QApplication>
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

#include <cstdlib>

namespace {

// One control of every kind the language files know, in a form named F.
QDialog& SampleForm()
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TIniFile ini = TIniFile::FromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (mdl::ReadMessageList(ini).size() > mdl::kMaxMessageCount)
        std::abort();

    QDialog& form = SampleForm();
    mw::ApplyFormTexts(form, ini);
    const TIniFile skeleton = TIniFile::FromBytes("[F]\n" + mw::LanSkeleton(form));
    for (const mw::TLanText& text : mw::FormLanTexts(form, QStringLiteral("F"))) {
        const QString value = text.Get();
        if (!text.Written || value.contains(u'\n') || value.contains(u'\r'))
            continue;
        if (skeleton.ReadQuotedString(QStringLiteral("F"), text.Key) != value)
            std::abort();
    }
    return 0;
}
