/*
 * Builds the multiple-copy dialog and carries out its command. OK turns the controls into one
 * settings value, and the view mode picks who receives it: the current screen page in mode 3, an
 * installed function in mode 1, nobody otherwise. For a screen page the clipboard does the work:
 * the selected object is copied once, pasted once per cell, and each pasted copy is moved to its
 * place and, if asked, given stepped addresses. A page opens the dialog by asking the factory for
 * the kind registered here.
 */
#include "editor/frmmulticopy.h"

#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "editor/pagehost.h"
#include "model/projectmodel.h"
#include "project/panelimage.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Empty until SetBootScreenMultiCopy installs a function, so it must be tested before it is
// called. As a static inside a function it is made on first use and does not depend on start-up
// order.
ed::TBootScreenMultiCopy& BootScreenCopy()
{
    static ed::TBootScreenMultiCopy copy;
    return copy;
}

QSpinBox* UpDown(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = ui::Named(new QSpinBox(parent), QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text)
{
    auto* box = ui::Named(new QCheckBox(QLatin1String(text), parent), QLatin1String(name), "TCheckBox");
    box->setChecked(true);
    return box;
}

} // namespace

TFrmMultiCopy::TFrmMultiCopy(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmMultiCopy"));
    setWindowTitle(QStringLiteral("Multiple copy"));
    FrmMultiCopy() = this;

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Copies"), this), "GroupBox1", "TGroupBox");
    ChkboxHdir = Check(GroupBox1, "ChkboxHdir", "Horizontal count");
    UD_DirH = UpDown(GroupBox1, "UD_DirH", 1, 50, 2);
    ChkboxVdir = Check(GroupBox1, "ChkboxVdir", "Vertical count");
    UD_DirV = UpDown(GroupBox1, "UD_DirV", 1, 50, 2);
    auto* counts = new QGridLayout(GroupBox1);
    counts->addWidget(ChkboxHdir, 0, 0);
    counts->addWidget(UD_DirH, 0, 1);
    counts->addWidget(ChkboxVdir, 1, 0);
    counts->addWidget(UD_DirV, 1, 1);

    GroupBox2 = ui::Named(new QGroupBox(QStringLiteral("Gaps"), this), "GroupBox2", "TGroupBox");
    Label1 = ui::Named(new QLabel(QStringLiteral("Horizontal gap (dots)"), GroupBox2), "Label1", "TLabel");
    UD_DisH = UpDown(GroupBox2, "UD_DisH", 0, 50, 2);
    Label2 = ui::Named(new QLabel(QStringLiteral("Vertical gap (dots)"), GroupBox2), "Label2", "TLabel");
    UD_DisV = UpDown(GroupBox2, "UD_DisV", 0, 50, 2);
    auto* gaps = new QGridLayout(GroupBox2);
    gaps->addWidget(Label1, 0, 0);
    gaps->addWidget(UD_DisH, 0, 1);
    gaps->addWidget(Label2, 1, 0);
    gaps->addWidget(UD_DisV, 1, 1);

    ChkBoxInsAddr = Check(this, "ChkBoxInsAddr", "Step addresses");
    RdoGpInsAddr = ui::Named(new QGroupBox(this), "RdoGpInsAddr", "TRadioGroup");
    InsAddrItems = new QButtonGroup(RdoGpInsAddr);
    auto* items = new QHBoxLayout(RdoGpInsAddr);
    const char* itemTexts[] = {"Horizontal", "Vertical"};
    // The loop index is the button's id and reaches the settings unchanged as the numbering: 0
    // horizontal, 1 vertical.
    for (int id = 0; id < 2; ++id) {
        auto* item = new QRadioButton(QLatin1String(itemTexts[id]), RdoGpInsAddr);
        InsAddrItems->addButton(item, id);
        items->addWidget(item);
    }
    InsAddrItems->button(0)->setChecked(true);

    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel", "TButton");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* form = new QVBoxLayout(this);
    form->addWidget(GroupBox1);
    form->addWidget(GroupBox2);
    form->addWidget(ChkBoxInsAddr);
    form->addWidget(RdoGpInsAddr);
    form->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    // The check boxes use clicked, which setChecked does not emit, so the three box handlers run
    // for the user's clicks and not for changes made in code.
    connect(ChkboxHdir, &QCheckBox::clicked, this, &TFrmMultiCopy::ChkboxHdirClick);
    connect(ChkboxVdir, &QCheckBox::clicked, this, &TFrmMultiCopy::ChkboxVdirClick);
    connect(ChkBoxInsAddr, &QCheckBox::clicked, this, &TFrmMultiCopy::ChkBoxInsAddrClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmMultiCopy::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmMultiCopy::BtnCancelClick);
}

TFrmMultiCopy::~TFrmMultiCopy() = default;

void TFrmMultiCopy::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmMultiCopy::FormShow() { ui::LoadFormLan(*this, Gorm().LangIndex); }

// The spin box clamps the 0 to its minimum of 1. Ticking the box again enables the field but
// leaves it at 1, not at the count it had before.
void TFrmMultiCopy::ChkboxHdirClick()
{
    const bool on = ChkboxHdir->isChecked();
    UD_DirH->setEnabled(on);
    // 0 is below the range: the source's column alone.
    if (!on)
        UD_DirH->setValue(0);
}

void TFrmMultiCopy::ChkboxVdirClick()
{
    const bool on = ChkboxVdir->isChecked();
    UD_DirV->setEnabled(on);
    if (!on)
        UD_DirV->setValue(0);
}

// Only the choice is greyed; the numbering stays in the settings, and StepAddr decides whether it
// is used.
void TFrmMultiCopy::ChkBoxInsAddrClick() { RdoGpInsAddr->setEnabled(ChkBoxInsAddr->isChecked()); }

ed::TMultiCopySettings TFrmMultiCopy::Settings() const
{
    // The values are positional: both counts, both gaps, the stepping switch, the numbering.
    // checkedId gives -1 when no button is checked, which becomes 0, horizontal.
    return {UD_DirH->value(), UD_DirV->value(),        UD_DisH->value(),
            UD_DisV->value(), ChkBoxInsAddr->isChecked(), std::max(InsAddrItems->checkedId(), 0)};
}

// Closing comes last because the pastes leave out their own undo steps only while the dialog is
// open. The dialog also closes when there is no page or no installed function to do the copies.
void TFrmMultiCopy::BtnOKClick()
{
    const ed::TMultiCopySettings settings = Settings();
    switch (Gorm().ViewMode) {
    case 3:
        if (THmPage* page = HmPage())
            ed::MultiCopyOnPage(*page, settings);
        break;
    case 1:
        if (BootScreenCopy())
            BootScreenCopy()(settings);
        break;
    default: break;
    }
    accept();
}

void TFrmMultiCopy::BtnCancelClick() { reject(); }

namespace ed {

// Does nothing unless exactly one object is selected. The undo step must come before the first
// paste, so that one undo takes back all the copies.
void MultiCopyOnPage(THmPage& page, const TMultiCopySettings& settings)
{
    THmPageData& data = page.Page;
    if (data.Selection.size() != 1)
        return;
    // One edit-state update for the whole command, not one per copy.
    const TEditStateBatch batch(page);
    // The one undo step of the command; the pastes record none while the
    // dialog is open, and the redo list stays.
    page.AppendUndoDirect();
    page.PopCopyClick();
    // Remembered before the pastes, which change the selection. The pointer stays good while
    // Objects grows, since the list holds its objects by unique_ptr.
    TKaObj* cur = data.CurObj ? data.CurObj : data.Selection.front();
    const int zoom = std::max(data.Zoom, 1);
    // Gaps are given in dots and turned into window pixels: a gap of 2 with grid width 3 at zoom 4
    // is 2 * 3 * 4 = 24. A grid size or zoom of 0 counts as 1.
    const int gapX = settings.GapH * std::max(Gorm().GridWidth, 1) * zoom;
    const int gapY = settings.GapV * std::max(Gorm().GridHeight, 1) * zoom;
    // Measured once for all the pastes, and the address steps kept from one
    // copy to the next: the cost grows with the copies, not their square.
    prj::TImageRoom room;
    TAddrSteps steps;
    for (const TCopyCell cell : CopyCells(settings.H, settings.V)) {
        // A paste is known to have worked by the longer object list; the new copy is then its last
        // entry.
        const std::size_t before = data.Objects.size();
        page.PasteSelection(&room);
        if (data.Objects.size() == before)
            continue; // memory full: the cell stays empty
        TKaObj& copy = *data.Objects.back();
        const QSize size(copy.Bmp.Width() * zoom, copy.Bmp.Height() * zoom);
        const QPoint at = CopyPlace(copy.BoundsRect().topLeft(), size, cell, gapX, gapY, page.ClientSize());
        copy.SetBounds(at.x(), at.y(), size.width(), size.height());
        data.Selection.erase(&copy);
        // Recorded after SetBounds, because arrow-key moves take an object's place from its
        // recorded region; an old region would send the copy back to where it was pasted.
        copy.RecordSelRgn();
        if (settings.StepAddr)
            IncObjAddr(copy, CopyNumber(cell, settings.H, settings.V, settings.Numbering), &steps);
    }
    data.ClearSelection();
    data.Select(*cur);
    data.CurObj = cur;
    cur->RecordSelRgn();
    page.update();
    page.RequestEditState();
}

void SetBootScreenMultiCopy(TBootScreenMultiCopy copy) { BootScreenCopy() = std::move(copy); }

// The maker hands the new dialog to its caller as a unique_ptr, with the requester's owner as the
// parent widget.
void RegisterMultiCopyDialog()
{
    RegisterDialog(DialogKind::MultiCopy,
                   [](const DialogRequest& r) -> std::unique_ptr<QDialog> { return std::make_unique<TFrmMultiCopy>(r.Owner); });
}

} // namespace ed

// The page is only the dialog's owner; in view mode 3 the copies go to whatever page HmPage()
// gives when OK is clicked.
void THmPage::MmMultiCopyClick()
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::MultiCopy;
    request.Owner = this;
    ed::OpenDialog(request);
}
