#pragma once
// A program folder of its own for a test: files written under it, and
// Gorm().AppPath pointing at it.
#include "model/projectmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempAppFolder {
public:
    void Write(const QString& relativePath, const QByteArray& bytes)
    {
        const QString path = Path() + relativePath;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    QString Path() const { return dir_.path() + u'/'; }
    void Use() const { Gorm().AppPath = Path(); }

private:
    QTemporaryDir dir_;
};
