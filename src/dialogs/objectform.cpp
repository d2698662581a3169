/*
 * Resolves which object a setting form edits, with a null fallback, and fills its reference edit
 * while the edit's signals are held back.
 */
#include "objectform.h"

#include "dialoghost.h"
#include "project/pagedata.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace dlg {

TKaObj* EditedObject(TKaObj* given)
{
    if (given)
        return given;
    THmPageData* page = DialogHost().ActivePage();
    return page ? page->CurObj : nullptr;
}

void ShowDevRef(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
}

} // namespace dlg
