// The key-string window of a keypad-only project in the main window's
// window area, and the store the save and download commands ask of it.
#include "dialogs/frmkeysetting.h"
#include "gorm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mw {

void TGorm::OpenKeySettingWindow()
{
    if (!FrmKeySetting) {
        auto* window = new TFrmKeySetting;
        // No close box: the window stays with its project (closing the
        // project deletes it).
        PageArea->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowMinMaxButtonsHint);
        FrmKeySetting = window;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(FrmKeySetting->parentWidget())) {
        frame->show();
        PageArea->setActiveSubWindow(frame);
    }
    EnableMainControls();
}

bool TGorm::StoreKeySettings()
{
    // A window that is not shown holds nothing the user typed.
    return !FrmKeySetting || FrmKeySetting->isHidden() || FrmKeySetting->StoreKeySettings();
}

} // namespace mw
