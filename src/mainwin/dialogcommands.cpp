// The Page settings, Global settings, Tools and Settings commands and the
// print and listing items of the File menu: each opens a setting dialog of
// another library through the dialog factory, with the record level and the
// presets that dialog needs, after the checks that may refuse it.
#include "dialogs/funkeyset.h"
#include "dialogs/pgjump.h"
#include "dialogs/sysset.h"
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "print/printoptions.h"
#include "print/prnset.h"
#include "print/showpagepropdlg.h"
#include "project/frmplcaddrmap.h"
#include "project/projectconversion.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>

namespace mw {

namespace {

// The record the page-number write dialog edits, and the clock's.
constexpr int kRecCodeClock = rcClockWrite;
constexpr int kRecCodePageNumber = rcPageNumberWrite;

// Menu items that name an alarm carry 1002 (buzzer) or 1003 (LED) as their tag.
constexpr int kAlarmTagBase = 1002;

ed::DialogRequest Request(ed::DialogKind kind, QWidget* owner)
{
    ed::DialogRequest request;
    request.Kind = kind;
    request.Owner = owner;
    return request;
}

} // namespace

void TGorm::RegisterSettingDialogs()
{
    ed::RegisterDialog(ed::DialogKind::PgJump, [](const ed::DialogRequest& r) { return TPgJump::Make(r.Owner); });
    ed::RegisterDialog(ed::DialogKind::FunKeySet,
                       [](const ed::DialogRequest& r) { return TFunKeySet::Make(r.Owner); });
    ed::RegisterDialog(ed::DialogKind::SysSet,
                       [](const ed::DialogRequest& r) { return TSysSet::Make(r.Owner, r.TimeSetShown, r.AlarmIndex); });
    ed::RegisterDialog(ed::DialogKind::FrmPLCAddrMap, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        // The conversion keeps no state between runs.
        static prj::TProjectConversion conversion;
        auto dialog = std::make_unique<TFrmPLCAddrMap>(conversion, r.Owner);
        dialog->SourceMachineId = dialog->TargetMachineId = r.MachineId.value_or(Gorm().PlcType);
        return dialog;
    });
    if (!ed::DialogRegistered(ed::DialogKind::PrnSet))
        ed::RegisterDialog(ed::DialogKind::PrnSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
            auto dialog = std::make_unique<prn::TPrnSet>(r.Owner);
            dialog->PrintMode = r.PrintMode.value_or(prn::kPrintScreenPages);
            return dialog;
        });
    if (!ed::DialogRegistered(ed::DialogKind::ShowPagePropDlg))
        ed::RegisterDialog(ed::DialogKind::ShowPagePropDlg, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
            return std::make_unique<prn::TShowPagePropDlg>(r.Owner);
        });
}

void TGorm::ConnectSettingCommands()
{
    // A check mark of these items tells what the project holds; the command
    // sets it, so the click's own toggle is taken back first.
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"MmPgJump", &TGorm::MmPgJumpClick},
        {"MmFunKeyEt", &TGorm::MmFunKeyEtClick},
        {"MmParaset", &TGorm::MmParasetClick},
        {"MmSysPgChgSet", &TGorm::MmSysPgChgSetClick},
        {"MmSysFunKeySet", &TGorm::MmSysFunKeySetClick},
        {"MmClock", &TGorm::MmClockClick},
        {"MmUserLevel", &TGorm::MmUserLevelClick},
        {"MmEnableUD", &TGorm::MmEnableUDClick},
        {"MmPrintmmPg", &TGorm::MmPrintmmPgClick},
        {"TbPrint", &TGorm::MmPrintmmPgClick},
        {"MmPrintStartPg", &TGorm::MmPrintStartPgClick},
        {"MmPgDataSave", &TGorm::MmPgDataSaveClick},
    };
    const auto untoggle = [](QAction* item) {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
    };
    for (const auto& [name, handler] : commands)
        if (QAction* item = Action(name))
            OnCommand(item, [this, item, untoggle, handler = handler] {
                untoggle(item);
                (this->*handler)();
            });
    const std::pair<const char*, void (TGorm::*)(QAction*)> senderCommands[] = {
        {"MmBuzzerSet", &TGorm::MmBuzzerSetClick},
        {"MmLedSet", &TGorm::MmBuzzerSetClick},
        {"MmSysBuzzerSet", &TGorm::MmSysBuzzerSetClick},
        {"MmSysLedSet", &TGorm::MmSysBuzzerSetClick},
        {"MmSysPowerOnSet", &TGorm::MmSysPowerOnSetClick},
        {"MmHide", &TGorm::MmHideClick},
        {"MmPgPageWriteSet", &TGorm::MmPgPageWriteSetClick},
    };
    for (const auto& [name, handler] : senderCommands)
        if (QAction* item = Action(name))
            OnCommand(item, [this, item, untoggle, handler = handler] {
                untoggle(item);
                (this->*handler)(item);
            });
}

bool TGorm::ConditionEntriesRefused(int message)
{
    if (!prj::ConditionEntriesFull(prj::CountConditionEntries(ActivePage())))
        return false;
    if (message >= 0)
        ui::ShowMessage(message, this);
    return true;
}

void TGorm::MmPgJumpClick()
{
    if (ConditionEntriesRefused(kMsgConditionEntriesFull))
        return;
    Gorm().EditSysLevel = false;
    ed::OpenDialog(Request(ed::DialogKind::PgJump, this));
}

void TGorm::MmFunKeyEtClick()
{
    Gorm().EditSysLevel = false;
    ed::OpenDialog(Request(ed::DialogKind::FunKeySet, this));
}

void TGorm::MmBuzzerSetClick(QAction* sender)
{
    if (ConditionEntriesRefused(kMsgConditionEntriesFull))
        return;
    Gorm().EditSysLevel = false;
    // The page's own alarm command opens the dialog for the item.
    if (THmPage* page = HmPage())
        page->PopBuzzerSetClick(sender);
}

void TGorm::MmHideClick(QAction*)
{
    THmPage* page = HmPage();
    if (Gorm().ViewMode != 3 || !page)
        return;
    // The page's hide flag is what the marks show.
    std::uint8_t& hidden = page->Page.PageHide[0];
    hidden = hidden ? 0 : 1;
    page->UpdatePageSetChecks();
    // Saved with the page only when the project is marked changed.
    prj::MarkChanged();
}

void TGorm::MmPgPageWriteSetClick(QAction*)
{
    THmPage* page = HmPage();
    if (Gorm().ViewMode != 3 || !page)
        return;
    if (ConditionEntriesRefused(kMsgProjectConditionsFull))
        return;
    ed::DialogRequest request = Request(ed::DialogKind::FrmPLCValAddrSet, this);
    request.RecCode = kRecCodePageNumber;
    ed::OpenDialog(request);
    // The dialog may have closed the page while it ran.
    page = HmPage();
    if (!page)
        return;
    if (page->Page.PageWriteRec.Addr == -1)
        prj::ResetValSetRec(page->Page.PageWriteRec);
    page->UpdatePageSetChecks();
}

void TGorm::MmParasetClick() { ed::OpenDialog(Request(ed::DialogKind::FrmParaSet, this)); }

void TGorm::MmSysPgChgSetClick()
{
    if (ConditionEntriesRefused(kMsgProjectConditionsFull))
        return;
    Gorm().EditSysLevel = true;
    ed::OpenDialog(Request(ed::DialogKind::PgJump, this));
}

void TGorm::MmSysFunKeySetClick()
{
    Gorm().EditSysLevel = true;
    ed::OpenDialog(Request(ed::DialogKind::FunKeySet, this));
}

void TGorm::MmSysBuzzerSetClick(QAction* sender)
{
    if (ConditionEntriesRefused(kMsgProjectConditionsFull))
        return;
    Gorm().EditSysLevel = true;
    ed::DialogRequest request = Request(ed::DialogKind::SysSet, this);
    request.TimeSetShown = false;
    request.AlarmIndex = sender->data().toInt() - kAlarmTagBase;
    request.Caption = MenuCaption(sender->objectName());
    ed::OpenDialog(request);
}

void TGorm::MmClockClick()
{
    // Refused like its siblings, with their message.
    if (ConditionEntriesRefused(kMsgProjectConditionsFull))
        return;
    ed::DialogRequest request = Request(ed::DialogKind::FrmPLCValAddrSet, this);
    request.RecCode = kRecCodeClock;
    ed::OpenDialog(request);
}

void TGorm::MmSysPowerOnSetClick(QAction* sender)
{
    if (ConditionEntriesRefused(kMsgProjectConditionsFull))
        return;
    Gorm().EditSysLevel = true;
    ed::DialogRequest request = Request(ed::DialogKind::SysSet, this);
    request.TimeSetShown = true;
    request.Caption = MenuCaption(sender->objectName());
    ed::OpenDialog(request);
}

void TGorm::MmUserLevelClick() { ed::OpenDialog(Request(ed::DialogKind::FrmUserLevel, this)); }

void TGorm::MmPLCSetClick()
{
    if (prj::RefuseControllerChange(this))
        return;
    ed::DialogRequest request = Request(ed::DialogKind::FrmPLCAddrMap, this);
    request.MachineId = Gorm().PlcType;
    ed::OpenDialog(request);
    // The status bar names the controller the project now has, the
    // inspector the current object's converted devices.
    ShowProjectModel();
    RefreshInspector();
}

void TGorm::StoreEditedPage()
{
    TProjectModel& g = Gorm();
    if (!g.Modified)
        return;
    if (g.ViewMode == 3) {
        if (THmPage* page = HmPage(); page && page->Loaded())
            page->StoreObjects();
    } else if (g.ViewMode == 1) {
        StoreBootPage();
    }
}

void TGorm::StoreBootPage()
{
    TProjectModel& g = Gorm();
    TImagePage* page = FirstPage();
    if (!page || !g.Modified)
        return;
    // Storing points the current record at the boot screen's: a screen page
    // being edited keeps its own.
    PgDataStr* current = g.CurPageRec;
    page->StoreObjects();
    if (g.ViewMode != 1)
        g.CurPageRec = current;
}

void TGorm::MmPrintmmPgClick()
{
    const TProjectModel& g = Gorm();
    const char* item = g.ViewMode == 3 ? "MmPrintmmPg" : g.ViewMode == 1 ? "MmPrintStartPg" : nullptr;
    if (!item)
        return;
    if (QAction* button = Action("TbPrint"))
        button->setToolTip(MenuCaption(QString::fromLatin1(item)));
    StoreEditedPage();
    ed::DialogRequest request = Request(ed::DialogKind::PrnSet, this);
    request.PrintMode = g.ViewMode == 3 ? prn::kPrintScreenPages : prn::kPrintBootScreen;
    ed::OpenDialog(request);
}

void TGorm::MmPrintStartPgClick()
{
    StoreBootPage();
    ed::DialogRequest request = Request(ed::DialogKind::PrnSet, this);
    request.PrintMode = prn::kPrintBootScreen;
    ed::OpenDialog(request);
}

void TGorm::MmPgDataSaveClick()
{
    StoreEditedPage();
    ed::OpenDialog(Request(ed::DialogKind::ShowPagePropDlg, this));
}

} // namespace mw
