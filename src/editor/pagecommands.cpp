// The page window's arrangement commands (align, step, drawing order) and
// its page-record commands (the lower half of the popup).
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "editor/pagearrange.h"
#include "editor/pagehost.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

// The main window's alarm items carry Tags from 1002 on; the popup's from 0.
constexpr int kMainAlarmTag = 1002;

QString CaptionOf(const QAction& item) { return ui::MenuItemCaption(item.text()); }

void OpenPageDialog(ed::DialogKind kind, QWidget* owner)
{
    ed::DialogRequest request;
    request.Kind = kind;
    request.Owner = owner;
    ed::OpenDialog(request);
}

} // namespace

// ---------------------------------------------------------------- arrangement

void THmPage::AlignSelection(int mode)
{
    ed::AlignObjects(Page.Objects, Page.Selection, mode);
    MarkObjectsChanged();
    FormResize();
    DrawGridDots();
}

void THmPage::StepSelection(int dir)
{
    // One panel pixel at the page's own zoom, as the arrow keys move.
    const int zoom = std::max(Page.Zoom, 1);
    const int step = zoom * std::max(dir == ed::sdUp || dir == ed::sdDown ? Gorm().GridHeight : Gorm().GridWidth, 1);
    ed::StepObjects(Page.Selection, dir, step, ClientSize());
    MarkObjectsChanged();
    FormResize();
}

void THmPage::MmMovTopClick()
{
    if (!Page.CurObj)
        return;
    ed::MoveToTop(Page.Objects, Page.CurObj);
    MarkModified();
    update();
}

void THmPage::MmMovbuttonClick()
{
    if (!Page.CurObj)
        return;
    ed::MoveToBottom(Page.Objects, Page.CurObj);
    MarkModified();
    update();
}

void THmPage::MoveUPDOWN(int dir)
{
    if (!Page.CurObj)
        return;
    if (ed::MoveOneStep(Page.Objects, Page.CurObj, dir, Overlaps) == ed::OrderChange::NotFound)
        ui::ShowText(QStringLiteral("Object not found!!"), this);
    update();
}

void THmPage::MmMoveUpClick()
{
    if (!Page.CurObj)
        return;
    MoveUPDOWN(0);
    MarkModified();
}

void THmPage::MmMoveDnClick()
{
    if (!Page.CurObj)
        return;
    MoveUPDOWN(1);
    MarkModified();
}

// ---------------------------------------------------------------- page records

bool THmPage::PgPopMmPopup()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    if (TransferLock())
        return false;
    ed::TPageHost& host = ed::PageHost();
    ChkHideSet->setVisible(!host.Checked("MmEnableUD"));
    UpdatePageSetChecks();
    // Also ends a polyline in progress.
    host.SelectPointerTool();
    RequestEditState();
    return true;
}

// A check item toggles its own mark when clicked; the marks follow the
// records only.
void THmPage::KeepMarks() { UpdatePageSetChecks(); }

bool THmPage::ConditionLimitRefused()
{
    if (!prj::ConditionEntriesFull(prj::CountConditionEntries(&Page)))
        return false;
    ui::ShowMessage(kMsgProjectConditionsFull, this);
    return true;
}

void THmPage::PopPgJumpClick()
{
    KeepMarks();
    if (ConditionLimitRefused())
        return;
    Gorm().EditSysLevel = false;
    OpenPageDialog(ed::DialogKind::PgJump, this);
}

void THmPage::PopFunKeySetClick()
{
    KeepMarks();
    Gorm().EditSysLevel = false;
    OpenPageDialog(ed::DialogKind::FunKeySet, this);
}

void THmPage::PopBuzzerSetClick(QAction* sender)
{
    KeepMarks();
    if (ConditionLimitRefused())
        return;
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::SysSet;
    request.Owner = this;
    int tag = sender ? sender->data().toInt() : 0;
    if (tag >= kMainAlarmTag)
        tag -= kMainAlarmTag;
    request.AlarmIndex = tag;
    if (sender)
        request.Caption = CaptionOf(*sender);
    // An alarm, not the power-on macro: no time settings.
    request.TimeSetShown = false;
    Gorm().EditSysLevel = false;
    ed::OpenDialog(request);
}

void THmPage::ChkHideSetClick(QAction* sender)
{
    KeepMarks();
    if (ConditionLimitRefused())
        return;
    ed::PageHost().MmHideClick(sender);
}

void THmPage::PopPgPageWriteSetClick(QAction* sender)
{
    KeepMarks();
    if (ConditionLimitRefused())
        return;
    ed::PageHost().MmPgPageWriteSetClick(sender);
}
