#pragma once
// What the main window shows of the current page's selection: which edit
// commands, tool buttons and popup items are on, and for one selected
// object its states, the text of the shown state and its panel font. One
// value, computed from the page and what the main window tells; the page
// window applies it to its popup and the page host to the main window.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TKaObj;
class THmPageData;

namespace ed {

// The state list of the main window's text tool bar.
struct TStateBox {
    bool Enabled = false;
    QStringList Items;
    int Chosen = -1; // none
    bool operator==(const TStateBox&) const = default;
};

// The text box of the shown state (a static text's first line).
struct TTextBox {
    bool Enabled = false;
    bool LineUpDownShown = false; // the line up-down of a static text
    QString Text;
    bool operator==(const TTextBox&) const = default;
};

// The panel-font list: 0 "5x8", 1 "8x8", 2 "8x12", 3 "8x16".
struct TFontBox {
    bool Enabled = false;
    int Chosen = -1;
    bool operator==(const TFontBox&) const = default;
};

// What the edit state is computed from besides the page.
struct TEditInputs {
    int ViewMode = 3;
    bool PageWinsOpen = false;
    bool HasCurrentPage = false; // a current page exists (HmPage)
    bool ClipSelection = false; // the clipboard holds a copied selection
    bool ClipWholePage = false; // the clipboard holds a copied page
    bool ParasetChecked = false; // the project's parameter block is set
    bool PictureModeDown = false; // the text tool bar's picture mode
    bool Loaded = true;
    bool UndoSteps = false;
    bool RedoSteps = false;
};

using TControlFlags = std::vector<std::pair<const char*, bool>>;

struct TEditState {
    TControlFlags Main; // the main window's items and buttons, by name
    TControlFlags Popup; // the page popup's items, by name
    bool ClearCurObj = false;
    bool TakeFocus = false; // a multiple selection: the page takes the keys
    TStateBox States;
    TTextBox Text;
    TFontBox Font;
    bool ShowSingle = false; // one object selected: its states and font shown

    // The flag set for name in the list, or dflt when none is.
    static bool Flag(const TControlFlags& list, const char* name, bool dflt = false);
};

// The state box of obj: the states of the multi-state kinds with the shown
// one chosen; every other kind gets it disabled.
TStateBox ObjStateBox(const TKaObj& obj);
// Whether the text tool bar (in its mode) leaves obj's text box on.
bool TextToolBarEditsText(const TKaObj& obj, bool pictureMode);
// The text box for obj's shown state in viewMode; singleSelected: obj is the
// one selected object of the page. chosenState is the state box's choice.
TTextBox ObjTextBox(const TKaObj& obj, int viewMode, bool singleSelected, bool pictureMode, int chosenState);
TFontBox ObjFontBox(const TKaObj& obj);

// The whole edit state of page (null: no current page).
TEditState ComputeEditState(const THmPageData* page, const TEditInputs& in);

} // namespace ed
