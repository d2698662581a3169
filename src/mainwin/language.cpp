// The hidden commands of the Settings menu that switch the language of every
// form and write the main window's texts as a language-file skeleton.
#include "inspector/dlgprop.h"
#include "mainwin/formlan.h"
#include "mainwin/gorm.h"
#include "mainwin/tooldock.h"
#include "model/projectmodel.h"

#include <QAction>

namespace mw {

void TGorm::ConnectLanguageCommands()
{
    for (const char* name : {"MmLangCht", "MmLangChs", "MmLangEng"})
        if (QAction* item = Action(name))
            OnCommand(item, [this, item] { MmLangChtClick(item); });
    OnCommand("MmWriteLan", &TGorm::MmWriteLanClick);
}

void TGorm::MmLangChtClick(QAction* sender)
{
    if (!SwitchLanguage(sender->data().toInt()))
        return;
    // The file's texts overwrote the recent-file items with their menu
    // captions: they show the paths again.
    ShowRecentFiles();
    RefreshPageTree();
    // The inspector's rows come from the catalogue of the new language.
    if (insp::TDlgProp* inspector = insp::DlgProp(); inspector && DlgProp && Checked("MmObjInspector")) {
        DlgProp->show();
        inspector->FormShow();
    }
}

void TGorm::MmWriteLanClick()
{
    SetFormLanguage(*this, Gorm().LangIndex);
    WriteLanSkeleton(*this);
}

} // namespace mw
