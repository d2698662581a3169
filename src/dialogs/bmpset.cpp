/*
 * Lets the user choose what selects the state of a lamp or multi-state picture, and edit the
 * pictures and texts of the states. The widgets hold no setting of their own: logic_ does, and its
 * C mirrors the controls, with ReadControls copying the input into it and ShowControls putting it
 * back on screen. Most handlers fetch the logic, let it take the step, and then show its message
 * or the new preview. The logic can be absent, so handlers that use it directly test for that
 * first.
 */
#include "bmpset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kaobjtype.h"
#include "objects/light.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using dlg::TStateSource;

namespace {

constexpr int kShowPages = 3;

} // namespace

TBmpSet::TBmpSet(QWidget* owner, TKaObj* obj) : TStateForm(owner, obj, "BmpSet", "Pictures and texts")
{
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    // Comp_Txt and GroupBox1 are used below but are not made in this constructor's own code, so
    // this call has to stay ahead of them.
    SetupStateSource(this);
    Comp_Txt->setToolTip(QStringLiteral("Set from state 0, large to small"));

    LabPic = dlg::MakeLabel(this, "LabPic", "Picture:");
    PanelPic = ui::Named(new QLabel(QStringLiteral("[None]"), this), "PanelPic");
    // The fixed size keeps the layout still while pictures of different sizes are previewed. The
    // pixmap is not scaled, so a larger picture is cut off at the edges.
    PanelPic->setFixedSize(120, 120);
    PanelPic->setAlignment(Qt::AlignCenter);
    PanelPic->setFrameShape(QFrame::Panel);
    PanelPic->setFrameShadow(QFrame::Sunken);
    BtnBmpClear = dlg::MakeButton(this, "BtnBmpClear", "Clear picture");
    BmpRdBtn = dlg::MakeButton(this, "BmpRdBtn", "Load picture");
    Txt_Lab = dlg::MakeLabel(this, "Txt_Lab", "Text");
    BmpTxt = dlg::MakeEdit(this, "BmpTxt");
    FontTypeBtn = dlg::MakeButton(this, "FontTypeBtn", "Font");
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* pic = new QVBoxLayout;
    pic->addWidget(LabPic);
    pic->addWidget(PanelPic, 0, Qt::AlignHCenter);
    auto* picButtons = new QHBoxLayout;
    picButtons->addWidget(BtnBmpClear);
    picButtons->addWidget(BmpRdBtn);
    pic->addLayout(picButtons);
    pic->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addWidget(GroupBox1, 1);
    upper->addLayout(pic);
    auto* text = new QHBoxLayout;
    text->addWidget(Txt_Lab);
    text->addWidget(BmpTxt, 1);
    text->addWidget(FontTypeBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addLayout(text);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));
    resize(498, 306);

    // This is a function and not a plain flag, so that it tells whether there is a logic at the
    // time it is asked, not while the form is being built.
    const auto active = [this] { return logic_ != nullptr; };
    const auto table = [this] { Comp_TxtClick(); };
    dlg::WatchEdit(Comp_Txt, active, {.KeyUp = [this](int key) { Comp_TxtKeyUp(key); }, .DblClick = table});
    dlg::WatchEdit(
        BmpTxt, active,
        {.KeyUp = [this](int key) { BmpTxt1KeyUp(key); }, .MouseUp = [this] { BmpTxt1MouseUp(); }, .DblClick = table});

    connect(BmpRdBtn, &QPushButton::clicked, this, &TBmpSet::BmpRdBtnClick);
    connect(BtnBmpClear, &QPushButton::clicked, this, &TBmpSet::BtnBmpClearClick);
    connect(FontTypeBtn, &QPushButton::clicked, this, &TBmpSet::FontTypeBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TBmpSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBmpSet::CancelBtnClick);
}

TBmpSet::~TBmpSet() = default;

void TBmpSet::FormShow() { OpenSetting<TLight, TActBmp>(); }

void TBmpSet::ReadControls()
{
    dlg::TBmpSetControls& c = logic_->C;
    ReadSource(c);
    c.BmpTxt = BmpTxt->text();
}

void TBmpSet::ShowControls()
{
    const dlg::TBmpSetControls& c = logic_->C;
    ShowSource(c, logic_->Rows.Count());
    dlg::SetText(BmpTxt, c.BmpTxt);
    BmpTxt->setEnabled(c.TxtEnabled);
    Txt_Lab->setEnabled(c.TxtEnabled);
    FontTypeBtn->setEnabled(c.FontEnabled);
    ShowStatePic(c.State);
}

void TBmpSet::ShowStatePic(int state)
{
    if (!logic_)
        return;
    // The label's own caption, as the language texts gave it, comes back
    // when a state has no picture.
    if (picCaption_.isNull())
        picCaption_ = LabPic->text();
    // An empty size text stands for a state without a picture. The index into PicList further down
    // has no check of its own and relies on this early return.
    const QString size = logic_->PictureSizeText(state);
    if (size.isEmpty()) {
        LabPic->setText(picCaption_);
        // A QLabel shows either a text or a pixmap, and setting one drops the other. The caption
        // therefore goes in last; in the opposite order the empty pixmap would wipe it out.
        PanelPic->setPixmap(QPixmap());
        PanelPic->setText(QStringLiteral("[None]"));
        return;
    }
    LabPic->setText(size);
    PanelPic->setText(QString());
    PanelPic->setPixmap(QPixmap::fromImage(logic_->Rows.PicList[std::size_t(state)].Image()));
}

void TBmpSet::Comp_TxtKeyUp(int key)
{
    RunStep(this, [key](auto& l) { return l.CompKey(dlg::EditKeyOf(key)); });
}

void TBmpSet::RefBtnClick() { PickSourceRef(); }

void TBmpSet::BmpRdBtnClick()
{
    dlg::TBmpSetLogic* l = ReadLogic();
    if (!l)
        return;
    // A loaded picture belongs to a state, so the user is sent back before any file is asked for
    // when there is none.
    if (!l->HasState()) {
        ui::ShowMessage(kMsgStateCountNotSet, this);
        return;
    }
    // The host's folder is asked for only while this form has none; after that the form starts
    // from the folder of the file last picked.
    if (bmpDir_.isEmpty())
        bmpDir_ = dlg::DialogHost().BmpDlgFolder();
    ui::FileRequest request;
    request.Mode = ui::FileMode::Open;
    request.Dir = bmpDir_;
    request.Filter = QStringLiteral("Bitmaps (*.bmp)");
    request.Parent = this;
    const QString file = ui::OpenFileName(request);
    if (file.isEmpty())
        return;
    // The folder is remembered before the picture is loaded, so even a file that fails to load
    // moves the starting point for the next try.
    bmpDir_ = QFileInfo(file).absolutePath();
    dlg::DialogHost().SetBmpDlgFolder(bmpDir_);
    // On failure the preview is not refreshed and keeps showing what it did before.
    if (const ka::Result r = l->LoadPicture(file); !r) {
        ui::ShowError(r.Error, this);
        return;
    }
    ShowStatePic(l->C.State);
}

void TBmpSet::BtnBmpClearClick()
{
    if (dlg::TBmpSetLogic* l = ReadLogic()) {
        ShowMessageOf(l->ClearPicture());
        ShowStatePic(l->C.State);
    }
}

void TBmpSet::BmpTxt1KeyUp(int key)
{
    RunStep(this, [key](auto& l) { return l.TextKey(dlg::EditKeyOf(key)); });
}

void TBmpSet::BmpTxt1MouseUp()
{
    if (dlg::TBmpSetLogic* l = ReadLogic())
        ShowMessageOf(l->TextClick());
}

void TBmpSet::FontTypeBtnClick()
{
    // The font sits in the logic itself and not in C, so no controls need to be read first.
    if (logic_)
        dlg::ChoosePanelFont(this, logic_->TextFont);
}

void TBmpSet::Comp_TxtClick()
{
    // Opens the table of all states. Its columns depend on the object and the mode: a lamp chosen
    // by value gets values and texts, a lamp chosen by bit gets texts alone, and a multi-state
    // picture gets no text column.
    dlg::TBmpSetLogic* logic = ReadLogic();
    if (!logic || !logic->TableAllowed())
        return;
    dlg::TBmpSetLogic& l = *logic;
    const bool lamp = l.IsLamp();
    const bool bit = l.C.Mode == TStateSource::Bit;
    dlg::TGridTableSetup setup;
    setup.ObjType = lamp ? otLamp : otMultiStatePicture;
    setup.Margin = 30;
    // A lamp's bit states have texts only.
    dlg::SetTableColumns(setup, lamp && bit ? nullptr : Comp_Lab, lamp ? Txt_Lab : nullptr, BmpTxt);
    // The table is given the address of the logic's own list, not a copy, so the logic must stay
    // alive while the table is open.
    if (lamp)
        setup.StateTextList = &l.Rows.TextItems;
    // Bit mode switches the values off here too, whatever TableHasValues says.
    RunStateTable(setup, l.TableHasValues() && !bit);
}

void TBmpSet::OkBtnClick()
{
    // The object goes back only while the main window shows screen pages.
    if (Gorm().ViewMode != kShowPages) {
        // In any other view OK ends like Cancel, and CheckAndStore is not reached.
        done(ui::mrCancel);
        return;
    }
    CheckAndStore();
}

void TBmpSet::CancelBtnClick() { done(ui::mrCancel); }
