#pragma once
// Keeps a picture of a window where NORVIK_GRAB_DIR says, to look at it as
// a user would; nothing without the variable.
#include <QDir>
#include <QWidget>

namespace testing_ui {

inline void KeepGrab(QWidget& window, const char* name)
{
    const QByteArray dir = qgetenv("NORVIK_GRAB_DIR");
    if (!dir.isEmpty())
        window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
}

} // namespace testing_ui
