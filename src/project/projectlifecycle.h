#pragma once
// How a project comes and goes: New, Open, the recent projects, Close
// project and the user menus, with the question whether to save, the
// release of the project, the default name "Doc" + number and the list of
// recent projects. The main window's File commands call these.
#include <QString>

#include <memory>
#include <vector>

struct PgDataStr;

namespace prj {

// The open project is dropped for an upload from the panel: no pages,
// screens or panel image stay, and the views hear it closed.
void ClearProjectForUpload();
// The pages uploaded from the panel replace the project's; once the main
// window shows them, ProjectFromPanelShown tells the views it is open.
void TakeUploadedPages(std::vector<std::unique_ptr<PgDataStr>> pages);
void ProjectFromPanelShown();

// Asks to save a project with changes (also an uploaded one, and a
// key-string project whose settings differ from those last stored); false
// keeps it open (Cancel, or the save was refused). Once the close goes
// ahead the auto-save timer stops and the backup copy goes.
bool CloseCurrentProject();
// Releases the project without asking: its windows, pages and records go,
// the settings file is written (not for a key-string project), the project
// settings return to their defaults.
void CloseProjectAndSaveSettings();
// The first "Doc" + n whose file is not in the open dialog's folder becomes
// the project name and the open dialog's file name.
void MakeDefaultDocName();
// path moves (or joins) to the top of the recent projects, at most five,
// and the list is written to the settings file at once.
void AddRecentFile(const QString& path);
// Reads the project at path (after offering its backup copy when there is
// one; the copy is read with its own titles and start screen) and, once it
// can be read, releases the open one and opens it in its
// place; the open dialog's file name becomes path. False when the file
// could not be read: the user has been told and the open project stays as
// it was.
bool ReadProjectFile(const QString& path);
// Opens the user menu of panel model model (0 or 1) for editing.
void OpenUserMenuFile(int model);

// The commands.
void MmNewClick();
void TbOpenClick();
// A recent-file item: path is its caption.
void MmFile1Click(const QString& path);
void MmClosePrjClick();
void Ka041Click();
void Ka021Click();

} // namespace prj
