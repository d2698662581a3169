/*
 * Passes the main window's project commands on to the project layer and keeps no state; the only
 * choices made here are the recent file to open and the user-menu command for a model number.
 */
#include "lifecycle.h"

#include "model/projectmodel.h"
#include "project/projectlifecycle.h"
#include "project/projectsave.h"

namespace mw::lifecycle {

bool ReadProjectFile(const QString& path) { return prj::ReadProjectFile(path); }

void AddRecentFile(const QString& path) { prj::AddRecentFile(path); }
bool CloseCurrentProject() { return prj::CloseCurrentProject(); }
void CloseProjectAndSaveSettings() { prj::CloseProjectAndSaveSettings(); }
void MakeDefaultDocName() { prj::MakeDefaultDocName(); }

void NewProject() { prj::MmNewClick(); }
void OpenProject() { prj::TbOpenClick(); }
void SaveProject() { prj::TbSaveClick(); }
void SaveProjectAs() { prj::MmSaveAsClick(); }
void CloseProject() { prj::MmClosePrjClick(); }

void OpenRecentProject(int index)
{
    // value() gives an empty path for an index outside the list, so such an item does nothing.
    const QString path = Gorm().RecentFiles.value(index);
    if (!path.isEmpty())
        prj::MmFile1Click(path);
}

void OpenUserMenu(int model)
{
    if (model == 0)
        prj::Ka041Click();
    else
        prj::Ka021Click();
}

void AutoSaveSettings() { prj::MmAutoSaveClick(); }

} // namespace mw::lifecycle
