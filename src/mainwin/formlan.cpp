/*
 * Moves texts between a form's controls and language files. A walk over the form's object tree
 * turns named controls into records of key, getter and setter; applying a language calls the
 * setters with values from an INI section, and the skeleton prints what the getters return, so
 * both use the same control keys. The records hold plain control pointers and item indexes, so
 * they are good only while the controls live and keep their items. The language last applied is
 * kept as a property on the form, apart from the program-wide Gorm().LangIndex.
 */
#include "formlan.h"

#include "editor/pageframe.h"
#include "model/inifile.h"
#include "model/language.h"
#include "model/projectmodel.h"
#include "project/projcontainer.h"
#include "ui/formbuild.h"
#include "ui/uiprompt.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>

namespace mw {

namespace {

constexpr char kLangTagProperty[] = "LangTag";
// The hint as the file gives it; the tool tip may hold it escaped.
constexpr char kHintProperty[] = "Hint";

// The guarded pointer turns null when the main window is destroyed, so ApplyFormTexts can test it
// before taking the font.
QPointer<QWidget>& MainForm()
{
    static QPointer<QWidget> form;
    return form;
}

// --- the texts of one control ---

QString CaptionOf(QObject* o)
{
    // The plain widget test has to come last: labels, buttons, group boxes and menus are widgets
    // too, and would otherwise give their window title instead of the text they show.
    if (auto* label = qobject_cast<QLabel*>(o))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(o))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(o))
        return group->title();
    if (auto* action = qobject_cast<QAction*>(o))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(o))
        return menu->title();
    if (auto* widget = qobject_cast<QWidget*>(o))
        return widget->windowTitle(); // tool bars, panels
    return {};
}

// Texts from a file are shown as they stand, never as markup.
void SetCaption(QObject* o, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
        group->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(o)) {
        widget->setWindowTitle(text);
    }
}

QString HintOf(QObject* o)
{
    // The property wins over the tool tip because SetHint may have stored the tip as escaped HTML,
    // which would then end up in a skeleton. A control whose hint was never set through SetHint
    // falls back to its tool tip.
    const QVariant hint = o->property(kHintProperty);
    if (hint.isValid())
        return hint.toString();
    if (auto* action = qobject_cast<QAction*>(o))
        return action->toolTip();
    if (auto* widget = qobject_cast<QWidget*>(o))
        return widget->toolTip();
    return {};
}

void SetHint(QObject* o, const QString& text)
{
    o->setProperty(kHintProperty, text);
    // A tool tip has no plain-text setting and guesses the format from its content. A text that
    // looks like markup, such as "<b>x</b>", is therefore escaped so that its tags appear as
    // typed; other texts go in unchanged.
    const QString tip = Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
    if (auto* action = qobject_cast<QAction*>(o))
        action->setToolTip(tip);
    else if (auto* widget = qobject_cast<QWidget*>(o))
        widget->setToolTip(tip);
}

QString Index(int i) { return u'[' + QString::number(i) + u']'; }

// --- the keys by class name ---

struct TKeyBuilder {
    // The builder is a temporary that is gone after one Add, so the closures capture the control
    // or model itself and not the builder. Out belongs to the caller and keeps growing through the
    // whole walk.
    std::vector<TLanText>& Out;
    QString Prefix; // "Form.Control"

    void Caption(QObject* o, bool written = true)
    {
        Out.push_back({Prefix + QStringLiteral(".Caption"), written, [o] { return CaptionOf(o); },
                       [o](const QString& v) { SetCaption(o, v); }});
    }
    void Hint(QObject* o, bool written)
    {
        Out.push_back({Prefix + QStringLiteral(".Hint"), written, [o] { return HintOf(o); },
                       [o](const QString& v) { SetHint(o, v); }});
    }
    void ComboItems(QComboBox* box)
    {
        for (int i = 0; i < box->count(); ++i)
            Out.push_back({Prefix + QStringLiteral(".Items") + Index(i), true, [box, i] { return box->itemText(i); },
                           [box, i](const QString& v) { box->setItemText(i, v); }});
    }
    void GridColumns(QAbstractItemView* grid)
    {
        QAbstractItemModel* model = grid->model();
        if (!model)
            return;
        // No dot separates the control name from "Columns": column 0 of "Form.Grid" has the key
        // "Form.GridColumns.Items[0].Title.Caption". The setter works only with a model that
        // accepts header data; the base class of Qt's models refuses it and the title stays.
        for (int i = 0; i < model->columnCount(); ++i)
            Out.push_back({Prefix + QStringLiteral("Columns.Items") + Index(i) + QStringLiteral(".Title.Caption"), true,
                           [model, i] { return model->headerData(i, Qt::Horizontal).toString(); },
                           [model, i](const QString& v) { model->setHeaderData(i, Qt::Horizontal, v); }});
    }
    void Pages(QTabWidget* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i)
            Out.push_back({Prefix + QStringLiteral(".Pages") + Index(i) + QStringLiteral(".Caption"), true,
                           [tabs, i] { return tabs->tabText(i); },
                           [tabs, i](const QString& v) { tabs->setTabText(i, v); }});
    }
    void RadioItems(QWidget* group)
    {
        // The item number is the button's position in the group's object tree, not on the screen.
        // Creating the buttons in another order therefore gives them each other's texts.
        const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
        for (int i = 0; i < items.size(); ++i) {
            QRadioButton* item = items[i];
            Out.push_back({Prefix + QStringLiteral(".Items") + Index(i), true, [item] { return item->text(); },
                           [item](const QString& v) { item->setText(v); }});
        }
    }

    // Only the exact class names count: anything else has no texts.
    void Add(QObject* o, const QString& className)
    {
        // The class name is a label put on the control, not its C++ type. The branches for combo
        // boxes, grids, tabs and radio groups therefore check the real type by a cast, and a
        // mismatch adds no item texts.
        if (className == QLatin1String("TToolButton")) {
            Hint(o, true);
        } else if (className == QLatin1String("TMenuItem") || className == QLatin1String("TPanel") ||
                   className == QLatin1String("TButton") || className == QLatin1String("TGroupBox") ||
                   className == QLatin1String("TRadioButton")) {
            Caption(o);
        } else if (className == QLatin1String("TEdit")) {
            Hint(o, false);
        } else if (className == QLatin1String("TToolBar")) {
            Caption(o, false);
        } else if (className == QLatin1String("TLabel") || className == QLatin1String("TCheckBox")) {
            Caption(o);
            Hint(o, false);
        } else if (className == QLatin1String("TComboBox")) {
            if (auto* box = qobject_cast<QComboBox*>(o))
                ComboItems(box);
        } else if (className == QLatin1String("TDBGrid")) {
            if (auto* grid = qobject_cast<QAbstractItemView*>(o))
                GridColumns(grid);
        } else if (className == QLatin1String("TPageControl")) {
            if (auto* tabs = qobject_cast<QTabWidget*>(o))
                Pages(tabs);
        } else if (className == QLatin1String("TRadioGroup")) {
            Caption(o);
            if (auto* group = qobject_cast<QWidget*>(o))
                RadioItems(group);
        }
    }
};

// A window inside the form (a dialog it owns, a page window) is a form of
// its own: its controls are not this form's. A menu pops up as a window of
// its own but belongs to the form.
bool IsFormOfItsOwn(const QObject* o)
{
    // Menus are let through before isWindow, which is true for them. The two later tests catch
    // forms that Qt does not count as windows: one marked with a form style but embedded as a
    // child, and an MDI sub-window.
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || qobject_cast<const QMenu*>(w))
        return false;
    return w->isWindow() || w->property(ui::kFormStyleProperty).isValid() || qobject_cast<const QMdiSubWindow*>(w);
}

// Goes depth first, a control before its own children. The section is handed down unchanged, so a
// label three panels deep still has the key "Form.Label". A child without a name or class name
// adds no text, but the controls inside it are still visited.
void CollectTexts(QObject* parent, const QString& section, std::vector<TLanText>& out)
{
    for (QObject* child : parent->children()) {
        if (IsFormOfItsOwn(child))
            continue;
        const QString className = ui::ClassNameOf(*child);
        if (!className.isEmpty() && !child->objectName().isEmpty())
            TKeyBuilder{out, section + u'.' + child->objectName()}.Add(child, className);
        CollectTexts(child, section, out);
    }
}

// Normal also stands for a form that was never marked, so that answer leads on to a look at where
// the form sits: in an MDI sub-window or as the page of its frame, then as a main window around an
// MDI area.
ui::TFormStyle StyleOf(const QWidget& form)
{
    const ui::TFormStyle marked = ui::FormStyleOf(form);
    if (marked != ui::TFormStyle::Normal)
        return marked;
    if (qobject_cast<const QMdiSubWindow*>(form.parentWidget()) || ed::PageIn(ed::FrameOf(&form)) == &form)
        return ui::TFormStyle::MdiChild;
    const auto* main = qobject_cast<const QMainWindow*>(&form);
    if (main && qobject_cast<const QMdiArea*>(main->centralWidget()))
        return ui::TFormStyle::MdiForm;
    return ui::TFormStyle::Normal;
}

// One line of a skeleton: the reader drops blanks at a value's edges and
// one pair of enclosing quotes, so such a value is quoted; a line break
// would start a line of its own.
QByteArray SkeletonLine(const QString& key, QString value)
{
    // Line breaks are replaced before the edges are tested, so a value ending in a line break now
    // ends in a blank and is quoted as well.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool edges = value != value.trimmed();
    // A value that already has quotes around it gets a second pair, of which the reader drops one.
    // The size test keeps a lone quote character, which both starts and ends with itself, from
    // counting as a pair.
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    if (edges || quoted)
        value = u'"' + value + u'"';
    return (key + u'=' + value).toUtf8() + "\r\n";
}

} // namespace

QString LanSectionName(const QString& formName)
{
    // The digit test must come before the cut at the underscore. "Tab5_1" loses "_1" and stays
    // "Tab5"; cutting first would leave "Tab5", whose digit would then reduce it to "Ta".
    QString name = formName;
    if (!name.isEmpty() && name.back().isDigit())
        name.chop(2);
    if (const qsizetype underscore = name.indexOf(u'_'); underscore >= 0)
        name.truncate(underscore);
    return name;
}

std::vector<TLanText> FormLanTexts(QWidget& form, const QString& section)
{
    std::vector<TLanText> texts;
    CollectTexts(&form, section, texts);
    return texts;
}

int FormLanguage(const QWidget& form)
{
    bool ok = false;
    // Index 0 is a valid language and also what toInt returns for a missing property, so ok tells
    // the two apart.
    const int lang = form.property(kLangTagProperty).toInt(&ok);
    return ok ? lang : -1;
}

void SetFormLanguage(QWidget& form, int lang) { form.setProperty(kLangTagProperty, lang); }

void SetMainForm(QWidget* form) { MainForm() = form; }

void ApplyFormTexts(QWidget& form, const TIniFile& lanFile)
{
    const ui::TFormStyle style = StyleOf(form);
    const QString name = form.objectName();
    if (style == ui::TFormStyle::Normal) {
        // The caption is looked up under the full object name, while the controls below use the
        // shortened section. For a form named "Dlg_2" the caption comes from section "Dlg_2" and
        // the control texts from "Dlg".
        if (std::optional<QString> caption = lanFile.ReadQuotedString(name, name + QStringLiteral(".Caption")))
            form.setWindowTitle(*caption);
    }
    if (style != ui::TFormStyle::MdiChild && MainForm() && MainForm() != &form)
        form.setFont(MainForm()->font());
    const QString section = LanSectionName(name);
    for (const TLanText& text : FormLanTexts(form, section))
        if (std::optional<QString> value = lanFile.ReadQuotedString(section, text.Key))
            text.Set(*value);
}

void LoadFormLan(QWidget& form, int lang)
{
    // Recorded before the file is looked for, so WriteLanSkeleton knows the language even when its
    // text file does not exist yet.
    SetFormLanguage(form, lang);
    const mdl::TLanguageFiles* files = mdl::LanguageFiles(lang);
    if (!files)
        return;
    const std::shared_ptr<const TIniFile> lanFile = TIniFile::Shared(Gorm().AppPath + QLatin1String(files->LanFile));
    // Leaving here also skips the message list, so messages do not change language while the
    // form's texts stay as they were.
    if (!lanFile->Loaded())
        return;
    ApplyFormTexts(form, *lanFile);
    mdl::LoadMessageList(lang);
}

void InstallFormLanguageLoader()
{
    ui::SetFormLanguageLoader([](QWidget& form, int lang) { LoadFormLan(form, lang); });
}

bool SwitchLanguage(int lang)
{
    if (lang == Gorm().LangIndex || !mdl::LanguageFiles(lang))
        return false;
    // Qt's list also holds hidden windows, menus and other popups. Dialogs, main windows and
    // widgets marked with a form style pass, hidden ones included; one without a name is left out
    // because its name selects the section to read.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool form = qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w) ||
                          w->property(ui::kFormStyleProperty).isValid();
        if (form && !w->objectName().isEmpty())
            LoadFormLan(*w, lang);
    }
    Gorm().LangIndex = lang;
    return true;
}

QByteArray LanSkeleton(QWidget& form)
{
    const QString section = LanSectionName(form.objectName());
    QByteArray bytes = SkeletonLine(section + QStringLiteral(".Caption"), form.windowTitle());
    // The getters run now, so the skeleton holds the texts as currently shown, in whatever
    // language was applied before.
    for (const TLanText& text : FormLanTexts(form, section))
        if (text.Written)
            bytes += SkeletonLine(text.Key, text.Get());
    return bytes;
}

void WriteLanSkeleton(QWidget& form)
{
    const mdl::TLanguageFiles* files = mdl::LanguageFiles(FormLanguage(form));
    if (!files)
        return;
    // A failure is silent: the skeleton is a developer's aid.
    (void)prj::WriteWholeFile(Gorm().UserPath + QStringLiteral("Lan/") + LanSectionName(form.objectName()) +
                                  QLatin1String(files->SkeletonExt),
                              LanSkeleton(form));
}

} // namespace mw
