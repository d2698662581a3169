#pragma once
// The one place where the main window's File commands, its close and the
// start-up reach the project's life cycle (open, save, close, recent files,
// auto-save). Each call is a thin hand-over; the project layer does the work.
#include <QString>

namespace mw::lifecycle {

// The project at path is read and its pages opened; false when it could
// not be (the user has been told).
bool ReadProjectFile(const QString& path);
void AddRecentFile(const QString& path);
// Asks to save a changed project; false keeps it open (cancelled or the
// save failed).
bool CloseCurrentProject();
// Frees the project, restores the project defaults, writes the settings.
void CloseProjectAndSaveSettings();
// The project takes the first free "Doc" + number name in the open folder.
void MakeDefaultDocName();

void NewProject();
void OpenProject();
void SaveProject();
void SaveProjectAs();
void CloseProject();
void OpenRecentProject(int index);
// The user menu of panel model model (0 or 1).
void OpenUserMenu(int model);
// Settings > Auto-save: the dialog, with the auto-save timer stopped around it.
void AutoSaveSettings();

} // namespace mw::lifecycle
