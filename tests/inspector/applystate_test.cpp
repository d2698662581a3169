// The writers of the kinds with one entry per state: a state's contents are
// written only while the shown state stays, into the state's slot; the
// mode, count and order of the states.
#include "fillfixture.h"
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/vrgbmp.h"

#include <QTemporaryDir>

using namespace testing_fill;

namespace {

// A value-mode lamp of three states, texts "a", "b", "c", values 30, 20, 10.
void MakeValueLamp(TLight& lamp)
{
    // The mode is set before the count and values, as the three states below belong to value mode.
    lamp.StateMode = kStateFromValue;
    lamp.DevAddr = 0x1001;
    lamp.SetStateNum(3);
    lamp.StateVals = {30, 20, 10};
    lamp.StateTexts = {TTextItem(QStringLiteral("a")), TTextItem(QStringLiteral("b")), TTextItem(QStringLiteral("c"))};
    // The widths 4, 5 and 6 serve as labels: after a swap, a picture's width tells which state it
    // came from.
    for (int i = 0; i < 3; ++i)
        lamp.StatePics[std::size_t(i)].SetSize(4 + i, 4);
    lamp.SetBmpPt(0);
}

} // namespace

TEST_F(FillTest, ValueRangePictureWritesTheSlotOfTheShownState)
{
    auto obj = Make(otValueRangePicture);
    auto& vrg = dynamic_cast<TVrgBmp&>(*obj);
    vrg.RangeVals = {500, 400, 300, 200, 100};
    vrg.StatePicNos = {1, 2, 3, 4, 5};
    vrg.RangeOrder = 1;
    // With order 1 the shown state counts from the far end: state 1 of five is slot 5 - 1 - 1 = 3,
    // the slot checked below.
    vrg.SetCurPt(1);
    Fill(vrg);
    EnterValue(12, 250);
    PickPicture(13, 9);
    Apply();
    EXPECT_EQ(vrg.RangeVals[3], 250u);
    EXPECT_EQ(vrg.StatePicNos[3], 9);

    // A new shown state only switches to it.
    Fill(vrg);
    // State, value and picture are all changed in one apply. Only the state may take effect, so
    // 111 and 12 must appear nowhere, while 250 and 9 from the first apply remain.
    ChooseIndex(11, 4);
    EnterValue(12, 111);
    PickPicture(13, 12);
    Apply();
    EXPECT_EQ(vrg.CurPt, 4);
    EXPECT_EQ(vrg.RangeVals, (std::array<std::uint32_t, 5>{500, 400, 300, 250, 100}));
    EXPECT_EQ(vrg.StatePicNos, (std::array<std::uint8_t, 5>{1, 2, 3, 9, 5}));

    // The order turns the pictures round; the ranges stay in their slots.
    Fill(vrg);
    // Turning the order round mirrors all five picture numbers: 1, 2, 3, 9, 5 becomes 5, 9, 3, 2,
    // 1.
    Choose(14, 0);
    Apply();
    EXPECT_EQ(vrg.RangeOrder, 0);
    EXPECT_EQ(vrg.StatePicNos, (std::array<std::uint8_t, 5>{5, 9, 3, 2, 1}));
    EXPECT_EQ(vrg.RangeVals, (std::array<std::uint32_t, 5>{500, 400, 300, 250, 100}));
}

TEST_F(FillTest, LampOrderChangeSwapsPicturesAndTextsButNotValues)
{
    auto obj = Make(otLamp);
    auto& lamp = dynamic_cast<TLight&>(*obj);
    MakeValueLamp(lamp);
    Fill(lamp);
    // Slots 0 and 2 trade texts and pictures, so the widths 4 and 6 change places. The values stay
    // as 30, 20, 10.
    Choose(18, 1);
    Apply();
    EXPECT_EQ(lamp.RangeOrder, 1);
    EXPECT_EQ(lamp.StateTexts[0].text, QStringLiteral("c"));
    EXPECT_EQ(lamp.StateTexts[2].text, QStringLiteral("a"));
    EXPECT_EQ(lamp.StatePics[0].Width(), 6);
    EXPECT_EQ(lamp.StatePics[2].Width(), 4);
    EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{30, 20, 10}));

    // With order 1 in value mode the shown state 0 is slot 2.
    Fill(lamp);
    // The slot is 3 - 1 - 0 = 2, so both edits must land in the last entry.
    Type(16, QStringLiteral("zero"));
    EnterValue(14, 5);
    Apply();
    EXPECT_EQ(lamp.StateTexts[2], TTextItem(QStringLiteral("zero")));
    EXPECT_EQ(lamp.StateVals[2], 5u);
}

TEST_F(FillTest, ChangingTheShownStateWritesNothingOfTheOldOne)
{
    auto obj = Make(otLamp);
    auto& lamp = dynamic_cast<TLight&>(*obj);
    MakeValueLamp(lamp);
    Fill(lamp);
    // The text and value rows were filled for state 0. Once state 1 is chosen they belong to
    // neither the new state nor an intended edit of the old one, so both are dropped.
    ChooseIndex(13, 1);
    Type(16, QStringLiteral("edited"));
    EnterValue(14, 25);
    Apply();
    EXPECT_EQ(lamp.CurPt, 1);
    EXPECT_EQ(lamp.StateTexts[0].text, QStringLiteral("a"));
    EXPECT_EQ(lamp.StateVals[0], 30u);
    EXPECT_EQ(RowAt(16), "+t'b'"); // the refill shows the new state

    // A lower count than the shown state shows the last state, and writes no
    // contents in that apply.
    lamp.SetBmpPt(2);
    Fill(lamp);
    // Two states leave only indexes 0 and 1, so the shown state 2 falls back to 1. The typed text
    // must not reach that state.
    Enter(12, 2);
    Type(16, QStringLiteral("edited"));
    Apply();
    EXPECT_EQ(lamp.TotalState, 2);
    EXPECT_EQ(lamp.CurPt, 1);
    EXPECT_EQ(lamp.StateTexts[1].text, QStringLiteral("b"));
}

TEST_F(FillTest, StateModeSwitchReplacesTheReference)
{
    for (TKaObjType type : {otMultiStatePicture, otLamp}) {
        SCOPED_TRACE(type);
        auto obj = Make(type);
        // Both kinds are reached through their shared reference fields, so one loop body can check
        // them.
        auto* ref = dynamic_cast<TDevRefFields*>(obj.get());
        ASSERT_NE(ref, nullptr);
        ref->DevCode = 2;
        Fill(*obj);
        Choose(9, 1);
        // Typed together with the mode switch to show that the switch wins: the reference becomes
        // the default D0, not D40. The device code is kept.
        Type(6, QStringLiteral("D40"));
        Apply();
        EXPECT_EQ(ref->DevAddr, KaType().DefaultWordAddr);
        EXPECT_EQ(ref->DevText, QStringLiteral("D0"));
        EXPECT_EQ(ref->DevCode, 2);

        ref->DevCode = 0;
        Fill(*obj);
        // Back in bit mode, a word address would no longer fit, so the default bit reference
        // replaces it.
        Choose(9, 0);
        Apply();
        EXPECT_EQ(ref->DevAddr, KaType().DefaultBitAddr);
        EXPECT_EQ(ref->DevText, KaType().DefaultBitText);
    }
}

TEST_F(FillTest, BitModeHasTwoStatesAndWritesNoContentsInReverseOrder)
{
    auto obj = Make(otLamp);
    auto& lamp = dynamic_cast<TLight&>(*obj);
    lamp.StateTexts = {TTextItem(QStringLiteral("off")), TTextItem(QStringLiteral("on"))};
    Fill(lamp);
    // Index 2 does not exist with two states, so the shown state stays at 0.
    ChooseIndex(13, 2);
    Apply();
    EXPECT_EQ(lamp.TotalState, 2);
    EXPECT_EQ(lamp.CurPt, 0);

    // In bit mode with order 1, the typed text must reach neither slot, whichever one the shown
    // state would stand for.
    lamp.RangeOrder = 1;
    Fill(lamp);
    Type(16, QStringLiteral("changed"));
    Apply();
    EXPECT_EQ(lamp.StateTexts[0].text, QStringLiteral("off"));
    EXPECT_EQ(lamp.StateTexts[1].text, QStringLiteral("on"));
    EXPECT_EQ(lamp.StateMode, 0);
}

TEST_F(FillTest, MessageEffectOtherThanRunningHasNoDirectionOrInterval)
{
    auto obj = Make(otMessageText);
    auto& msg = dynamic_cast<TMsgTxt&>(*obj);
    msg.Effect = TMsgTxt::kEffectRun | 3;
    msg.Interval = 4;
    // Flashing and static both drop the direction bits and set the interval to 0. The second round
    // starts from the flashing effect the first one left.
    for (const int effect : {1, 0}) {
        Fill(msg);
        Choose(10, effect);
        Apply();
        EXPECT_EQ(msg.Effect, effect == 1 ? TMsgTxt::kEffectFlash : TMsgTxt::kEffectStatic);
        EXPECT_EQ(msg.Interval, 0);
    }
    // Running is chosen in an apply of its own. Direction and interval are entered after the next
    // Fill, when the object is already running.
    Fill(msg);
    Choose(10, 2);
    Apply();
    Fill(msg);
    Choose(11, 2);
    Choose(12, 3);
    Apply();
    EXPECT_EQ(msg.Effect, TMsgTxt::kEffectRun | 2);
    EXPECT_EQ(msg.Interval, 3);
}

TEST_F(FillTest, StatePictureFilesLoadOnceAndOnlyWhenThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("valve.png"));
    ASSERT_TRUE(SaveBlackPicture(file, 10, 5));

    auto obj = Make(otMultiStatePicture);
    auto& act = dynamic_cast<TActBmp&>(*obj);
    Fill(act);
    // A missing file must leave both the stored name and the picture alone; 16 is the width the
    // picture had before.
    PickFile(15, dir.filePath(QStringLiteral("missing.png")));
    Apply();
    EXPECT_EQ(act.StateFiles[0], QString());
    EXPECT_EQ(act.StatePics[0].Width(), 16);

    Fill(act);
    PickFile(15, file);
    Apply();
    EXPECT_EQ(act.StateFiles[0], file);
    EXPECT_EQ(act.StatePics[0].Width(), 10);

    // The same file again is not read again.
    act.StatePics[0].SetSize(3, 3);
    // The picture was shrunk to 3 by hand, so reading the unchanged file name again would show up
    // as a width of 10.
    Fill(act);
    Apply();
    EXPECT_EQ(act.StatePics[0].Width(), 3);
}
