// The text and picture tool bar: the text of a static text line or of an
// object state, the state shown, the place of text and picture inside the
// object, its font and a state's picture, all on the one selected object
// without its dialog. The rules without a window are in texttools.h.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/texttools.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kindrules.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/picturefile.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "project/loadfixup.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>

namespace mw {

namespace {

// A message text wider than this is cut while it is typed.
constexpr int kMaxMessageWidth = 250;
// The state up-down is a spin box kept at the middle: a step tells only
// its direction.
constexpr int kUpDownMiddle = 0;

// The bar changed the object it edits, on the screen page being edited or on
// the boot screen or a user-menu screen.
void MarkEditedObjectChanged()
{
    // In view mode 3 the object comes from the screen page, in mode 1 from the boot screen and
    // otherwise from the image page. With no object the mark is still set, under prj::kImagePage
    // unless a screen page is being edited.
    const THmPage* page = HmPage();
    const bool screenPage = Gorm().ViewMode == 3 && page;
    TKaObj* edited = screenPage ? page->Page.CurObj : nullptr;
    if (!screenPage)
        if (const TImagePage* image = Gorm().ViewMode == 1 ? FirstPage() : ImagePage())
            edited = image->CurObj;
    // A static text's letters show whole; a picture, a font or a text may
    // have grown the object past the screen.
    if (auto* txt = dynamic_cast<TStTxt*>(edited))
        txt->HoldFontHeight();
    // The selection region is recorded last, after the height and the place on the screen have
    // been settled; recorded earlier it could miss those changes.
    if (edited) {
        prj::KeepOnScreen(*edited);
        edited->RecordSelRgn();
    }
    prj::MarkObjectsChanged(screenPage ? page->Page.PageNo : prj::kImagePage);
}

void Redraw(TKaObj& obj)
{
    obj.BmpRePaint();
    obj.Invalidate();
}

// The one selected object of an image page when it is also its current one.
TKaObj* SoleCurrent(const TImagePage* page)
{
    // The size is tested before front(), which must not be called on an empty selection. With none
    // or several selected the result is null, so text typed on an image page does not go to one
    // object of a group.
    if (!page || page->Selection.size() != 1 || page->Selection.front() != page->CurObj)
        return nullptr;
    return page->CurObj;
}

// Runs a command when the watched widget loses the focus.
class FocusOutFilter : public QObject {
public:
    // The parent owns the filter. The text box is both parent and watched widget, so the two go
    // away together.
    FocusOutFilter(QObject* parent, std::function<void()> command) : QObject(parent), command_(std::move(command))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is passed on after the command, so the widget still does its own handling of
        // the lost focus.
        if (event->type() == QEvent::FocusOut)
            command_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> command_;
};

} // namespace

void TGorm::BuildTextToolBar()
{
    // Adds one action under an object name. The command table below and the SetEnabled calls refer
    // to controls by these names, so a name changed here must be changed there too. The hint
    // serves as both the action's text and its tool tip.
    const auto button = [this](const char* name, const char* hint, bool checkable = false) {
        QAction* action = PosTooBar->addAction(QString::fromUtf8(hint));
        ui::Named(action, name, "TToolButton");
        action->setToolTip(QString::fromUtf8(hint));
        action->setCheckable(checkable);
        Register(action);
        return action;
    };
    TbText = button("TbText", "Text", true);
    TbBmp = button("TbBmp", "Picture", true);
    TbBmp->setData(1);
    PosTooBar->addSeparator();
    button("TbLeftSide", "Left");
    button("TbHMid", "Centre");
    button("TbRightSide", "Right");
    button("TbTopSide", "Top");
    button("TbVMid", "Middle");
    button("TbBottomSide", "Bottom");
    PosTooBar->addSeparator();
    button("TbBmpRead", "Load picture");
    TbMemo_Lab = ui::Named(new QLabel(QStringLiteral("Text Input"), PosTooBar), "TbMemo_Lab", "TLabel");
    TbMemo_Lab->setTextFormat(Qt::PlainText);
    // Room for either caption, so the bar keeps its layout when it changes.
    const QFontMetrics metrics(TbMemo_Lab->font());
    // Starts from the fixed English caption and grows to the wider of the two message texts, so a
    // translation longer than the English one still fits. One average character is added as a
    // margin.
    int width = metrics.horizontalAdvance(QStringLiteral("Graphic Input"));
    for (int message : {kMsgTextInput, kMsgGraphicInput})
        width = std::max(width, metrics.horizontalAdvance(ui::MessageText(message)));
    TbMemo_Lab->setMinimumWidth(width + metrics.averageCharWidth());
    PosTooBar->addWidget(TbMemo_Lab);
    Register(TbMemo_Lab);
    TbMemo = ui::Named(new QPlainTextEdit(PosTooBar), "TbMemo");
    TbMemo->setFixedSize(180, 24);
    TbMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PosTooBar->addWidget(TbMemo);
    Register(TbMemo);
    TbMemo_UD = ui::Named(new QSpinBox(PosTooBar), "TbMemo_UD");
    TbMemo_UD->setMinimum(0);
    TbMemo_UD->setMaximum(255);
    // Qt shows and hides a widget in a tool bar through the action addWidget returns, so that
    // action is kept for SetupTextToolBar to use.
    tbMemoUDAction_ = PosTooBar->addWidget(TbMemo_UD);
    tbMemoUDAction_->setVisible(false);
    Register(TbMemo_UD);
    button("TbFontType", "Font");
    textModeGroup_ = new QActionGroup(this);
    textModeGroup_->addAction(TbText);
    textModeGroup_->addAction(TbBmp);
    // With no exclusion both mode buttons can be down, or both up. DisableTextToolBar and
    // SetupTextToolBar change this policy to suit the selected object.
    textModeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const char* name : kTextToolControls)
        SetEnabled({name}, false);

    // The state up-down steps the state list.
    TbState_UD->setRange(kUpDownMiddle - 1, kUpDownMiddle + 1);
    TbState_UD->setValue(kUpDownMiddle);

    // The mode buttons are down exactly as the command leaves them.
    OnCommand(TbText, [this] { TbTextClick(); });
    OnCommand(TbBmp, [this] { TbBmpClick(); });
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"TbLeftSide", &TGorm::TbLeftSideClick}, {"TbHMid", &TGorm::TbHMidClick},
        {"TbRightSide", &TGorm::TbRightSideClick}, {"TbTopSide", &TGorm::TbTopSideClick},
        {"TbVMid", &TGorm::TbVMidClick},         {"TbBottomSide", &TGorm::TbBottomSideClick},
        {"TbBmpRead", &TGorm::TbBmpReadClick},   {"TbFontType", &TGorm::TbFontTypeClick},
    };
    for (const auto& [name, handler] : commands)
        OnCommand(name, handler);
    // The signals are connected after the controls have their first values, so setting up the bar
    // does not run the handlers.
    connect(TbMemo, &QPlainTextEdit::textChanged, this, &TGorm::TbMemoChange);
    TbMemo->installEventFilter(new FocusOutFilter(TbMemo, [this] { TbMemoExit(); }));
    connect(TbMemo_UD, &QSpinBox::valueChanged, this, [this] { TbMemo_UDClick(); });
    // A step up from 0 arrives as 1, a step down as -1. The box goes back to 0 with its signals
    // blocked, so the reset is not taken for another step; without the reset a second step up
    // would already be at the end of the range and send nothing.
    connect(TbState_UD, &QSpinBox::valueChanged, this, [this](int value) {
        {
            const QSignalBlocker blocker(TbState_UD);
            TbState_UD->setValue(kUpDownMiddle);
        }
        TbState_UDChangingEx(value > kUpDownMiddle);
    });
    // The activated signal comes only from a choice by the user, not from an index set by code.
    // Code that changes the state index must therefore call TbState_BoxChange itself, as
    // TbState_UDChangingEx does.
    connect(TbState_Box, &QComboBox::activated, this, [this] { TbState_BoxChange(); });
    connect(TbFont_Box, &QComboBox::activated, this, [this] { TbFont_BoxChange(); });
}

TKaObj* TGorm::TextToolObject() const
{
    // Null outside view mode 3, so a caller that gets an object also knows that HmPage() is not
    // null and may use it without a test.
    const THmPage* page = HmPage();
    return Gorm().ViewMode == 3 && page ? page->Page.CurObj : nullptr;
}

TImagePage* TGorm::TextToolImagePage() const
{
    // The counterpart of TextToolObject for the modes without a screen page; in mode 3 it gives
    // null.
    switch (Gorm().ViewMode) {
    case 1: return FirstPage();
    case 2: return ImagePage();
    default: return nullptr;
    }
}

// The null test covers a call made before the button has been built.
bool TGorm::PictureModeDown() const { return TbBmp && TbBmp->isChecked(); }

void TGorm::DisableTextToolBar() { DisableTextToolBar(false); }

// Passing true enables the whole bar, the opposite of what the name says; the overload without an
// argument disables it. While enabled, at most one mode button is down and a click can release it;
// while disabled, the buttons are independent.
void TGorm::DisableTextToolBar(bool on)
{
    for (const char* name : kTextToolControls)
        SetEnabled({name}, on);
    textModeGroup_->setExclusionPolicy(on ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                          : QActionGroup::ExclusionPolicy::None);
}

void TGorm::ShowTextBox(const ed::TTextBox& box)
{
    {
        // Setting the text sends textChanged. Unblocked, TbMemoChange would take the displayed
        // text for typing, write it back to the object and mark the project as changed.
        const QSignalBlocker blocker(TbMemo);
        TbMemo->setPlainText(box.Text);
    }
    TbMemo->setEnabled(box.Enabled);
    // A static text is shown at its first line: typing must edit that line.
    if (box.LineUpDownShown) {
        const QSignalBlocker blocker(TbMemo_UD);
        TbMemo_UD->setValue(0);
    }
}

void TGorm::SetupTextToolBar(TKaObj* obj)
{
    // Fits the bar to obj in view modes 3 and 1. In other modes, or unless exactly one object is
    // selected, it returns before touching any control, so the bar keeps its last state. A null
    // obj counts as not selected.
    const int viewMode = Gorm().ViewMode;
    bool selected = false;
    if (viewMode == 3) {
        THmPage* page = HmPage();
        if (!page || page->Page.Selection.size() != 1)
            return;
        selected = obj && page->Page.IsSelected(*obj);
    } else if (viewMode == 1) {
        TImagePage* page = FirstPage();
        if (!page || page->Selection.size() != 1)
            return;
        selected = obj && page->IsSelected(*obj);
    } else {
        return;
    }
    // Everything is enabled first and the setup result then switches controls off. Done the other
    // way round, this call would undo the result.
    DisableTextToolBar(true);
    TbMemo_Lab->setText(ui::MessageText(kMsgTextInput));
    // The mode buttons are read here, before they are set below, so the rules start from the mode
    // that was in use.
    const TTextToolSetup s = viewMode == 1
        ? SetupBootScreenTextTools(obj, selected, TbText->isChecked(), TbBmp->isChecked())
        : SetupTextTools(obj, selected, TbText->isChecked(), TbBmp->isChecked());
    if (s.StatesOff)
        SetEnabled({"TbState_Box", "TbState_UD", "TbState_Lab"}, false);
    if (s.AllOff)
        DisableTextToolBar(false);
    // Replaces the policy DisableTextToolBar has just set, and must come before the two setChecked
    // calls: if TextDown and BmpDown are both true, an exclusive group would release the first
    // button when the second goes down.
    textModeGroup_->setExclusionPolicy(s.Grouped ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                                 : QActionGroup::ExclusionPolicy::None);
    TbText->setChecked(s.TextDown);
    TbBmp->setChecked(s.BmpDown);
    for (const char* name : s.Off)
        SetEnabled({name}, false);
    // LineUpDown is optional: when it holds no value the line number box stays as it was,
    // otherwise the value decides both whether it shows and whether it is enabled.
    if (s.LineUpDown) {
        tbMemoUDAction_->setVisible(*s.LineUpDown);
        TbMemo_UD->setEnabled(*s.LineUpDown);
    }
    if (s.PictureLabel)
        TbMemo_Lab->setText(ui::MessageText(kMsgGraphicInput));
    if (s.ClearText) {
        // Only the box is emptied; with signals on, TbMemoChange would empty the object's text as
        // well.
        const QSignalBlocker blocker(TbMemo);
        TbMemo->clear();
    }
    const auto bars = s.NoScrollBars ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    TbMemo->setVerticalScrollBarPolicy(bars);
    TbMemo->setHorizontalScrollBarPolicy(bars);
}

void TGorm::TbTextClick()
{
    tbPointToClick();
    TbBmp->setChecked(false);
    TbText->setChecked(true);
    // For a screen object the states are shown anew now that the text button is down; the page
    // needs no null test, since TextToolObject found the object on it.
    if (TKaObj* obj = TextToolObject())
        HmPage()->ShowObjStates(*obj);
    else if (TImagePage* page = ImagePage(); Gorm().ViewMode == 1 && page && page->CurObj)
        page->ShowObjText(page->CurObj);
}

void TGorm::TbBmpClick()
{
    tbPointToClick();
    TbText->setChecked(false);
    TbBmp->setChecked(true);
    const TImagePage* image = ImagePage();
    SetupTextToolBar(Gorm().ViewMode == 1 ? (image ? image->CurObj : nullptr) : TextToolObject());
}

void TGorm::SetObjectPosition(bool vertical, TAlignCode pos)
{
    tbPointToClick();
    if (Gorm().ViewMode == 1) {
        // The boot screen places only the lines of a static text.
        const TImagePage* page = FirstPage();
        auto* txt = page ? dynamic_cast<TStTxt*>(page->CurObj) : nullptr;
        if (!txt)
            return;
        // The same three alignment codes serve both directions; vertical only picks which of the
        // two places is set.
        vertical ? txt->SetVPos(pos) : txt->SetHPos(pos);
        Redraw(*txt);
        MarkEditedObjectChanged();
        return;
    }
    TKaObj* obj = TextToolObject();
    if (!obj)
        return;
    // Lamps and buttons keep separate places for text and picture, and the mode buttons tell which
    // is meant. If both are down the text is moved, as it is tested first.
    const bool text = TbText->isChecked(), picture = TbBmp->isChecked();
    bool changed = true;
    if (auto* txt = dynamic_cast<TStTxt*>(obj))
        vertical ? txt->SetVPos(pos) : txt->SetHPos(pos);
    else if (auto* lamp = dynamic_cast<TLight*>(obj)) {
        if (text)
            vertical ? lamp->SetTxtVPos(pos) : lamp->SetTxtHPos(pos);
        else if (picture)
            vertical ? lamp->SetBmpVPos(pos) : lamp->SetBmpHPos(pos);
    } else if (auto* btn = dynamic_cast<TKaBtn*>(obj)) {
        if (text)
            vertical ? btn->SetTxtVPos(pos) : btn->SetTxtHPos(pos);
        else if (picture)
            vertical ? btn->SetBmpVPos(pos) : btn->SetBmpHPos(pos);
    } else if (auto* val = dynamic_cast<TKaVal*>(obj); val && !vertical)
        val->HPos = pos;
    else if (auto* input = dynamic_cast<TKaGetVal*>(obj))
        (vertical ? input->VPos : input->HPos) = pos;
    else
        changed = false;
    // Other kinds have no place to set, so they are neither redrawn nor marked as changed.
    if (!changed)
        return;
    Redraw(*obj);
    MarkEditedObjectChanged();
}

void TGorm::TbLeftSideClick() { SetObjectPosition(false, kAlignLeft); }
void TGorm::TbHMidClick() { SetObjectPosition(false, kAlignCentre); }
void TGorm::TbRightSideClick() { SetObjectPosition(false, kAlignRight); }
// On the vertical axis kAlignLeft stands for the top and kAlignRight for the bottom: the Top
// button calls SetObjectPosition(true, kAlignLeft), which for a static text becomes
// SetVPos(kAlignLeft).
void TGorm::TbTopSideClick() { SetObjectPosition(true, kAlignLeft); }
void TGorm::TbVMidClick() { SetObjectPosition(true, kAlignCentre); }
void TGorm::TbBottomSideClick() { SetObjectPosition(true, kAlignRight); }

void TGorm::TbFontTypeClick()
{
    tbPointToClick();
    // Held as a plain widget so that the update at the end works for a screen page and an image
    // page alike. It is set whenever obj is, so the test of obj covers both.
    QWidget* page = nullptr;
    TKaObj* obj = nullptr;
    if (Gorm().ViewMode == 3) {
        obj = TextToolObject();
        page = HmPage();
    } else if (TImagePage* image = Gorm().ViewMode == 2 ? ImagePage() : FirstPage()) {
        obj = image->CurObj;
        page = image;
    }
    if (!obj)
        return;
    // A reference into the object's own canvas: it supplies the dialog's starting font and is
    // written only after the dialog was accepted and the font name passed, so leaving early keeps
    // the old font.
    gfx::Font& font = obj->Bmp.canvas().font;
    QFontDialog dialog(gfx::ShownFont(font), this);
    dialog.setObjectName(QStringLiteral("FontTypeDlg"));
    if (ui::ExecModal(dialog) != QDialog::Accepted)
        return;
    const gfx::Font chosen = gfx::ChosenFont(dialog.currentFont(), font);
    if (!ui::AcceptCodePageText(chosen.Name, this))
        return;
    font = chosen;
    Redraw(*obj);
    page->update();
    MarkEditedObjectChanged();
}

void TGorm::TbMemoChange()
{
    tbPointToClick();
    const QString text = TbMemo->toPlainText();
    // On the boot screen and the image pages only a static text takes typing, and only as the sole
    // selected object; otherwise the text in the box goes nowhere.
    if (Gorm().ViewMode != 3) {
        auto* txt = dynamic_cast<TStTxt*>(SoleCurrent(TextToolImagePage()));
        if (!txt)
            return;
        SetStaticLine(txt->Lines, TbMemo_UD->value(), text);
        ShowLineIndex(int(txt->Lines.size()) - 1, TbMemo_UD->value());
        Redraw(*txt);
        MarkEditedObjectChanged();
        return;
    }
    THmPage* page = HmPage();
    TKaObj* obj = TextToolObject();
    // With several objects selected, typing changes none of them.
    if (!obj || page->Page.Selection.size() != 1 || page->Page.Selection.front() != obj)
        return;
    const int chosen = TbState_Box->currentIndex();
    switch (obj->ObjType) {
    case otStaticText:
        if (auto* txt = dynamic_cast<TStTxt*>(obj)) {
            SetStaticLine(txt->Lines, TbMemo_UD->value(), text);
            // Typing on goes into the line just appended, not into new ones.
            ShowLineIndex(int(txt->Lines.size()) - 1, TbMemo_UD->value());
            Redraw(*obj);
        }
        break;
    case otMessageText:
        if (auto* msg = dynamic_cast<TMsgTxt*>(obj)) {
            const QString fits =
                CutToWidth(text, kMaxMessageWidth, [msg](const QString& s) { return msg->GetWideTextWidth(s); });
            // The box is rewritten only when something was cut. Signals are blocked so the shorter
            // text does not start this method again, and the cursor is moved because setPlainText
            // puts it at the start, where the next letter would go in front.
            if (fits != text) {
                const QSignalBlocker blocker(TbMemo);
                TbMemo->setPlainText(fits);
                TbMemo->moveCursor(QTextCursor::End);
            }
            // The position in the state list is not used as the item number directly:
            // StateItemIndex works it out from the position, the number of states and whether
            // RangeOrder is set. Buttons have no such order and use the position itself.
            SetStateText(msg->StateTexts, StateItemIndex(chosen, TbState_Box->count(), msg->RangeOrder != 0), fits);
        }
        break;
    case otButton:
        if (auto* btn = dynamic_cast<TKaBtn*>(obj))
            SetButtonStateText(btn->StateTexts, btn->TotalState, chosen, text);
        break;
    case otLamp:
        if (auto* lamp = dynamic_cast<TLight*>(obj)) {
            SetStateText(lamp->StateTexts, StateItemIndex(chosen, TbState_Box->count(), lamp->RangeOrder != 0), text);
            Redraw(*obj);
        }
        break;
    // Other kinds have no text to type here; returning skips the change mark below.
    default: return;
    }
    MarkEditedObjectChanged();
}

void TGorm::ShowLineIndex(int last, int shown)
{
    // Pulls the line number back when it points past the last line. The box allows 0 to 255
    // whatever the text holds, so this keeps it on an existing line. Signals are blocked because
    // the text of that line is already in the box.
    if (shown <= last)
        return;
    const QSignalBlocker blocker(TbMemo_UD);
    TbMemo_UD->setValue(last);
}

void TGorm::TbMemoExit()
{
    // Reached through the focus filter once the user leaves the text box, in the modes for the
    // screen pages and the boot screen.
    const int viewMode = Gorm().ViewMode;
    if (viewMode == 3 || viewMode == 1)
        RefreshInspector();
}

void TGorm::TbMemo_UDClick()
{
    tbPointToClick();
    const TImagePage* image = TextToolImagePage();
    // In view mode 3 image is null and the object comes from the screen page; in the other modes
    // it is the image page's current object, if there is a page. Anything but a static text has no
    // lines to step through.
    auto* txt = dynamic_cast<TStTxt*>(Gorm().ViewMode == 3 ? TextToolObject() : image ? image->CurObj : nullptr);
    if (!txt)
        return;
    const int p = TbMemo_UD->value();
    {
        // Loading another line must not count as typing, or TbMemoChange would write it back as an
        // edit.
        const QSignalBlocker blocker(TbMemo);
        if (p >= 0 && std::size_t(p) < txt->Lines.size()) {
            TbMemo->setPlainText(txt->Lines[std::size_t(p)].text);
        } else {
            TbMemo->clear();
            // Going past the last line adds one empty line, however far the number went. With 2
            // lines and p = 5 the text gets a third line, the last index is 2, and ShowLineIndex
            // takes the box from 5 back to 2.
            txt->Lines.emplace_back();
            ShowLineIndex(int(txt->Lines.size()) - 1, p);
            MarkEditedObjectChanged();
        }
    }
    Redraw(*txt);
}

void TGorm::TbState_UDChangingEx(bool up)
{
    tbPointToClick();
    {
        const QSignalBlocker blocker(TbState_Box);
        TbState_Box->setCurrentIndex(StepStateIndex(TbState_Box->currentIndex(), TbState_Box->count(), up));
    }
    // Called directly because an index set by code sends no activated signal.
    TbState_BoxChange();
}

void TGorm::TbState_BoxChange()
{
    tbPointToClick();
    TKaObj* obj = TextToolObject();
    if (!obj)
        return;
    const int i = TbState_Box->currentIndex();
    // An item outside the list shows as empty text instead of being read. With no state chosen (i
    // is -1) the box is also disabled, so nothing can be typed for a state that does not exist.
    const auto showText = [this, i](const std::vector<TTextItem>& items, int item) {
        const QSignalBlocker blocker(TbMemo);
        TbMemo->setEnabled(i != -1);
        TbMemo->setPlainText(item >= 0 && std::size_t(item) < items.size() ? items[std::size_t(item)].text
                                                                            : QString());
    };
    if (auto* act = dynamic_cast<TActBmp*>(obj)) {
        act->SetBmpPt(i);
        HmPage()->update();
    } else if (auto* vrg = dynamic_cast<TVrgBmp*>(obj)) {
        vrg->SetCurPt(i);
    } else if (auto* lamp = dynamic_cast<TKaDevBmp*>(obj)) {
        lamp->SetCurPt(i);
        // CurPt is read after SetCurPt has set it: 0 takes the off picture, any other state the on
        // picture. Each is handed back to its own setter, so the object is set again from the
        // picture it already holds.
        if (lamp->CurPt != 0)
            lamp->SetOnBmp(lamp->OnBmp);
        else
            lamp->SetOffBmp(lamp->OffBmp);
        lamp->Invalidate();
    } else if (auto* light = dynamic_cast<TLight*>(obj)) {
        light->SetBmpPt(i);
        // The item is worked out from CurPt and TotalState as the object has them after SetBmpPt,
        // not from the list index, so the text belongs to the state the lamp really shows.
        showText(light->StateTexts, StateItemIndex(light->CurPt, light->TotalState, light->RangeOrder != 0));
    } else if (auto* msg = dynamic_cast<TMsgTxt*>(obj)) {
        msg->SetMsgPt(i);
        showText(msg->StateTexts, StateItemIndex(msg->CurPt, msg->TotalState, msg->RangeOrder != 0));
    } else if (auto* btn = dynamic_cast<TKaBtn*>(obj)) {
        btn->SetBtnPt(i);
        showText(btn->StateTexts, btn->CurPt);
    }
    // The page is asked to refresh its edit state, but this handler sets no change mark: choosing
    // which state to look at is not an edit.
    HmPage()->RequestEditState();
}

void TGorm::TbFont_BoxChange()
{
    tbPointToClick();
    TKaObj* obj = TextToolObject();
    if (!obj)
        return;
    const int n = TbFont_Box->currentIndex();
    // A button lays its font out itself; the other kinds with a panel font
    // take it as it is.
    if (auto* btn = dynamic_cast<TKaBtn*>(obj))
        btn->btnFontSet(n);
    else if (ka::KindHasPanelFont(obj->ObjType))
        obj->FontSet(n);
    Redraw(*obj);
    MarkEditedObjectChanged();
}

void TGorm::PictureFileCommand() { TbBmpReadClick(); }

void TGorm::TbBmpReadClick()
{
    tbPointToClick();
    ui::FileRequest request;
    request.Mode = ui::FileMode::Open;
    request.Dir = Gorm().BmpDlgDir;
    request.Filter = QStringLiteral("Bitmaps (*.bmp)");
    request.Parent = this;
    const QString path = ui::OpenFileName(request);
    // An empty path means no file was chosen, and nothing has been touched yet.
    if (path.isEmpty())
        return;
    // The picture is kept to the panel screen.
    const TProjectModel& g = Gorm();
    const auto screen = [&g](QSize client, int zoom) {
        // Turns the page's size in pixels into panel units by dividing by zoom and grid, dropping
        // remainders. A client of 1280 by 960 at zoom 2 with a grid of 2 by 2 gives 320 by 240.
        // Zoom and grid count as at least 1, so a zero cannot cause a division by zero.
        zoom = std::max(zoom, 1);
        return QSize(client.width() / zoom / std::max(g.GridWidth, 1), client.height() / zoom / std::max(g.GridHeight, 1));
    };
    if (g.ViewMode == 1) {
        TImagePage* boot = FirstPage();
        auto* pic = boot ? dynamic_cast<TStBmp*>(boot->CurObj) : nullptr;
        if (!pic)
            return;
        const QSize size = screen(boot->ClientSize(), boot->Zoom);
        // A failed load is reported and ends the command before the redraw and the change mark.
        if (const ka::Result loaded = pic->BmpLoad(path, size.width(), size.height()); !loaded) {
            ui::ShowError(loaded.Error, this);
            return;
        }
        Redraw(*pic);
        MarkEditedObjectChanged();
        return;
    }
    THmPage* page = HmPage();
    TKaObj* obj = TextToolObject();
    if (!obj)
        return;
    const QSize size = screen(page->ClientSize(), page->Page.Zoom);
    const int w = size.width(), h = size.height();
    const int chosen = TbState_Box->currentIndex();
    ka::Result loaded;
    switch (obj->ObjType) {
    case otMultiStatePicture:
        // The picture goes into one state, so a state must be chosen first; the user is told when
        // none is.
        if (chosen < 0) {
            ui::ShowMessage(kMsgStateCountNotSet, this);
            return;
        }
        if (auto* act = dynamic_cast<TActBmp*>(obj)) {
            // BmpLoad takes no state number, so the chosen state has to be made the current one
            // beforehand.
            act->SetBmpPt(chosen);
            loaded = act->BmpLoad(path, w, h);
            act->Invalidate();
        }
        break;
    case otStaticPicture:
        if (auto* pic = dynamic_cast<TStBmp*>(obj)) {
            loaded = pic->BmpLoad(path, w, h);
            if (loaded)
                Redraw(*pic);
        }
        break;
    case otLamp:
        if (auto* lamp = dynamic_cast<TLight*>(obj)) {
            loaded = lamp->BmpLoad(path, w, h);
            lamp->Invalidate();
        }
        break;
    case otButton:
        if (auto* btn = dynamic_cast<TKaBtn*>(obj)) {
            // A button with at most one state uses state 0 even when the list has no selection.
            // With more states and none chosen, the command ends without a message.
            const int s = btn->TotalState <= 1 ? 0 : chosen;
            if (s < 0)
                return;
            // Read into a separate bitmap first, so a file that cannot be read leaves the button's
            // picture and file name as they were; the break leads to the error message at the end.
            gfx::Bitmap picture;
            loaded = ka::ReadPictureFile(path, picture, QSize(w, h));
            if (!loaded)
                break;
            TKaObj::BmpModify(picture);
            loaded = btn->BmpCopyIn(picture, s);
            if (loaded) {
                // The file name is kept only for a picture that was taken in. The list is filled
                // up with empty names as far as needed: with s = 2 and one name present, two are
                // added and entry 2 then gets the path.
                while (btn->StateFiles.size() <= s)
                    btn->StateFiles.append(QString());
                btn->StateFiles[s] = path;
            }
            Redraw(*btn);
        }
        break;
    // No load was tried for these kinds, so the method returns before the result is looked at.
    default: return;
    }
    // A picture that does not load changes nothing.
    if (loaded)
        MarkEditedObjectChanged();
    else
        ui::ShowError(loaded.Error, this);
}

} // namespace mw
