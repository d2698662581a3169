// The inspector window's geometry and commit rules without the window.
#include "inspector/dlgproplayout.h"
#include "objects/propbase.h"

#include <gtest/gtest.h>

using namespace insp;

TEST(InspectorLayout, ColumnsFollowTheGridWidth)
{
    // Two columns leave a few pixels over. Equal halves of a 300 pixel grid are 300 / 2 - 3 = 147;
    // behind a fixed name column of 100 the value column gets 300 - 100 - 7 = 193. Twelve rows
    // need 240 of the 200 pixels, so a scroll bar takes its share and the results drop to 138 and
    // 178.
    struct Case {
        int Rows; // visible rows of 20 pixels in a grid 200 high
        TColumnWidths Now, Expected;
    };
    for (const Case c : {
             Case{5, {160, 160}, {147, 147}}, // equal columns stay equal, no scroll bar
             Case{12, {160, 160}, {138, 138}}, // room for the scroll bar
             Case{5, {100, 160}, {100, 193}}, // only the value column follows
             Case{12, {100, 160}, {100, 178}},
             Case{5, {100, 193}, {100, 193}}, // already fitting: unchanged
         }) {
        EXPECT_EQ(FitColumns(300, 200, 20, c.Rows, c.Now), c.Expected) << c.Rows << " rows, " << c.Now.Col0;
    }
}

TEST(InspectorLayout, EqualColumnsWidenToTheLongestNameUnlessTheUserSetTheBorder)
{
    // Both columns share 293 pixels here. A name of 180 leaves 293 - 180 = 113; a name of 400 is
    // held at 267 so that the value column keeps 26. Unequal columns are taken as a border set by
    // hand, and the name width is then ignored.
    struct Case {
        int NameWidth;
        TColumnWidths Now, Expected;
    };
    for (const Case c : {
             Case{100, {160, 160}, {147, 147}}, // the names fit: equal halves
             Case{180, {160, 160}, {180, 113}}, // the names take what they need
             Case{180, {147, 147}, {180, 113}}, // even where the halves already fit the grid
             Case{400, {160, 160}, {267, 26}}, // the value column keeps its minimum
             Case{180, {100, 193}, {100, 193}}, // a border the user set stays
         }) {
        EXPECT_EQ(FitColumns(300, 200, 20, 5, c.Now, c.NameWidth), c.Expected) << c.NameWidth << ", " << c.Now.Col0;
    }
}

TEST(InspectorLayout, BorderDragStopsAtNarrowColumns)
{
    // The drag moves width from one column to the other and the sum stays the same: 100 + 193 =
    // 120 + 173.
    EXPECT_EQ(DragColumnBorder({100, 193}, 120), (TColumnWidths{120, 173}));
    EXPECT_EQ(DragColumnBorder({100, 193}, 60), (TColumnWidths{60, 233}));
    // Below 26 a column does not get narrower, but may widen.
    EXPECT_FALSE(DragColumnBorder({25, 268}, 20));
    EXPECT_EQ(DragColumnBorder({25, 268}, 30), (TColumnWidths{30, 263}));
    // The same rule for the right column, which would shrink from 25 to 20. A refused drag gives
    // an empty result.
    EXPECT_FALSE(DragColumnBorder({270, 25}, 275));
    EXPECT_EQ(DragColumnBorder({270, 25}, 260), (TColumnWidths{260, 35}));
    // The border can be taken from three pixels on either side, here from 97 to 103.
    EXPECT_TRUE(OnColumnBorder(100, 97));
    EXPECT_TRUE(OnColumnBorder(100, 103));
    EXPECT_FALSE(OnColumnBorder(100, 104));
    EXPECT_FALSE(OnColumnBorder(100, 96));
}

TEST(InspectorLayout, PickListOpensUnderTheCell)
{
    // The cell is 40 wide but the list gets at least 50. Six lines of 16 pixels and 4 for the
    // frame make the height of 100.
    const QRect narrow(10, 20, 40, 20);
    EXPECT_EQ(PickListRect(narrow, TextListHeight(6, 16), 300), QRect(10, 40, 50, 100));
    // No room under a low cell: above it, whole or cut at the grid's top.
    EXPECT_EQ(PickListRect(QRect(10, 200, 150, 20), TextListHeight(6, 16), 260), QRect(10, 100, 150, 100));
    // Under the cell there are 100 - 80 = 20 pixels, above it 60, so the list opens upwards and is
    // cut to 60.
    EXPECT_EQ(PickListRect(QRect(10, 60, 150, 20), TextListHeight(6, 16), 100), QRect(10, 0, 150, 60));
    // Cut at the grid's bottom edge where that side has more room.
    EXPECT_EQ(PickListRect(QRect(10, 20, 150, 20), TextListHeight(6, 16), 100), QRect(10, 40, 150, 60));
    EXPECT_EQ(PictureListHeight(18, 16), 296);
}

TEST(InspectorLayout, ButtonZoneIsTheRightEighteenPixels)
{
    const QRect cell(100, 40, 150, 20); // columns 100..249
    // The last column is 249, so the zone starts at 249 - 17 = 232.
    EXPECT_FALSE(InButtonZone(cell, 231));
    EXPECT_TRUE(InButtonZone(cell, 232));
    EXPECT_TRUE(InButtonZone(cell, 249));
    // The cell covers y 40 to 59; the up button ends at 48, just above the middle.
    EXPECT_TRUE(InUpButton(cell, 48));
    EXPECT_FALSE(InUpButton(cell, 49));
}

TEST(InspectorLayout, NumberButtonsStepWithinTheLimits)
{
    TPropVal row;
    row.SetMax(5);
    row.SetMin(0);
    row.SetValue(5);
    // At the limit the value stays put, yet SpinUp still records which button was pressed.
    StepNumber(row, true);
    EXPECT_EQ(row.GetValue(), 5);
    EXPECT_TRUE(row.SpinUp);
    StepNumber(row, false);
    EXPECT_EQ(row.GetValue(), 4);
    EXPECT_FALSE(row.SpinUp);
    row.SetValue(0);
    StepNumber(row, false);
    EXPECT_EQ(row.GetValue(), 0);
}

TEST(InspectorLayout, NumberChoicesCountFromTheBase)
{
    TPropComboVal row;
    // An old entry shows that filling replaces the list and does not append to it.
    row.Items = {QStringLiteral("old")};
    row.BaseValue = 2;
    row.ChoiceCount = 3;
    FillNumberChoices(row);
    EXPECT_EQ(row.Items, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST(InspectorCommit, NumberRowTakesDecimalsWithinItsLimits)
{
    // A number that can be read is clamped and applied: 70000 becomes 65535 and -3 becomes 0. Text
    // that cannot be read, including an empty one and a number too large for an int, brings back
    // 7. Spaces around the number do not matter.
    struct Case {
        const char* Typed;
        TCommit Kind;
        int Value;
        const char* Shown;
    };
    for (const Case c : {Case{"70000", TCommit::Applied, 65535, "65535"}, Case{" 12 ", TCommit::Applied, 12, "12"},
                         Case{"-3", TCommit::Applied, 0, "0"}, Case{"12a", TCommit::Restored, 7, "7"},
                         Case{"", TCommit::Restored, 7, "7"}, Case{"99999999999", TCommit::Restored, 7, "7"}}) {
        TPropVal row;
        row.PropType = ptVal;
        row.SetMax(65535);
        row.SetValue(7);
        const TCommitResult r = CommitEditText(row, QString::fromLatin1(c.Typed), nullptr);
        EXPECT_EQ(r.Kind, c.Kind) << c.Typed;
        EXPECT_EQ(row.GetValue(), c.Value) << c.Typed;
        EXPECT_EQ(r.EditorText, QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST(InspectorCommit, TypedValueIsCheckedByItsType)
{
    // The type decides how the text is read. Value is an unsigned 32-bit field, so -5 is stored as
    // 4294967291. The hexadecimal "ff" becomes 255 and is rewritten as "FF", while "12345" is
    // 74565 in hexadecimal and goes beyond 65535.
    struct Case {
        int DispType, ValLen;
        const char* Typed;
        TCommit Kind;
        std::uint32_t Value;
        const char* Text;
    };
    for (const Case c : {
             Case{0, 0, "1234", TCommit::Applied, 1234, "1234"},
             Case{0, 0, "70000", TCommit::Refused, 9, "9"}, // beyond 16 bits
             Case{0, 0, "1x", TCommit::Refused, 9, "9"},
             Case{1, 0, "-5", TCommit::Applied, std::uint32_t(-5), "-5"},
             Case{2, 0, "ff", TCommit::Applied, 255, "FF"},
             Case{2, 0, "12345", TCommit::Refused, 9, "9"},
         }) {
        TPropTextVal row;
        row.PropType = ptTextVal;
        row.DispType = c.DispType;
        row.ValLen = c.ValLen;
        // The limits follow the type as well: signed 16-bit for type 1, unsigned 16-bit for the
        // others. The negative minimum is stored in unsigned form.
        row.Max = c.DispType == 1 ? 32767 : 65535;
        row.Min = c.DispType == 1 ? std::uint32_t(-32768) : 0;
        row.Value = 9;
        row.SetText(QStringLiteral("9"));
        const TCommitResult r = CommitEditText(row, QString::fromLatin1(c.Typed), nullptr);
        EXPECT_EQ(r.Kind, c.Kind) << c.Typed;
        EXPECT_EQ(row.Value, c.Value) << c.Typed;
        EXPECT_EQ(row.Text, QString::fromLatin1(c.Text)) << c.Typed;
        if (c.Kind == TCommit::Refused) {
            EXPECT_EQ(r.EditorText, QString::fromLatin1(c.Typed)); // the editor keeps what was typed
        }
    }
}

TEST(InspectorCommit, OtherRowsTakeNoTypedText)
{
    // For these types a commit has to report None and leave the row's text alone.
    for (int type : {ptParent, ptComboTxt, ptTxtDlg, ptDevDlg}) {
        auto row = NewPropItem(type);
        row->SetText(QStringLiteral("kept"));
        EXPECT_EQ(CommitEditText(*row, QStringLiteral("typed"), nullptr).Kind, TCommit::None) << type;
        EXPECT_EQ(row->Text, QStringLiteral("kept"));
    }
}
