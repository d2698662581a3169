#include "vrgset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "objects/kadevbmp.h"
#include "objects/kaobjtype.h"
#include "objects/pictureresource.h"
#include "objects/vrgbmp.h"
#include "project/pagedata.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

constexpr int kPicSize = 16;

// The popup of the picture list draws its items through the form.
class PictureItemDelegate : public QStyledItemDelegate {
public:
    PictureItemDelegate(TVrgSet* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        form_->Bmp_BoxDrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kPicSize + 4, kPicSize + 2};
    }

private:
    TVrgSet* form_;
};

} // namespace

TVrgSet::TVrgSet(QWidget* owner, TKaObj* obj)
    : QDialog(owner), obj_(obj), PreviewBmp(kPicSize, kPicSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("VrgSet"));
    setWindowTitle(QStringLiteral("Value-range picture"));

    for (int i = 0; i < dlg::TVrgSetLogic::kPictures; ++i) {
        QPixmap pic;
        if (const auto res = ka::FindPictureResource(ka::LampPictureName(std::uint8_t(i))))
            pic = QPixmap::fromImage(res->Image());
        ImageList1 << pic;
    }

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Device"), this), "GroupBox1", "TGroupBox");
    const dlg::TDevRefRow devRef(GroupBox1, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    SetupValueFormat(this);
    State_Lab = dlg::MakeLabel(this, "State_Lab", "State");
    State_Box = dlg::MakeList(this, "State_Box", dlg::NumberItems(0, dlg::TVrgSetLogic::kRows - 1));
    Comp_Lab = dlg::MakeLabel(this, "Comp_Lab", "Device value >= range value:");
    Comp_Txt = dlg::MakeEdit(this, "Comp_Txt");
    Comp_Txt->setToolTip(QStringLiteral("Setting state from 0 to 4"));
    Bmp_Lab = dlg::MakeLabel(this, "Bmp_Lab", "Picture");
    Bmp_Box = ui::Named(new QComboBox(this), "Bmp_Box", "TComboBox");
    Bmp_Box->setIconSize(QSize(kPicSize, kPicSize));
    for (const QPixmap& pic : ImageList1)
        Bmp_Box->addItem(QIcon(pic), QString());
    Bmp_Box->setItemDelegate(new PictureItemDelegate(this, Bmp_Box));
    Const_Rdo = ui::Named(new QRadioButton(QStringLiteral("Constant"), this), "Const_Rdo", "TRadioButton");
    Var_Rdo = ui::Named(new QRadioButton(QStringLiteral("Variable"), this), "Var_Rdo", "TRadioButton");
    Const_Rdo->hide();
    Var_Rdo->hide();
    Rg_ValSetWay = dlg::MakeRadioGroup(this, "Rg_ValSetWay", "Order of the range values",
                                       {QStringLiteral("Large to small"), QStringLiteral("Small to large")},
                                       Rg_ValSetWayIds);
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    GroupBox1->setLayout(devRef.Row(1));
    auto* grid = new QGridLayout;
    grid->addWidget(ValType_Lab, 0, 0);
    grid->addWidget(ValType_Box, 0, 1);
    grid->addWidget(ValLen_Lab, 1, 0);
    grid->addWidget(ValLen_Box, 1, 1);
    grid->addWidget(State_Lab, 2, 0);
    grid->addWidget(State_Box, 2, 1);
    grid->addWidget(Comp_Lab, 3, 0);
    grid->addWidget(Comp_Txt, 3, 1);
    grid->addWidget(Bmp_Lab, 4, 0);
    grid->addWidget(Bmp_Box, 4, 1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(grid);
    top->addWidget(Rg_ValSetWay);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    Comp_Txt->installEventFilter(this);

    connect(ValType_Box, &QComboBox::activated, this, &TVrgSet::State_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TVrgSet::ValLen_BoxChange);
    connect(State_Box, &QComboBox::activated, this, &TVrgSet::State_BoxChange);
    connect(Bmp_Box, &QComboBox::activated, this, &TVrgSet::Bmp_BoxChange);
    connect(Const_Rdo, &QRadioButton::clicked, this, &TVrgSet::Const_RdoClick);
    connect(Var_Rdo, &QRadioButton::clicked, this, &TVrgSet::Var_RdoClick);
    connect(Rg_ValSetWayIds, &QButtonGroup::idClicked, this, &TVrgSet::Rg_ValSetWayClick);
    connect(OkBtn, &QPushButton::clicked, this, &TVrgSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TVrgSet::CancelBtnClick);
}

TVrgSet::~TVrgSet() = default;

void TVrgSet::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

bool TVrgSet::eventFilter(QObject* watched, QEvent* event)
{
    if (logic_ && watched == Comp_Txt) {
        if (event->type() == QEvent::KeyRelease)
            Comp_TxtKeyUp(static_cast<QKeyEvent*>(event)->key());
        if (event->type() == QEvent::MouseButtonDblClick) {
            Comp_TxtDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVrgSet::FormShow()
{
    if (toolHint_.isNull())
        toolHint_ = windowTitle();
    dlg::LoadDialogTexts(*this);
    THmPageData* page = dlg::DialogHost().ActivePage();
    TKaObj* obj = obj_ ? obj_ : page ? page->CurObj : nullptr;
    auto* vrg = obj && obj->ObjType == otValueRangePicture ? dynamic_cast<TVrgBmp*>(obj) : nullptr;
    logic_.reset(vrg ? new dlg::TVrgSetLogic(*vrg) : nullptr);
    if (!logic_)
        return;
    logic_->FormShow();
    ShowControls();
}

void TVrgSet::ReadControls()
{
    dlg::TVrgSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.State = State_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.Pic = Bmp_Box->currentIndex();
    c.Order = Rg_ValSetWayIds->checkedId();
}

void TVrgSet::ShowControls()
{
    const dlg::TVrgSetControls& c = logic_->C;
    dlg::SetText(DevRefTxt, c.DevRefTxt);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(State_Box, c.State);
    dlg::SetText(Comp_Txt, c.CompTxt);
    Comp_Txt->setEnabled(c.CompEnabled);
    Comp_Lab->setEnabled(c.CompEnabled);
    {
        const QSignalBlocker b1(Const_Rdo), b2(Var_Rdo);
        Const_Rdo->setChecked(c.CompEnabled);
        Var_Rdo->setChecked(!c.CompEnabled);
    }
    SetIndex(Bmp_Box, c.Pic);
    dlg::SetRadioIndex(Rg_ValSetWayIds, c.Order);
}

void TVrgSet::ShowMessageOf(int msg)
{
    if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TVrgSet::Bmp_BoxDrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    PreviewBmp.fill(Qt::white);
    if (index >= 0 && index < ImageList1.size() && !ImageList1[index].isNull()) {
        QPainter preview(&PreviewBmp);
        preview.drawPixmap(0, 0, ImageList1[index]);
    }
    painter.fillRect(rect, selected ? palette().highlight() : palette().base());
    painter.drawImage(rect.topLeft(), PreviewBmp);
}

void TVrgSet::Bmp_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->BmpChange();
    ShowControls();
    ShowMessageOf(msg);
}

void TVrgSet::State_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->StateChange();
    ShowControls();
    ShowMessageOf(msg);
}

void TVrgSet::Comp_TxtKeyUp(int key)
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->CompKey(dlg::EditKeyOf(key));
    ShowControls();
    ShowMessageOf(msg);
}

void TVrgSet::Comp_TxtDblClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TVrgSetLogic& l = *logic_;
    TFrmGridTable table(this);
    dlg::TGridTableSetup setup;
    setup.ToolHint = toolHint_;
    setup.ObjType = otValueRangePicture;
    setup.StateCount = State_Box->count();
    setup.Header1 = Comp_Lab->text();
    setup.Width1 = Comp_Lab->width();
    dlg::SetupGridTable(table, setup);
    table.RangeOrder = std::uint8_t(l.RangeOrder);
    table.StateCount = State_Box->count();
    table.RangeList = &l.RangeList;
    table.ValLen = std::max(l.C.ValLen, 0);
    table.ValType = std::max(l.C.ValType, 0);
    ui::ExecModal(table);
    if (!table.Accepted)
        return;
    QStringList values;
    for (int r = 0; r < table.StateCount; ++r)
        values << table.Cell(1, r + 1);
    l.TakeTable(values);
    ShowControls();
}

void TVrgSet::Rg_ValSetWayClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->OrderClick();
    ShowControls();
}

void TVrgSet::Const_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ConstClick();
    ShowControls();
}

void TVrgSet::Var_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->VarClick();
    ShowControls();
}

void TVrgSet::ValLen_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValLenChange();
    ShowControls();
}

void TVrgSet::RefBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TVrgSetLogic& l = *logic_;
    QString text = l.C.DevRefTxt;
    if (dlg::PickDevice(this, text, l.Ref, dlg::TRefKind::Word, std::uint8_t(std::max(l.C.ValLen, 0)))) {
        l.C.DevRefTxt = text;
        ShowControls();
    }
}

void TVrgSet::OkBtnClick()
{
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    if (const QString refusal = logic_->Check(); !refusal.isEmpty()) {
        ui::ShowText(refusal, this);
        return;
    }
    logic_->Store();
    done(ui::mrOk);
}

void TVrgSet::CancelBtnClick() { done(ui::mrCancel); }
