/*
 * Finds each folder from its environment variable first, then from Qt, and makes the path absolute
 * and clean.
 */
#include "apppath.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace mdl {

namespace {
QString WithSeparator(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath drops a final separator except on a root such as "/", which must not get a second
    // one.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
} // namespace

QString ComputeAppPath()
{
    QString path = qEnvironmentVariable(kAppPathVariable);
    // applicationDirPath needs an application object; before one exists the current folder is
    // used.
    if (path.isEmpty())
        path = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return WithSeparator(path);
}

QString ComputeUserPath()
{
    QString path = qEnvironmentVariable(kUserPathVariable);
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/Norvik/Quorrelix");
    return WithSeparator(path);
}

} // namespace mdl
