#pragma once
// Small builders the setting dialogs share for their lists.
#include "platform/gfx/font.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace dlg {

// A list control of fixed items, marked for the language texts.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items);
// "1".."n" (from first).
QStringList NumberItems(int first, int last);
// The item index without running the list's handler; -1 clears it.
inline void SetIndex(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The edit's text without running its handler; an equal text is left as it
// stands, so the caret stays where the user typed.
inline void SetText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    const QSignalBlocker block(edit);
    edit->setText(text);
}

// The box's check without running its handler.
inline void SetChecked(QAbstractButton* box, bool on)
{
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// The form's language texts; the caption its opener set (the hint of the
// object's tool) stays.
void LoadDialogTexts(QWidget& form);

// The built-in item texts of the shared lists.
QStringList FrameItems();
QStringList FontItems();
QStringList HPosItems();
QStringList VPosItems();
QStringList ValLenItems();

} // namespace dlg
