/*
 * Shows and edits a value-range picture object: a device, a value format, and a range value and
 * picture for each state. The constructor loads the pictures, builds the widgets and connects
 * them; FormShow then opens the form on the object. ReadControls copies the widgets into logic_->C
 * and ShowControls copies C back, so the rules live in TVrgSetLogic and most handlers just pass
 * one of its steps to RunStep. The picture list is painted by the form itself, through a delegate
 * that calls Bmp_BoxDrawItem.
 */
#include "vrgset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "objects/kadevbmp.h"
#include "objects/kaobjtype.h"
#include "objects/pictureresource.h"
#include "objects/vrgbmp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

// Side length in pixels of a picture, shared by the preview image, the list icons and the popup
// rows.
constexpr int kPicSize = 16;

// The popup of the picture list draws its items through the form.
class PictureItemDelegate : public QStyledItemDelegate {
public:
    PictureItemDelegate(TVrgSet* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    // Draws the complete item without calling the base class, so background and selection colour
    // are also up to Bmp_BoxDrawItem.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        form_->Bmp_BoxDrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Leaves a small margin around the picture: 20 by 18 for a picture of 16.
        return {kPicSize + 4, kPicSize + 2};
    }

private:
    // Not owned. The delegate is a child of Bmp_Box and so is destroyed along with the form.
    TVrgSet* form_;
};

} // namespace

TVrgSet::TVrgSet(QWidget* owner, TKaObj* obj)
    : TStateForm(owner, obj, "VrgSet", "Value-range picture"), PreviewBmp(kPicSize, kPicSize, QImage::Format_RGB32)
{

    // A picture that is not found still adds an empty pixmap. Without it the later ones would move
    // up, and list index and picture number would no longer agree.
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
    // Has to run before the layout and the connections below, which use the type and length
    // widgets.
    SetupValueFormat(this);
    State_Lab = dlg::MakeLabel(this, "State_Lab", "State");
    State_Box = dlg::MakeList(this, "State_Box", dlg::NumberItems(0, dlg::TVrgSetLogic::kRows - 1));
    Comp_Lab = dlg::MakeLabel(this, "Comp_Lab", "Device value >= range value:");
    Comp_Txt = dlg::MakeEdit(this, "Comp_Txt");
    Comp_Txt->setToolTip(QStringLiteral("Setting state from 0 to 4"));
    Bmp_Lab = dlg::MakeLabel(this, "Bmp_Lab", "Picture");
    Bmp_Box = ui::Named(new QComboBox(this), "Bmp_Box", "TComboBox");
    Bmp_Box->setIconSize(QSize(kPicSize, kPicSize));
    // Items have no text; their position is the picture number, the same as in ImageList1.
    for (const QPixmap& pic : ImageList1)
        Bmp_Box->addItem(QIcon(pic), QString());
    // setItemDelegate does not take ownership, so Bmp_Box is given as parent to delete the
    // delegate.
    Bmp_Box->setItemDelegate(new PictureItemDelegate(this, Bmp_Box));
    Const_Rdo = ui::Named(new QRadioButton(QStringLiteral("Constant"), this), "Const_Rdo", "TRadioButton");
    Var_Rdo = ui::Named(new QRadioButton(QStringLiteral("Variable"), this), "Var_Rdo", "TRadioButton");
    // Both radio buttons stay out of the layout and hidden, yet they are connected and
    // ShowControls keeps them up to date.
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

    // The condition ties key and double-click handling to logic_, which is null until the form has
    // an object.
    dlg::WatchEdit(Comp_Txt, [this] { return logic_ != nullptr; },
                   {.KeyUp = [this](int key) { Comp_TxtKeyUp(key); }, .DblClick = [this] { Comp_TxtDblClick(); }});

    // A new value type runs the same step as a new state. The activated signal comes only from a
    // user's choice, so setting an index from ShowControls does not call these handlers.
    connect(ValType_Box, &QComboBox::activated, this, &TVrgSet::State_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TVrgSet::ValLen_BoxChange);
    connect(State_Box, &QComboBox::activated, this, &TVrgSet::State_BoxChange);
    connect(Bmp_Box, &QComboBox::activated, this, &TVrgSet::Bmp_BoxChange);
    connect(Const_Rdo, &QRadioButton::clicked, this, &TVrgSet::Const_RdoClick);
    connect(Var_Rdo, &QRadioButton::clicked, this, &TVrgSet::Var_RdoClick);
    // The id sent by the signal is not used; ReadControls takes the order from checkedId.
    connect(Rg_ValSetWayIds, &QButtonGroup::idClicked, this, &TVrgSet::Rg_ValSetWayClick);
    connect(OkBtn, &QPushButton::clicked, this, &TVrgSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TVrgSet::CancelBtnClick);
}

TVrgSet::~TVrgSet() = default;

void TVrgSet::FormShow() { Open<TVrgBmp>(); }

// Needs logic_ to be set. CompEnabled is not read back: it goes only from the logic to the
// widgets. A list or radio group without a selection gives -1.
void TVrgSet::ReadControls()
{
    dlg::TVrgSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    // The group box title serves as the name of the device field.
    c.DevRefLab = GroupBox1->title();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.State = State_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.Pic = Bmp_Box->currentIndex();
    c.Order = Rg_ValSetWayIds->checkedId();
}

// Copies the state of the logic into the widgets without deciding anything, so it can be called
// again after each change.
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
        // The pair mirrors CompEnabled: Constant when the range value can be edited, Variable when
        // not. The blockers keep the toggled signals of setChecked from getting out.
        const QSignalBlocker b1(Const_Rdo), b2(Var_Rdo);
        Const_Rdo->setChecked(c.CompEnabled);
        Var_Rdo->setChecked(!c.CompEnabled);
    }
    SetIndex(Bmp_Box, c.Pic);
    dlg::SetRadioIndex(Rg_ValSetWayIds, c.Order);
}

// Composes the picture in PreviewBmp first and then copies it to the item's top left corner. An
// index outside the list, or a picture that was not found, gives a plain white square.
void TVrgSet::Bmp_BoxDrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    // PreviewBmp is reused for each item, so it must be wiped or the last picture would show
    // through transparent parts of the next.
    PreviewBmp.fill(Qt::white);
    if (index >= 0 && index < ImageList1.size() && !ImageList1[index].isNull()) {
        // The inner painter ends with this block, before PreviewBmp is drawn as an image below.
        QPainter preview(&PreviewBmp);
        preview.drawPixmap(0, 0, ImageList1[index]);
    }
    painter.fillRect(rect, selected ? palette().highlight() : palette().base());
    painter.drawImage(rect.topLeft(), PreviewBmp);
}

void TVrgSet::Bmp_BoxChange()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { return l.BmpChange(); });
}

void TVrgSet::State_BoxChange()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { return l.StateChange(); });
}

void TVrgSet::Comp_TxtKeyUp(int key)
{
    // The key code is translated by EditKeyOf first, so the logic does not depend on Qt key
    // numbers.
    dlg::TStateSourceGroup::RunStep(this, [key](auto& l) { return l.CompKey(dlg::EditKeyOf(key)); });
}

// Edits the range values of all states together in a table. The setup describes one column, headed
// by Comp_Lab, and the result comes back through Col1.
void TVrgSet::Comp_TxtDblClick()
{
    // Without a logic object there is nothing to edit, so the double click is ignored.
    dlg::TVrgSetLogic* logic = ReadLogic();
    if (!logic)
        return;
    dlg::TVrgSetLogic& l = *logic;
    dlg::TGridTableSetup setup;
    setup.ToolHint = toolHint_;
    setup.ObjType = otValueRangePicture;
    setup.StateCount = State_Box->count();
    dlg::SetTableColumns(setup, Comp_Lab, nullptr, nullptr);
    setup.RangeOrder = std::uint8_t(l.RangeOrder);
    // The table gets a pointer to the logic's own list, which therefore has to stay alive until
    // RunGridTable returns.
    setup.RangeList = &l.RangeList;
    // An empty selection is -1 and is passed as item 0 for both length and type.
    setup.ValLen = std::max(l.C.ValLen, 0);
    setup.ValType = std::max(l.C.ValType, 0);
    // No result means the table was left without accepting; logic and controls then stay as they
    // were.
    if (const auto cells = dlg::RunGridTable(this, setup)) {
        l.TakeTable(cells->Col1);
        ShowControls();
    }
}

void TVrgSet::Rg_ValSetWayClick()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { l.OrderClick(); });
}

void TVrgSet::Const_RdoClick()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { l.ConstClick(); });
}

void TVrgSet::Var_RdoClick()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { l.VarClick(); });
}

void TVrgSet::ValLen_BoxChange()
{
    dlg::TStateSourceGroup::RunStep(this, [](auto& l) { l.ValLenChange(); });
}

// Passes the member that holds the length index, so the shared picker code can work with this
// form's own controls structure. A range picture compares a value, hence a word device.
void TVrgSet::RefBtnClick() { PickDevRef(dlg::TRefKind::Word, &dlg::TVrgSetControls::ValLen); }

void TVrgSet::OkBtnClick() { CheckAndStore(); }

// Closes the form with the cancel result and does not go through CheckAndStore.
void TVrgSet::CancelBtnClick() { done(ui::mrCancel); }
