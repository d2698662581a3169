/*
 * Converts between live window geometry, the TDockPlace record and the sections of the layout
 * file, and fits rectangles to the screens present. DockPlaceOf and WriteDockPlace serve saving;
 * ReadDockPlace and ClampToScreens serve restoring, and OpenLayoutFile supplies the file for
 * either.
 */
#include "mainwin/docklayout.h"

#include "model/projectmodel.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace mw {

TDockPlace DockPlaceOf(bool visible, bool floating, const QRect& client, QPoint siteOrigin)
{
    TDockPlace place{visible, floating, client.x(), client.y(), client.width(), client.height()};
    if (!floating) {
        // With the client at (110, 250) and the site at (100, 200), a docked control gets Left 8
        // and Top 50.
        place.Left = client.x() - siteOrigin.x() - 2;
        place.Top = client.y() - siteOrigin.y();
    }
    return place;
}

TDockPlace ReadDockPlace(const TIniFile& ini, const QString& section, QSize current)
{
    // No screen is this large: a number beyond it is damage, and rectangles
    // made of it must not overflow.
    constexpr int kFar = 1 << 20;
    // The default passes through the same limits as a stored number: 5000000 becomes 1048576.
    const auto coordinate = [&](const char* key, int def) {
        return std::clamp(ini.ReadInteger(section, QLatin1String(key), def), -kFar, kFar);
    };
    TDockPlace place;
    place.Visible = ini.ReadBool(section, QStringLiteral("Visible"), true);
    place.Floating = ini.ReadBool(section, QStringLiteral("Location"), true);
    place.Left = coordinate("Left", 0);
    place.Top = coordinate("Top", 0);
    place.Width = std::max(coordinate("Width", current.width()), 0);
    place.Height = std::max(coordinate("Height", current.height()), 0);
    return place;
}

void WriteDockPlace(TIniFile& ini, const QString& section, const TDockPlace& place)
{
    // These keys must match those in ReadDockPlace; a renamed one would silently read back as its
    // default.
    ini.WriteBool(section, QStringLiteral("Visible"), place.Visible);
    ini.WriteBool(section, QStringLiteral("Location"), place.Floating);
    ini.WriteInteger(section, QStringLiteral("Left"), place.Left);
    ini.WriteInteger(section, QStringLiteral("Top"), place.Top);
    ini.WriteInteger(section, QStringLiteral("Width"), place.Width);
    ini.WriteInteger(section, QStringLiteral("Height"), place.Height);
}

QRect ClampToScreens(const QRect& wanted, const QList<QRect>& screens)
{
    // Without a screen there is nothing to pick below: max_element would return the end of the
    // list.
    if (screens.isEmpty())
        return wanted;
    const auto overlap = [&wanted](const QRect& screen) {
        const QRect common = screen.intersected(wanted);
        return common.isEmpty() ? 0LL : qint64(common.width()) * common.height();
    };
    // max_element keeps the first of equals, so when every overlap is 0 the first screen wins.
    const QRect screen = *std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return overlap(a) < overlap(b);
    });
    // A damaged size is as good as none: the window keeps a usable one.
    const int width = std::clamp(wanted.width(), 1, screen.width());
    const int height = std::clamp(wanted.height(), 1, screen.height());
    // The size is cut first, so the upper limit can't fall below the lower one, as std::clamp
    // requires. A 400 wide window wanted at 3000 on a screen from 0 to 1920 lands at 1520.
    const int left = std::clamp(wanted.x(), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(wanted.y(), screen.top(), screen.top() + screen.height() - height);
    return {left, top, width, height};
}

QRect ClampToScreens(const QRect& wanted)
{
    QList<QRect> screens;
    // The available geometry leaves out areas such as task bars, so a window isn't placed beneath
    // them.
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return ClampToScreens(wanted, screens);
}

TIniFile OpenLayoutFile()
{
    const TProjectModel& g = Gorm();
    const QString user = g.UserPath + kLayoutFileName;
    if (QFile::exists(user) || g.AppPath.isEmpty())
        return TIniFile(user);
    TIniFile ini(g.AppPath + kLayoutFileName);
    // The rename must follow the construction: the defaults come from the program's folder, and
    // later writing goes to the user's file.
    ini.SetFileName(user);
    return ini;
}

} // namespace mw
