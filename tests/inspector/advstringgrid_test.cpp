// The property grid: its row list, the cell texts by row type and what it
// paints (looked at through a grab, as a user sees it).
#include "inspector/advstringgrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes a row for the type number, appends it to the grid's list and returns it for further
// set-up. The cast is not checked, so T must be the class that NewPropItem makes for that number.
// Without a parent the row stands at the top level. A new row shows up in the grid after the next
// GridInitial.
template <class T>
T* AddRow(TAdvStringGrid& grid, int type, const char* name, TPropBase* parent = nullptr)
{
    auto* row = static_cast<T*>(grid.Items.Add(NewPropItem(type)));
    row->PropName = QString::fromLatin1(name);
    row->Parent = parent;
    return row;
}

// A cell without an item reads as empty text, so an expected empty string does not tell a missing
// item from a blank one.
QString CellText(const TAdvStringGrid& grid, int row, int col)
{
    const QTableWidgetItem* cell = grid.item(row, col);
    return cell ? cell->text() : QString();
}

// Saves a grab next to the test program, for a person to look at.
void SaveGrab(QWidget& widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    QDir().mkpath(folder);
    widget.grab().save(folder + u'/' + name);
}

// Fills the grid with 14 rows: the Position group with its four children, then nine more at the
// top level. With the group closed the grid shows ten, numbered 0 for Position, 1 Frame, 2
// Address, 3 Station, 4 Font, 5 ON picture, 6 Bit number, 7 Maximum, 8 Picture file and 9 Deeper
// group. The tests rely on these numbers, so a row added in the middle shifts them.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(330, 240);
        grid.SetDefaultColWidth(160);
        grid.SetPropType(0);
        grid.SetVisiblePropType(0);
        position = AddRow<TPropParent>(grid, ptParent, "Position");
        for (const char* name : {"X", "Y", "Width", "Height"}) {
            auto* row = AddRow<TPropVal>(grid, ptVal, name, position);
            row->SetMax(127);
            row->SetValue(30);
        }
        frame = AddRow<TPropComboTxt>(grid, ptComboTxt, "Frame");
        frame->Items = QStringList{QStringLiteral("None"), QStringLiteral("Single")};
        frame->ItemIndex = 1;
        auto* address = AddRow<TPropText>(grid, ptText, "Address");
        address->SetTextIndex(QStringLiteral("D100"), 0);
        auto* station = AddRow<TPropVal>(grid, ptVal, "Station");
        station->SetMax(255);
        station->SetValue(1);
        auto* fontRow = AddRow<TPropFontDlg>(grid, ptFontDlg, "Font");
        // The row keeps a pointer to the fixture's font, and the picture row below does the same
        // with the image list, so both must outlive the rows.
        fontRow->Font = &font;
        auto* lamp = AddRow<TPropComboBmp>(grid, ptComboBmp, "ON picture");
        lamp->Images = &lamps;
        lamp->PictureCount = 18;
        lamp->PictureIndex = 1;
        auto* bit = AddRow<TPropComboVal>(grid, ptComboVal, "Bit number");
        bit->BaseValue = 0;
        bit->ChoiceIndex = 5;
        auto* maximum = AddRow<TPropTextVal>(grid, ptTextVal, "Maximum");
        maximum->SetText(QStringLiteral("32767"));
        AddRow<TPropBmpDlg>(grid, ptBmpDlg, "Picture file")->SetText(QStringLiteral("[None]"));
        inner = AddRow<TPropParent>(grid, ptParent, "Deeper group");
        // The row has no parent, so it is listed at the top level, yet its box is painted further
        // in. That lets a test check the indent without opening a group.
        inner->Level = 2;
        grid.show();
        // Builds the shown rows from the list. Tests call it again after opening a group or
        // cutting the list, as the grid is rebuilt there. Handling the waiting events afterwards
        // lets the window settle before a grab.
        grid.GridInitial();
        QCoreApplication::processEvents();
    }

    // Whether the viewport pixel at the group box's corner of a group row is
    // black: the box's top-left corner sits at (4 + 4 x level, 4) inside the frame.
    QImage Viewport() { return grid.viewport()->grab().toImage(); }
    static bool Black(const QImage& image, QPoint at) { return image.pixelColor(at) == QColor(Qt::black); }

    // Declared before the grid, like the image list, because members are destroyed in reverse
    // order: the grid and its rows go first, while what they point to still exists.
    gfx::Font font; // "MS Sans Serif", 8
    TImageList lamps = LampImageList();
    TAdvStringGrid grid;
    TPropParent* position = nullptr;
    TPropParent* inner = nullptr;
    TPropComboTxt* frame = nullptr;
};

} // namespace

TEST_F(GridFixture, ShowsTopLevelRowsWithTheirValues)
{
    ASSERT_EQ(grid.RowCount(), 10); // the position group is closed
    ASSERT_EQ(grid.VisibleItems.size(), 10u);
    EXPECT_EQ(grid.TotalVisiblePropType, 10);
    // One text for each shown row, in order. The two groups and the picture row have no text, and
    // the bit row shows 5 from its base of 0 and choice 5.
    const QStringList values = {QString(),
                                QStringLiteral("Single"),
                                QStringLiteral("D100"),
                                QStringLiteral("1"),
                                QStringLiteral("{Font:MS Sans Serif,8}"),
                                QString(),
                                QStringLiteral("5"),
                                QStringLiteral("32767"),
                                QStringLiteral("[None]"),
                                QString()};
    for (int row = 0; row < grid.RowCount(); ++row) {
        EXPECT_EQ(CellText(grid, row, 0), grid.VisibleItems[std::size_t(row)]->PropName);
        EXPECT_EQ(CellText(grid, row, 1), values[row]) << row;
    }
    EXPECT_EQ(grid.currentColumn(), 1);
}

TEST_F(GridFixture, OpeningAGroupShowsItsChildren)
{
    position->SetExpanded(true);
    grid.GridInitial();
    // The ten rows plus the four children, which follow directly after their group, so X is row 1.
    ASSERT_EQ(grid.RowCount(), 14);
    EXPECT_EQ(CellText(grid, 1, 0), QStringLiteral("X"));
    EXPECT_EQ(CellText(grid, 1, 1), QStringLiteral("30"));

    // A child hidden under an open group is back at the next rebuild.
    grid.Items.At(2)->SetVisible(false);
    grid.GridInitial();
    EXPECT_EQ(grid.RowCount(), 14);
}

TEST_F(GridFixture, ChoiceTextsByIndexOrMessage)
{
    // The list has two choices, so 7 lies past its end and -1 before its start. Both must give an
    // empty text instead of reading outside the list.
    frame->ItemIndex = 7;
    EXPECT_EQ(TAdvStringGrid::ValueCellText(*frame), QString());
    frame->ItemIndex = -1;
    EXPECT_EQ(TAdvStringGrid::ValueCellText(*frame), QString());
    // With a message base set, the row's own text is shown although the index is still -1.
    frame->MsgBase = 153;
    frame->SetText(QStringLiteral("Double frame"));
    EXPECT_EQ(TAdvStringGrid::ValueCellText(*frame), QStringLiteral("Double frame"));
    // Made without NewPropItem, so its type is set by hand. No font is attached, and the text
    // stored in the row is shown instead.
    TPropFontDlg noFont;
    noFont.PropType = ptFontDlg;
    noFont.SetText(QStringLiteral("{Name:Sans,Size:9}"));
    EXPECT_EQ(TAdvStringGrid::ValueCellText(noFont), QStringLiteral("{Name:Sans,Size:9}"));
}

TEST_F(GridFixture, SelectCellNeedsARowAndRows)
{
    // The column comes first, then the row. A negative row is refused, and so is row 0 in a grid
    // that has no rows.
    EXPECT_FALSE(grid.SelectCell(1, -1));
    EXPECT_TRUE(grid.SelectCell(1, 2));
    TAdvStringGrid empty;
    EXPECT_FALSE(empty.SelectCell(1, 0));
}

TEST_F(GridFixture, SetPropTypeFreesTheRowsBeyond)
{
    // Keeps the first three items, Position, X and Y, of which the closed group shows one. The
    // fixture's frame and inner rows are no longer in the list, so their pointers must not be used
    // from here on.
    grid.SetPropType(3);
    EXPECT_EQ(grid.Items.Count(), 3);
    EXPECT_EQ(grid.Items.TotalPropType, 3);
    grid.GridInitial();
    EXPECT_EQ(grid.RowCount(), 1);
    // A larger number raises the total alone and makes no rows: the list still holds 3 items while
    // the total says 7.
    grid.SetPropType(7);
    EXPECT_EQ(grid.Items.Count(), 3);
    EXPECT_EQ(grid.Items.TotalPropType, 7);
    EXPECT_EQ(grid.FindParent(grid.Items.At(2)), position);
}

TEST_F(GridFixture, PaintsThePlusBoxAtItsLevel)
{
    SaveGrab(grid, QStringLiteral("advstringgrid-closed.png"));
    QImage image = Viewport();
    // CellRect takes the column first, then the row. The box runs from 4 to 12 in both directions,
    // so its centre is at (8,8), and (8,7) belongs to the upright stroke that a minus lacks.
    const QPoint top = grid.CellRect(0, 0).topLeft() + QPoint(1, 1); // inside the frame
    EXPECT_TRUE(Black(image, top + QPoint(4, 4)));
    EXPECT_TRUE(Black(image, top + QPoint(12, 12)));
    EXPECT_TRUE(Black(image, top + QPoint(8, 8)));
    EXPECT_TRUE(Black(image, top + QPoint(8, 7))); // the bar of the plus
    EXPECT_FALSE(Black(image, top + QPoint(6, 6)));

    // At level 2 the box starts at 4 + 4 x 2 = 12 pixels from the left. The second check looks
    // where the left side of a level 0 box would be and must find no black.
    const QPoint deeper = grid.CellRect(0, 9).topLeft() + QPoint(1, 1);
    EXPECT_TRUE(Black(image, deeper + QPoint(4 + 8, 4)));
    EXPECT_FALSE(Black(image, deeper + QPoint(4, 4) + QPoint(0, 2)));

    position->SetExpanded(true);
    grid.GridInitial();
    // Row 0 does not move when the group opens, so its corner worked out above still holds for the
    // new grab.
    grid.setCurrentCell(5, 1);
    QCoreApplication::processEvents();
    SaveGrab(grid, QStringLiteral("advstringgrid-open.png"));
    image = Viewport();
    EXPECT_TRUE(Black(image, top + QPoint(8, 8)));
    EXPECT_FALSE(Black(image, top + QPoint(8, 7))); // a minus now
}

TEST_F(GridFixture, TheCurrentRowShowsItsButton)
{
    // Station (number), ON picture (picture list), Font (dialog), Bit number (numbers)
    for (int row : {3, 5, 4, 6}) {
        grid.setCurrentCell(row, 1);
        // Row 3 is painted with its button held down, the others with it released.
        grid.BtnDown = row == 3;
        QCoreApplication::processEvents();
        SaveGrab(grid, QStringLiteral("advstringgrid-current-%1.png").arg(row));
        const QImage image = Viewport();
        const QRect cell = grid.CellRect(1, row);
        int dark = 0;
        // Counts dark pixels inside the button and leaves out a margin along its edges, so that a
        // dark border does not pass for an arrow or dots.
        for (int x = cell.right() - TAdvStringGrid::kButtonWidth + 2; x < cell.right() - 1; ++x)
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                dark += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        EXPECT_GT(dark, 2) << "no arrow or dots in the button of row " << row;
        // the text stays clear of the button zone
        EXPECT_EQ(image.pixelColor(cell.right() - TAdvStringGrid::kButtonWidth - 1, cell.top() + 9).lightness() < 80,
                  false)
            << row;
    }
    // other rows keep the face colour with no button
    const QRect other = grid.CellRect(1, 1);
    // Row 1 was not among the rows made current in the loop, so its right end must show the plain
    // face colour.
    EXPECT_EQ(Viewport().pixelColor(other.right() - 8, other.center().y()), grid.palette().color(QPalette::Button));
}

TEST_F(GridFixture, PressesGoToTheOwnerAfterTheCellBecomesCurrent)
{
    QSignalSpy downs(&grid, &TAdvStringGrid::MouseDown);
    const QPoint at = grid.CellRect(1, 3).center();
    int currentAtPress = -1;
    // Reads the current row at the moment the signal arrives. Checking after the click would not
    // show whether the cell became current before or after the owner was told.
    QObject::connect(&grid, &TAdvStringGrid::MouseDown, &grid,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { currentAtPress = grid.currentRow(); });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(currentAtPress, 3);
    // The third argument of the signal is x in viewport pixels, the same coordinates that
    // MouseToCell takes below.
    EXPECT_EQ(downs.at(0).at(2).toInt(), at.x());
    int col = 0, row = 0;
    grid.MouseToCell(at.x(), at.y(), col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 3);
    // A point far below the last row gives row -1, a value that SelectCell refuses.
    grid.MouseToCell(5, 2000, col, row);
    EXPECT_EQ(row, -1);
}
