#include "lifecycle.h"

#include "project/projecthost.h"

// The project's life cycle is being built in the project layer; until it is
// there, these hand-overs open nothing and have nothing to close.
namespace mw::lifecycle {

bool ReadProjectFile(const QString&) { return false; }
void AddRecentFile(const QString&) {}
bool CloseCurrentProject() { return true; }
void CloseProjectAndSaveSettings() {}

void NewProject() {}
void OpenProject() {}
void SaveProject() {}
void SaveProjectAs() {}
void CloseProject() {}
void OpenRecentProject(int) {}
void AutoSaveSettings() { prj::ProjectHost().RunAutoSaveDialog(); }

} // namespace mw::lifecycle
