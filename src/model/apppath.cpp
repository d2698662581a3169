#include "apppath.h"

#include <QCoreApplication>
#include <QDir>

namespace mdl {

QString ComputeAppPath()
{
    QString path = qEnvironmentVariable(kAppPathVariable);
    if (path.isEmpty())
        path = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    path = QDir::cleanPath(QDir(path).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace mdl
