#pragma once
// The inspector window's geometry and the commit rules of its in-place
// editor, without the window: column widths as the window resizes, the
// border drag between the columns, where a pick list opens, the button zone
// of a value cell, and what a typed text does to the row it was typed into.
#include <QRect>
#include <QString>
#include <optional>

class TKaObj;
class TPropBase;
class TPropComboVal;
class TPropVal;

namespace insp {

inline constexpr int kButtonZone = 18; // the right end of a value cell
inline constexpr int kUpButtonHeight = 9; // the upper part of a number row's zone
inline constexpr int kMinPickListWidth = 50;
inline constexpr int kMinColumnWidth = 26; // a border drag narrows no column below this
inline constexpr int kMessageTextWidth = 250; // pixels a message object's text may take

struct TColumnWidths {
    int Col0 = 0;
    int Col1 = 0;
    bool operator==(const TColumnWidths&) const = default;
};

// The columns after the grid took its size: equal columns stay equal (half
// the width less 3, or less 12 with a scroll bar), else the value column
// takes what column 0 leaves. The rows fit without a scroll bar when
// (rowHeight + 1) x visibleRows < gridHeight - 2. Equal columns narrower
// than nameWidth give column 0 that width, as far as the value column keeps
// its minimum: names are not cut while the user has not set the border.
TColumnWidths FitColumns(int gridWidth, int gridHeight, int rowHeight, int visibleRows, TColumnWidths now,
                         int nameWidth = 0);

// The columns with the border dragged to x; none when the move would narrow
// a column already below the minimum.
std::optional<TColumnWidths> DragColumnBorder(TColumnWidths now, int x);
// x lies within 3 pixels of the border after column 0.
bool OnColumnBorder(int col0, int x);

// Where a pick list of listHeight opens by cell, inside the grid (its
// bottom edge gridBottom, exclusive): under the cell where it fits, else
// above it where it fits there, else on the side with more room, cut to it
// (the list scrolls). It takes at least the minimum width.
QRect PickListRect(const QRect& cell, int listHeight, int gridBottom);
// Heights of a list of texts or numbers and of a list of pictures.
inline int TextListHeight(int count, int itemHeight) { return count * itemHeight + 4; }
inline int PictureListHeight(int count, int itemHeight) { return itemHeight * count + 8; }

// x lies in the button zone of cell; y in its up button.
bool InButtonZone(const QRect& cell, int x);
bool InUpButton(const QRect& cell, int y);

// A number row's up or down button: one step, kept within its limits.
void StepNumber(TPropVal& row, bool up);
// Items := BaseValue, BaseValue + 1, ... (ChoiceCount texts).
void FillNumberChoices(TPropComboVal& row);

// What committing the editor's text did.
enum class TCommit {
    None, // the row takes no typed text
    Applied, // the row holds the new value: write the rows into the object
    Restored, // the text was no value: editor and cell show the row's text again
    Refused, // the value is out of its type: the cell shows the row's text, the editor keeps the typed one
};
struct TCommitResult {
    TCommit Kind = TCommit::None;
    QString EditorText; // what the editor shows afterwards
};
// The editor's text committed into row, a row of obj (obj may be null).
TCommitResult CommitEditText(TPropBase& row, const QString& text, const TKaObj* obj);

} // namespace insp
