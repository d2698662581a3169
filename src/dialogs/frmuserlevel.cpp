/*
 * Shows the password and level rows in two blocks side by side and moves them between the widgets
 * and the user-level functions. Each show event reloads all rows through FormShow, so edits not
 * yet confirmed are lost when the dialog is hidden and shown again. OK collects all rows and
 * stores them in one call, while Cancel only closes. One event filter, shared by the password
 * boxes, prepares the selection so that typing overwrites digits.
 */
#include "frmuserlevel.h"

#include "formparts.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"
#include "userlevellogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kRowsPerColumn = 5;

QLabel* Heading(QWidget* parent, const QString& name, const char* text)
{
    return ui::Named(new QLabel(QLatin1String(text), parent), name, "TLabel");
}

// A password box always holds its six positions: a digit typed replaces
// the one at the cursor, as on a masked edit, and a click into the box
// selects it whole, so that what the user types is what is kept.
class TypedOver : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false on every path: the filter only sets the selection, and the box then handles
    // the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // With a mouse click the press that follows the focus change places the cursor and
            // would undo a selection made now. The click is only noted here and the box is
            // selected when the button is released.
            clicked_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            if (!clicked_)
                edit->selectAll();
            break;
        case QEvent::MouseButtonRelease:
            // A click past the last digit, where nothing could be typed,
            // takes the whole box too.
            if (!edit->hasSelectedText() && (clicked_ || edit->cursorPosition() >= edit->maxLength()))
                edit->selectAll();
            // Cleared so that a second click into the same box can place the cursor between
            // digits.
            clicked_ = false;
            break;
        case QEvent::KeyPress: {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // A full box refuses further input, so the digit at the cursor is selected and the
            // typed one replaces it. With 123456 and the cursor after the 2, typing 9 selects the
            // 3 and gives 129456. At the end of the text nothing is selected.
            if (typed.size() == 1 && typed[0].isDigit() && !edit->hasSelectedText() &&
                edit->text().size() >= edit->maxLength() && edit->cursorPosition() < edit->text().size())
                edit->setSelection(edit->cursorPosition(), 1);
            break;
        }
        default: break;
        }
        return false;
    }

private:
    bool clicked_ = false;
};

} // namespace

TFrmUserLevel::TFrmUserLevel(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUserLevel"));
    setWindowTitle(QStringLiteral("User passwords and levels"));

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("User levels (passwords)"), this), "GroupBox1", "TGroupBox");
    auto* grid = new QGridLayout(GroupBox1);
    // Zero to six digits are valid, so a box may stay empty or short. One validator, owned by the
    // dialog, serves all boxes.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this);
    auto* typedOver = new TypedOver(this);
    for (int col = 0; col < 2; ++col) {
        const QString n = QString::number(col + 1);
        grid->addWidget(Heading(GroupBox1, QStringLiteral("LabPW") + n, "Password"), 0, col * 3 + 1);
        grid->addWidget(Heading(GroupBox1, QStringLiteral("LabLevel") + n, "Level"), 0, col * 3 + 2);
    }
    for (int i = 0; i < dlg::kUserLevelRows; ++i) {
        const QString n = QString::number(i + 1);
        // Each block takes three grid columns: number, password and level. Row 0 holds the
        // headings, so i = 7 goes to row 7 % 5 + 1 = 3 and starts at column 7 / 5 * 3 = 3.
        const int row = i % kRowsPerColumn + 1;
        const int col = i / kRowsPerColumn * 3;
        auto* edit = ui::Named(new QLineEdit(GroupBox1), QStringLiteral("EditPW") + n);
        edit->setMaxLength(dlg::kPasswordLength);
        edit->setValidator(digits);
        edit->setEchoMode(QLineEdit::Password);
        edit->installEventFilter(typedOver);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 8);
        EditPW[std::size_t(i)] = edit;
        // Plain numbers: the lists have no language texts.
        auto* level = ui::Named(new QComboBox(GroupBox1), QStringLiteral("ComboBox_level") + n);
        level->addItems(dlg::NumberItems(0, dlg::kMaxUserLevel));
        ComboBox_level[std::size_t(i)] = level;
        grid->addWidget(new QLabel(n, GroupBox1), row, col);
        grid->addWidget(edit, row, col + 1);
        grid->addWidget(ComboBox_level[std::size_t(i)], row, col + 2);
    }
    // Column 3 holds the row numbers of the second block; its minimum width keeps the two blocks
    // apart.
    grid->setColumnMinimumWidth(3, 16);

    ChkShowPW = ui::Named(new QCheckBox(QStringLiteral("Show"), this), "ChkShowPW", "TCheckBox");
    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel", "TButton");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ChkShowPW);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttons);

    connect(ChkShowPW, &QCheckBox::clicked, this, &TFrmUserLevel::ChkShowPWClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmUserLevel::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmUserLevel::BtnCancelClick);
}

TFrmUserLevel::~TFrmUserLevel() = default;

void TFrmUserLevel::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmUserLevel::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    const dlg::TUserLevelRows rows = dlg::LoadUserLevels();
    for (int i = 0; i < dlg::kUserLevelRows; ++i) {
        QLineEdit* edit = EditPW[std::size_t(i)];
        const QSignalBlocker block(edit);
        edit->setText(rows[std::size_t(i)].Password);
        dlg::SetIndex(ComboBox_level[std::size_t(i)], rows[std::size_t(i)].Level);
    }
}

// The echo mode changes only what is drawn. The text read by OK is the same whether or not the
// digits are visible.
void TFrmUserLevel::ChkShowPWClick()
{
    const auto mode = ChkShowPW->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* edit : EditPW)
        edit->setEchoMode(mode);
}

// The list position is taken as the level, which works because the items are the numbers from 0
// upwards: position 3 is level 3.
void TFrmUserLevel::BtnOKClick()
{
    dlg::TUserLevelRows rows;
    for (int i = 0; i < dlg::kUserLevelRows; ++i)
        rows[std::size_t(i)] = {EditPW[std::size_t(i)]->text(), ComboBox_level[std::size_t(i)]->currentIndex()};
    dlg::StoreUserLevels(rows);
    done(ui::mrOk);
}

void TFrmUserLevel::BtnCancelClick() { done(ui::mrCancel); }
