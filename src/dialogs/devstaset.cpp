/*
 * Builds the bit lamp dialog and moves values between its widgets and the record C of its logic.
 * FormShow opens the form for a TKaDevBmp; the Bit/Val switch, the picker and OK then work on the
 * logic, which holds the state being edited. ReadControls and ShowControls use logic_ unchecked,
 * so they may run only while it exists.
 */
#include "devstaset.h"

#include "formgroups.h"
#include "formparts.h"
#include "formwidgets.h"
#include "objects/kadevbmp.h"
#include "objects/pictureresource.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPixmap>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

// A list of the lamp pictures, entry i showing picture i.
QComboBox* PictureList(QWidget* parent, const char* name)
{
    auto* box = ui::Named(new QComboBox(parent), QLatin1String(name));
    box->setIconSize(QSize(16, 16));
    for (int i = 0; i < dlg::TDevStaSetLogic::kPictures; ++i) {
        // A picture that is not found leaves the icon empty, but the entry is still added;
        // skipping it would shift the later entries away from their picture numbers.
        QPixmap icon;
        if (const auto pic = ka::FindPictureResource(ka::LampPictureName(std::uint8_t(i))))
            icon = QPixmap::fromImage(pic->Image());
        box->addItem(QIcon(icon), QString());
    }
    return box;
}

} // namespace

TDevStaSet::TDevStaSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "DevStaSet", "Bit lamp")
{
    DevGp = ui::Named(new QGroupBox(QStringLiteral("Device"), this), "DevGp", "TGroupBox");
    DevRef_Lab = dlg::MakeLabel(DevGp, "DevRef_Lab", "Device");
    // devRef is only a local holder. Its widgets belong to DevGp and live on after it, which is
    // why their pointers are copied to members.
    const dlg::TDevRefRow devRef(DevGp, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    // MakeRadioGroup also fills in BitValIds, so this must come before the connection to its
    // idClicked signal.
    RG_BitVal = dlg::MakeRadioGroup(DevGp, "RG_BitVal", "Device kind", {QStringLiteral("Bit"), QStringLiteral("Val")}, BitValIds);
    PicGp = ui::Named(new QGroupBox(QStringLiteral("Pictures"), this), "PicGp", "TGroupBox");
    ON_Lab = dlg::MakeLabel(PicGp, "ON_Lab", "ON");
    ON_Box = PictureList(PicGp, "ON_Box");
    OFF_Lab = dlg::MakeLabel(PicGp, "OFF_Lab", "OFF");
    OFF_Box = PictureList(PicGp, "OFF_Box");
    DevStOK = dlg::MakeButton(this, "DevStOK", "OK");
    DevStCancel = dlg::MakeButton(this, "DevStCancel", "Cancel");

    auto* dev = new QGridLayout(DevGp);
    dev->addWidget(DevRef_Lab, 0, 0);
    dev->addWidget(DevRefTxt, 0, 1);
    dev->addWidget(RefBtn, 0, 2);
    dev->addWidget(RG_BitVal, 1, 0, 1, 3);
    auto* pics = new QGridLayout(PicGp);
    pics->addWidget(ON_Lab, 0, 0);
    pics->addWidget(ON_Box, 0, 1);
    pics->addWidget(OFF_Lab, 1, 0);
    pics->addWidget(OFF_Box, 1, 1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(DevGp);
    top->addWidget(PicGp);
    top->addLayout(dlg::ButtonRow(DevStOK, DevStCancel));

    connect(BitValIds, &QButtonGroup::idClicked, this, &TDevStaSet::RG_BitValClick);
    connect(DevStOK, &QPushButton::clicked, this, &TDevStaSet::DevStOKClick);
    connect(DevStCancel, &QPushButton::clicked, this, &TDevStaSet::DevStCancelClick);
}

TDevStaSet::~TDevStaSet() = default;

void TDevStaSet::FormShow() { Open<TKaDevBmp>(); }

// BitValVisible is not read back, because the logic alone decides it.
void TDevStaSet::ReadControls()
{
    dlg::TDevStaSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.BitVal = BitValIds->checkedId();
    c.On = ON_Box->currentIndex();
    c.Off = OFF_Box->currentIndex();
}

void TDevStaSet::ShowControls()
{
    const dlg::TDevStaSetControls& c = logic_->C;
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    RG_BitVal->setVisible(c.BitValVisible);
    dlg::SetRadioIndex(BitValIds, c.BitVal);
    SetIndex(ON_Box, c.On);
    SetIndex(OFF_Box, c.Off);
}

void TDevStaSet::RefBtnClick()
{
    if (!logic_)
        return;
    // Reading first keeps a typed reference and newly chosen pictures from being overwritten by
    // ShowControls below.
    ReadControls();
    dlg::TDevStaSetLogic& l = *logic_;
    // The text and the bit are picked in local copies and reach the logic only when PickDevice
    // returns true. The bit is -1 outside word mode.
    QString text = l.C.DevRefTxt;
    int lsb = l.LsbState();
    if (dlg::PickDevice(this, text, l.Ref, l.Kind(), 0, lsb)) {
        l.C.DevRefTxt = text;
        l.TakeLsbState(lsb);
        ShowControls();
    }
}

void TDevStaSet::RG_BitValClick()
{
    RunStep([](dlg::TDevStaSetLogic& l) { l.RG_BitValClick(); });
}

void TDevStaSet::DevStOKClick()
{
    // DevRef_Lab goes to Refused as the label of the checked field. When Refused returns false the
    // step ends with false at once; otherwise it repaints the object and returns true.
    Accept([this](dlg::TDevStaSetLogic& l) {
        if (!Refused(l.Check(), DevRef_Lab))
            return false;
        l.Repaint();
        return true;
    });
}

void TDevStaSet::DevStCancelClick() { done(ui::mrCancel); }
