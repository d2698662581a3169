#pragma once
// The one way forms talk to the user outside their own controls: message
// boxes, questions, file dialogs and modal runs of other dialogs all go
// through the functions below. Tests install handlers that answer from a
// script, so no test ever waits for a click; on the offscreen platform an
// unscripted request is answered at once with its safest answer.
#include "model/language.h"
#include "ui/formbuild.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

namespace ui {

// The modal results forms compare with.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum class MsgType { Plain, Information, Warning, Error, Confirmation };

// Buttons of a message box; combine them with |.
enum Button : unsigned { btOk = 1, btCancel = 2, btYes = 4, btNo = 8 };
using Buttons = unsigned;

struct MessageRequest {
    MsgType Type = MsgType::Plain;
    QString Text; // shown as plain text
    Buttons Shown = btOk;
    QWidget* Parent = nullptr;
};

enum class FileMode { Open, Save, Folder };

struct FileRequest {
    FileMode Mode = FileMode::Open;
    QString Caption;
    QString Dir; // start folder, or a file name to preset
    QString Filter; // Qt form: "Qv File (*.qvf)"
    QString DefaultSuffix; // added to a saved name without one, e.g. "qvf"
    QWidget* Parent = nullptr;
};

// A menu item's text as the caption of what it opens or names: without its
// first "&", its shortcut after a tab, and the "..." that only says the item
// opens a dialog.
QString MenuItemCaption(QString text);

// Shows a message box and returns the button pressed as a modal result.
int MessageBox(MsgType type, const QString& text, Buttons shown, QWidget* parent = nullptr);
// A short text makes a narrow box whose title bar cuts the program's name
// ("Qu...lix"): the box is kept as wide as its title needs.
void KeepTitleWhole(QMessageBox& box);

// While one lives, boxes that only tell (OK alone) wait, and are shown in
// their order when the last one ends: a project being opened tells what was
// wrong with its file once its windows and tool windows stand again, not
// while they are taken down and rebuilt. Questions are asked at once.
class THeldMessages {
public:
    THeldMessages();
    ~THeldMessages();
    THeldMessages(const THeldMessages&) = delete;
    THeldMessages& operator=(const THeldMessages&) = delete;
};

// A plain box with OK: message n of the list, or a text.
void ShowMessage(int n, QWidget* parent = nullptr);
void ShowText(const QString& text, QWidget* parent = nullptr);
void ShowInformation(const QString& text, QWidget* parent = nullptr);
void ShowWarning(const QString& text, QWidget* parent = nullptr);
void ShowError(const QString& text, QWidget* parent = nullptr);
// Questions: true for Yes (or OK); the three-way one returns mrYes, mrNo or
// mrCancel.
bool ConfirmYesNo(const QString& text, QWidget* parent = nullptr);
bool ConfirmYesCancel(const QString& text, QWidget* parent = nullptr);
bool ConfirmOkCancel(const QString& text, QWidget* parent = nullptr);
int ConfirmYesNoCancel(const QString& text, QWidget* parent = nullptr);

// File dialogs: the chosen path, empty when cancelled.
QString OpenFileName(const FileRequest& request);
QString SaveFileName(const FileRequest& request);
QString FolderName(const FileRequest& request);

// Every entry of a text stored single-byte asks this before it stores
// anything: false, after the refusal was shown, when the panel's code page
// cannot hold the text (mdl::CodePageRefusal).
bool AcceptCodePageText(QStringView text, QWidget* parent = nullptr);

// Runs a dialog modally and returns its result code.
int ExecModal(QDialog& dialog);

// Gives a form's control the object name that tests and the language texts
// find it by, and returns it, so a control is made and named in one line:
//     OkBtn = ui::Named(new QPushButton(QStringLiteral("OK"), this), "OkBtn", "TButton");
// A control that shows a text also gets the class name the language texts
// key it by (ui/formbuild.h).
template <typename T>
T* Named(T* widget, QAnyStringView name, const char* className = nullptr)
{
    widget->setObjectName(name.toString());
    if (className)
        widget->setProperty(kClassNameProperty, QString::fromLatin1(className));
    return widget;
}

// Applies the language texts of the current language to a form; the main
// window installs the loader, until then forms keep their built-in texts.
void LoadFormLan(QWidget& form, int langIndex);

// --- the seam ---
using MessageHandler = std::function<int(const MessageRequest&)>;
using FileHandler = std::function<QString(const FileRequest&)>;
using ModalHandler = std::function<int(QDialog&)>;
using FormLanguageLoader = std::function<void(QWidget&, int)>;

// Each returns the handler it replaces; an empty handler restores the
// standard behaviour.
MessageHandler SetMessageHandler(MessageHandler handler);
FileHandler SetFileHandler(FileHandler handler);
ModalHandler SetModalHandler(ModalHandler handler);
FormLanguageLoader SetFormLanguageLoader(FormLanguageLoader loader);

// The answer an unscripted request gets where nobody can click: Cancel, else
// No, else OK.
int SafestAnswer(Buttons shown);

} // namespace ui
