#pragma once
// The one way the setting dialogs reach the windows above them: the active
// page, the main window's font box, state list and text box, and the folder
// the picture-open dialog starts in. The main window installs its host;
// until then (and in tests that install none) every member gives its
// default and changes nothing.
#include <QString>

class THmPageData;
class TKaObj;

namespace dlg {

class TDialogHost {
public:
    virtual ~TDialogHost() = default;

    // The data of the active page window; null when none is active.
    virtual THmPageData* ActivePage();
    // The main window's font box shows obj's panel font.
    virtual void ShowObjFont(TKaObj& obj);
    // The main window's state list and text box follow obj.
    virtual void ShowObjStates(TKaObj& obj);
    // The main window's text box follows obj of the start-screen page.
    virtual void ShowObjText(TKaObj& obj);
    // The folder the picture-open dialog starts in, and a new one after a
    // picture was chosen (by default Gorm().BmpDlgDir).
    virtual QString BmpDlgFolder() const;
    virtual void SetBmpDlgFolder(const QString& folder);
};

// Installs host (nullptr: none) and returns the one it replaces. The host
// must outlive its installation.
TDialogHost* SetDialogHost(TDialogHost* host);
// The installed host, or one that gives the defaults.
TDialogHost& DialogHost();

} // namespace dlg
