#pragma once
// What a page window asks of the main window beyond the project host: its
// status panels, tool buttons, text tool bar, enabling of menu items and
// tool bars, the grid item and the transfer lock. The main window installs
// its host; until then (and in tests that install none) every member gives
// its default and changes nothing.
#include <QString>
#include <initializer_list>

namespace ed {

class TPageHost {
public:
    virtual ~TPageHost() = default;

    // A transfer is running (its progress window is shown): the page windows
    // leave every event alone.
    virtual bool TransferRunning() const;
    // Text of panel n of the main window's status bar (0 pointer, 1 object).
    virtual void SetStatusText(int panel, const QString& text);
    // Pointer button down, every object and shape button up.
    virtual void ResetObjToolButtons();
    // The pointer tool is chosen, as by its button.
    virtual void SelectPointerTool();
    virtual void EnableObjToolBar(bool on);
    // The line-style buttons follow Gorm().GeomPenWidth and GeomPenStyle.
    virtual void SyncLineStyleButtons();
    virtual bool GeomToolBarVisible() const;
    // The text and picture tools, the state and font boxes are put off: no
    // object is selected.
    virtual void DisableTextToolBar();
    // The grid item is checked: grid dots are black, else white.
    virtual bool GridDotsShown() const;
    // Menu items, tool buttons and tool bars by name.
    virtual void SetEnabled(std::initializer_list<const char*> names, bool on);
    virtual void SetChecked(const char* name, bool on);
    virtual void Hide(std::initializer_list<const char*> names);
    // The zoom and page-stepping buttons follow the active page.
    virtual void ShowPageControls(int zoom, int pageIndex, int pageCount);
};

// Installs host (nullptr: none) and returns the one it replaces.
TPageHost* SetPageHost(TPageHost* host);
TPageHost& PageHost();

} // namespace ed
