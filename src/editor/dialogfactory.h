#pragma once
// The one way the editor and the main window open a setting dialog: they
// name its kind, and the factory makes it, captions it, runs it modally
// (ui::ExecModal) and frees it. The dialogs live in a higher library, so the
// editor only knows their kinds.
//
// How a dialog registers its kind: its library calls, once at start-up
// (the main window calls the library's registration function),
//     ed::RegisterDialog(ed::DialogKind::ValStaSet,
//         [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
//             auto dlg = std::make_unique<TValStaSet>(r.Owner);
//             // read r.Obj and the presets this kind uses
//             return dlg;
//         });
// The maker builds the dialog and applies the presets; the factory sets the
// caption when the request has one, runs it and destroys it. A dialog's OK
// writes its values into the object or the records itself and marks the
// project modified and not compiled; the caller only sees the modal result.
//
// Tests replace the whole run with ScopedFakeDialogs: nothing is built, the
// requests are recorded and answered from a script.
#include "objects/dialogkind.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;
class TKaObj;

namespace ed {

// The setting dialogs' kinds are the objects' list, so an object kind's rules
// name the dialog that edits it.
using ka::DialogKind;
using ka::DialogKindName;

struct DialogRequest {
    DialogKind Kind = DialogKind::TxtEdit;
    // Every member has its default written out, so that a request names only
    // what it sets ({.Kind = ..., .Obj = ...}) without a compiler warning.
    // Empty: the dialog keeps its own caption.
    QString Caption{};
    // The object an object dialog edits (the current page's CurObj), or null.
    TKaObj* Obj = nullptr;
    QWidget* Owner = nullptr;
    // Presets; unset ones leave the dialog's own default.
    std::optional<int> EditMode{}; // TRtcSet: 16 edits the selected clock
    std::optional<int> AlarmIndex{}; // TSysSet: 0 buzzer, 1 LED
    std::optional<bool> TimeSetShown{}; // TSysSet: GB_TimeSet, power-on macro
    std::optional<int> RecCode{}; // TFrmPLCValAddrSet: 1004 clock, 1006 page number
    std::optional<int> PrintMode{}; // TPrnSet: 3 screen pages, 1 boot screen
    std::optional<int> MachineId{}; // TFrmPLCAddrMap: source and target controller
};

using DialogMaker = std::function<std::unique_ptr<QDialog>(const DialogRequest&)>;

// Registers the maker of a kind, replacing an earlier one; an empty maker
// removes it.
void RegisterDialog(DialogKind kind, DialogMaker maker);
bool DialogRegistered(DialogKind kind);

// Makes, captions, runs and frees the dialog of the request's kind and
// returns its modal result (ui::ModalResult); ui::mrNone when no dialog of
// that kind is registered.
int OpenDialog(const DialogRequest& request);

// Replaces OpenDialog's run for as long as it lives (tests). Every request is
// recorded in Opened; OnOpen, when set, plays the user (it may write into the
// object as the dialog's OK would) and gives the result, else Result is it.
class ScopedFakeDialogs {
public:
    ScopedFakeDialogs();
    ~ScopedFakeDialogs();
    ScopedFakeDialogs(const ScopedFakeDialogs&) = delete;
    ScopedFakeDialogs& operator=(const ScopedFakeDialogs&) = delete;

    std::vector<DialogRequest> Opened;
    int Result = 2; // ui::mrCancel
    std::function<int(const DialogRequest&)> OnOpen;

private:
    std::function<int(const DialogRequest&)> previous_;
};

} // namespace ed
