/*
 * Builds the static text form in code and moves its state between the widgets and the control
 * record logic_->C. ShowControls copies that record into the widgets and ReadControls copies it
 * back. The font takes its own path: ReadControls leaves it out, so the font button hands the
 * choice to the logic as soon as it is accepted. Writing the object is left to the logic's Store.
 */
#include "txtedit.h"

#include "formparts.h"
#include "formwidgets.h"
#include "objects/sttxt.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TTxtEdit::TTxtEdit(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "TxtEdit", "Static text")
{
    TxtEdit = ui::Named(new QPlainTextEdit(this), "TxtEdit");
    // SplitLines breaks the text at line feeds, so a soft wrap would look like a line break that
    // is not in the text.
    TxtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    Frame_Lab = dlg::MakeLabel(this, "Frame_Lab", "Frame");
    Frame_Box = MakeList(this, "Frame_Box", dlg::FrameItems());
    TxtDir_Lab = dlg::MakeLabel(this, "TxtDir_Lab", "Direction");
    // The logic casts this index to TTextDir, so the item order is the stored code: 0 is bottom to
    // top, 3 left to right. Reordering the items would change the meaning of stored directions.
    TxtDir_Box = MakeList(this, "TxtDir_Box",
                          {QStringLiteral("Bottom to top"), QStringLiteral("Top to bottom"),
                           QStringLiteral("Right to left"), QStringLiteral("Left to right")});
    TxtHPos_Lab = dlg::MakeLabel(this, "TxtHPos_Lab", "Horizontal");
    TxtHPos_Box = MakeList(this, "TxtHPos_Box", dlg::HPosItems());
    TxtVPos_Lab = dlg::MakeLabel(this, "TxtVPos_Lab", "Vertical");
    TxtVPos_Box = MakeList(this, "TxtVPos_Box", dlg::VPosItems());
    FontTypeBtn = dlg::MakeButton(this, "FontTypeBtn", "Font...");
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(Frame_Lab, 0, 0);
    grid->addWidget(Frame_Box, 0, 1);
    grid->addWidget(TxtDir_Lab, 0, 2);
    grid->addWidget(TxtDir_Box, 0, 3);
    grid->addWidget(TxtHPos_Lab, 1, 0);
    grid->addWidget(TxtHPos_Box, 1, 1);
    grid->addWidget(TxtVPos_Lab, 1, 2);
    grid->addWidget(TxtVPos_Box, 1, 3);
    auto* buttons = dlg::ButtonRow(OkBtn, CancelBtn);
    buttons->insertWidget(0, FontTypeBtn);
    auto* top = new QVBoxLayout(this);
    top->addWidget(TxtEdit);
    top->addLayout(grid);
    top->addLayout(buttons);

    connect(FontTypeBtn, &QPushButton::clicked, this, &TTxtEdit::FontTypeBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TTxtEdit::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTxtEdit::CancelBtnClick);
}

TTxtEdit::~TTxtEdit() = default;

void TTxtEdit::FormShow() { Open<TStTxt>(); }

// Uses logic_ without a test, as ReadControls does, so both need an object to have been opened
// first.
void TTxtEdit::ShowControls()
{
    const dlg::TTxtEditControls& c = logic_->C;
    TxtEdit->setFont(gfx::ToQFont(c.Font));
    TxtEdit->setPlainText(c.Lines.join(u'\n'));
    SetIndex(Frame_Box, c.Frame);
    SetIndex(TxtDir_Box, c.TxtDir);
    SetIndex(TxtHPos_Box, c.TxtHPos);
    SetIndex(TxtVPos_Box, c.TxtVPos);
}

void TTxtEdit::FontTypeBtnClick()
{
    QFontDialog fonts(TxtEdit->font(), this);
    if (ui::ExecModal(fonts) != ui::mrOk)
        return;
    // The name tested is the one that would be stored, which ChosenFont works out from the choice
    // and the current font. A refusal returns before the edit or the logic has changed.
    if (logic_ && !ui::AcceptCodePageText(gfx::ChosenFont(fonts.selectedFont(), logic_->C.Font).Name, this))
        return;
    TxtEdit->setFont(fonts.selectedFont());
    if (logic_)
        logic_->TakeFont(fonts.selectedFont());
}

void TTxtEdit::ReadControls()
{
    dlg::TTxtEditControls& c = logic_->C;
    c.Lines = dlg::TTxtEditLogic::SplitLines(TxtEdit->toPlainText());
    c.Frame = Frame_Box->currentIndex();
    c.TxtDir = TxtDir_Box->currentIndex();
    c.TxtHPos = TxtHPos_Box->currentIndex();
    c.TxtVPos = TxtVPos_Box->currentIndex();
}

void TTxtEdit::OkBtnClick()
{
    // This dialog has no check that could refuse the input, so the callback returns false.
    Accept([](dlg::TTxtEditLogic&) { return false; });
}

void TTxtEdit::CancelBtnClick()
{
    // Empties the widget alone; the lines in logic_->C are not touched.
    TxtEdit->clear();
    done(ui::mrCancel);
}
