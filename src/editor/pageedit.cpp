// The page window's edit state in the main window, and the clipboard and
// delete commands.
#include "editor/hmpage.h"
#include "editor/pageclipboard.h"
#include "editor/pagehost.h"
#include "model/projectmodel.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaobjtype.h"
#include "project/pageload.h"
#include "project/pagewriter.h"
#include "project/panelimage.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

// A view, not a copy: block must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> Bytes(const QByteArray& block)
{
    return {reinterpret_cast<const std::uint8_t*>(block.constData()), std::size_t(block.size())};
}

// None means the clipboard holds no such format, Refused that a damaged block was reported to the
// user, and Read that stream may be used.
enum class ClipRead { None, Refused, Read };

// The block under format, checked whole before anything changes: a damaged
// one is refused with a message.
ClipRead ReadClipboard(ed::ClipFormat format, QByteArray& block, std::span<const std::uint8_t>& stream,
                       QWidget* parent)
{
    const std::optional<QByteArray> held = ed::ClipboardBlock(format);
    if (!held)
        return ClipRead::None;
    // stream is a span and owns nothing, so the bytes are kept in the caller's block, which
    // outlives this function.
    block = *held;
    if (const ka::Result checked = prj::ClipboardStream(Bytes(block), stream); !checked) {
        ui::ShowWarning(checked.Error, parent);
        return ClipRead::Refused;
    }
    return ClipRead::Read;
}

} // namespace

// The multiple-copy dialog, if one is open. The QPointer turns null by itself when the dialog is
// destroyed, and PasteSelection reads it to tell a multiple copy from a plain paste.
QPointer<QWidget>& FrmMultiCopy()
{
    static QPointer<QWidget> dialog;
    return dialog;
}

// Finds a popup action by its object name among the menu's direct children; null when no action
// has that name.
QAction* THmPage::PopItem(const char* name) const
{
    return PgPopMm->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// ---------------------------------------------------------------- edit state

ed::TEditState THmPage::EditState() const
{
    // Only gathers the inputs from the project, the clipboard, the main window and the undo
    // history. The decisions are made in ed::ComputeEditState, and UpdateEditState applies them.
    ed::TPageHost& host = ed::PageHost();
    ed::TEditInputs in;
    in.ViewMode = Gorm().ViewMode;
    in.PageWinsOpen = !PageWins().isEmpty();
    in.HasCurrentPage = HmPage() != nullptr;
    in.ClipSelection = ed::ClipboardHolds(ed::ClipFormat::Selection);
    in.ClipWholePage = ed::ClipboardHolds(ed::ClipFormat::WholePage);
    in.ParasetChecked = host.Checked("MmParaset");
    in.PictureModeDown = host.PictureModeDown();
    in.Loaded = loaded_;
    in.UndoSteps = History.CanUndo();
    in.RedoSteps = History.CanRedo();
    return ed::ComputeEditState(&Page, in);
}

// Brings the popup, the main window's commands and its state, font and text boxes in line with the
// selection. The boxes are emptied first and filled again only for a single object, so nothing of
// an earlier selection stays on show.
void THmPage::UpdateEditState()
{
    if (TransferLock())
        return;
    ed::TPageHost& host = ed::PageHost();
    const ed::TEditState state = EditState();
    for (const auto& [name, on] : state.Popup)
        if (QAction* item = PopItem(name))
            item->setEnabled(on);
    for (const auto& [name, on] : state.Main)
        host.SetEnabled({name}, on);
    // Nothing selected first, then the one object's states and font.
    host.ShowStateBox({});
    host.ShowFontBox({});
    host.ShowTextBox({});
    host.DisableTextToolBar();
    if (state.ShowSingle) {
        // front() relies on ShowSingle being set only while the selection holds an object.
        TKaObj& obj = *Page.Selection.front();
        ShowObjStates(obj);
        ShowObjFont(obj);
    }
    if (state.ClearCurObj)
        Page.CurObj = nullptr;
    // Several page windows may be open; only the current one may take the focus.
    if (state.TakeFocus && HmPage() == this)
        TakeFocus();
    // Sent last, so that listeners find the boxes and CurObj already up to date.
    emit prj::Notifier().SelectionChanged();
}

void THmPage::ShowObjStates(TKaObj& obj)
{
    ed::TPageHost& host = ed::PageHost();
    host.SetupTextToolBar(&obj);
    const ed::TStateBox states = ed::ObjStateBox(obj);
    host.ShowStateBox(states);
    if (obj.ObjType == otBitLamp)
        if (auto* lamp = dynamic_cast<TKaDevBmp*>(&obj)) {
            // The lamp is given the bitmap value it already holds, which runs the setter again for
            // the state it shows: on when CurPt is not 0, off otherwise.
            if (lamp->CurPt != 0)
                lamp->SetOnBmp(lamp->OnBmp);
            else
                lamp->SetOffBmp(lamp->OffBmp);
            lamp->Invalidate();
        }
    ShowObjText(obj);
}

void THmPage::ShowObjText(TKaObj& obj)
{
    ed::TPageHost& host = ed::PageHost();
    // The object counts as single only on the current page and when it is the whole selection;
    // being one of several selected objects is not enough.
    const bool single = HmPage() == this && Page.Selection.size() == 1 && Page.Selection.front() == &obj;
    const int chosen = ed::ObjStateBox(obj).Chosen;
    const ed::TTextBox box = ed::ObjTextBox(obj, Gorm().ViewMode, single, host.PictureModeDown(), chosen);
    // A button of one state is shown in that state while its text is edited.
    if (box.Enabled && obj.ObjType == otButton)
        if (auto* btn = dynamic_cast<TKaBtn*>(&obj); btn && btn->TotalState < 2)
            btn->SetBtnPt(0);
    host.ShowTextBox(box);
}

void THmPage::ShowObjFont(TKaObj& obj) { ed::PageHost().ShowFontBox(ed::ObjFontBox(obj)); }

// ---------------------------------------------------------------- clipboard

void THmPage::PopCopyClick()
{
    // Writes the selected objects as a record stream from offset 0 and cuts the buffer at the end
    // of what was written. The min lets resize only shorten the stream, never pad it.
    std::vector<std::uint8_t> stream;
    const prj::PageWriteResult written = prj::WritePageData(Page, stream, 0, prj::ObjList::Selection);
    stream.resize(std::min<std::size_t>(written.End, stream.size()));
    ed::PutOnClipboard(ed::ClipFormat::Selection, stream);
    RequestEditState();
}

// The copy has to come first, because deleting empties the selection it is written from.
void THmPage::PopCutClick()
{
    PopCopyClick();
    PopDelClick();
    RequestEditState();
    MarkModified();
}

void THmPage::PopDelClick()
{
    MarkModified();
    // Recorded before the key marks and the objects change, so that the step holds the page as it
    // was before the delete.
    RecordUndo();
    for (TKaObj* obj : Page.Selection) {
        // 255 stands for no key and is kept by everything but buttons and numeric inputs. For
        // those two, the key's mark in ObjKeyUsed is cleared so that the key counts as free again.
        std::uint8_t key = 255;
        if (auto* btn = dynamic_cast<TKaBtn*>(obj); btn && obj->ObjType == otButton)
            key = btn->RefKey;
        else if (auto* input = dynamic_cast<TKaGetVal*>(obj); input && obj->ObjType == otNumericInput)
            key = input->RefKey;
        if (key < Page.ObjKeyUsed.size())
            Page.ObjKeyUsed[key] = 0;
    }
    // The loop below works from its own list, so Selection holds no pointer to an object that is
    // being destroyed.
    const std::vector<TKaObj*> gone = std::move(Page.Selection);
    Page.Selection.clear();
    for (TKaObj* obj : gone) {
        // The page's other pointers to the object are dropped while it still exists; the erase
        // below destroys it, since Objects owns it.
        ForgetObject(obj);
        if (Page.CurObj == obj)
            Page.CurObj = nullptr;
        std::erase_if(Page.Objects, [obj](const std::unique_ptr<TKaObj>& o) { return o.get() == obj; });
    }
    update();
    RequestEditState();
    ed::TPageHost& host = ed::PageHost();
    host.DisableTextToolBar();
    host.SetEnabled({"TbState_Lab", "TbState_UD", "TbState_Box", "TbFont_Lab", "TbFont_Box"}, false);
}

// Without a room, the size check falls to prj::ImageWouldOverflow.
void THmPage::PopPasteClick() { PasteSelection(nullptr); }

void THmPage::PasteSelection(prj::TImageRoom* room)
{
    // Set for the whole paste and reset at the end; a return added in between would leave it set.
    Page.Pasting = 1;
    QByteArray block;
    std::span<const std::uint8_t> stream;
    const ClipRead read = ReadClipboard(ed::ClipFormat::Selection, block, stream, this);
    if (read == ClipRead::Read) {
        // While the multiple-copy dialog is open, a paste records no undo step of its own, and
        // prj::PasteObjects is told so through its last argument.
        const bool multiCopy = !FrmMultiCopy().isNull();
        if (!multiCopy)
            RecordUndo();
        // The stream must fit first, either in the room the caller keeps count of or in the image
        // as a whole. If it does not, no object is added.
        if (room ? room->Take(stream.size()) : !prj::ImageWouldOverflow(stream.size())) {
            const prj::PageLoadResult result = prj::PasteObjects(Page, stream, !multiCopy);
            // The pasted objects went straight into Page, so the window has to attach them before
            // it repaints.
            ReattachObjects();
            update();
            prj::ReportPageLoad(result, Page.PageNo);
        }
    }
    Page.Pasting = 0;
    // A refused block has changed nothing, so it does not mark the page.
    if (read != ClipRead::Refused)
        MarkModified();
    RequestEditState();
}

void THmPage::MmCopyAllClick()
{
    if (Gorm().ViewMode != 3)
        return;
    // The page is stored before its record is read, and a failed store or a missing record leaves
    // the clipboard as it was.
    const prj::PageStoreResult stored = prj::StoreObjects(Page);
    if (stored.Outcome && Gorm().CurPageRec)
        ed::PutOnClipboard(ed::ClipFormat::WholePage, Gorm().CurPageRec->Data);
    RequestEditState();
}

// Replaces the page's content by a copied whole page. A page with nothing on it takes the block at
// once; otherwise the user must confirm, and what is in use is cleared before the load.
void THmPage::MmPasteAllClick()
{
    if (Gorm().ViewMode != 3)
        return;
    Page.Pasting = 1;
    QByteArray block;
    std::span<const std::uint8_t> stream;
    const ClipRead read = ReadClipboard(ed::ClipFormat::WholePage, block, stream, this);
    if (read == ClipRead::Read) {
        RecordUndo();
        // The marks of the popup's last opening may be out of date.
        UpdatePageSetChecks();
        // The marks stand for the page records in use, and the popup must hold an action for each
        // name asked for here, as the result is not tested for null.
        const auto marked = [this](const char* name) { return PopItem(name)->isChecked(); };
        const bool jumps = marked("PopPgJump"), hide = ChkHideSet->isChecked();
        // Two marks share one flag because ResetSysRecs is a single call for both.
        const bool alarms = marked("PopBuzzerSet") || marked("PopLedSet");
        const bool write = marked("PopPgPageWriteSet"), keys = marked("PopFunKeySet");
        const bool empty = Page.Objects.empty() && !jumps && !hide && !alarms && !write && !keys;
        bool take = empty;
        if (!empty && ui::ConfirmYesCancel(ui::MessageText(205), this)) {
            take = true;
            if (!Page.Objects.empty()) {
                DeleteAllObjs();
                // Selection holds plain pointers, which must not outlive the objects just deleted.
                Page.Selection.clear();
            }
            if (jumps)
                Page.ClearPgJumps();
            if (hide)
                Page.ClearHide();
            if (alarms)
                Page.ResetSysRecs();
            if (write)
                prj::ResetValSetRec(Page.PageWriteRec);
            if (keys)
                Page.ResetFunKeys();
        }
        if (take) {
            // Loading comes after the clearing, so the new records are not wiped, and before
            // FormActivate, which then works on the new content.
            prj::ReportPageLoad(LoadObjects(stream), Page.PageNo);
            FormActivate(this);
        }
    }
    Page.Pasting = 0;
    if (read != ClipRead::Refused)
        MarkModified();
    RequestEditState();
}

void THmPage::FormKeyPress(QChar key)
{
    if (key == u'.')
        PopDelClick();
}

// Derives the check marks from the page's records and sets them alike in the popup and the main
// window. MmPasteAllClick reads them back to learn what the page holds.
void THmPage::UpdatePageSetChecks()
{
    // One key with a kind other than bkNone is enough to mark the function keys as in use.
    const bool keys = std::ranges::any_of(Page.FunKeys, [](const TPgFunKeyRec& k) { return k.BtnKind != bkNone; });
    // Each row pairs a popup action with its main-window item. An address of -1 means the record
    // is unset.
    const struct {
        const char* Popup;
        const char* Main;
        bool InUse;
    } marks[] = {
        {"PopPgJump", "MmPgJump", !Page.PgJumps.empty()},
        {"PopFunKeySet", "MmFunKeyEt", keys},
        {"PopBuzzerSet", "MmBuzzerSet", Page.PgSysRecs[0].DevAddr != -1},
        {"PopLedSet", "MmLedSet", Page.PgSysRecs[1].DevAddr != -1},
        {"ChkHideSet", "MmHide", Page.PageHide[0] != 0},
        {"PopPgPageWriteSet", "MmPgPageWriteSet", Page.PageWriteRec.Addr != -1},
    };
    for (const auto& mark : marks) {
        if (QAction* item = PopItem(mark.Popup))
            item->setChecked(mark.InUse);
        ed::PageHost().SetChecked(mark.Main, mark.InUse);
    }
}
