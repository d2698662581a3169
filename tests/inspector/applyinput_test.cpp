// The writers of the numeric input and the button: optional references,
// function keys against the page's marks, operator levels, and the button's
// kind, target, kind values and states.
#include "fillfixture.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/valuetext.h"

#include <QImage>
#include <QTemporaryDir>

using namespace testing_fill;

namespace {

// Input rows: the read and notify switches, key used and key number.
constexpr int kInReadUsed = 9, kInCallUsed = 14, kInKeyUsed = 21, kInKey = 22;
// Button rows.
constexpr int kBtnKind = 5, kBtnReadUsed = 10, kBtnCallUsed = 15, kBtnKeyUsed = 22, kBtnKey = 23;
constexpr int kBtnTarget = 27;

class ApplyInput : public FillTest {
protected:
    void SetUp() override
    {
        FillTest::SetUp();
        Gorm().DefStation = 6;
        Gorm().DefPort = 1;
        logic->Page = page.get();
    }

    TKaGetVal& NewInput()
    {
        input = Make(otNumericInput);
        return dynamic_cast<TKaGetVal&>(*input);
    }
    TKaBtn& NewButton(TBtnKind kind)
    {
        button = Make(otButton);
        auto& b = dynamic_cast<TKaBtn&>(*button);
        b.BtnKind = kind;
        return b;
    }
    // Fills, chooses a key and applies.
    void ChooseKey(TKaObj& obj, int usedRow, int keyRow, int key)
    {
        Fill(obj);
        Choose(usedRow, 1);
        Choose(keyRow, key);
        Apply();
    }

    std::unique_ptr<TKaObj> input, button;
};

} // namespace

TEST_F(ApplyInput, ReadReferenceSwitchedOnTakesTheDefaultAndIgnoresItsRows)
{
    TKaGetVal& in = NewInput();
    Fill(in);
    Choose(kInReadUsed, 1);
    Type(11, QStringLiteral("D99"));
    Choose(12, 0);
    Apply();
    EXPECT_TRUE(in.ReadUsed);
    EXPECT_EQ(in.ReadAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(in.ReadPort, 1);
    EXPECT_EQ(in.ReadStation, 6);

    // Kept on: its rows are taken, each conversion with its own code.
    Fill(in);
    Type(11, QStringLiteral("D99"));
    Choose(kInCallUsed, 1);
    Apply();
    EXPECT_EQ(in.ReadText, QStringLiteral("D99"));
    EXPECT_EQ(in.ReadAddr, 0x1000u + 99);
    EXPECT_EQ(in.CallAddr, KaType().DefaultBitAddr);
    Fill(in);
    Type(16, QStringLiteral("D10.3"));
    Apply();
    EXPECT_EQ(in.CallText, QStringLiteral("D10.3"));
    EXPECT_EQ(in.CallDevCode, 3);
    EXPECT_EQ(in.WriteDevCode, 0);
    EXPECT_EQ(in.ReadDevCode, 0);

    Fill(in);
    Choose(kInReadUsed, 0);
    Choose(kInCallUsed, 0);
    Apply();
    EXPECT_FALSE(in.ReadUsed);
    EXPECT_EQ(in.ReadAddr, ka::kNoDevAddr);
    EXPECT_EQ(in.ReadText, QString());
    EXPECT_EQ(in.CallAddr, ka::kNoDevAddr);
}

TEST_F(ApplyInput, FunctionKeysFollowThePageMarks)
{
    page->ObjKeyUsed[0] = page->ObjKeyUsed[1] = 1;
    page->PgKeyUsed[2] = 1;
    TKaGetVal& in = NewInput();
    ChooseKey(in, kInKeyUsed, kInKey, 0);
    EXPECT_EQ(in.RefKey, 3);
    EXPECT_EQ(page->ObjKeyUsed[3], 1);

    // Up and Down not enabled: an input choosing them changes nothing.
    for (int key : {10, 11}) {
        ChooseKey(in, kInKeyUsed, kInKey, key);
        EXPECT_EQ(in.RefKey, 3);
    }
    // A free key moves the binding and its mark.
    ChooseKey(in, kInKeyUsed, kInKey, 7);
    EXPECT_EQ(in.RefKey, 7);
    EXPECT_EQ(page->ObjKeyUsed[3], 0);
    EXPECT_EQ(page->ObjKeyUsed[7], 1);
    // A key already used elsewhere leaves a keyed object's key.
    ChooseKey(in, kInKeyUsed, kInKey, 1);
    EXPECT_EQ(in.RefKey, 7);
    // No key.
    Fill(in);
    Choose(kInKeyUsed, 0);
    Apply();
    EXPECT_EQ(in.RefKey, 255);
    EXPECT_EQ(page->ObjKeyUsed[7], 0);

    TKaBtn& b = NewButton(bkSetOn);
    ChooseKey(b, kBtnKeyUsed, kBtnKey, 10);
    EXPECT_EQ(b.RefKey, 255);

    // All keys taken: the object stays without one.
    page->ObjKeyUsed.fill(1);
    ChooseKey(in, kInKeyUsed, kInKey, 4);
    EXPECT_EQ(in.RefKey, 255);
}

TEST_F(ApplyInput, MaintainedButtonsLeaveTheArrowKeys)
{
    TKaBtn& b = NewButton(bkSetOn);
    b.RefKey = 12;
    page->ObjKeyUsed[12] = 1;
    Fill(b);
    Choose(kBtnKind, bkMaintained);
    Apply();
    EXPECT_EQ(b.RefKey, 255);
    EXPECT_EQ(page->ObjKeyUsed[12], 0);

    // Up and Down enabled, a maintained button still takes none of 10-13.
    Gorm().EnableUD = true;
    page->ObjKeyUsed.fill(1);
    page->ObjKeyUsed[11] = page->ObjKeyUsed[13] = 0;
    ChooseKey(b, kBtnKeyUsed, kBtnKey, 13);
    EXPECT_EQ(b.RefKey, 255);
    ChooseKey(b, kBtnKeyUsed, kBtnKey, 0);
    EXPECT_EQ(b.RefKey, 255);
    // Any other button takes a free arrow key.
    TKaBtn& other = NewButton(bkSetOn);
    ChooseKey(other, kBtnKeyUsed, kBtnKey, 11);
    EXPECT_EQ(other.RefKey, 11);
}

TEST_F(ApplyInput, KeysOutsideTheFourteenIndexNoMark)
{
    TKaGetVal& in = NewInput();
    in.RefKey = 20;
    page->ObjKeyUsed[6] = 1;
    ChooseKey(in, kInKeyUsed, kInKey, 20); // never free: it keeps its key
    EXPECT_EQ(in.RefKey, 20);
    ChooseKey(in, kInKeyUsed, kInKey, 5); // released without clearing a mark
    EXPECT_EQ(in.RefKey, 5);
    EXPECT_EQ(page->ObjKeyUsed[5], 1);
    EXPECT_EQ(page->ObjKeyUsed[6], 1);
    EXPECT_EQ(std::count(page->ObjKeyUsed.begin(), page->ObjKeyUsed.end(), 1), 2);
}

TEST_F(ApplyInput, UserLevelNeedsAPasswordOfThatLevel)
{
    Gorm().Passwords[4].Level = 3;
    TKaGetVal& in = NewInput();
    for (const auto& [choice, stored] : {std::pair{3, 3}, std::pair{2, 0}, std::pair{0, 0}}) {
        Fill(in);
        ChooseIndex(23, choice);
        Apply();
        EXPECT_EQ(in.UserLevel, stored) << choice;
    }
    // The password goes; an edit of another row keeps the level.
    Fill(in);
    ChooseIndex(23, 3);
    Apply();
    ASSERT_EQ(in.UserLevel, 3);
    Gorm().Passwords[4].Level = 0;
    Fill(in);
    Apply();
    EXPECT_EQ(in.UserLevel, 3);
    // A level chosen anew still needs its password.
    ChooseIndex(23, 4);
    Apply();
    EXPECT_EQ(in.UserLevel, 0);
}

TEST_F(ApplyInput, FloatingPointInputStaysFloatingPoint)
{
    TKaGetVal& in = NewInput();
    in.ValType = dtFloat;
    in.Is32Bit = 1;
    Fill(in);
    Apply();
    EXPECT_EQ(in.ValType, dtFloat);
    Fill(in);
    Apply();
    EXPECT_EQ(in.ValType, dtFloat);
}

TEST_F(ApplyInput, ButtonBecomingDecrementStartsWithStepOneAndTheTypesBound)
{
    TKaBtn& b = NewButton(bkSetOn);
    Fill(b);
    Choose(kBtnKind, bkDecrement);
    Apply();
    EXPECT_EQ(b.BtnKind, bkDecrement);
    EXPECT_EQ(b.KindVal1, 1u);
    EXPECT_EQ(b.KindVal2, 65535u);
    EXPECT_EQ(b.StateTarget, kStateFromValue);
    EXPECT_EQ(b.WriteAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(b.WritePort, 1);
    EXPECT_EQ(b.WriteStation, 6);
}

TEST_F(ApplyInput, ButtonBecomingInputValueHasOneStateAndTheInputDefaults)
{
    TKaBtn& b = NewButton(bkMultiState);
    b.StateTarget = kStateFromValue;
    b.SetStateNum(4);
    b.SetBtnPt(3);
    Fill(b);
    Choose(kBtnKind, bkInputValue);
    Apply();
    EXPECT_EQ(b.IntDigits, 5);
    EXPECT_EQ(b.DecDigits, 0);
    EXPECT_EQ(b.KindVal2, 0u); // minimum
    EXPECT_EQ(b.KindVal1, 1000u); // maximum
    EXPECT_EQ(b.TotalState, 1);
    EXPECT_EQ(b.CurPt, 0);

    // Kept: the rows are taken.
    Fill(b);
    Enter(35, 4);
    EnterValue(38, 500);
    Apply();
    EXPECT_EQ(b.IntDigits, 4);
    EXPECT_EQ(b.KindVal1, 500u);
}

TEST_F(ApplyInput, SetPasswordButtonHasNoReferences)
{
    TKaBtn& b = NewButton(bkSetOn);
    b.ReadAddr = 0x1002;
    b.ReadUsed = true;
    b.CallAddr = 0x801;
    b.CallUsed = true;
    Fill(b);
    Choose(kBtnKind, bkSetPassword);
    Choose(kBtnReadUsed, 1);
    Choose(kBtnCallUsed, 1);
    EXPECT_TRUE(Apply().isEmpty());
    EXPECT_FALSE(b.ReadUsed);
    EXPECT_FALSE(b.CallUsed);
    EXPECT_EQ(b.WriteAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.ReadAddr, ka::kNoDevAddr);
    EXPECT_EQ(b.CallAddr, ka::kNoDevAddr);
    EXPECT_TRUE(b.WriteUseDevName);
    // Applied again, its empty address text is not reported as refused.
    Fill(b);
    EXPECT_TRUE(Apply().isEmpty());
    EXPECT_EQ(b.WriteAddr, ka::kNoDevAddr);
}

TEST_F(ApplyInput, MultiStateTargetFromBitToValueRestartsTheReferences)
{
    TKaBtn& b = NewButton(bkMultiState);
    b.WriteAddr = 0x805;
    b.WriteDevCode = 1;
    b.ReadAddr = 0x806;
    b.ReadUsed = true;
    Fill(b);
    Choose(kBtnTarget, 1);
    Apply();
    EXPECT_EQ(b.StateTarget, kStateFromValue);
    EXPECT_EQ(b.WriteAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(b.WriteDevCode, 0);
    EXPECT_EQ(b.ReadAddr, KaType().DefaultWordAddr);
    EXPECT_EQ(b.ReadStation, 6);
    EXPECT_EQ(b.TotalState, 2);

    // A value target then takes its count; an LSB target keeps at most 16.
    Fill(b);
    Enter(39, 40);
    Apply();
    EXPECT_EQ(b.TotalState, 40);
    Fill(b);
    Choose(kBtnTarget, 2);
    Apply();
    EXPECT_EQ(b.StateTarget, kStateFromWordBit);
    EXPECT_EQ(b.TotalState, 16);
}

TEST_F(ApplyInput, ButtonStateTextIsWrittenIntoTheShownState)
{
    TKaBtn& b = NewButton(bkSetOn);
    b.StateTexts = {TTextItem(QStringLiteral("Off")), TTextItem(QStringLiteral("On"))};
    Fill(b);
    Type(41, QStringLiteral("Stop"));
    Apply();
    EXPECT_EQ(b.StateTexts[0], TTextItem(QStringLiteral("Stop")));
    // A new shown state only switches.
    Fill(b);
    ChooseIndex(40, 1);
    Type(41, QStringLiteral("Run"));
    Apply();
    EXPECT_EQ(b.CurPt, 1);
    EXPECT_EQ(b.StateTexts[1], TTextItem(QStringLiteral("On")));
}

TEST_F(ApplyInput, ButtonStatePictureIsLoadedInBlackAndWhite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("grey.png"));
    QImage grey(6, 4, QImage::Format_RGB32);
    grey.fill(QColor(60, 60, 60));
    ASSERT_TRUE(grey.save(file));

    TKaBtn& b = NewButton(bkSetOn);
    Fill(b);
    PickFile(42, dir.filePath(QStringLiteral("missing.png")));
    Apply();
    EXPECT_EQ(b.StateFiles[0], QString());

    Fill(b);
    PickFile(42, file);
    Apply();
    EXPECT_EQ(b.StateFiles[0], file);
    ASSERT_EQ(b.StatePics[0].Width(), 6);
    EXPECT_TRUE(b.StatePics[0].IsBlack(2, 2));
}
