#pragma once
// Gives the dialog factory the makers of the project-record dialogs of this
// library (user levels, write-back address, parameter block). The main
// window calls it once at start-up.
namespace dlg {

void RegisterRecordDialogs();

} // namespace dlg
