#pragma once
// The layout file "Loc.ini": where the tool bars and tool windows were and
// whether they showed. Each control has a section with Visible, Location
// (floating), Left, Top, Width and Height; the check-result window keeps
// only whether it floats. Qt cannot float a tool bar at a rectangle, so the
// main window's own state (QMainWindow::saveState) goes beside the keys and
// brings the bars back where they were.
#include "model/inifile.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace mw {

inline const QString kLayoutFileName = QStringLiteral("Loc.ini");
inline const QString kToolBarSections[] = {QStringLiteral("ToolBar1"), QStringLiteral("ToolBar2"),
                                           QStringLiteral("ToolBar3"), QStringLiteral("ToolBar4"),
                                           QStringLiteral("ToolBar5")};
inline const QString kTreeViewSection = QStringLiteral("TreeViewPage");
inline const QString kInspectorSection = QStringLiteral("ObjInspector");
inline const QString kMessageSection = QStringLiteral("MessageShow");
inline const QString kMessageFloatKey = QStringLiteral("Float");
inline const QString kWindowStateSection = QStringLiteral("MainWindow");
inline const QString kWindowStateKey = QStringLiteral("State"); // base64 of QMainWindow::saveState()

struct TDockPlace {
    bool Visible = true;
    bool Floating = true; // "Location"
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TDockPlace&) const = default;
};

// The place of a control whose client area lies at client (screen
// coordinates): floating, that position; docked, its offset from the dock
// site's client origin siteOrigin (screen coordinates), less 2 across.
TDockPlace DockPlaceOf(bool visible, bool floating, const QRect& client, QPoint siteOrigin);

// A section as stored; a missing key, or one that is not a number, reads as
// visible, floating, at (0, 0) and of the size current. Numbers far beyond
// any screen are cut back, sizes below 0 read as 0.
TDockPlace ReadDockPlace(const TIniFile& ini, const QString& section, QSize current);
void WriteDockPlace(TIniFile& ini, const QString& section, const TDockPlace& place);

// A floating window's rectangle moved (and shrunk, if need be) into the
// screen it overlaps most, or the first screen when it overlaps none: a
// stored place from another set of screens stays reachable.
QRect ClampToScreens(const QRect& wanted, const QList<QRect>& screens);
// The same against the screens' available areas now.
QRect ClampToScreens(const QRect& wanted);

// The user's layout file in Gorm().UserPath; while the user has none, the
// default layout the program ships in its folder is read, and written to
// the user's file.
TIniFile OpenLayoutFile();

} // namespace mw
