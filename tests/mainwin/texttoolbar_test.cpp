// The text and picture tool bar as a user meets it: an object selected on
// the page sets up the bar, and the bar's controls edit that object.
#include "common/codepageentry.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/texttools.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kaval.h"
#include "objects/light.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "smallpanel.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Places objects on a real page window, lets the main window set up its tool bar from the
// selection, then works the bar's controls and reads the result from the object's own fields.
// Select prepares an object and ends with UpdateEditState, which brings the bar in line with the
// selection; a test that changes an object directly has to call it again. Whether an edit took
// place is read from Gorm().Modified, which is global and must be cleared just before the step
// under test.
class TextToolBar : public ::testing::Test {
protected:
    TextToolBar() : settings_("TextToolBar")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->resize(1400, 500);
        gorm_->show();
        // Opens the window for record 0, so the record has to be in PageRecs and the panel size
        // set before this.
        prj::CreatePageFromRecord(0);
    }
    ~TextToolBar() override
    {
        // Done in the body, before any member is destroyed, so the script, the folder and the
        // settings outlive the window.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // A new object of type, placed and made the one selected object.
    template <typename T>
    T& Select(TKaObjType type)
    {
        THmPage& page = *HmPage();
        page.AttachObj(page.CreateObj(type));
        // The attached object is the last in the list. The cast to a reference throws when type
        // and T do not match, which fails the test at once. The page keeps the object; callers
        // hold only a reference.
        auto& obj = dynamic_cast<T&>(*page.Page.Objects.back());
        // An earlier call leaves its object selected, and with two selected the bar would not
        // follow the new one.
        page.Page.ClearSelection();
        page.Page.Select(obj);
        page.Page.CurObj = &obj;
        // Comes last, because the bar is set up from the selection and CurObj as they stand at
        // this moment.
        page.UpdateEditState();
        return obj;
    }
    // Some controls are actions and others plain widgets, so both are tried; the name must belong
    // to one of them.
    bool On(const char* name) const
    {
        QObject* control = gorm_->Control(name);
        if (auto* action = qobject_cast<QAction*>(control))
            return action->isEnabled();
        return qobject_cast<QWidget*>(control)->isEnabled();
    }
    void Type(const QString& text)
    {
        gorm_->TbMemo->selectAll();
        QTest::keyClicks(gorm_->TbMemo, text);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

TEST_F(TextToolBar, AStaticTextEditsItsLinesByTheLineUpDown)
{
    auto& txt = Select<TStTxt>(otStaticText);
    txt.Lines = {TTextItem(QStringLiteral("one")), TTextItem(QStringLiteral("two"))};
    // The lines were assigned behind the bar's back, so it has to read the object again.
    HmPage()->UpdateEditState();
    EXPECT_TRUE(gorm_->TbText->isChecked());
    EXPECT_FALSE(gorm_->TbBmp->isChecked());
    EXPECT_FALSE(On("TbBmp") || On("TbBmpRead"));
    EXPECT_TRUE(On("TbMemo") && On("TbLeftSide") && On("TbBottomSide") && On("TbMemo_UD"));
    const QList<QAction*> tools = gorm_->PosTooBar->actions();
    // A widget in a QToolBar is shown and hidden through the action that carries it, so that
    // action is looked up to test its visibility.
    const auto upDown = std::ranges::find_if(
        tools, [this](QAction* a) { return gorm_->PosTooBar->widgetForAction(a) == gorm_->TbMemo_UD; });
    ASSERT_NE(upDown, tools.end());
    EXPECT_TRUE((*upDown)->isVisible());
    EXPECT_EQ(gorm_->TbMemo_Lab->text(), ui::MessageText(kMsgTextInput));

    Gorm().Modified = false;
    // Line numbers count from zero, so 1 is the second line, "two".
    gorm_->TbMemo_UD->setValue(1);
    EXPECT_EQ(gorm_->TbMemo->toPlainText(), QStringLiteral("two"));
    {
        // Sets the number to 5 without its signal, so the bar meets a line far past the end only
        // when typing starts. With two lines present the text goes into index 2, not 5.
        const QSignalBlocker blocker(gorm_->TbMemo_UD);
        gorm_->TbMemo_UD->setValue(5);
    }
    Type(QStringLiteral("three"));
    ASSERT_EQ(txt.Lines.size(), 3u) << "a line past the end is the next one";
    EXPECT_EQ(txt.Lines[2].text, QStringLiteral("three"));
    EXPECT_EQ(gorm_->TbMemo_UD->value(), 2) << "the up-down follows to the line typed into";
    EXPECT_TRUE(Gorm().Modified);

    QTest::mouseClick(gorm_->PosTooBar->widgetForAction(gorm_->Action("TbRightSide")), Qt::LeftButton);
    EXPECT_EQ(txt.TxtHPos, mw::kAlignRight);
    gorm_->TbVMidClick();
    EXPECT_EQ(txt.TxtVPos, mw::kAlignCentre);
    gorm_->grab().save(QStringLiteral("/tmp/texttoolbar-static-text.png"));
}

TEST_F(TextToolBar, TheFontCommandKeepsTheStoredFaceWhileTheDialogKeptItsStandIn)
{
    auto& txt = Select<TStTxt>(otStaticText);
    // A reference into the object, so each check below sees what the command has stored.
    gfx::Font& font = txt.Bmp.canvas().font;
    font.Name = QStringLiteral("MS Sans Serif");
    font.Size = 8;
    font.Style = 0;
    // The family the stored font turns into for Qt. Choosing it again must count as keeping the
    // face, even where its name differs from the stored one.
    const QString standIn = gfx::ToQFont(font).family();
    const auto choose = [this](QFont chosen) {
        // Queued before the click that opens the dialog; the font is captured by value because the
        // function runs later.
        script_.Modal([chosen](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(chosen);
            return int(QDialog::Accepted);
        });
        gorm_->TbFontTypeClick();
    };
    QFont same(standIn);
    // Size and weight do change, which shows that only the face name is held back and not the
    // whole choice.
    same.setPointSize(12);
    same.setBold(true);
    choose(same);
    EXPECT_EQ(font.Name, QStringLiteral("MS Sans Serif")) << "confirming the shown face keeps the record's name";
    EXPECT_EQ(font.Size, 12);
    EXPECT_EQ(font.Style, gfx::fsBold);

    const QStringList faces = QFontDatabase::families();
    const auto otherFace = std::ranges::find_if(faces, [&](const QString& f) { return f != standIn; });
    if (otherFace == faces.end())
        GTEST_SKIP() << "one installed face only";
    QFont other(*otherFace);
    other.setPointSize(10);
    choose(other);
    EXPECT_EQ(font.Name, *otherFace) << "another face is the record's new name";
    // The second font is not bold, so the bold style from the first choice must be gone.
    EXPECT_EQ(font.Style, 0);
}

TEST_F(TextToolBar, TheFontCommandRefusesAFaceTheCodePageCannotHold)
{
    auto& txt = Select<TStTxt>(otStaticText);
    // A copy, since a reference would change along with the object and the comparison could never
    // fail.
    const gfx::Font before = txt.Bmp.canvas().font;
    testing_codepage::UseRefusalText();
    const auto messages = script_.Messages.size();
    script_.Modal([](QDialog& d) { return testing_codepage::ChooseFace(d); });
    gorm_->TbFontTypeClick();
    // The font is compared as a whole: a refused face must not let the size or style through
    // either.
    EXPECT_EQ(txt.Bmp.canvas().font, before);
    ASSERT_EQ(script_.Messages.size(), messages + 1);
    EXPECT_EQ(script_.Messages.back().Text, testing_codepage::kCyrillicRefusal);
}

TEST_F(TextToolBar, ALampInRangeOrderEditsTheMirroredState)
{
    auto& lamp = Select<TLight>(otLamp);
    lamp.SetStateNum(4);
    // Mirrors the list against the states: with four states, list index i edits state 3 - i, so
    // index 1 writes to StateTexts[2].
    lamp.RangeOrder = 1;
    HmPage()->UpdateEditState();
    ASSERT_EQ(gorm_->TbState_Box->count(), 4);
    gorm_->TbState_Box->setCurrentIndex(1);
    gorm_->TbState_BoxChange();
    EXPECT_TRUE(gorm_->TbMemo->isEnabled());
    Type(QStringLiteral("warm"));
    EXPECT_EQ(lamp.StateTexts[2].text, QStringLiteral("warm"));
    EXPECT_TRUE(lamp.StateTexts[1].text.isEmpty());

    // The state up-down keeps to the list.
    gorm_->TbState_UDChangingEx(true);
    gorm_->TbState_UDChangingEx(true);
    // From index 1 the steps lead to 2 and 3; this third one has nowhere to go and must leave the
    // index at 3.
    gorm_->TbState_UDChangingEx(true);
    EXPECT_EQ(gorm_->TbState_Box->currentIndex(), 3);
    EXPECT_EQ(lamp.CurPt, 3);

    // From here the same position buttons write to the picture's fields: the left button sets
    // BmpHPos.
    gorm_->TbBmpClick();
    EXPECT_TRUE(gorm_->TbBmp->isChecked() && !gorm_->TbText->isChecked());
    EXPECT_EQ(gorm_->TbMemo_Lab->text(), ui::MessageText(kMsgGraphicInput));
    EXPECT_FALSE(On("TbMemo"));
    EXPECT_TRUE(On("TbBmpRead"));
    gorm_->TbLeftSideClick();
    EXPECT_EQ(lamp.BmpHPos, mw::kAlignLeft);
    gorm_->grab().save(QStringLiteral("/tmp/texttoolbar-lamp-picture.png"));
}

TEST_F(TextToolBar, ANumericDisplayTakesOnlyHorizontalPositions)
{
    auto& val = Select<TKaVal>(otNumericDisplay);
    EXPECT_FALSE(On("TbTopSide") || On("TbVMid") || On("TbBottomSide") || On("TbMemo") || On("TbFontType"));
    EXPECT_TRUE(On("TbLeftSide") && On("TbHMid") && On("TbRightSide"));
    // The codes do not follow the order of the buttons: left is 0, centre is 2 and right is 1.
    const std::pair<void (mw::TGorm::*)(), TAlignCode> buttons[] = {
        {&mw::TGorm::TbLeftSideClick, 0}, {&mw::TGorm::TbHMidClick, 2}, {&mw::TGorm::TbRightSideClick, 1}};
    for (const auto& [click, pos] : buttons) {
        (gorm_.get()->*click)();
        EXPECT_EQ(val.HPos, pos);
    }
    Gorm().Modified = false;
    // Calls the handler directly, past the disabled button, so the handler itself must leave the
    // object alone.
    gorm_->TbTopSideClick();
    EXPECT_FALSE(Gorm().Modified) << "no vertical position";
}

TEST_F(TextToolBar, TwoSelectedLeaveTheBarAndAMultiStatePictureWantsAState)
{
    auto& txt = Select<TStTxt>(otStaticText);
    // Selecting the picture drops the text from the selection, so the bar starts in picture mode
    // with one object.
    auto& act = Select<TActBmp>(otMultiStatePicture);
    EXPECT_TRUE(gorm_->TbBmp->isChecked());
    HmPage()->Page.Select(txt);
    // A text on its own would switch the bar to text mode; with two objects selected the call must
    // change nothing.
    gorm_->SetupTextToolBar(&txt);
    EXPECT_TRUE(gorm_->TbBmp->isChecked() && !gorm_->TbText->isChecked()) << "two selected: nothing changes";

    HmPage()->Page.ClearSelection();
    HmPage()->Page.Select(act);
    HmPage()->Page.CurObj = &act;
    {
        const QSignalBlocker blocker(gorm_->TbState_Box);
        // No state is chosen, and the blocked signal keeps the bar from reacting to that.
        gorm_->TbState_Box->setCurrentIndex(-1);
    }
    Gorm().Modified = false;
    // The file does not exist, yet the one message expected is about the state, so the missing
    // state is what stops the command.
    script_.File(QStringLiteral("/nonexistent/picture.bmp"));
    gorm_->TbBmpReadClick();
    EXPECT_EQ(script_.Texts(), QStringList{ui::MessageText(kMsgStateCountNotSet)});
    EXPECT_FALSE(Gorm().Modified);
}

// A 118-byte file whose header claims a picture of 512 x 65535 pixels: the
// Load picture button refuses it for each kind that takes a picture, with the
// picture reader's one message, before decoding it.
TEST_F(TextToolBar, APictureFileClaimingAHugePictureIsRefusedWithOneMessage)
{
    const QString huge = QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/picturefile-bmp-header-512x65535.bin");
    const QString message = QStringLiteral("512 x 65535 pixels");
    auto& act = Select<TActBmp>(otMultiStatePicture);
    auto& still = Select<TStBmp>(otStaticPicture);
    auto& lamp = Select<TLight>(otLamp);
    auto& button = Select<TKaBtn>(otButton);
    // Each object comes with a way to read its picture size, because the static picture keeps a
    // single Bmp while the others keep a list by state.
    const std::pair<TKaObj*, std::function<QSize()>> kinds[] = {
        {&act, [&act] { return act.StatePics[0].Image().size(); }},
        {&still, [&still] { return still.Bmp.Image().size(); }},
        {&lamp, [&lamp] { return lamp.StatePics[0].Image().size(); }},
        {&button, [&button] { return button.StatePics[0].Image().size(); }},
    };
    for (const auto& [obj, pictureSize] : kinds) {
        SCOPED_TRACE(obj->ObjType);
        HmPage()->Page.ClearSelection();
        HmPage()->Page.Select(*obj);
        HmPage()->Page.CurObj = obj;
        HmPage()->UpdateEditState();
        gorm_->TbBmpClick();
        // Picks the first state, so the refusal met below is about the file and not about a
        // missing state.
        gorm_->TbState_Box->setCurrentIndex(0);
        const QSize before = pictureSize();
        Gorm().Modified = false;
        // Cleared for each kind, so the count of one below belongs to this round alone.
        script_.Messages.clear();
        script_.File(huge);
        auto* load = qobject_cast<QAction*>(gorm_->Control("TbBmpRead"));
        ASSERT_TRUE(load && load->isEnabled());
        load->trigger();
        ASSERT_EQ(script_.Messages.size(), 1u);
        EXPECT_TRUE(script_.Messages[0].Text.contains(message)) << script_.Messages[0].Text.toStdString();
        // The old picture must still be in place, so the refusal has to come before anything is
        // stored.
        EXPECT_EQ(pictureSize(), before);
        EXPECT_FALSE(Gorm().Modified);
    }
    gorm_->grab().save(QStringLiteral("/tmp/texttoolbar-huge-picture.png"));
}

} // namespace
