/*
 * Supplies the parts of the multi-state forms that need no template: edit events, the font choice,
 * the picker kind and the caption. Edits are observed through an event filter, so forms can react
 * without subclassing QLineEdit.
 */
#include "stateform.h"

#include "model/msgno.h"

#include <QEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace dlg {

namespace {

class TEditWatcher : public QObject {
public:
    // The edit is the parent and deletes the watcher with itself. Whatever the callbacks capture
    // must live as long as the edit.
    TEditWatcher(QLineEdit* edit, std::function<bool()> active, TEditHandlers handlers)
        : QObject(edit), active_(std::move(active)), handlers_(std::move(handlers))
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyRelease:
            if (handlers_.KeyUp && active_())
                handlers_.KeyUp(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::MouseButtonRelease:
            if (handlers_.MouseUp && active_())
                handlers_.MouseUp();
            break;
        case QEvent::MouseButtonDblClick:
            if (handlers_.DblClick && active_()) {
                handlers_.DblClick();
                // Swallowed, so the edit does not select a word; key and mouse releases still
                // reach it.
                return true;
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> active_;
    TEditHandlers handlers_;
};

} // namespace

void WatchEdit(QLineEdit* edit, std::function<bool()> active, TEditHandlers handlers)
{
    // Not stored anywhere, as the edit owns it.
    new TEditWatcher(edit, std::move(active), std::move(handlers));
}

void ChoosePanelFont(QWidget* parent, gfx::Font& font)
{
    QFontDialog dialog(gfx::ToQFont(font), parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ui::ExecModal(dialog) != ui::mrOk)
        return;
    // The font is replaced only after both the dialog and the name check accept; otherwise it
    // stays as it was.
    const gfx::Font chosen = gfx::ChosenFont(dialog.currentFont(), font);
    if (ui::AcceptCodePageText(chosen.Name, parent))
        font = chosen;
}

int PickKindOf(TStateSource source)
{
    switch (source) {
    case TStateSource::Bit: return kPickBit;
    case TStateSource::Value: return kPickWord;
    case TStateSource::Lsb: break;
    }
    return kPickWordOrBit;
}

QString SettingCaption(const QString& toolHint) { return toolHint + u' ' + ui::MessageText(kMsgSettingCaption); }

} // namespace dlg
