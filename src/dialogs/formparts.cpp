/*
 * Makes named combo boxes, supplies their built-in item texts and loads a form's language texts.
 * SetIndex picks by position, so the order of each list carries meaning.
 */
#include "formparts.h"

#include "model/projectmodel.h"
#include "ui/uiprompt.h"

namespace dlg {

QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = ui::Named(new QComboBox(parent), QLatin1String(name), "TComboBox");
    box->addItems(items);
    return box;
}

// Both ends are included: 0 and 3 give "0" to "3". A last below first gives an empty list, as in
// the range dialog for a table of one state.
QStringList NumberItems(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QString::number(i);
    return items;
}

QStringList FrameItems()
{
    return {QStringLiteral("None"), QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Bold"),
            QStringLiteral("Dashed"), QStringLiteral("Dotted")};
}

QStringList FontItems() { return {QStringLiteral("5x8"), QStringLiteral("8x8"), QStringLiteral("8x12"), QStringLiteral("8x16")}; }

QStringList HPosItems() { return {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centre")}; }

QStringList VPosItems() { return {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Centre")}; }

QStringList ValLenItems() { return {QStringLiteral("16-bit"), QStringLiteral("32-bit")}; }

void LoadDialogTexts(QWidget& form)
{
    // Taken before the load, which can replace the window title.
    const QString caption = form.windowTitle();
    ui::LoadFormLan(form, Gorm().LangIndex);
    form.setWindowTitle(caption);
}

} // namespace dlg
