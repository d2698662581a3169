/*
 * Builds the unit symbol window and keeps its picture list in step with the chosen kind. The
 * symbol list holds no text: ShowControls refills it from NameCount and the picture names of the
 * logic, so the position in the list is the symbol's index. Choosing a kind runs MetrolTypeChange,
 * which sets a new count and selection for the next refill.
 */
#include "metrolset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "objects/metrol.h"
#include "objects/pictureresource.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPixmap>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

// The symbols are drawn at their own size; the widest is 30 x 16.
constexpr QSize kIconSize(32, 16);

} // namespace

TMetrolSet::TMetrolSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "MetrolSet", "Unit symbol")
{
    MetrolType_Lab = dlg::MakeLabel(this, "MetrolType_Lab", "Unit kind");
    MetrolType_Box = dlg::MakeList(this, "MetrolType_Box",
                                   {QStringLiteral("Length"), QStringLiteral("Area"), QStringLiteral("Volume"),
                                    QStringLiteral("Weight"), QStringLiteral("Speed"), QStringLiteral("Time"),
                                    QStringLiteral("Temperature")});
    MetrolName_Lab = dlg::MakeLabel(this, "MetrolName_Lab", "Symbol");
    MetrolName_Box = ui::Named(new QComboBox(this), "MetrolName_Box");
    MetrolName_Box->setIconSize(kIconSize);
    MetrolName_Box->setMinimumWidth(80);
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(MetrolType_Lab, 0, 0);
    grid->addWidget(MetrolType_Box, 0, 1);
    grid->addWidget(MetrolName_Lab, 1, 0);
    grid->addWidget(MetrolName_Box, 1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    // The activated signal comes from a choice by the user, so the SetIndex in ShowControls does
    // not start another kind change.
    connect(MetrolType_Box, &QComboBox::activated, this, &TMetrolSet::MetrolType_BoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TMetrolSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMetrolSet::CancelBtnClick);
}

TMetrolSet::~TMetrolSet() = default;

void TMetrolSet::FormShow() { Open<TMetrol>(); }

void TMetrolSet::ReadControls()
{
    dlg::TMetrolSetControls& c = logic_->C;
    c.MetrolType = MetrolType_Box->currentIndex();
    c.MetrolName = MetrolName_Box->currentIndex();
}

void TMetrolSet::ShowControls()
{
    const dlg::TMetrolSetControls& c = logic_->C;
    SetIndex(MetrolType_Box, c.MetrolType);
    // Clearing and refilling moves the current index; the blocker keeps these passing values from
    // being signalled.
    const QSignalBlocker block(MetrolName_Box);
    MetrolName_Box->clear();
    for (int i = 0; i < c.NameCount; ++i) {
        // A picture that is not found leaves the icon empty, but the entry is still added.
        // Skipping it would shift the later entries, and their positions would name the wrong
        // symbols.
        QPixmap icon;
        if (const auto pic = ka::FindPictureResource(dlg::TMetrolSetLogic::PictureName(c.MetrolType, i)))
            icon = QPixmap::fromImage(pic->Image());
        MetrolName_Box->addItem(QIcon(icon), QString());
    }
    // This has to follow the refill, since clear() drops the selection and the first added entry
    // becomes current.
    SetIndex(MetrolName_Box, c.MetrolName);
}

void TMetrolSet::MetrolType_BoxChange()
{
    RunStep([](dlg::TMetrolSetLogic& l) { l.MetrolTypeChange(); });
}

void TMetrolSet::OkBtnClick()
{
    // Nothing is refused here, because Store itself copes with a missing symbol by keeping the old
    // pair.
    Accept([](dlg::TMetrolSetLogic&) { return false; });
}

void TMetrolSet::CancelBtnClick() { done(ui::mrCancel); }
