#pragma once
// The language texts of the forms: the texts a form shows come from the
// language text file of the chosen language (an INI file in the program
// folder with a section per form), and a skeleton of a form's texts can be
// written in the same key scheme to start a section of such a file.
//
// A control takes part when it carries a name and a class name (see
// ui/formbuild.h); the class name alone decides which keys it has.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TIniFile;

namespace mw {

// One text of a form that a language text file sets.
struct TLanText {
    QString Key; // form name, '.', control name, suffix: "BtnSet.State_Lab.Caption"
    bool Written = true; // the skeleton lists it (it leaves out edit, tool bar, label and check box hints)
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
};

// The section a form's control texts are read from: a name ending in a digit
// loses its last two characters, then everything from the first underscore
// on ("HmPage_12" and "HmPage_2" read "HmPage", "Panel5" reads "Pane").
QString LanSectionName(const QString& formName);

// The texts of the form's controls under keys that begin with section, in
// the order of the form's controls (its caption is not among them). Item
// texts exist for the items there are: a combo box of three items has
// three item texts. Controls of windows that lie inside the form (its
// dialogs, page windows) are not the form's.
std::vector<TLanText> FormLanTexts(QWidget& form, const QString& section);

// The language index last applied to the form; -1 when none was.
int FormLanguage(const QWidget& form);
void SetFormLanguage(QWidget& form, int lang);

// The main window: its font is given to every form that is not a page
// window when the language is applied. Null: no font is given.
void SetMainForm(QWidget* form);

// Applies a language text file's texts to the form: the caption under the
// form's full name (not for the main window and page windows), the main
// window's font (not to page windows), then each control text whose key the
// file holds. A key the file lacks keeps the text; an empty value empties it.
void ApplyFormTexts(QWidget& form, const TIniFile& lanFile);

// Applies language lang (0-2) to the form: records lang on the form, then,
// when the language's text file can be read from the program folder, its
// texts and the message list of the same language. A missing or unreadable
// file changes no text.
void LoadFormLan(QWidget& form, int lang);

// Puts LoadFormLan behind ui::LoadFormLan, which every form's show calls.
void InstallFormLanguageLoader();

// The language switch: lang already current (or not 0-2) does nothing and
// returns false; otherwise applies lang to every form that exists and makes
// it Gorm().LangIndex.
bool SwitchLanguage(int lang);

// The skeleton of a form's texts: "<name>.Caption=<caption>", then one
// "key=value" line per listed control text, CR LF after each; UTF-8, a value
// with blanks at its edges in double quotes. name is the form's section
// name.
QByteArray LanSkeleton(QWidget& form);

// Writes the skeleton into "Lan/" + section name + the extension of the
// language last applied to the form (".CHT", ".CHS", ".ENU") in the
// per-user folder, replacing an earlier one. A failure is silent.
void WriteLanSkeleton(QWidget& form);

} // namespace mw
