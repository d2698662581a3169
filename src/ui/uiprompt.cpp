/*
 * Carries the program's message boxes, file dialogs, modal dialogs and form translation through
 * one set of replaceable handlers. Each request goes to the handler if one is set; otherwise the
 * standard Qt window appears, or, on the offscreen platform, a cautious answer is given at once.
 * Message helpers all pass through MessageBox, which can put plain notices aside while a
 * THeldMessages object lives and shows them when the last one ends. The handlers and the held list
 * are shared, unlocked state.
 */
#include "uiprompt.h"

#include "model/textcodepage.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace ui {

namespace {

// An empty member means the standard behaviour; for Language it means that forms are left
// untranslated.
struct Handlers {
    MessageHandler Message;
    FileHandler File;
    ModalHandler Modal;
    FormLanguageLoader Language;
};

Handlers& Current()
{
    static Handlers h;
    return h;
}

// Nobody can answer a window on the offscreen platform: a test that forgot to
// script a request must not hang.
bool Unattended() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Room the window system's title bar takes beside the title: the icon and
// the buttons.
constexpr int kTitleBarRoom = 160;

int StandardMessage(const MessageRequest& r)
{
    if (Unattended()) {
        qWarning("unscripted message box answered at once: %s", qPrintable(r.Text));
        return SafestAnswer(r.Shown);
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.Type) {
    case MsgType::Plain: break;
    case MsgType::Information: icon = QMessageBox::Information; break;
    case MsgType::Warning: icon = QMessageBox::Warning; break;
    case MsgType::Error: icon = QMessageBox::Critical; break;
    case MsgType::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, QApplication::applicationDisplayName(), r.Text, QMessageBox::NoButton, r.Parent);
    // Without this Qt would guess the format, and a text that looks like markup would lose its
    // tags.
    box.setTextFormat(Qt::PlainText);
    KeepTitleWhole(box);
    struct Pair {
        Button Bt;
        QMessageBox::StandardButton Std;
        int Result;
    };
    // Links the caller's flag, Qt's button and the returned code; the table serves both to add the
    // buttons and to translate the one pressed.
    static constexpr Pair kPairs[] = {{btYes, QMessageBox::Yes, mrYes},
                                      {btNo, QMessageBox::No, mrNo},
                                      {btOk, QMessageBox::Ok, mrOk},
                                      {btCancel, QMessageBox::Cancel, mrCancel}};
    for (const Pair& p : kPairs)
        if (r.Shown & p.Bt)
            box.addButton(p.Std);
    // A request with none of the known flags still gets a button to close it with.
    if (!(r.Shown & (btYes | btNo | btOk | btCancel)))
        box.addButton(QMessageBox::Ok);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Pair& p : kPairs)
        if (pressed == p.Std)
            return p.Result;
    return SafestAnswer(r.Shown); // closed with Escape or the close box
}

QString StandardFile(const FileRequest& r)
{
    if (Unattended()) {
        qWarning("unscripted file dialog answered with no file: %s", qPrintable(r.Caption));
        return {};
    }
    QFileDialog dlg(r.Parent, r.Caption, r.Dir, r.Filter);
    switch (r.Mode) {
    case FileMode::Open:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileMode::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        break;
    case FileMode::Folder:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!r.DefaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.DefaultSuffix);
    // Cancelling and an empty selection look the same to the caller: an empty name.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

int StandardModal(QDialog& dialog)
{
    if (Unattended()) {
        qWarning("unscripted modal dialog closed at once: %s", qPrintable(dialog.objectName()));
        return mrCancel;
    }
    return dialog.exec();
}

QString AskFile(FileMode mode, FileRequest r)
{
    // The public function called decides the mode, whatever the request carried.
    r.Mode = mode;
    const Handlers& h = Current();
    return h.File ? h.File(r) : StandardFile(r);
}

} // namespace

// Picks the answer that commits to least: Yes/No gives mrNo, Yes/No/Cancel gives mrCancel. mrOk is
// also the result when neither Cancel nor No is offered.
int SafestAnswer(Buttons shown)
{
    if (shown & btCancel)
        return mrCancel;
    if (shown & btNo)
        return mrNo;
    return mrOk;
}

// Widens the box through its layout: a zero-height spacer in a new last row spans all columns and
// forces the minimum width. A title 200 pixels wide asks for 360. The window title must be set
// before the call, and the layout takes ownership of the spacer.
void KeepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int need = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

namespace {

// Number of THeldMessages objects alive; above 0, notices are collected.
int HoldDepth = 0;
std::vector<MessageRequest>& HeldRequests()
{
    static std::vector<MessageRequest> held;
    return held;
}

int ShowNow(const MessageRequest& r)
{
    const Handlers& h = Current();
    return h.Message ? h.Message(r) : StandardMessage(r);
}

} // namespace

THeldMessages::THeldMessages() { ++HoldDepth; }

// Only the outermost object releases the messages, in the order they came. The list is emptied
// before the first is shown, and the depth is 0 by then, so a notice raised meanwhile appears at
// once and does not disturb the loop.
THeldMessages::~THeldMessages()
{
    if (--HoldDepth > 0)
        return;
    for (const MessageRequest& r : std::exchange(HeldRequests(), {}))
        ShowNow(r);
}

int MessageBox(MsgType type, const QString& text, Buttons shown, QWidget* parent)
{
    const MessageRequest r{type, text, shown, parent};
    // A box that only tells can wait; a question cannot.
    if (HoldDepth > 0 && shown == btOk) {
        // The parent is dropped because it may be gone by the time the message is shown. The
        // caller gets mrOk at once, before the user has seen the text.
        HeldRequests().push_back({type, text, shown, nullptr});
        return mrOk;
    }
    return ShowNow(r);
}

QString MenuItemCaption(QString text)
{
    // Cuts the shortcut part first, so that the ending tests see the caption's own end:
    // "&Open...", a tab and "Ctrl+O" become "&Open...", then "Open...", then "Open".
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0)
        text.truncate(tab);
    if (const qsizetype amp = text.indexOf(u'&'); amp >= 0)
        text.remove(amp, 1);
    text = text.trimmed();
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    else if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    // Trimmed again for a space before the dots: "Save as ..." would otherwise keep it.
    return text.trimmed();
}

// These five offer OK alone, which is what lets MessageBox hold them back.
void ShowMessage(int n, QWidget* parent) { ShowText(MessageText(n), parent); }
void ShowText(const QString& text, QWidget* parent) { MessageBox(MsgType::Plain, text, btOk, parent); }
void ShowInformation(const QString& text, QWidget* parent) { MessageBox(MsgType::Information, text, btOk, parent); }
void ShowWarning(const QString& text, QWidget* parent) { MessageBox(MsgType::Warning, text, btOk, parent); }
void ShowError(const QString& text, QWidget* parent) { MessageBox(MsgType::Error, text, btOk, parent); }

bool ConfirmYesNo(const QString& text, QWidget* parent)
{
    // Only an explicit Yes counts; closing the box gives mrNo and so false.
    return MessageBox(MsgType::Confirmation, text, btYes | btNo, parent) == mrYes;
}

bool ConfirmYesCancel(const QString& text, QWidget* parent)
{
    return MessageBox(MsgType::Confirmation, text, btYes | btCancel, parent) == mrYes;
}

bool ConfirmOkCancel(const QString& text, QWidget* parent)
{
    return MessageBox(MsgType::Confirmation, text, btOk | btCancel, parent) == mrOk;
}

int ConfirmYesNoCancel(const QString& text, QWidget* parent)
{
    // Returns the code itself, since the caller has to tell No from Cancel.
    return MessageBox(MsgType::Confirmation, text, btYes | btNo | btCancel, parent);
}

QString OpenFileName(const FileRequest& request) { return AskFile(FileMode::Open, request); }
QString SaveFileName(const FileRequest& request) { return AskFile(FileMode::Save, request); }
QString FolderName(const FileRequest& request) { return AskFile(FileMode::Folder, request); }

// Shows the reason itself when the text is refused, so a caller only has to stop on false.
bool AcceptCodePageText(QStringView text, QWidget* parent)
{
    const QString refusal = mdl::CodePageRefusal(text);
    if (refusal.isEmpty())
        return true;
    ShowWarning(refusal, parent);
    return false;
}

int ExecModal(QDialog& dialog)
{
    const Handlers& h = Current();
    return h.Modal ? h.Modal(dialog) : StandardModal(dialog);
}

void LoadFormLan(QWidget& form, int langIndex)
{
    const Handlers& h = Current();
    if (h.Language)
        h.Language(form, langIndex);
}

// The setters return the handler they replace, so a caller can put it back afterwards; an empty
// one brings back the standard behaviour.
MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(Current().Message, std::move(handler));
}
FileHandler SetFileHandler(FileHandler handler) { return std::exchange(Current().File, std::move(handler)); }
ModalHandler SetModalHandler(ModalHandler handler) { return std::exchange(Current().Modal, std::move(handler)); }
FormLanguageLoader SetFormLanguageLoader(FormLanguageLoader loader)
{
    return std::exchange(Current().Language, std::move(loader));
}

} // namespace ui
