#pragma once
// How forms mark their controls for the language texts: every control that
// shows a text carries its name (the object name) and the class name the
// language files key it by ("TLabel", "TComboBox", ...; ui::Named gives
// both). Only those classes' rules apply, whatever Qt class stands in for
// them: a QGroupBox of radio buttons is a "TRadioGroup", a plain QGroupBox a
// "TGroupBox".
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace ui {

inline constexpr char kClassNameProperty[] = "ClassName";
inline constexpr char kFormStyleProperty[] = "FormStyle";

// The class name a control is marked with; empty when it is not marked.
inline QString ClassNameOf(const QObject& control) { return control.property(kClassNameProperty).toString(); }

// The main window holds the page windows; a page window is a child of it.
// Both keep their captions when the language texts are applied, and page
// windows keep their own font.
enum class TFormStyle { Normal, MdiForm, MdiChild };

inline void SetFormStyle(QWidget& form, TFormStyle style) { form.setProperty(kFormStyleProperty, int(style)); }
inline TFormStyle FormStyleOf(const QWidget& form) { return TFormStyle(form.property(kFormStyleProperty).toInt()); }

} // namespace ui
