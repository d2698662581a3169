// Inspector rows: limits of number and value rows, visibility under a group,
// the row factory and the owned row list.
#include "objects/propbase.h"

#include <gtest/gtest.h>

// With the limits crossed, the two checks disagree. Setting 5 finds it above the maximum and
// stores 0. Reading finds 0 below the minimum, returns 1 and also writes it back to Value, so
// reading a row can change it.
TEST(PropVal, MaxBelowMinStoresMaxThenReadsMin)
{
    TPropVal row;
    row.SetMax(0);
    row.SetMin(1);
    row.SetValue(5);
    EXPECT_EQ(row.Value, 0);
    EXPECT_EQ(row.GetValue(), 1);
    EXPECT_EQ(row.Value, 1);
}

TEST(PropVal, KeepsValuesWithinItsLimits)
{
    TPropVal row;
    row.SetMax(65535);
    row.SetMin(8);
    // 70000 is cut to the maximum and -3 is raised to the minimum, while 100 passes unchanged.
    row.SetValue(70000);
    EXPECT_EQ(row.GetValue(), 65535);
    row.SetValue(-3);
    EXPECT_EQ(row.GetValue(), 8);
    row.SetValue(100);
    EXPECT_EQ(row.GetValue(), 100);
    EXPECT_TRUE(row.SpinUp);
}

TEST(PropTextVal, ComparesAsItsTypeAndWidthReadThem)
{
    struct Case {
        const char* what;
        int dispType, valLen;
        std::uint32_t max, min, value, stored;
    };
    // Values are kept as 32-bit patterns, and type and width decide how they compare. For type 7
    // at length 0, 0x10005 counts as its low 16 bits, 5, and is raised to 10; read whole it would
    // be cut to 100. For the signed 32-bit row, -60 is below -50, although its pattern is a large
    // unsigned number. With length 2 the limits don't apply.
    const Case cases[] = {
        // 65535 is -1 in 16 bits, inside -32768..32767: kept whole
        {"signed 16 keeps 65535", 1, 0, 32767, std::uint32_t(-32768), 65535, 65535},
        {"signed 16 above", 1, 0, 100, 0, 200, 100},
        {"float 16 below", 7, 0, 100, 10, 0x10005, 10},
        {"signed 32 below", 1, 1, 100, std::uint32_t(-50), std::uint32_t(-60), std::uint32_t(-50)},
        {"signed 32 inside", 1, 1, 100, std::uint32_t(-50), std::uint32_t(-10), std::uint32_t(-10)},
        {"signed, length 2 unchecked", 1, 2, 10, 0, 99999, 99999},
        {"unsigned -1 is large", 0, 0, 65535, 0, std::uint32_t(-1), 65535},
        {"hex below", 2, 1, 0xFFFF, 0x10, 5, 0x10},
        {"BCD inside", 3, 0, 0x9999, 0, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        TPropTextVal row;
        // Type, width and limits have to be in place before the value is set, because together
        // they decide what is kept.
        row.DispType = c.dispType;
        row.ValLen = c.valLen;
        row.Max = c.max;
        row.Min = c.min;
        row.SetValue(c.value);
        EXPECT_EQ(row.GetValue(), c.stored) << c.what;
    }
}

TEST(NewPropItem, MakesTheClassOfEachTypeAndNothingElse)
{
    // The return type must be written out. Without it the branches would return different pointer
    // types and the lambda would not compile.
    const auto isClass = [](int type, TPropBase* row) -> bool {
        switch (type) {
        case 0: return dynamic_cast<TPropParent*>(row);
        case 1: return dynamic_cast<TPropText*>(row);
        case 2: return dynamic_cast<TPropVal*>(row);
        case 3: return dynamic_cast<TPropComboTxt*>(row);
        case 4: return dynamic_cast<TPropComboBmp*>(row);
        case 5: return dynamic_cast<TPropTxtDlg*>(row);
        case 6: return dynamic_cast<TPropBmpDlg*>(row);
        case 7: return dynamic_cast<TPropFontDlg*>(row);
        case 8: return dynamic_cast<TPropDevDlg*>(row);
        case 9: return dynamic_cast<TPropTextVal*>(row);
        case 10: return dynamic_cast<TPropComboVal*>(row);
        }
        // A type without a branch fails the check, so extending the loop below also needs a new
        // case here.
        return false;
    };
    for (int type = 0; type <= 10; ++type) {
        const auto row = NewPropItem(type);
        ASSERT_TRUE(row) << type;
        EXPECT_EQ(row->PropType, type);
        EXPECT_TRUE(isClass(type, row.get())) << type;
        EXPECT_TRUE(row->Visible);
        EXPECT_EQ(row->Parent, nullptr);
    }
    // 256 would turn into 0 and -1 into 255 if the type were cut to a byte, so the whole number
    // must be tested.
    for (int type : {11, 255, 256, -1})
        EXPECT_EQ(NewPropItem(type), nullptr) << type;

    const auto combo = NewPropItem(ptComboTxt);
    // No entry is chosen at first. The index is -1, because 0 would already mean the first one.
    EXPECT_EQ(static_cast<TPropComboTxt&>(*combo).ItemIndex, -1);
    const auto pictures = NewPropItem(ptComboBmp);
    EXPECT_EQ(static_cast<TPropComboBmp&>(*pictures).PictureIndex, -1);
    const auto numbers = NewPropItem(ptComboVal);
    EXPECT_EQ(static_cast<TPropComboVal&>(*numbers).ChoiceIndex, -1);
}

namespace {

// A position group with two children, then two top-level rows.
TPropList GroupOfTwo()
{
    TPropList list;
    list.SetPropType(0);
    TPropBase* group = list.Add(NewPropItem(ptParent));
    // Add returns the row it has taken over, so the parent can be linked afterwards. Parent only
    // points to the group, so the group has to stay in the list as long as its children use it.
    for (int i = 0; i < 2; ++i)
        list.Add(NewPropItem(ptVal))->Parent = group;
    list.Add(NewPropItem(ptText));
    list.Add(NewPropItem(ptComboTxt));
    return list;
}

} // namespace

TEST(PropList, ChildrenFollowTheirGroup)
{
    TPropList list = GroupOfTwo();
    // The three are the group itself and the two top-level rows. Opening the group adds its two
    // children.
    EXPECT_EQ(list.VisibleRows().size(), 3u); // the group is closed

    static_cast<TPropParent*>(list.At(0))->SetExpanded(true);
    EXPECT_EQ(list.VisibleRows().size(), 5u);

    // Hiding a child lasts only until the next walk asks again.
    list.At(1)->SetVisible(false);
    EXPECT_FALSE(list.At(1)->Visible);
    // The walk not only counts: it sets Visible of each child again from the state of its group,
    // which undoes the hiding above.
    EXPECT_EQ(list.VisibleRows().size(), 5u);
    EXPECT_TRUE(list.At(1)->Visible);

    // A top-level row stays hidden.
    list.At(3)->SetVisible(false);
    EXPECT_EQ(list.VisibleRows().size(), 4u);
}

TEST(PropList, BaseRowsIgnoreTheirGroup)
{
    TPropList list;
    TPropBase* group = list.Add(NewPropItem(ptParent));
    TPropBase* plain = list.Add(std::make_unique<TPropBase>());
    plain->Parent = group;
    // The group is closed, yet the row is visible. TPropBase itself does not ask its parent; the
    // rows made by the factory in the test above do.
    EXPECT_TRUE(plain->IsVisible());
}

TEST(PropList, SetPropTypeCutsBackOnly)
{
    TPropList list = GroupOfTwo();
    ASSERT_EQ(list.Count(), 5);
    // This pointer shows later that cutting the list keeps the remaining rows themselves and does
    // not build new ones.
    TPropBase* kept = list.At(2);

    // A number above the count is only recorded in TotalPropType, and no rows are added to reach
    // it.
    list.SetPropType(7);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.TotalPropType, 7);

    list.SetPropType(3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(2), kept);
    // An index past the end gives null, so a caller can ask without checking the count first.
    EXPECT_EQ(list.At(3), nullptr);
    EXPECT_EQ(list.TotalPropType, 3);

    // A negative number empties the list, just as zero would.
    list.SetPropType(-2);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PropList, FindParentIsTheNearestGroupAtOrBefore)
{
    TPropList list;
    TPropBase* loose = list.Add(NewPropItem(ptText));
    TPropBase* group = list.Add(NewPropItem(ptParent));
    TPropBase* child = list.Add(NewPropItem(ptVal));
    // The search starts at the row itself, so a group is its own answer. A row with no group
    // before it gets null.
    EXPECT_EQ(list.FindParent(group), group);
    EXPECT_EQ(list.FindParent(child), group);
    EXPECT_EQ(list.FindParent(loose), nullptr);
    TPropText outside;
    EXPECT_EQ(list.FindParent(&outside), group); // searched from the end
    EXPECT_EQ(TPropList().FindParent(&outside), nullptr);
}

TEST(PropComboBmp, PicturesFromTheListOrTheLibrary)
{
    const TImageList lamps = LampImageList();
    ASSERT_EQ(lamps.size(), 18u);
    for (const auto& lamp : lamps) {
        EXPECT_EQ(lamp.Width(), 16);
        EXPECT_EQ(lamp.Height(), 16);
    }

    TPropComboBmp row;
    // The row only points to the list, so the list must outlive it.
    row.Images = &lamps;
    row.PictureCount = 18;
    row.PictureIndex = 3;
    EXPECT_EQ(row.Picture().Image(), lamps[3].Image());
    // 18 is the first index past the 18 pictures. An index outside the range gives an empty
    // picture.
    for (int outside : {-1, 18, 255}) {
        row.PictureIndex = outside;
        EXPECT_TRUE(row.Picture().Empty()) << outside;
    }

    TPropComboBmp unit;
    // Without an image list the picture is found by name, as the prefix followed by the index plus
    // one.
    unit.ResPrefix = QStringLiteral("STIME_");
    unit.PictureCount = 3;
    unit.PictureIndex = 0;
    EXPECT_FALSE(unit.Picture().Empty()); // "STIME_1"
    // Index 3 would name "STIME_4", which does exist in the library. The empty result therefore
    // comes from PictureCount and not from a failed lookup.
    unit.PictureIndex = 3;
    EXPECT_TRUE(unit.Picture().Empty());
}
