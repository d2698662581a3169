#pragma once
// Labels, edits and buttons of the object setting dialogs, made and named in
// one line each.
#include "ui/uiprompt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace dlg {

inline QLabel* MakeLabel(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QLabel(QString::fromUtf8(text), parent), QLatin1String(name), "TLabel");
}

inline QLineEdit* MakeEdit(QWidget* parent, const char* name)
{
    return ui::Named(new QLineEdit(parent), QLatin1String(name), "TEdit");
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QPushButton(QString::fromUtf8(text), parent), QLatin1String(name), "TButton");
}

inline QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QCheckBox(QString::fromUtf8(text), parent), QLatin1String(name), "TCheckBox");
}

inline QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QRadioButton(QString::fromUtf8(text), parent), QLatin1String(name), "TRadioButton");
}

// An edit and the button that fills it, side by side.
inline QHBoxLayout* SideBySide(QWidget* edit, QWidget* button, int editStretch = 0)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, editStretch);
    row->addWidget(button);
    return row;
}

// OK and Cancel at the right, OK the default button.
inline QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// A radio group of items with ids 0, 1, ...; vertical or in a row.
inline QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const char* caption, const QStringList& items,
                                 QButtonGroup*& ids, bool vertical = false)
{
    auto* box = ui::Named(new QGroupBox(QString::fromUtf8(caption), parent), QLatin1String(name), "TRadioGroup");
    ids = new QButtonGroup(box);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        ids->addButton(item, i);
        layout->addWidget(item);
    }
    return box;
}

// Checks item index of a group without running its handler; -1 or an index
// outside the group checks none.
inline void SetRadioIndex(QButtonGroup* ids, int index)
{
    const QSignalBlocker block(ids);
    if (QAbstractButton* b = ids->button(index)) {
        b->setChecked(true);
        return;
    }
    ids->setExclusive(false);
    for (QAbstractButton* b : ids->buttons())
        b->setChecked(false);
    ids->setExclusive(true);
}

} // namespace dlg
