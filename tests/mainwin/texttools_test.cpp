// The text tool bar's rules: the controls each object type leaves on, the
// state item a choice edits, the state up-down's steps, and how the text box
// lands in lines and state texts.
#include "mainwin/texttools.h"
#include "objects/kabtn.h"
#include "objects/kaval.h"
#include "objects/light.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Checks the text tool bar's rules as plain functions, with no window built: object type and flags
// go in, and a setup record, an index or an edited list comes out. Each test makes its own objects
// and lists, so the tests can run in any order. Within a test, though, later calls edit the list
// that earlier ones left. Off looks a control's name up in the setup's list of disabled ones.
bool Off(const mw::TTextToolSetup& s, const char* name)
{
    // Wrapping in string_view compares characters; a bare == on two const char* would compare
    // addresses.
    return std::ranges::any_of(s.Off, [name](const char* n) { return std::string_view(n) == name; });
}

TEST(TextTools, EachTypeLeavesItsControlsOn)
{
    TStTxt text;
    text.ObjType = otStaticText;
    TKaVal val;
    val.ObjType = otNumericDisplay;
    TStBmp pic;
    pic.ObjType = otStaticPicture;
    TLight lamp;
    lamp.ObjType = otLamp;
    TKaBtn valueBtn;
    valueBtn.ObjType = otButton;
    valueBtn.BtnKind = bkInputValue;
    valueBtn.ReadUsed = true;

    // The last flag asks for picture mode, yet a static text still comes out in text mode: here
    // the type overrules the flags.
    auto s = mw::SetupTextTools(&text, true, false, true);
    EXPECT_TRUE(s.TextDown && !s.BmpDown && !s.Grouped);
    EXPECT_TRUE(Off(s, "TbBmp") && Off(s, "TbBmpRead") && !Off(s, "TbMemo"));
    EXPECT_EQ(s.LineUpDown, true);

    s = mw::SetupTextTools(&val, true, true, false);
    EXPECT_FALSE(s.TextDown || s.BmpDown);
    for (const char* name : {"TbText", "TbMemo", "TbTopSide", "TbVMid", "TbBottomSide", "TbFontType"})
        EXPECT_TRUE(Off(s, name)) << name;
    EXPECT_FALSE(Off(s, "TbLeftSide") || Off(s, "TbHMid") || Off(s, "TbRightSide"));
    EXPECT_TRUE(s.ClearText);

    s = mw::SetupTextTools(&pic, true, true, false);
    EXPECT_TRUE(s.BmpDown && !s.TextDown && s.PictureLabel);
    EXPECT_TRUE(Off(s, "TbText") && Off(s, "TbLeftSide") && !Off(s, "TbBmpRead"));

    // Lamps and buttons keep the mode chosen, text when none is.
    s = mw::SetupTextTools(&lamp, true, false, false);
    EXPECT_TRUE(s.TextDown && Off(s, "TbBmpRead") && !Off(s, "TbFontType") && s.Grouped);
    s = mw::SetupTextTools(&lamp, true, false, true);
    EXPECT_TRUE(s.BmpDown && !s.TextDown && s.PictureLabel && s.ClearText);
    EXPECT_TRUE(Off(s, "TbMemo") && Off(s, "TbFontType") && !Off(s, "TbBmpRead"));
    s = mw::SetupTextTools(&valueBtn, true, true, false);
    EXPECT_TRUE(Off(s, "TbMemo") && Off(s, "TbFontType") && s.ClearText);
    // In picture mode the lamp above keeps TbBmpRead, but this value-input button loses it.
    s = mw::SetupTextTools(&valueBtn, true, false, true);
    EXPECT_TRUE(Off(s, "TbBmpRead"));

    // A null object and a real one with the second argument false must give the same result,
    // everything off including the states.
    for (const TKaObj* none : {static_cast<const TKaObj*>(nullptr), static_cast<const TKaObj*>(&text)}) {
        s = mw::SetupTextTools(none, false, true, false);
        EXPECT_TRUE(s.AllOff && s.StatesOff && !s.TextDown && !s.BmpDown);
    }
    // An unsupported type also turns all controls off but leaves StatesOff unset, unlike the
    // no-object case.
    TKaObj other;
    other.ObjType = otScale;
    s = mw::SetupTextTools(&other, true, true, false);
    EXPECT_TRUE(s.AllOff && !s.StatesOff && !s.TextDown);
}

TEST(TextTools, StateIndexRangeOrderAndSteps)
{
    // With true the order is reversed: 4 - 1 - 1 = 2. No choice (-1) must stay -1 and not become
    // 4.
    EXPECT_EQ(mw::StateItemIndex(1, 4, true), 2);
    EXPECT_EQ(mw::StateItemIndex(1, 4, false), 1);
    EXPECT_EQ(mw::StateItemIndex(-1, 4, true), -1);
    EXPECT_EQ(mw::StepStateIndex(3, 4, true), 3);
    EXPECT_EQ(mw::StepStateIndex(0, 4, false), 0);
    EXPECT_EQ(mw::StepStateIndex(1, 4, true), 2);
    // Stepping from no choice lands on the first state, even downwards.
    EXPECT_EQ(mw::StepStateIndex(-1, 4, false), 0);
}

TEST(TextTools, TextBoxEditsLandInLinesAndStates)
{
    std::vector<TTextItem> lines{TTextItem(QStringLiteral("a")), TTextItem(QStringLiteral("b"))};
    mw::SetStaticLine(lines, 5, QStringLiteral("c"));
    ASSERT_EQ(lines.size(), 3u) << "a line past the end is the next one";
    EXPECT_EQ(lines[2].text, QStringLiteral("c"));
    mw::SetStaticLine(lines, 0, QStringLiteral("zz"));
    // Comparing whole items also catches fields left over from the old text, such as a stale
    // length.
    EXPECT_EQ(lines[0], TTextItem(QStringLiteral("zz")));

    std::vector<TTextItem> states;
    EXPECT_FALSE(mw::SetStateText(states, -1, QStringLiteral("x")));
    EXPECT_TRUE(states.empty());
    // Writing index 2 of an empty list grows it to three, and the skipped items are default ones.
    EXPECT_TRUE(mw::SetStateText(states, 2, QStringLiteral("on")));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[2].length, 2);
    EXPECT_EQ(states[0], TTextItem());

    std::vector<TTextItem> btn{TTextItem(QStringLiteral("a")), TTextItem(QStringLiteral("b"))};
    // With a count of 1, the missing index (-1) still means item 0, and the surplus second item is
    // dropped.
    EXPECT_TRUE(mw::SetButtonStateText(btn, 1, -1, QStringLiteral("one")));
    ASSERT_EQ(btn.size(), 1u);
    EXPECT_EQ(btn[0].text, QStringLiteral("one"));
    // With two states, -1 is ambiguous, so the edit is refused and the list keeps its size.
    EXPECT_FALSE(mw::SetButtonStateText(btn, 2, -1, QStringLiteral("two")));
    EXPECT_EQ(btn.size(), 1u);

    // Ten units per character makes the cut font-independent: 250 holds exactly 25 of the 26
    // letters.
    const auto width = [](const QString& s) { return int(s.size()) * 10; };
    EXPECT_EQ(mw::CutToWidth(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 250, width).size(), 25);
    EXPECT_EQ(mw::CutToWidth(QStringLiteral("abc"), 250, width), QStringLiteral("abc"));
}

} // namespace
