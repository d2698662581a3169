#pragma once
// Per-user settings of a test's own, in a temporary folder, for the life of
// the object; afterwards what the tests applied from them is back at its
// default (the code page of stored texts), whatever the test did.
#include "model/settingskeys.h"
#include "objects/panelfont.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_settings {

class TempSettings {
public:
    explicit TempSettings(const char* application)
    {
        EXPECT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTest"));
        QCoreApplication::setApplicationName(QString::fromLatin1(application));
    }
    ~TempSettings() { ka::SetAnsiCodePage(settings::kTextCodePage.Default.toLatin1()); }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

private:
    QTemporaryDir dir_;
};

} // namespace testing_settings
