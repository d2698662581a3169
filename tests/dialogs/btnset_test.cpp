// The button dialog driven offscreen: a kind chosen, states, a picture, a
// text and a key, a refusal that leaves the record, Cancel and OK.
#include "common/promptscript.h"
#include "dialogdriving.h"
#include "dialogs/btnset.h"
#include "dialogs/devref.h"
#include "dialogs/frmgridtable.h"
#include "objects/kabtn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using dlgfix::Choose;
using dlgfix::RecordOf;
using dlgfix::Retype;

TEST(BtnSetDialog, MultiStateWithPictureTextAndKey)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    // With Up and Down not redefinable, choosing key 10 further down has to be refused.
    Gorm().EnableUD = false;
    auto& btn = dlgfix::NewObj<TKaBtn>(host, otButton);
    btn.SetLeft(8);
    btn.SetTop(8);
    btn.BtnKind = bkNone;
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 200)); // blue artwork stays visible
    const QString file = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(img.save(file));
    const std::vector<std::uint8_t> before = RecordOf(btn);

    // The function given here does not run yet. It is called when the dialog is opened by
    // ExecModal below, and what it returns becomes the result of that call.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBtnSet&>(d);
        f.show();
        EXPECT_EQ(f.BtnType_Box->currentIndex(), -1);
        EXPECT_TRUE(f.ComplexGp->isHidden());
        EXPECT_EQ(f.PassTxt->echoMode(), QLineEdit::Password);
        // Without a kind OK only shows a message: the dialog stays open for the steps that follow
        // and the button's record keeps its bytes.
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_EQ(script.Texts(), QStringList{dlgfix::Msg(90)});
        EXPECT_EQ(RecordOf(btn), before);

        Choose(f.BtnType_Box, 6);
        EXPECT_TRUE(f.ComplexGp->isVisible());
        EXPECT_TRUE(f.Bit_Rdo->isChecked());
        EXPECT_EQ(f.State_Box->count(), 2);
        f.Val_Rdo->click();
        f.StaNum_Txt->selectAll();
        // The count is applied as the text is typed, with no need to leave the field. 3 and 30 are
        // in range, and the third key makes 300, which is above 255 and turns the text into 1.
        QTest::keyClicks(f.StaNum_Txt, QStringLiteral("300"));
        EXPECT_EQ(f.StaNum_Txt->text(), QStringLiteral("1"));
        f.StaNum_Txt->selectAll();
        QTest::keyClicks(f.StaNum_Txt, QStringLiteral("3"));
        EXPECT_EQ(f.State_Box->count(), 3);
        Choose(f.State_Box, 1);
        Retype(f.Btn_Txt, "Mid");
        // A double-click edits every state's text in the state table.
        script.Modal([&](QDialog& t) {
            auto& table = dynamic_cast<TFrmGridTable&>(t);
            table.show();
            EXPECT_EQ(table.StrGridTable->columnCount(), 2);
            EXPECT_TRUE(table.BtnRefer->isHidden());
            // The first index is the column and the second the row. Row 0 is the heading, so state
            // 1 stands in row 2 and state 2 in row 3.
            EXPECT_EQ(table.Cell(1, 2), QStringLiteral("Mid"));
            table.SetCell(1, 3, QStringLiteral("High"));
            QTest::mouseClick(table.Button2, Qt::LeftButton);
            return table.result();
        });
        QTest::mouseDClick(f.Btn_Txt, Qt::LeftButton);
        EXPECT_EQ(f.Btn_Txt->text(), QStringLiteral("Mid"));
        // The file name is queued first because the picture button asks for it while its click is
        // being handled.
        script.File(file);
        QTest::mouseClick(f.BmpRdBtn, Qt::LeftButton);
        EXPECT_EQ(f.LabPic->text(), QStringLiteral("[ 40 x 20 ]"));
        f.grab().save(QStringLiteral("/tmp/btnset.png"));
        f.RefKey_Chk->click();
        Choose(f.RefKey_Box, 10); // Up while the keys are not redefinable
        EXPECT_EQ(script.Texts().last(), dlgfix::Msg(122));
        // The refused key also clears the check box, so it has to be clicked again before another
        // key can be chosen.
        EXPECT_FALSE(f.RefKey_Chk->isChecked());
        f.RefKey_Chk->click();
        Choose(f.RefKey_Box, 2);
        // The value target writes a word, so the default bit device would not do and a D device is
        // entered.
        Retype(f.DevWritTxt, "D12");
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    // The temporary dialog lives until the end of this whole expression, so it outlasts the modal
    // run.
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TBtnSet>()), ui::mrOk);
    EXPECT_EQ(btn.BtnKind, bkMultiState);
    EXPECT_EQ(btn.StateTarget, 16);
    EXPECT_EQ(btn.TotalState, 3);
    EXPECT_EQ(btn.StateTexts.at(1).text, QStringLiteral("Mid"));
    EXPECT_EQ(btn.StateTexts.at(2).text, QStringLiteral("High"));
    ASSERT_EQ(btn.StatePics.at(1).Width(), 40);
    // The dark blue of the file has become black in the one-colour picture stored for state 1, the
    // state shown when it was loaded.
    EXPECT_TRUE(btn.StatePics.at(1).IsBlack(5, 5));
    EXPECT_EQ(btn.RefKey, 2);
    EXPECT_EQ(host.Page.ObjKeyUsed[2], 1);
    EXPECT_EQ(btn.CurPt, 1);
    EXPECT_TRUE(btn.NoteText.endsWith(QStringLiteral("[Multi-state]")));

    // Cancel after changes leaves the record, password and note.
    const std::vector<std::uint8_t> stored = RecordOf(btn);
    const QString storedNote = btn.NoteText;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBtnSet&>(d);
        f.show();
        EXPECT_EQ(f.State_Box->count(), 3);
        Choose(f.BtnType_Box, 11);
        EXPECT_TRUE(f.PgChgGp->isVisible());
        // A valid password is entered so that its absence afterwards is due to Cancel and not to a
        // refusal. A first byte of 255 means that the button has no password.
        f.PassTxt->setText(QStringLiteral("ab12"));
        QTest::mouseClick(f.BtnBmpClear, Qt::LeftButton);
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TBtnSet>()), ui::mrCancel);
    EXPECT_EQ(RecordOf(btn), stored);
    EXPECT_EQ(btn.NoteText, storedNote);
    EXPECT_EQ(btn.Password[0], 255);
}

TEST(BtnSetDialog, TheWritePickerAsksForWhatTheMultiStateTargetHolds)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& btn = dlgfix::NewObj<TKaBtn>(host, otButton);
    btn.SetLeft(8);
    btn.SetTop(8);
    btn.BtnKind = bkNone;
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TBtnSet&>(d);
        f.show();
        Choose(f.BtnType_Box, 6);
        // Clicks a target, opens the device picker from the write button and returns the device
        // kind the picker was opened with. The picker is rejected each time, so no device is taken
        // over between the three questions.
        const auto asked = [&](QRadioButton* target) {
            target->click();
            // The value stays -1 if the picker does not open, which matches none of the expected
            // kinds.
            int kind = -1;
            script.Modal([&kind](QDialog& p) {
                kind = dynamic_cast<TDevRef&>(p).Values().DevKind;
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(f.RefWBtn, Qt::LeftButton);
            return kind;
        };
        EXPECT_EQ(asked(f.Bit_Rdo), 1);
        EXPECT_EQ(asked(f.Val_Rdo), 2);
        EXPECT_EQ(asked(f.Lsb_Rdo), 3) << "a bit of a word device";
        QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(ui::ExecModal(*std::make_unique<TBtnSet>()), ui::mrCancel);
}
