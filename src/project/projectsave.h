#pragma once
// Saving the open project: Save and Save As with their choice of folder,
// the free-space check and the version message; the backup copy kept in the
// per-user "DocFiles" folder while a project is open; and the auto-save,
// which refreshes that copy on a timer or at each compile.
#include "objects/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace prj {

inline constexpr int kAutoSaveMinuteMs = 60000;

// --- names ---

// name in folder ("folder/name"; name alone without a folder).
QString PathInFolder(const QString& folder, const QString& name);

// folder when it exists; otherwise the per-user "DocFiles" folder, made
// when missing, so a file dialog never opens somewhere unrelated.
QString ExistingFolderOrDocuments(const QString& folder);

// The project name of a project file's path: its file name without the
// first ".qvf".
QString ProjectNameOf(const QString& path);
// The full path of the open project: the open dialog's file name, else its
// folder + "/" + the project name + ".qvf".
QString CurrentProjectPath();
// The base path (no suffix) of the backup copy of the project file at
// projectPath: Gorm().UserPath + "DocFiles/<key>/~<name>", the key drawn
// from the project's full path, so a same-named project elsewhere has a
// backup of its own.
QString BackupBasePath(const QString& projectPath);

// --- backup copy ---

// Writes the open project to its backup copy (the project's own files and
// Modified stay as they are); nothing without an open project.
ka::Result WriteBackupCopy();
// Removes the backup copy's ".qvf" and ".Til" of the project at
// projectPath; its ".Sta" stays.
void DeleteBackupCopy(const QString& projectPath);

// --- auto-save ---

// When AutoSave is on with an interval of a minute or more, the one
// auto-save timer (re)starts with that interval; otherwise nothing.
void StartAutoSaveTimer();
void StopAutoSaveTimer();
bool AutoSaveTimerRunning();
// The running timer's period in ms; 0 when none runs.
int AutoSaveTimerInterval();
// A tick: the image is built and the backup copy written; nothing without
// an open project.
void AutoSaveTimerProc();
// When AutoSave is on with an interval: the backup copy, then the timer
// (after New, Open and a recent file).
void StartAutoSaveOfOpenedProject();

// --- free space ---

// Free bytes of the file system holding folder; nullopt when unknown.
using FreeSpaceProbe = std::function<std::optional<qint64>(const QString& folder)>;
// Installs probe (empty: the file system's own answer) and returns the one
// it replaces.
FreeSpaceProbe SetFreeSpaceProbe(FreeSpaceProbe probe);

// --- Save and Save As ---

// The save dialog's file name into its folder and the project name.
void SplitSaveFileName();
// Writes the project under its own name, without a dialog: 1 saved, 2
// refused (no space, the write failed; the user has been told, Modified
// stays). A backup copy opened as a project goes to Save As.
int SaveProject();
// Builds the image, then SaveProject.
int BuildAndSaveProject();
// Asks for a name and writes the project under it: 2 cancelled or refused,
// 0 saved.
int SaveProjectAs();

// The commands.
void TbSaveClick();
void MmSaveAsClick();
// The auto-save settings dialog, with the timer stopped around it.
void MmAutoSaveClick();

} // namespace prj
