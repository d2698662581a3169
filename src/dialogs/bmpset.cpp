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
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

TBmpSet::TBmpSet(QWidget* owner, TKaObj* obj) : QDialog(owner), obj_(obj)
{
    setObjectName(QStringLiteral("BmpSet"));
    setWindowTitle(QStringLiteral("Pictures and texts"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    SetupStateSource(this);
    Comp_Txt->setToolTip(QStringLiteral("Set from state 0, large to small"));

    LabPic = dlg::MakeLabel(this, "LabPic", "Picture:");
    PanelPic = ui::Named(new QLabel(QStringLiteral("[None]"), this), "PanelPic");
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

    Comp_Txt->installEventFilter(this);
    BmpTxt->installEventFilter(this);

    connect(BmpRdBtn, &QPushButton::clicked, this, &TBmpSet::BmpRdBtnClick);
    connect(BtnBmpClear, &QPushButton::clicked, this, &TBmpSet::BtnBmpClearClick);
    connect(FontTypeBtn, &QPushButton::clicked, this, &TBmpSet::FontTypeBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TBmpSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBmpSet::CancelBtnClick);
}

TBmpSet::~TBmpSet() = default;

void TBmpSet::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

bool TBmpSet::eventFilter(QObject* watched, QEvent* event)
{
    if (logic_ && (watched == Comp_Txt || watched == BmpTxt)) {
        switch (event->type()) {
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (watched == Comp_Txt)
                Comp_TxtKeyUp(key);
            else
                BmpTxt1KeyUp(key);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (watched == BmpTxt)
                BmpTxt1MouseUp();
            break;
        case QEvent::MouseButtonDblClick:
            Comp_TxtClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBmpSet::FormShow()
{
    if (toolHint_.isNull())
        toolHint_ = windowTitle();
    dlg::LoadDialogTexts(*this);
    picCaption_ = LabPic->text();
    THmPageData* page = dlg::DialogHost().ActivePage();
    TKaObj* obj = obj_ ? obj_ : page ? page->CurObj : nullptr;
    logic_.reset();
    if (obj && obj->ObjType == otLamp)
        if (auto* lamp = dynamic_cast<TLight*>(obj))
            logic_ = std::make_unique<dlg::TBmpSetLogic>(*lamp);
    if (obj && obj->ObjType == otMultiStatePicture)
        if (auto* pic = dynamic_cast<TActBmp*>(obj))
            logic_ = std::make_unique<dlg::TBmpSetLogic>(*pic);
    if (!logic_)
        return;
    setWindowTitle(toolHint_ + u' ' + ui::MessageText(kMsgSettingCaption));
    logic_->FormShow();
    ShowControls();
}

void TBmpSet::ReadControls()
{
    dlg::TBmpSetControls& c = logic_->C;
    ReadSource(c);
    c.DevRefLab = GroupBox1->title().trimmed();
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
    const QString size = logic_->PictureSizeText(state);
    if (size.isEmpty()) {
        LabPic->setText(picCaption_);
        PanelPic->setPixmap(QPixmap());
        PanelPic->setText(QStringLiteral("[None]"));
        return;
    }
    LabPic->setText(size);
    PanelPic->setText(QString());
    PanelPic->setPixmap(QPixmap::fromImage(logic_->Rows.PicList[std::size_t(state)].Image()));
}

void TBmpSet::ShowMessageOf(int msg)
{
    if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBmpSet::Comp_TxtKeyUp(int key)
{
    RunStep(this, [key](auto& l) { return l.CompKey(dlg::EditKeyOf(key)); });
}

void TBmpSet::RefBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TBmpSetLogic& l = *logic_;
    // The picker asks for a bit, a word, or either for LSB.
    const int kind = l.C.Mode == TStateSource::Bit ? 1 : l.C.Mode == TStateSource::Value ? 2 : 0;
    const std::uint8_t len = l.C.Mode == TStateSource::Bit ? 0 : std::uint8_t(std::max(l.C.ValLen, 0));
    QString text = l.C.DevRefTxt;
    if (dlg::PickDevice(this, text, l.Ref, kind, len)) {
        l.C.DevRefTxt = text;
        ShowControls();
    }
}

void TBmpSet::BmpRdBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    if (!logic_->HasState()) {
        ui::ShowMessage(kMsgStateCountNotSet, this);
        return;
    }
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
    bmpDir_ = QFileInfo(file).absolutePath();
    dlg::DialogHost().SetBmpDlgFolder(bmpDir_);
    if (const ka::Result r = logic_->LoadPicture(file); !r) {
        ui::ShowError(r.Error, this);
        return;
    }
    ShowStatePic(logic_->C.State);
}

void TBmpSet::BtnBmpClearClick()
{
    if (!logic_)
        return;
    ReadControls();
    ShowMessageOf(logic_->ClearPicture());
    ShowStatePic(logic_->C.State);
}

void TBmpSet::BmpTxt1KeyUp(int key)
{
    RunStep(this, [key](auto& l) { return l.TextKey(dlg::EditKeyOf(key)); });
}

void TBmpSet::BmpTxt1MouseUp()
{
    if (!logic_)
        return;
    ReadControls();
    ShowMessageOf(logic_->TextClick());
}

void TBmpSet::FontTypeBtnClick()
{
    if (!logic_)
        return;
    QFontDialog dialog(gfx::ToQFont(logic_->TextFont), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ui::ExecModal(dialog) != ui::mrOk)
        return;
    const gfx::Font chosen = gfx::ChosenFont(dialog.currentFont(), logic_->TextFont);
    if (ui::AcceptCodePageText(chosen.Name, this))
        logic_->TextFont = chosen;
}

void TBmpSet::Comp_TxtClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TBmpSetLogic& l = *logic_;
    if (!l.TableAllowed())
        return;
    const bool lamp = l.IsLamp();
    const bool bit = l.C.Mode == TStateSource::Bit;
    const int n = l.Rows.Count();
    TFrmGridTable table(this);
    dlg::TGridTableSetup setup;
    setup.ToolHint = toolHint_;
    setup.ObjType = lamp ? otLamp : otMultiStatePicture;
    setup.StateCount = n;
    setup.Margin = 30;
    if (lamp && !bit) {
        setup.ThreeColumns = true;
        setup.Header1 = Comp_Lab->text();
        setup.Width1 = Comp_Lab->width();
        setup.Header2 = Txt_Lab->text();
        setup.Width2 = BmpTxt->width();
    } else if (lamp) {
        setup.Header1 = Txt_Lab->text();
        setup.Width1 = BmpTxt->width();
        setup.ValueColumn = false;
    } else {
        setup.Header1 = Comp_Lab->text();
        setup.Width1 = Comp_Lab->width();
    }
    dlg::SetupGridTable(table, setup);
    table.RangeOrder = l.C.Mode == TStateSource::Value && l.C.Order == 1 ? 1 : 0;
    table.StateCount = n;
    if (lamp)
        table.StateTextList = &l.Rows.TextItems;
    if (l.TableHasValues() && !bit) {
        table.RangeList = &l.Rows.RangeTexts;
        table.ValLen = std::max(l.C.ValLen, 0);
        table.ValType = std::max(l.C.ValType, 0);
    }
    ui::ExecModal(table);
    if (!table.Accepted)
        return;
    QStringList col1, col2;
    for (int k = 0; k < n; ++k) {
        col1 << table.Cell(1, k + 1);
        col2 << table.Cell(2, k + 1);
    }
    l.TakeTable(col1, col2);
    ShowControls();
}

void TBmpSet::OkBtnClick()
{
    if (!logic_ || Gorm().ViewMode != kShowPages) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    if (const QString refusal = logic_->Check(); !refusal.isEmpty()) {
        ui::ShowText(refusal, this);
        return;
    }
    if (const ka::Result r = logic_->Store(); !r) {
        ui::ShowError(r.Error, this);
        return;
    }
    done(ui::mrOk);
}

void TBmpSet::CancelBtnClick() { done(ui::mrCancel); }
