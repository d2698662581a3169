// The rules under the page list, the zoom commands, the menus' own states
// and the forwarding of edit commands, without a window.
#include "mainwin/editforward.h"
#include "mainwin/menustate.h"
#include "mainwin/pagenumbering.h"
#include "mainwin/zoom.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using mw::TChange;

// The last change a rule makes to name (later changes win), or none.
std::string Last(const std::vector<mw::TControlChange>& changes, const char* name, TChange a, TChange b)
{
    // The dash means that no change of kind a or b names the control. It also survives when the
    // control appears only with other kinds of change, so Enabled gives "-" for an item that was
    // merely checked. The loop runs to the end without a break, which is what lets a later change
    // win.
    std::string found = "-";
    for (const mw::TControlChange& c : changes)
        if (std::strcmp(c.Name, name) == 0 && (c.Change == a || c.Change == b))
            found = c.Change == a ? "a" : "b";
    return found;
}
// Three answers rather than a bool: a test can tell an item that the rule switched off from one
// that it left as it was. Checked and Shown work the same way on their own pairs of changes.
std::string Enabled(const std::vector<mw::TControlChange>& c, const char* name)
{
    const std::string s = Last(c, name, TChange::Enable, TChange::Disable);
    return s == "a" ? "on" : s == "b" ? "off" : "-";
}
std::string Checked(const std::vector<mw::TControlChange>& c, const char* name)
{
    const std::string s = Last(c, name, TChange::Check, TChange::Uncheck);
    return s == "a" ? "checked" : s == "b" ? "unchecked" : "-";
}
std::string Shown(const std::vector<mw::TControlChange>& c, const char* name)
{
    const std::string s = Last(c, name, TChange::Show, TChange::Hide);
    return s == "a" ? "shown" : s == "b" ? "hidden" : "-";
}

// The usual starting state: page records, page windows and a current page are all there. Tests
// take a copy and clear or set single fields, so a default changed here shifts the meaning of most
// menu tests below.
mw::TMenuState Project(int viewMode = 3)
{
    mw::TMenuState s;
    s.ViewMode = viewMode;
    s.HasPageRecs = true;
    s.HasPageWins = true;
    s.HasHmPage = true;
    return s;
}

} // namespace

TEST(PageNumbering, InsertDeleteAndMoveRenumberEveryPage)
{
    // The three rules take different numbers of arguments. Wrapping each in a lambda without
    // captures lets it convert to the one function pointer type; insert and delete ignore the
    // third argument, and B is 0 in their rows.
    struct Case {
        const char* What;
        int (*Rule)(int, int, int);
        int A, B;
        std::vector<int> Expected; // new numbers of pages 0..3
    };
    // Expected is indexed by the old number, and -1 marks the deleted page. Moving 0 to 2 gives
    // {2, 0, 1, 3}: page 0 becomes 2, pages 1 and 2 step down to 0 and 1, and page 3 lies outside
    // the range and stays. Inserting at 4, just past the last page, renumbers nothing.
    const Case cases[] = {
        {"insert at 1", [](int n, int a, int) { return mw::NumberAfterInsert(n, a); }, 1, 0, {0, 2, 3, 4}},
        {"insert at 0", [](int n, int a, int) { return mw::NumberAfterInsert(n, a); }, 0, 0, {1, 2, 3, 4}},
        {"insert at the end", [](int n, int a, int) { return mw::NumberAfterInsert(n, a); }, 4, 0, {0, 1, 2, 3}},
        {"delete 1", [](int n, int a, int) { return mw::NumberAfterDelete(n, a); }, 1, 0, {0, -1, 1, 2}},
        {"delete the last", [](int n, int a, int) { return mw::NumberAfterDelete(n, a); }, 3, 0, {0, 1, 2, -1}},
        {"move 0 to 2", [](int n, int f, int t) { return mw::NumberAfterMove(n, f, t); }, 0, 2, {2, 0, 1, 3}},
        {"move 3 to 1", [](int n, int f, int t) { return mw::NumberAfterMove(n, f, t); }, 3, 1, {0, 2, 3, 1}},
        {"move to itself", [](int n, int f, int t) { return mw::NumberAfterMove(n, f, t); }, 2, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<int> got;
        for (int n = 0; n < 4; ++n)
            got.push_back(c.Rule(n, c.A, c.B));
        EXPECT_EQ(got, c.Expected);
    }
}

// Two functions describe the same move: MoveEntry reorders the records, NumberAfterMove only
// computes numbers. If they disagreed, a reference renumbered by one would point at the wrong
// record in the other.
TEST(PageNumbering, MovedRecordsAgreeWithTheNewNumbers)
{
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            std::vector<int> pages{0, 1, 2, 3}; // each record holds its old number
            // For 0 to 2 the list becomes {1, 2, 0, 3}. NumberAfterMove(0, 0, 2) is 2, and entry 2
            // does hold the old number 0.
            mw::MoveEntry(pages, from, to);
            for (int old = 0; old < 4; ++old)
                EXPECT_EQ(pages[std::size_t(mw::NumberAfterMove(old, from, to))], old) << from << "->" << to;
        }
    std::vector<int> pages{0, 1};
    // A target past the end and a negative source must both leave the list untouched, neither
    // clamped to the nearest page nor applied in part.
    mw::MoveEntry(pages, 0, 5);
    mw::MoveEntry(pages, -1, 0);
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
}

TEST(PageNumbering, EntriesShowTheNumberAndTheTitleAfterTheFirstColon)
{
    // The colon is written even when the title is empty, so that TitleOfEntry can still find where
    // the number ends.
    EXPECT_EQ(mw::PageEntryText(0, QString()), QStringLiteral("0:"));
    EXPECT_EQ(mw::PageEntryText(12, QStringLiteral("A:B")), QStringLiteral("12:A:B"));
    // Only the first colon separates, so a title with a colon of its own comes back whole.
    EXPECT_EQ(mw::TitleOfEntry(QStringLiteral("12:A:B")), QStringLiteral("A:B"));
    // QString compares a null and an empty string as equal, so this check and the next accept
    // either.
    EXPECT_EQ(mw::TitleOfEntry(QStringLiteral("3:")), QString());
    EXPECT_EQ(mw::TitleOfEntry(QStringLiteral("no colon")), QString());
}

TEST(Zoom, StepsStopAtTheEndsAndTheButtonsFollow)
{
    // Each sequence starts at one end of the scale and feeds every result into the next step.
    std::vector<int> in{1}, out{16};
    // Four steps lead from one end to the other; the fifth shows that the end value repeats
    // instead of doubling to 32 or halving to 0.
    for (int i = 0; i < 5; ++i) {
        in.push_back(mw::ZoomIn(in.back()));
        out.push_back(mw::ZoomOut(out.back()));
    }
    EXPECT_EQ(in, (std::vector<int>{1, 2, 4, 8, 16, 16}));
    EXPECT_EQ(out, (std::vector<int>{16, 8, 4, 2, 1, 1}));

    // The first flag is for zooming in, the second for zooming out: at 1 there is only in, at 16
    // only out.
    EXPECT_EQ(mw::ZoomButtons(1), (mw::TZoomButtons{true, false}));
    for (int z : {2, 4, 8})
        EXPECT_EQ(mw::ZoomButtons(z), (mw::TZoomButtons{true, true})) << z;
    // 3 and 0 are not zoom steps; they get the same buttons as 16.
    for (int z : {16, 3, 0})
        EXPECT_EQ(mw::ZoomButtons(z), (mw::TZoomButtons{false, true})) << z;
    EXPECT_STREQ(mw::PageZoomItem(8), "Mm800");
    // Values without an item of their own, such as 5, 0 or 32, fall back to the item for 16, so
    // the result is a usable name for them too.
    for (int z : {16, 5, 0, 32})
        EXPECT_STREQ(mw::PageZoomItem(z), "Mm1600") << z;
}

TEST(MenuStates, FileMenu)
{
    // A default state stands for no open project: saving and closing are off, while MmMenuSet
    // stays available.
    mw::TMenuState none;
    auto c = mw::FileMenuState(none);
    for (const char* item : {"MmSave", "MmPgDataSave", "MmSaveAs", "MmClosePrj"})
        EXPECT_EQ(Enabled(c, item), "off") << item;
    EXPECT_EQ(Enabled(c, "MmMenuSet"), "on");

    c = mw::FileMenuState(Project());
    for (const char* item : {"MmSave", "MmPgDataSave", "MmSaveAs", "MmClosePrj"})
        EXPECT_EQ(Enabled(c, item), "on") << item;

    mw::TMenuState userMenus; // view mode 2, user-menu records, no pages
    userMenus.ViewMode = 2;
    userMenus.HasUserMenuRecs = true;
    c = mw::FileMenuState(userMenus);
    EXPECT_EQ(Enabled(c, "MmSave"), "on");
    EXPECT_EQ(Enabled(c, "MmClosePrj"), "on");
    EXPECT_EQ(Enabled(c, "MmSaveAs"), "off");
    EXPECT_EQ(Enabled(c, "MmPgDataSave"), "off");

    // For these two PlcType values the File and Tool menus both return the EnableMainControls
    // list. Comparing whole vectors also fixes the order and the absence of extra changes.
    for (int machine : {95, 99}) {
        mw::TMenuState keys = Project();
        keys.PlcType = std::int16_t(machine);
        EXPECT_EQ(mw::FileMenuState(keys), mw::EnableMainControls()) << machine;
        EXPECT_EQ(mw::ToolMenuState(keys), mw::EnableMainControls()) << machine;
    }
    // An ordinary project gets no changes from the Tool menu, so the list above is due to PlcType.
    EXPECT_TRUE(mw::ToolMenuState(Project()).empty());
}

TEST(MenuStates, EditMenu)
{
    // An empty list means that opening the menu changes nothing, which is not the same as
    // switching its items off.
    for (int mode : {1, 2})
        EXPECT_TRUE(mw::EditMenuState(Project(mode)).empty()) << mode;

    // HasPageRecs stays true here, so a page can still be added while everything that acts on an
    // open page is off.
    mw::TMenuState noWindow = Project();
    noWindow.HasPageWins = false;
    noWindow.HasHmPage = false;
    auto c = mw::EditMenuState(noWindow);
    EXPECT_EQ(Enabled(c, "MmAddPg"), "on");
    for (const char* item : {"MmPgData", "MmPgJump", "MmHide", "MmUndo", "MmDel", "MmPaste", "MmSelAll"})
        EXPECT_EQ(Enabled(c, item), "off") << item;

    c = mw::EditMenuState(Project());
    EXPECT_EQ(Enabled(c, "MmAddPg"), "on");
    EXPECT_EQ(Enabled(c, "MmSelAll"), "-"); // an empty page leaves it as it is
    mw::TMenuState objects = Project();
    // Project() leaves the object count alone; with objects on the page the rule enables the item
    // explicitly.
    objects.HmPageObjects = 2;
    EXPECT_EQ(Enabled(mw::EditMenuState(objects), "MmSelAll"), "on");
}

TEST(MenuStates, ViewMenuChecksTheVisibleToolBars)
{
    mw::TMenuState s = Project();
    // Alternating values: a tool bar that took its neighbour's flag would get the wrong mark.
    s.ToolBarsVisible = {true, false, true, false, true};
    auto c = mw::ViewMenuState(s);
    EXPECT_EQ(Enabled(c, "MmFullScrnNpoint"), "on");
    EXPECT_EQ(Checked(c, "StandTbarSet"), "checked");
    EXPECT_EQ(Checked(c, "ObjTBarSet"), "unchecked");
    EXPECT_EQ(Checked(c, "PostTBarSet"), "checked");

    // The visibility flags are still set, yet without page windows the rule leaves the check marks
    // alone.
    s.HasPageWins = false;
    c = mw::ViewMenuState(s);
    EXPECT_EQ(Enabled(c, "MmFullScreen"), "off");
    EXPECT_EQ(Checked(c, "StandTbarSet"), "-");
}

TEST(MenuStates, PageSettingsMenu)
{
    mw::TMenuState s = Project();
    auto c = mw::PageSetMenuState(s);
    EXPECT_EQ(Shown(c, "MmHide"), "shown");
    for (const char* item : {"MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmPgPageWriteSet"})
        EXPECT_EQ(Enabled(c, item), "on") << item;

    // Both flags are set in one step, so these checks do not tell which of them hides MmHide or
    // switches off MmPgJump. MmFunKeyEt stays on with both.
    s.EnableUDChecked = true;
    s.ParaRecSet = true;
    c = mw::PageSetMenuState(s);
    EXPECT_EQ(Shown(c, "MmHide"), "hidden");
    EXPECT_EQ(Enabled(c, "MmPgJump"), "off");
    EXPECT_EQ(Enabled(c, "MmFunKeyEt"), "on");

    for (mw::TMenuState off : {Project(1), Project(2)})
        EXPECT_EQ(Enabled(mw::PageSetMenuState(off), "MmPgPageWriteSet"), "off");
    mw::TMenuState noWindow = Project();
    noWindow.HasPageWins = false;
    EXPECT_EQ(Enabled(mw::PageSetMenuState(noWindow), "MmPgJump"), "off");
}

TEST(MenuStates, GlobalSettingsMenu)
{
    mw::TMenuState s = Project();
    s.ParaRecSet = true;
    s.SysFunKeyUsed = true;
    // Without a clock in the panel, MmClock is hidden and also explicitly unchecked, so no old
    // mark is left on it.
    s.HasRtc = false;
    auto c = mw::GlobalSetMenuState(s);
    EXPECT_EQ(Checked(c, "MmParaset"), "checked");
    EXPECT_EQ(Enabled(c, "MmSysPgChgSet"), "off");
    EXPECT_EQ(Enabled(c, "MmSysFunKeySet"), "on");
    EXPECT_EQ(Checked(c, "MmSysFunKeySet"), "checked");
    EXPECT_EQ(Checked(c, "MmClock"), "unchecked");
    EXPECT_EQ(Shown(c, "MmClock"), "hidden");

    // ParaRecSet and SysFunKeyUsed carry over from above. In mode 2 the items go off while the
    // marks still follow the records.
    s.ViewMode = 2;
    s.HasRtc = true;
    s.ClockRecSet = true;
    c = mw::GlobalSetMenuState(s);
    EXPECT_EQ(Enabled(c, "MmSysPgChgSet"), "off");
    EXPECT_EQ(Enabled(c, "MmParaset"), "off");
    EXPECT_EQ(Checked(c, "MmParaset"), "checked"); // marks in every mode
    EXPECT_EQ(Checked(c, "MmClock"), "checked");
    EXPECT_EQ(Shown(c, "MmClock"), "shown");

    // A fresh project has MmSysPgChgSet on, so the first "off" above came from the fields set
    // there and not from mode 3.
    s = Project();
    EXPECT_EQ(Enabled(mw::GlobalSetMenuState(s), "MmSysPgChgSet"), "on");
}

// The rule only names the window to refresh, and names none when that window is missing: mode 3
// depends on HasHmPage, mode 1 on HasFirstPage.
TEST(MenuStates, SettingsMenuRefreshesTheWindowOfTheMode)
{
    EXPECT_EQ(mw::SettingMenuRefresh(Project()), mw::TEditStateRefresh::ScreenPage);
    mw::TMenuState s = Project();
    s.HasHmPage = false;
    EXPECT_EQ(mw::SettingMenuRefresh(s), mw::TEditStateRefresh::None);
    s = Project(1);
    EXPECT_EQ(mw::SettingMenuRefresh(s), mw::TEditStateRefresh::None);
    s.HasFirstPage = true;
    EXPECT_EQ(mw::SettingMenuRefresh(s), mw::TEditStateRefresh::BootPage);
}

TEST(EditForwarding, EachCommandGoesToTheWindowOfTheViewMode)
{
    using enum mw::TEditCommand;
    using T = mw::TEditTarget;
    // Each row gives the expected window for view modes 1, 2 and 3. The modes do not follow one
    // pattern: MultiCopy goes to HmPage already in mode 2, while StepLeft has no target there.
    const struct {
        mw::TEditCommand Command;
        T Mode1, Mode2, Mode3;
    } cases[] = {
        {Delete, T::ImagePage, T::ImagePage, T::HmPage},  {Undo, T::ImagePage, T::ImagePage, T::HmPage},
        {SelectAll, T::ImagePage, T::ImagePage, T::HmPage}, {ToTop, T::FirstPage, T::ImagePage, T::HmPage},
        {MultiCopy, T::FirstPage, T::HmPage, T::HmPage},  {CopyAll, T::None, T::None, T::HmPage},
        {PasteAll, T::None, T::None, T::HmPage},          {StepLeft, T::ImagePage, T::None, T::HmPage},
        {SideRight, T::ImagePage, T::None, T::HmPage},    {Key, T::None, T::None, T::HmPage},
    };
    for (const auto& c : cases) {
        // The cast gives a failing row a printable number, the command's enum value.
        SCOPED_TRACE(int(c.Command));
        EXPECT_EQ(mw::ForwardTarget(c.Command, 1), c.Mode1);
        EXPECT_EQ(mw::ForwardTarget(c.Command, 2), c.Mode2);
        EXPECT_EQ(mw::ForwardTarget(c.Command, 3), c.Mode3);
        // A mode outside 1 to 3 forwards nowhere, whatever the command.
        EXPECT_EQ(mw::ForwardTarget(c.Command, 0), T::None);
    }
    // Every command has its one row.
    for (const mw::TForwardRule& rule : mw::ForwardTable())
        EXPECT_EQ(&mw::ForwardRule(rule.Command), &rule);
    // The two flags are independent: Delete sets both, Undo only the one for the text tool bar,
    // SelectAll only the one for state and font.
    EXPECT_TRUE(mw::ForwardRule(Delete).DisablesTextToolBar && mw::ForwardRule(Delete).DisablesStateAndFont);
    EXPECT_TRUE(mw::ForwardRule(Undo).DisablesTextToolBar && !mw::ForwardRule(Undo).DisablesStateAndFont);
    EXPECT_TRUE(!mw::ForwardRule(SelectAll).DisablesTextToolBar && mw::ForwardRule(SelectAll).DisablesStateAndFont);
}
