#pragma once
// The settings file "Nvk.ini" in the per-user folder: the link port and its
// speed, the main window's state and normal size, the last folders, the
// recent projects, the main form's font and the auto-save settings, one per
// line in a fixed order ("[Key]=value", the recent projects without a key),
// CR LF after each line.
#include "objects/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace prj {

inline constexpr int kMaxRecentFiles = 5;

// The 13 values of the file and its recent projects, with the defaults a
// missing file leaves.
struct TSettingsFile {
    int Version = 120;
    int ComPort = 1;
    int Baud = 9600;
    int WindowState = 0; // 0 normal, 1 minimised, 2 maximised
    int Width = 768; // client size of the normal window
    int Height = 664;
    QString Path; // the open dialog's folder
    QString BmpPath; // the picture dialog's folder
    QStringList RecentFiles; // most recent first
    QString FontName;
    int FontSize = 0;
    bool AutoSave = false;
    int AutoSaveMinutes = 0; // 1 or more: the interval; -1 or 0: before each compile
};

// Gorm().UserPath + "Nvk.ini" ("Nvk.ini" in the working folder without one).
QString SettingsFilePath();

// The file's text. A folder or recent project with a line break would break
// the order of the lines: such a folder is written empty, such a project
// left out; at most kMaxRecentFiles projects are written.
QByteArray SettingsFileText(const TSettingsFile& settings);
// Replaces the file whole; a failure names it.
ka::Result WriteSettingsFile(const TSettingsFile& settings);

// Reads the lines in their order (lines of any length). Numbers read as
// leading blanks, a sign and digits (none: 0). The recent projects are the
// lines after "[Files]=", as many as it says but not past a "[Font]=" line,
// and at most kMaxRecentFiles of them kept. An empty folder gives the
// per-user "DocFiles", an empty picture folder the program's
// "BmpGroup/darrow". Lines the text lacks leave their defaults.
void ParseSettingsFile(const QByteArray& text, TSettingsFile& settings);
// False, with settings unchanged, when the file is missing or unreadable.
bool ReadSettingsFile(TSettingsFile& settings);

} // namespace prj
