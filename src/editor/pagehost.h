#pragma once
// What a page window asks of the main window beyond the project host: its
// status panels, tool buttons, text tool bar, enabling of menu items and
// tool bars, the grid item and the transfer lock. The main window installs
// its host; until then (and in tests that install none) every member gives
// its default and changes nothing.
#include "editor/editstate.h"

#include <QString>
#include <initializer_list>

class QAction;
class TKaObj;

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

    // A check item of the main window by name (MmParaset, MmEnableUD, ...).
    virtual bool Checked(const char* name) const;
    // The hint of a tool button, in the language shown; empty when none.
    virtual QString ToolHint(const char* name) const;
    // The text tool bar's picture mode button is down.
    virtual bool PictureModeDown() const;
    // The text tool bar is configured for obj, the page's one selected object.
    virtual void SetupTextToolBar(TKaObj* obj);
    // The state list, the text box and the font list of the text tool bar.
    virtual void ShowStateBox(const TStateBox& box);
    virtual void ShowTextBox(const TTextBox& box);
    virtual void ShowFontBox(const TFontBox& box);
    // The picture-file command of the text tool bar, for the current object.
    virtual void PictureFileCommand();
    // The Page settings menu's hide command (toggles the active page's hidden
    // flag and both its marks) and page-number write command; the page's
    // popup items run them with themselves as sender.
    virtual void MmHideClick(QAction* sender);
    virtual void MmPgPageWriteSetClick(QAction* sender);
};

// Installs host (nullptr: none) and returns the one it replaces.
TPageHost* SetPageHost(TPageHost* host);
TPageHost& PageHost();

} // namespace ed
