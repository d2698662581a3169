// The seam through which forms talk to the user.
#include "common/promptscript.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

TEST(UiPrompt, MessagesComeFromTheListOrNameTheirNumber)
{
    // The messages are read through the shared Gorm() model, so it is reset first; the two entries
    // make 0 and 1 the valid numbers.
    ResetGorm();
    Gorm().MsgList = QStringList{QStringLiteral("zero"), QStringLiteral("one")};
    EXPECT_EQ(ui::MessageText(1), QStringLiteral("one"));
    // Number 2 is one past the end of the two-entry list and -1 lies before it; both must give the
    // fallback text instead of an index outside the list.
    EXPECT_EQ(ui::MessageText(2), QStringLiteral("Message 2"));
    EXPECT_EQ(ui::MessageText(-1), QStringLiteral("Message -1"));

    testing_ui::PromptScript script;
    script.Answer(ui::mrNo);
    script.Answer(ui::mrCancel);
    ui::ShowMessage(0);
    EXPECT_FALSE(ui::ConfirmYesNo(QStringLiteral("sure?")));
    EXPECT_EQ(ui::ConfirmYesNoCancel(QStringLiteral("save?")), ui::mrCancel);
    // ASSERT ends the test on a wrong count, because the indexing below would otherwise read past
    // the vector. The plain message is recorded as well as the two questions.
    ASSERT_EQ(script.Messages.size(), 3u);
    EXPECT_EQ(script.Messages[0].Text, QStringLiteral("zero"));
    EXPECT_EQ(script.Messages[0].Shown, ui::Buttons(ui::btOk));
    EXPECT_EQ(script.Messages[1].Type, ui::MsgType::Confirmation);
    EXPECT_EQ(script.Messages[2].Shown, ui::Buttons(ui::btYes | ui::btNo | ui::btCancel));
}

TEST(UiPrompt, UnscriptedRequestsNeverWaitOffscreen)
{
    // No handler installed: the standard behaviour must not block here.
    EXPECT_EQ(ui::ConfirmYesNoCancel(QStringLiteral("save?")), ui::mrCancel);
    EXPECT_FALSE(ui::ConfirmYesNo(QStringLiteral("delete?")));
    ui::ShowError(QStringLiteral("failed"));
    EXPECT_TRUE(ui::OpenFileName({}).isEmpty());
    // Nobody can close this dialog, so ExecModal has to return by itself, with the cancel result.
    QDialog d;
    EXPECT_EQ(ui::ExecModal(d), ui::mrCancel);
}

TEST(UiPrompt, ScriptIsRemovedWithItsScope)
{
    {
        // The inner block ends the script's life before the last check, which runs without it.
        testing_ui::PromptScript script;
        script.File(QStringLiteral("/tmp/a.qvf"));
        EXPECT_EQ(
            ui::SaveFileName({ui::FileMode::Save, QStringLiteral("Save"), {}, {}, QStringLiteral("qvf"), nullptr}),
            QStringLiteral("/tmp/a.qvf"));
        ASSERT_EQ(script.FileRequests.size(), 1u);
        EXPECT_EQ(script.FileRequests[0].Mode, ui::FileMode::Save);
    }
    // Back to the standard behaviour, which answers at once offscreen.
    EXPECT_EQ(ui::MessageBox(ui::MsgType::Confirmation, QStringLiteral("?"), ui::btYes | ui::btNo), ui::mrNo);
}

TEST(UiPrompt, HeldBoxesWaitForTheHoldToEndAndQuestionsDoNot)
{
    testing_ui::PromptScript script;
    script.Answer(ui::mrYes);
    {
        const ui::THeldMessages outer;
        ui::ShowWarning(QStringLiteral("first"));
        {
            // Holds nest: when this one ends the outer still stands, so neither box may have
            // appeared by the check that follows.
            const ui::THeldMessages inner;
            ui::ShowError(QStringLiteral("second"));
        }
        EXPECT_TRUE(script.Messages.empty());
        EXPECT_TRUE(ui::ConfirmYesNo(QStringLiteral("asked now?")));
        ASSERT_EQ(script.Messages.size(), 1u);
    }
    // The question was put during the hold and so comes first; the held boxes follow in the order
    // they were raised, once the outer hold ends.
    ASSERT_EQ(script.Texts(), (QStringList{"asked now?", "first", "second"}));
    EXPECT_EQ(script.Messages[1].Type, ui::MsgType::Warning);
    EXPECT_EQ(script.Messages[2].Type, ui::MsgType::Error);
}

TEST(UiPrompt, AShortBoxKeepsItsTitleWhole)
{
    // The text is kept shorter than the title, so the text alone would not make the box wide
    // enough.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quorrelix"), QStringLiteral("Done."));
    const int before = box.sizeHint().width();
    ui::KeepTitleWhole(box);
    // A title measuring 80 pixels, for example, asks for a box of at least 230. The earlier width
    // is printed only if the check fails.
    const int need = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 150;
    EXPECT_GE(box.sizeHint().width(), need) << before;
}
