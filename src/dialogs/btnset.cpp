/*
 * Builds the button editing dialog and moves values between its widgets and a TBtnSetLogic, which
 * holds the working copy in its member C. FormShow creates the logic for the edited button, and
 * until then logic_ is empty. Most handlers follow one cycle: ReadControls copies the widgets into
 * C, a logic step changes C, and ShowControls or a smaller refresh writes the result back.
 * Skipping the read would let a step work on stale values and then overwrite what the user typed.
 * The button itself is written when OK passes Check and then Store.
 */
#include "btnset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "model/msgno.h"
#include "objects/kabtn.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

// The position in this list is the key number held in C.Key: F0 to F9 are 0 to 9 and Up, Down,
// Left, Right are 10 to 13. The logic's kKeys and kFirstArrow depend on this order.
QStringList KeyItems()
{
    QStringList keys;
    for (int i = 0; i < 10; ++i)
        keys << QStringLiteral("F%1").arg(i);
    keys << QStringLiteral("Up") << QStringLiteral("Down") << QStringLiteral("Left") << QStringLiteral("Right");
    return keys;
}

} // namespace

TBtnSet::TBtnSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "BtnSet", "Button")
{
    SetupButtonDevices(this);

    SetupButtonKinds(this);

    RefKey_Chk = ui::Named(new QCheckBox(QStringLiteral("Function key"), this), "RefKey_Chk", "TCheckBox");
    RefKey_Box = dlg::MakeList(this, "RefKey_Box", KeyItems());
    SetupTypeAndCount(this);
    State_Lab = dlg::MakeLabel(this, "State_Lab", "State");
    State_Box = ui::Named(new QComboBox(this), "State_Box");
    BtnTxt_Lab = dlg::MakeLabel(this, "BtnTxt_Lab", "Text");
    Btn_Txt = dlg::MakeEdit(this, "Btn_Txt");
    // Key releases, mouse releases and double clicks in the text field reach the dialog through
    // eventFilter, not through signals.
    Btn_Txt->installEventFilter(this);
    PanelPic = dlg::MakeLabel(this, "PanelPic", "[None]");
    PanelPic->setMinimumSize(64, 48);
    PanelPic->setAlignment(Qt::AlignCenter);
    PanelPic->setFrameShape(QFrame::Panel);
    LabPic = dlg::MakeLabel(this, "LabPic", "");
    BmpRdBtn = dlg::MakeButton(this, "BmpRdBtn", "Load picture");
    BtnBmpClear = dlg::MakeButton(this, "BtnBmpClear", "Clear picture");
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = dlg::MakeList(this, "Font_Box", dlg::FontItems());
    Surface_Lab = dlg::MakeLabel(this, "Surface_Lab", "Frame");
    BtnSurFace_Box = dlg::MakeList(this, "BtnSurFace_Box",
                                   {QStringLiteral("No frame"), QStringLiteral("Single"), QStringLiteral("Double"),
                                    QStringLiteral("Round"), QStringLiteral("Hidden")});
    Label1 = dlg::MakeLabel(this, "Label1", "Operator level");
    ComboBox_UserLevel = dlg::MakeList(this, "ComboBox_UserLevel", dlg::NumberItems(0, 4));
    PassSet_Lab = dlg::MakeLabel(this, "PassSet_Lab", "Password");
    PassTxt = dlg::MakeEdit(this, "PassTxt");
    PassTxt->setEchoMode(QLineEdit::Password);
    PassTxt->setVisible(false);
    PassSet_Lab->setVisible(false);
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");


    auto* left = new QVBoxLayout;
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(BtnType_Lab);
    kindRow->addWidget(BtnType_Box, 1);
    left->addLayout(kindRow);
    PlaceButtonKinds(left);

    auto* right = new QGridLayout;
    int row = 0;
    right->addWidget(RefKey_Chk, row, 0);
    right->addWidget(RefKey_Box, row++, 1, 1, 2);
    row = PlaceTypeAndCount(right, row);
    right->addWidget(State_Lab, row, 0);
    right->addWidget(State_Box, row++, 1, 1, 2);
    right->addWidget(BtnTxt_Lab, row, 0);
    right->addWidget(Btn_Txt, row++, 1, 1, 2);
    // The picture spans two grid rows, beside the load and clear buttons, so row advances with the
    // buttons and not here.
    right->addWidget(PanelPic, row, 0, 2, 1);
    right->addWidget(BmpRdBtn, row++, 1, 1, 2);
    right->addWidget(BtnBmpClear, row++, 1, 1, 2);
    right->addWidget(LabPic, row++, 0);
    right->addWidget(Font_Lab, row, 0);
    right->addWidget(Font_Box, row++, 1, 1, 2);
    right->addWidget(Surface_Lab, row, 0);
    right->addWidget(BtnSurFace_Box, row++, 1, 1, 2);
    right->addWidget(Label1, row, 0);
    right->addWidget(ComboBox_UserLevel, row++, 1, 1, 2);
    right->addWidget(PassSet_Lab, row, 0);
    right->addWidget(PassTxt, row++, 1, 1, 2);
    // After the last row++ this is the first unused row; giving it the stretch keeps the fields
    // together at the top.
    right->setRowStretch(row, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    ConnectButtonKinds(this);
    // Unlike the function key dialog, the read and notify devices are kept
    // to what a reference may hold as they are typed too.
    for (QLineEdit* edit : {DevReadTxt, CallTxt})
        connect(edit, &QLineEdit::textEdited, this, [edit] { dlg::LimitDevEdit(edit); });
    // Wraps a logic step as a slot. The step is captured by value because the slot runs long after
    // this constructor has returned, and the friend declarations in the class let the group reach
    // the private read and show methods.
    const auto on = [this](auto step) { return [this, step] { dlg::TStateSourceGroup::RunStep(this, step); }; };
    connect(StaNum_Txt, &QLineEdit::textEdited, this, on([](auto& l) { l.ApplyStateCountText(); }));
    // Unlike textEdited, activated and clicked, valueChanged also fires when code sets the value,
    // which is why ShowControls blocks the spin box's signals.
    connect(StaNum_UD, &QSpinBox::valueChanged, this, on([this](auto& l) { l.StaNum_UDClick(StaNum_UD->value()); }));
    // This step returns a message number, and the frame list shares it, so picking a frame also
    // runs State_BoxChange.
    const auto stateChange = on([](auto& l) { return l.State_BoxChange(); });
    connect(State_Box, &QComboBox::activated, this, stateChange);
    connect(BtnSurFace_Box, &QComboBox::activated, this, stateChange);
    connect(BmpRdBtn, &QPushButton::clicked, this, &TBtnSet::BmpRdBtnClick);
    connect(BtnBmpClear, &QPushButton::clicked, this, &TBtnSet::BtnBmpClearClick);
    connect(RefKey_Chk, &QCheckBox::clicked, this, on([](auto& l) { l.RefKey_ChkClick(); }));
    connect(RefKey_Box, &QComboBox::activated, this, &TBtnSet::RefKey_BoxChange);
    connect(ValType_Box, &QComboBox::activated, this, on([](auto& l) { l.ValType_BoxChange(); }));
    connect(ValLen_Box, &QComboBox::activated, this, on([](auto& l) { l.ValLen_BoxChange(); }));
    connect(OkBtn, &QPushButton::clicked, this, &TBtnSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBtnSet::CancelBtnClick);
}

TBtnSet::~TBtnSet() = default;

// The text handlers use logic_ without testing it, so the test here is what protects them before
// FormShow or when no button is being edited.
bool TBtnSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Btn_Txt && logic_) {
        if (event->type() == QEvent::KeyRelease)
            Btn_TxtKeyUp(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::MouseButtonRelease)
            Btn_TxtMouseUp();
        else if (event->type() == QEvent::MouseButtonDblClick) {
            // Returning true swallows the double click, so the line edit does not go on to select
            // a word.
            Btn_TxtClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// If the edited object is not a TKaBtn, the cast gives null and logic_ stays empty; the picture,
// key and OK handlers test for that. The logic keeps a reference to the button, not a copy of it.
void TBtnSet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    // The key table the button's key uses is the active page's.
    THmPageData* page = dlg::DialogHost().ActivePage();
    auto* btn = dynamic_cast<TKaBtn*>(dlg::EditedObject(obj_));
    logic_.reset(btn ? new dlg::TBtnSetLogic(*btn, page) : nullptr);
    ShowOpened();
}

// Needs a non-empty logic_. A list without a selection gives index -1, which the logic treats as
// nothing chosen.
void TBtnSet::ReadControls()
{
    dlg::TBtnSetControls& c = logic_->C;
    ReadButtonKinds(c);
    c.KeyChk = RefKey_Chk->isChecked();
    c.Key = RefKey_Box->currentIndex();
    c.State = State_Box->currentIndex();
    c.BtnTxt = Btn_Txt->text();
    c.Font = Font_Box->currentIndex();
    c.Surface = BtnSurFace_Box->currentIndex();
    c.Level = ComboBox_UserLevel->currentIndex();
    c.Pass = PassTxt->text();
}

void TBtnSet::ShowControls()
{
    const dlg::TBtnSetLogic& l = *logic_;
    const dlg::TBtnSetControls& c = l.C;
    ShowButtonKinds(c);
    dlg::SetChecked(RefKey_Chk, c.KeyChk);
    SetIndex(RefKey_Box, c.Key);
    RefKey_Box->setEnabled(c.KeyChk);
    {
        // Without the blocker, setValue would emit valueChanged and run the count step again in
        // the middle of the refresh.
        const QSignalBlocker block(StaNum_UD);
        StaNum_UD->setValue(l.StateCount);
    }
    // The label stays enabled while a bit target fixes the count.
    StaNum_Lab->setEnabled(dlg::BtnGroupsByKind(c.Kind).StateCount);
    {
        const QSignalBlocker block(State_Box);
        // The list is rebuilt just when the count differs, with the numbers 0 to StateCount - 1,
        // so three states give 0, 1 and 2. Clearing loses the selection, so SetIndex has to come
        // afterwards.
        if (State_Box->count() != l.StateCount) {
            State_Box->clear();
            State_Box->addItems(dlg::NumberItems(0, l.StateCount - 1));
        }
    }
    SetIndex(State_Box, c.State);
    dlg::SetText(Btn_Txt, c.BtnTxt);
    for (QWidget* w : {static_cast<QWidget*>(BtnTxt_Lab), static_cast<QWidget*>(Btn_Txt),
                       static_cast<QWidget*>(BmpRdBtn), static_cast<QWidget*>(BtnBmpClear)})
        w->setEnabled(c.TextPicEnabled);
    SetIndex(Font_Box, c.Font);
    SetIndex(BtnSurFace_Box, c.Surface);
    SetIndex(ComboBox_UserLevel, c.Level);
    ComboBox_UserLevel->setEnabled(c.LevelEnabled);
    Label1->setEnabled(c.LevelEnabled);
    dlg::SetText(PassTxt, c.Pass);
    ShowStatePic();
}

// kPass stands for no message, so the result of a step can be handed over unchecked.
void TBtnSet::ShowMessageOf(int msg)
{
    if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBtnSet::ShowStatePic()
{
    const gfx::Bitmap p = logic_->ShownPicture();
    if (p.Empty()) {
        // A QLabel holds either text or a pixmap and setting one drops the other, so in both
        // branches the wanted content is set last.
        PanelPic->setPixmap(QPixmap());
        PanelPic->setText(QStringLiteral("[None]"));
        LabPic->clear();
        return;
    }
    PanelPic->setText(QString());
    PanelPic->setPixmap(QPixmap::fromImage(p.Image()));
    LabPic->setText(QStringLiteral("[ %1 x %2 ]").arg(p.Width()).arg(p.Height()));
}

void TBtnSet::BmpRdBtnClick()
{
    if (!logic_)
        return;
    // Brings C.State up to date, since the picture goes to the state selected in the list.
    ReadControls();
    ui::FileRequest req;
    req.Mode = ui::FileMode::Open;
    req.Dir = dlg::DialogHost().BmpDlgFolder();
    req.Filter = QStringLiteral("Bitmaps (*.bmp)");
    req.Parent = this;
    const QString file = ui::OpenFileName(req);
    if (file.isEmpty())
        return;
    // The folder is remembered before the file is read, so it is kept even when loading the
    // picture fails.
    dlg::DialogHost().SetBmpDlgFolder(QFileInfo(file).absolutePath());
    if (const ka::Result r = logic_->LoadPicture(file); !r) {
        ui::ShowError(r.Error, this);
        return;
    }
    ShowStatePic();
}

// Empties the selected state's picture in the working lists; the button's own picture stays as it
// is until Store.
void TBtnSet::BtnBmpClearClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ClearPicture();
    ShowStatePic();
}

// With several states, Up and Down switch between them, and any other key release stores the text
// in the current state. Because the release comes after the press has changed the field, text()
// already holds the new text. With one state the arrows simply store the text again.
void TBtnSet::Btn_TxtKeyUp(int key)
{
    ReadControls();
    dlg::TBtnSetLogic& l = *logic_;
    if (l.StateCount > 1 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        l.MoveState(key == Qt::Key_Up);
        ShowControls();
        return;
    }
    if (const int msg = l.StoreStateText(); msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBtnSet::Btn_TxtMouseUp()
{
    ReadControls();
    if (const int msg = logic_->StoreStateText(); msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

// Edits the texts of several states in one modal table. The table gets a pointer to the logic's
// own list, which outlives it because ExecModal returns before this method does.
void TBtnSet::Btn_TxtClick()
{
    if (logic_->StateCount <= 1)
        return;
    ReadControls();
    const int n = logic_->StateCount;
    TFrmGridTable table(this);
    dlg::TGridTableSetup setup;
    setup.ToolHint = windowTitle();
    setup.ObjType = otButton;
    setup.StateCount = n;
    setup.Header1 = BtnTxt_Lab->text();
    setup.Width1 = Btn_Txt->width();
    setup.ValueColumn = false;
    dlg::SetupGridTable(table, setup);
    table.StateCount = n;
    table.StateTextList = &logic_->StateTexts;
    ui::ExecModal(table);
    if (!table.Accepted)
        return;
    QStringList texts;
    // State k is read from Cell(1, k + 1), so state 0 comes from Cell(1, 1).
    for (int k = 0; k < n; ++k)
        texts << table.Cell(1, k + 1);
    logic_->TakeStateTexts(texts);
    ShowControls();
}

void TBtnSet::RefKey_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->RefKey_BoxChange();
    // Shown before the message so that a refused choice has already gone back to the button's
    // stored key while the message is open.
    ShowControls();
    if (msg != dlg::kPass)
        ui::ShowText(logic_->KeyRefusal, this);
}

// Any failure in Check or Store returns without calling done, so the dialog stays open with the
// user's entries. Without a button to edit, OK closes as a cancel.
void TBtnSet::OkBtnClick()
{
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    const int msg = logic_->Check();
    if (msg != dlg::kPass) {
        // The check may have upper-cased or emptied the password and set
        // the length of a bit kind.
        dlg::SetText(PassTxt, logic_->C.Pass);
        SetIndex(ValLen_Box, logic_->C.ValLen);
        ui::ShowText(logic_->Fault(msg, FieldLabels()), this);
        return;
    }
    QString error;
    if (!logic_->Store(BtnType_Box->currentText(), &error)) {
        ui::ShowError(error, this);
        return;
    }
    done(ui::mrOk);
}

// Needs no undo, because the edits were made in the logic's working copies.
void TBtnSet::CancelBtnClick() { done(ui::mrCancel); }
