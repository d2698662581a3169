// The inspector window driven as a user would: which objects show rows,
// presses by row type, the editor, the pick lists, the dialogs and the
// commit rules, against a page the test holds.
#include "common/codepageentry.h"
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "fillfixture.h"
#include "inspector/advstringgrid.h"
#include "inspector/dlgprop.h"
#include "inspector/dlgprophost.h"
#include "objects/msgtxt.h"
#include "objects/sttxt.h"
#include "platform/gfx/font.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_fill;
using insp::TDlgProp;

namespace {

// Stands in for the program around the inspector: it hands out the page that the test has set up
// and counts the calls that come back.
class FakeHost : public insp::TDlgPropHost {
public:
    // Page is returned by value, so a change to host.Page reaches the inspector when it next asks.
    std::optional<insp::TInspectedPage> InspectedPage() override
    {
        if (!HasPage)
            return std::nullopt;
        return Page;
    }
    void tbPointToClick() override { ++PointerClicks; }
    void TbTextClick() override { ++Applies; } // once per applied edit
    void InspectorClosed(QWidget&) override { ++Closed; }

    bool HasPage = true;
    insp::TInspectedPage Page;
    int PointerClicks = 0;
    int Applies = 0;
    int Closed = 0;
};

// Holds a shown inspector connected to a FakeHost. A test places an object, calls Inspect and then
// presses cells through real mouse events; the results are read from the object, the rows and the
// host's counters.
class DlgPropTest : public FillTest {
protected:
    void SetUp() override
    {
        FillTest::SetUp();
        // The host is installed and its page filled before the window is built and shown, so
        // whatever the window asks meanwhile already has an answer. The previous host is kept for
        // TearDown.
        previousHost_ = insp::SetDlgPropHost(&host);
        host.Page.Data = page.get();
        host.Page.Client = QSize(256, 128);
        host.Page.IgnoreMouseUp = &ignoreMouseUp;
        inspector = std::make_unique<TDlgProp>();
        inspector->resize(300, 500);
        inspector->show();
        // Borrowed from the window; not valid after inspector.reset().
        grid = inspector->AdvStrGrid;
    }
    void TearDown() override
    {
        // The window goes first, while its host is still installed. Then the old host returns, so
        // that no pointer to this fixture's host outlives it.
        inspector.reset();
        insp::SetDlgPropHost(previousHost_);
    }

    // obj becomes the page's current object (count selected) and the
    // inspector is refreshed.
    void Inspect(TKaObj* obj, int count = 1)
    {
        host.Page.CurObj = obj;
        // Without an object the selection is empty, whatever count says.
        host.Page.SelCount = obj ? count : 0;
        // Called directly so that the window reads the page again although it is already showing.
        inspector->FormShow();
    }
    // The test owns the object and has to keep it alive while it is inspected, because
    // host.Page.CurObj is a plain pointer. The bounds set here are the values that later checks
    // expect, such as Left 10.
    std::unique_ptr<TKaObj> Placed(TKaObjType type)
    {
        auto obj = Make(type);
        obj->DotWidth = obj->DotHeight = 1;
        obj->ObjSize = 1;
        obj->SetBounds(10, 10, 40, 16);
        obj->OWidth = 40;
        obj->OHeight = 16;
        return obj;
    }
    // The grid row that shows catalogue row index.
    int GridRowOf(int index) const
    {
        // Catalogue index and grid row differ while a group is closed, since its children are not
        // in VisibleItems. With Position closed, index 5 is grid row 1; with it open, index 5 is
        // grid row 5. Look the row up again after each toggle.
        TPropBase* row = grid->Items.At(index);
        for (std::size_t i = 0; i < grid->VisibleItems.size(); ++i)
            if (grid->VisibleItems[i] == row)
                return int(i);
        ADD_FAILURE() << "row " << index << " not shown";
        // The failure is already recorded; 0 just lets the test run on.
        return 0;
    }
    // The inspector's row at index as class T; fails the test when it is not.
    template <class T>
    T& Row(int index) const
    {
        T* row = grid->Items.RowAs<T>(index);
        EXPECT_NE(row, nullptr) << "row " << index;
        // Gives the reference something valid to point at when the row is missing or of another
        // class, so that the test fails and does not crash.
        static T missing;
        return row ? *row : missing;
    }
    QRect Cell(int col, int gridRow) const { return grid->CellRect(col, gridRow); }
    // The point is in the coordinates of the given widget. For a grid or a list that has to be the
    // viewport, which is where scroll areas receive their mouse events.
    void Click(QWidget* on, QPoint at)
    {
        QTest::mousePress(on, Qt::LeftButton, {}, at);
        QTest::mouseRelease(on, Qt::LeftButton, {}, at);
    }
    // A negative fromRight presses near the left edge at mid-height, clear of the buttons.
    // Otherwise it is the distance from the right edge, near the top of the cell: with x 100 and
    // width 150, a fromRight of 2 presses at x 247, which on a number row is the up button.
    void ClickCell(int col, int gridRow, int fromRight = -1)
    {
        const QRect cell = Cell(col, gridRow);
        const QPoint at = fromRight < 0 ? QPoint(cell.x() + 5, cell.center().y())
                                        : QPoint(cell.x() + cell.width() - 1 - fromRight, cell.y() + 3);
        Click(grid->viewport(), at);
    }
    // Presses near the bottom right corner, in the lower half of the button zone, which is the
    // down button of a number row.
    void ClickDown(int gridRow)
    {
        const QRect cell = Cell(1, gridRow);
        Click(grid->viewport(), QPoint(cell.x() + cell.width() - 5, cell.y() + cell.height() - 3));
    }
    // A press on the group's name toggles it, so a second call closes it again.
    void OpenPosition() { ClickCell(0, 0); }

    FakeHost host;
    std::uint8_t ignoreMouseUp = 0;
    std::unique_ptr<TDlgProp> inspector;
    TAdvStringGrid* grid = nullptr;

private:
    insp::TDlgPropHost* previousHost_ = nullptr;
};

} // namespace

TEST_F(DlgPropTest, OnlyOneSelectedObjectWithACatalogueShowsRows)
{
    auto text = Placed(otStaticText);
    auto other = Placed(otStaticText);
    // Two selected objects leave the inspector without an object, even though CurObj is set.
    Inspect(text.get(), 2);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(inspector->InspectedObj(), nullptr);

    Inspect(text.get());
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(inspector->InspectedObj(), text.get());
    EXPECT_EQ(grid->Items.Count(), 10);
    // A fresh object starts with its first row current, in the value column.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(inspector->PageWidth(), 256);
    EXPECT_EQ(inspector->PageHeight(), 128);
    testing_ui::KeepGrab(*inspector, "inspector-static-text.png");

    auto shape = Placed(otShape);
    Inspect(shape.get());
    // The rows of the text before it have to be gone, not just hidden.
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(grid->Items.Count(), 0);

    Gorm().ViewMode = 2;
    Inspect(text.get());
    EXPECT_EQ(grid->Items.Count(), 0);
    EXPECT_EQ(inspector->InspectedObj(), nullptr);
    // Back to 3, so that the next empty result comes from the missing page and not from the view
    // mode.
    Gorm().ViewMode = 3;

    host.HasPage = false;
    Inspect(text.get());
    EXPECT_EQ(inspector->InspectedObj(), nullptr);
    host.HasPage = true;

    // Kinds without a catalogue table show no rows.
    for (TKaObjType type : {otQuarterDialMeter, otPage}) {
        auto obj = Make(type);
        // Make may return null for a type; such a type is skipped.
        if (!obj)
            continue;
        Inspect(obj.get());
        EXPECT_EQ(grid->rowCount(), 0) << type;
    }
}

TEST_F(DlgPropTest, AFaceTheCodePageCannotHoldIsRefused)
{
    testing_ui::PromptScript prompts;
    testing_codepage::UseRefusalText();
    auto text = Placed(otStaticText);
    Inspect(text.get());
    const gfx::Font before = text->Bmp.canvas().font;
    // The answer is queued before the press, because the dialog opens and is answered inside
    // ClickCell. The same order holds for the other dialog tests.
    prompts.Modal([](QDialog& d) { return testing_codepage::ChooseFace(d); });
    ClickCell(1, GridRowOf(9), 2);
    // A refusal leaves three traces to check: the old font, no applied edit, and exactly one
    // message.
    EXPECT_EQ(text->Bmp.canvas().font, before);
    EXPECT_EQ(host.Applies, 0);
    EXPECT_EQ(prompts.Texts(), QStringList{testing_codepage::kCyrillicRefusal});
}

TEST_F(DlgPropTest, NamePressesSelectTheValueOrToggleAGroup)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    const int shown = grid->rowCount();
    // A press on a plain row's name makes its value cell current.
    ClickCell(0, 1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    OpenPosition();
    // Opening the group adds its four children, X, Y, width and height.
    EXPECT_EQ(grid->rowCount(), shown + 4);
    EXPECT_EQ(grid->currentColumn(), 1);
    OpenPosition();
    EXPECT_EQ(grid->rowCount(), shown);
}

TEST_F(DlgPropTest, NumberButtonsApplyAtOnceWithinTheLimits)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    // The limit is read from the row and not written as a number. The object is then moved to it
    // and inspected again, so that the row loads the new value.
    const int max = Row<TPropVal>(1).GetMax();
    text->SetLeft(max);
    Inspect(text.get());
    OpenPosition();
    ASSERT_EQ(Row<TPropVal>(1).GetValue(), max);
    ClickCell(1, GridRowOf(1), 2); // the up button
    EXPECT_EQ(text->Left(), max);
    // The press counts as an applied edit even though the value was already at its limit and did
    // not move.
    EXPECT_EQ(host.Applies, 1);
    ClickDown(GridRowOf(1));
    EXPECT_EQ(text->Left(), max - 1);
    EXPECT_EQ(host.Applies, 2);
    EXPECT_FALSE(grid->BtnDown); // sprung back at the release
    EXPECT_TRUE(inspector->EdtTxt->isHidden());
}

TEST_F(DlgPropTest, TypedNumbersCommitOnceAndBadOnesAreRestored)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    OpenPosition();
    QLineEdit* edit = inspector->EdtTxt;
    ClickCell(1, GridRowOf(1));
    ASSERT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    EXPECT_LE(edit->width(), Cell(1, GridRowOf(1)).width() - 18); // the buttons stay uncovered

    // Text that is no number brings back the old value, leaves the editor open for another try and
    // applies nothing.
    edit->setText(QStringLiteral("12a"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    EXPECT_EQ(host.Applies, 0);

    edit->setText(QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(text->Left(), 20);
    EXPECT_EQ(host.Applies, 1);
    EXPECT_TRUE(edit->isHidden());
    // Enter has already applied the value and hidden the editor, so the exit that follows a loss
    // of focus must not apply it a second time.
    inspector->EdtTxtExit(); // the focus leaves afterwards
    EXPECT_EQ(host.Applies, 1);

    // Leaving the editor without Enter applies too, once.
    ClickCell(1, GridRowOf(2));
    edit->setText(QStringLiteral("30"));
    inspector->EdtTxtExit();
    // The repeated exit must find nothing left to commit.
    inspector->EdtTxtExit();
    EXPECT_EQ(text->Top(), 30);
    EXPECT_EQ(host.Applies, 2);
}

TEST_F(DlgPropTest, TextChoicesFillFromMessagesAndEmptyAfterAChoice)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    auto& frame = Row<TPropComboTxt>(5);
    ASSERT_GT(frame.ChoiceCount, 1);
    // The texts are loaded when the list opens and dropped after a choice, so Items is empty at
    // all other times checked here.
    EXPECT_TRUE(frame.Items.isEmpty());
    const int gridRow = GridRowOf(5);
    ClickCell(1, gridRow); // outside the button: nothing opens
    EXPECT_TRUE(inspector->PickList->isHidden());
    ClickCell(1, gridRow, 2);
    QListWidget* list = inspector->PickList;
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->count(), frame.ChoiceCount);
    EXPECT_EQ(frame.Items.front(), QStringLiteral("m%1").arg(frame.MsgBase));
    // QRect::bottom() is the last pixel row inside the cell, so the list starts one below it.
    EXPECT_EQ(list->geometry().top(), Cell(1, gridRow).bottom() + 1);
    testing_ui::KeepGrab(*inspector, "inspector-pick-list.png");

    // A press on the button of the open list only closes it.
    ClickCell(1, gridRow, 2);
    EXPECT_TRUE(list->isHidden());
    ClickCell(1, gridRow, 2);
    ASSERT_FALSE(list->isHidden());
    // Picks an entry other than the current one, so that the change can be seen. Entries 0 and 1
    // both exist because ChoiceCount was asserted to be above 1.
    const int choice = frame.ItemIndex == 1 ? 0 : 1;
    Click(list->viewport(), list->visualItemRect(list->item(choice)).center());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(host.Applies, 1);
    EXPECT_EQ(Row<TPropComboTxt>(5).ItemIndex, choice); // read back from the object
    EXPECT_TRUE(Row<TPropComboTxt>(5).Items.isEmpty());
    EXPECT_FALSE(grid->BtnDown);
}

TEST_F(DlgPropTest, CancelledDialogsChangeNothing)
{
    testing_ui::PromptScript prompts;
    auto text = Placed(otStaticText);
    Inspect(text.get());
    const gfx::Font before = text->Bmp.canvas().font;
    prompts.Modal([](QDialog&) { return int(QDialog::Rejected); });
    ClickCell(1, GridRowOf(9), 2);
    EXPECT_EQ(text->Bmp.canvas().font, before);
    EXPECT_EQ(host.Applies, 0);

    prompts.Modal([](QDialog& d) {
        auto* fonts = qobject_cast<QFontDialog*>(&d);
        EXPECT_NE(fonts, nullptr);
        if (fonts) {
            // Starts from the font the dialog was opened with and changes nothing but the size, so
            // that the check of the name below has a meaning.
            QFont f = fonts->currentFont();
            f.setPointSize(14);
            fonts->setCurrentFont(f);
        }
        return int(QDialog::Accepted);
    });
    ClickCell(1, GridRowOf(9), 2);
    EXPECT_EQ(host.Applies, 1);
    ASSERT_NE(Row<TPropFontDlg>(9).Font, nullptr);
    EXPECT_EQ(Row<TPropFontDlg>(9).Font->Size, 14);
    EXPECT_EQ(Row<TPropFontDlg>(9).Font->Name, before.Name); // the face shown for it was kept

    auto picture = Placed(otStaticPicture);
    Inspect(picture.get());
    const QString file = Row<TPropBmpDlg>(5).FileName;
    // An empty path is what a cancelled file dialog returns.
    prompts.File(QString());
    ClickCell(1, GridRowOf(5), 2);
    ASSERT_EQ(prompts.FileRequests.size(), 1u);
    EXPECT_EQ(prompts.FileRequests[0].Filter, QStringLiteral("Bitmaps (*.bmp)"));
    EXPECT_EQ(Row<TPropBmpDlg>(5).FileName, file);
    // Still the one edit from the font dialog; the cancelled file dialog added none.
    EXPECT_EQ(host.Applies, 1);
}

TEST_F(DlgPropTest, GroupsTextListsAndDeviceRowsTakeNoPress)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    // The static text has 10 catalogue rows, so these two land at indexes 10 and 11. GridInitial
    // then rebuilds the shown rows; without it GridRowOf would not find them.
    grid->Items.Add(NewPropItem(ptTxtDlg));
    grid->Items.Add(NewPropItem(ptDevDlg));
    grid->GridInitial();
    for (int index : {10, 11}) {
        // Presses both the value itself and the button zone.
        for (int fromRight : {-1, 2}) {
            ClickCell(1, GridRowOf(index), fromRight);
            EXPECT_TRUE(inspector->EdtTxt->isHidden());
            EXPECT_TRUE(inspector->PickList->isHidden());
        }
    }
    EXPECT_EQ(host.Applies, 0);
}

TEST_F(DlgPropTest, MessageTextsAreCutToTheirWidthAndRefusedValuesStayInTheEditor)
{
    // Fixes every character at 10 pixels so that the cut does not depend on installed fonts. The
    // setting is shared by the whole program, so the previous one is put back at the end.
    const gfx::TextWidthMeasure previous =
        gfx::SetTextWidthMeasure([](const gfx::Font&, const QString& s) { return int(s.size()) * 10; });
    auto msg = Placed(otMessageText);
    Inspect(msg.get());
    QLineEdit* edit = inspector->EdtTxt;

    ClickCell(1, GridRowOf(18));
    ASSERT_FALSE(edit->isHidden());
    // Of the 33 typed characters, 330 pixels wide, the first 25 stay, which is 250 pixels; the END
    // marker is cut off with the rest.
    edit->setText(QString(30, u'x') + QStringLiteral("END"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(host.Applies, 1);
    EXPECT_EQ(Row<TPropText>(18).Text, QString(25, u'x'));

    // A typed-value row of 16-bit unsigned decimals.
    auto* value = static_cast<TPropTextVal*>(grid->Items.Add(NewPropItem(ptTextVal)));
    value->DispType = 0;
    value->Max = 65535;
    value->SetText(QStringLiteral("9"));
    grid->GridInitial();
    ClickCell(1, GridRowOf(grid->Items.Count() - 1));
    EXPECT_EQ(edit->text(), QStringLiteral("9"));
    // 70000 is above Max. Unlike a plain number row, this one neither clamps nor restores: the
    // typed text stays in the open editor, the row keeps 9 and nothing is applied.
    edit->setText(QStringLiteral("70000"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("70000"));
    EXPECT_EQ(value->Text, QStringLiteral("9"));
    EXPECT_EQ(host.Applies, 1);
    gfx::SetTextWidthMeasure(previous);
}

TEST_F(DlgPropTest, ColumnBorderDragsAndEqualColumnsFollowTheWidth)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    EXPECT_EQ(grid->columnWidth(0), grid->columnWidth(1));
    EXPECT_EQ(grid->columnWidth(0), grid->width() / 2 - 3);

    // The right edge of the name column. The press lands one pixel beside it, which is still close
    // enough to take hold of the border.
    const int border = grid->columnWidth(0);
    const int y = Cell(0, 1).center().y();
    QTest::mouseMove(grid->viewport(), QPoint(border + 1, y));
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(border + 1, y));
    EXPECT_TRUE(inspector->ColDragging);
    QTest::mouseMove(grid->viewport(), QPoint(border - 40, y));
    // The new width is the pointer's x position, not the distance dragged, so the one pixel offset
    // of the press does not carry over.
    EXPECT_EQ(grid->columnWidth(0), border - 40);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(border - 40, y));
    EXPECT_FALSE(inspector->ColDragging);

    // Unequal columns: the value column takes what is left.
    inspector->resize(340, 500);
    // Delivers the pending resize events, so that the grid has its new width before it is
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(0), border - 40);
    EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1) + 7, grid->width());
}

TEST_F(DlgPropTest, AFreedObjectIsNotTouched)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    // Opens the pick list of the second grid row, so that the object disappears while a list
    // belonging to it is still open.
    ClickCell(1, 1, 2);
    host.Page.CurObj = nullptr;
    host.Page.SelCount = 0;
    text.reset();
    // The object is already destroyed here. The inspector has to let go of it by asking the host
    // for the page, without reading through its old pointer.
    inspector->FormActivate();
    EXPECT_EQ(inspector->InspectedObj(), nullptr);
    EXPECT_TRUE(inspector->PickList->isHidden());
    EXPECT_GE(host.PointerClicks, 1);
}

TEST_F(DlgPropTest, DockingSplitsTheSiteAndLeavesTheNextPageReleaseAlone)
{
    auto text = Placed(otStaticText);
    Inspect(text.get());
    inspector->FormDockOver(200);
    EXPECT_EQ(grid->columnWidth(0), grid->columnWidth(1));
    // The byte belongs to the test; the inspector reaches it through the pointer in host.Page.
    EXPECT_EQ(ignoreMouseUp, 1);
    EXPECT_EQ(inspector->InspectedObj(), text.get());
    inspector->FormClose();
    EXPECT_EQ(host.Closed, 1);
}
