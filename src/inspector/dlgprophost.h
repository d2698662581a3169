#pragma once
// What the object inspector asks of the main window: the page of the view
// mode it inspects, the pointer tool and the text tool bar, and the steps of
// its own close. The main window installs its host; until then (and in tests
// that install none) there is no page and every step does nothing.
#include <QSize>
#include <cstdint>
#include <optional>

class QWidget;
class TKaObj;
class THmPageData;

namespace insp {

// The page window of the view mode (the current screen page, or the boot
// screen), as the inspector reads it.
struct TInspectedPage {
    TKaObj* CurObj = nullptr;
    int SelCount = 0; // objects selected
    QSize Client{128, 64}; // client size, window pixels
    THmPageData* Data = nullptr; // a screen page's data (its key marks); null for the boot screen
    std::uint8_t* IgnoreMouseUp = nullptr; // the page then leaves its next mouse release alone
};

class TDlgPropHost {
public:
    virtual ~TDlgPropHost() = default;
    // The page of Gorm().ViewMode 3 or 1; none when no such page is open.
    virtual std::optional<TInspectedPage> InspectedPage();
    // The pointer tool is chosen, as by its button.
    virtual void tbPointToClick();
    // The text and picture tool bar follows the current object.
    virtual void TbTextClick();
    // The inspector's close box: its place and "Visible" 0 into the layout
    // file, View > Object inspector unchecked, the left site hidden when it
    // held only the inspector.
    virtual void InspectorClosed(QWidget& inspector);
};

// Installs host (nullptr: none) and returns the one it replaces.
TDlgPropHost* SetDlgPropHost(TDlgPropHost* host);
TDlgPropHost& DlgPropHost();

} // namespace insp
