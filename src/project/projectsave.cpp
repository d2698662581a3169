/*
 * Saves the project under its own name or a new one and keeps a separate backup copy of it. The
 * save commands build the panel image first and then write: SaveProject settles path, folder and
 * free space itself, while SaveProjectAs asks for a path. Both go through SaveDlgFileName, which
 * SplitSaveFileName splits into folder and project name. The auto-save timer writes only the
 * backup, so the project still counts as modified until MarkSaved runs.
 */
#include "projectsave.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/panelimage.h"
#include "project/projectfile.h"
#include "project/projecthost.h"
#include "project/projectlifecycle.h"
#include "project/projectnotifier.h"
#include "project/usermenufile.h"
#include "ui/uiprompt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace prj {

namespace {

constexpr char kBackupFolder[] = "DocFiles";
constexpr char kProjectFilter[] = "Qv File (*.qvf)";
// Hex digits of the path's hash that name a project's backup folder.
constexpr int kBackupKeyDigits = 16;
// The longest interval a timer of int milliseconds can hold.
constexpr int kMaxAutoSaveMinutes = INT_MAX / kAutoSaveMinuteMs;

FreeSpaceProbe& Probe()
{
    static FreeSpaceProbe probe;
    return probe;
}

std::optional<qint64> FreeSpaceOf(const QString& folder)
{
    if (Probe())
        return Probe()(folder);
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

// The application owns the timer and deletes it at exit; the QPointer then turns null, so later
// stop or state calls find no timer instead of a deleted one.
QPointer<QTimer>& TimerSlot()
{
    static QPointer<QTimer> timer;
    return timer;
}

QTimer* AutoSaveTimer()
{
    QPointer<QTimer>& timer = TimerSlot();
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setObjectName(QStringLiteral("AutoSaveTimer"));
        QObject::connect(timer, &QTimer::timeout, &AutoSaveTimerProc);
    }
    return timer;
}

bool IntervalAutoSave()
{
    const TProjectModel& g = Gorm();
    return g.AutoSave && g.AutoSaveMinutes >= 1;
}

// What a project written under its own name leaves: nothing to ask about.
void MarkSaved()
{
    TProjectModel& g = Gorm();
    SetModified(false);
    // SaveProject shows kMsgSavedNewVersion while this is set; once it is cleared, the next save
    // stays quiet.
    g.ConvertedFromVersion = 0;
    g.KeyStrStored = KeyStringBytes();
}

} // namespace

QString PathInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString ExistingFolderOrDocuments(const QString& folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString docs = Gorm().UserPath + QLatin1String(kBackupFolder);
    QDir().mkpath(docs);
    return docs;
}

QString ProjectNameOf(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (const qsizetype at = name.indexOf(QLatin1String(kProjectFileSuffix)); at >= 0)
        name.remove(at, qsizetype(std::char_traits<char>::length(kProjectFileSuffix)));
    return name;
}

QString CurrentProjectPath()
{
    const TProjectModel& g = Gorm();
    if (!g.OpenDlgFileName.isEmpty())
        return g.OpenDlgFileName;
    return PathInFolder(g.OpenDlgInitialDir, g.ProjFileName + QLatin1String(kProjectFileSuffix));
}

// The folder name comes from a hash of the absolute path, so projects of the same name in
// different folders get separate copies. For Doc1 the result ends in ~Doc1, without a suffix. The
// leading ~ makes SaveProject ask for another name when such a copy is open as it is.
QString BackupBasePath(const QString& projectPath)
{
    const QByteArray key = QCryptographicHash::hash(QFileInfo(projectPath).absoluteFilePath().toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(kBackupKeyDigits);
    return Gorm().UserPath + QLatin1String(kBackupFolder) + u'/' + QString::fromLatin1(key) + QStringLiteral("/~") +
           ProjectNameOf(projectPath);
}

ka::Result WriteBackupCopy()
{
    const TProjectModel& g = Gorm();
    // In view mode 2 a user menu is being edited, which TbSaveClick saves by another route, so no
    // project copy is made.
    if (g.ProjFileName.isEmpty() || g.ViewMode == 2)
        return {};
    const QString base = BackupBasePath(CurrentProjectPath());
    if (!QDir().mkpath(QFileInfo(base).absolutePath()))
        return ka::Result::Failed(QStringLiteral("The backup folder of \"%1\" cannot be made.").arg(base));
    return WriteProjectFile(base);
}

void DeleteBackupCopy(const QString& projectPath)
{
    const QString base = BackupBasePath(projectPath);
    if (!QFile::exists(base + QLatin1String(kProjectFileSuffix)))
        return;
    QFile::remove(base + QLatin1String(kProjectFileSuffix));
    QFile::remove(base + QLatin1String(kTitleFileSuffix));
}

void StartAutoSaveTimer()
{
    if (!IntervalAutoSave())
        return;
    QTimer* timer = AutoSaveTimer();
    if (!timer)
        return;
    // The minutes are capped before they are multiplied, because the product in int milliseconds
    // could overflow before a later cap saw it.
    timer->start(std::min(Gorm().AutoSaveMinutes, kMaxAutoSaveMinutes) * kAutoSaveMinuteMs);
    Gorm().AutoSaveTimerId = timer->timerId();
}

void StopAutoSaveTimer()
{
    if (QTimer* timer = TimerSlot())
        timer->stop();
    Gorm().AutoSaveTimerId = 0;
}

bool AutoSaveTimerRunning()
{
    const QTimer* timer = TimerSlot();
    return timer && timer->isActive();
}

int AutoSaveTimerInterval() { return AutoSaveTimerRunning() ? TimerSlot()->interval() : 0; }

void AutoSaveTimerProc()
{
    const TProjectModel& g = Gorm();
    if (g.ProjFileName.isEmpty() || g.ViewMode == 2)
        return;
    AllocImageBuffer();
    BuildPanelImage();
    WriteBackupCopy();
}

void StartAutoSaveOfOpenedProject()
{
    if (!IntervalAutoSave())
        return;
    // The first copy is written at once, so that one exists before the first interval has passed.
    WriteBackupCopy();
    StartAutoSaveTimer();
}

FreeSpaceProbe SetFreeSpaceProbe(FreeSpaceProbe probe)
{
    // The old probe goes back to the caller, who can put it in again later; an empty probe brings
    // QStorageInfo back.
    FreeSpaceProbe previous = std::move(Probe());
    Probe() = std::move(probe);
    return previous;
}

void SplitSaveFileName()
{
    TProjectModel& g = Gorm();
    const qsizetype slash = g.SaveDlgFileName.lastIndexOf(u'/');
    // Keeping at least one character saves the root: /Doc1 has its slash at 0 and gives folder /
    // and name Doc1. A name with no slash gives an empty folder, which SaveProject replaces.
    g.SaveDlgInitialDir = slash < 0 ? QString() : g.SaveDlgFileName.left(std::max<qsizetype>(slash, 1));
    g.ProjFileName = ProjectNameOf(g.SaveDlgFileName);
}

// Returns 1 when the project was written and 2 when it was not. SaveProjectAs reports success as
// 0, hence the translation for a ~ name.
int SaveProject()
{
    TProjectModel& g = Gorm();
    // A backup copy opened as it is is never written back under its name.
    if (g.ProjFileName.startsWith(u'~'))
        return SaveProjectAs() == 0 ? 1 : 2;
    if (g.SaveDlgFileName.isEmpty()) {
        if (g.OpenDlgFileName.isEmpty())
            g.OpenDlgFileName = PathInFolder(g.OpenDlgInitialDir, g.ProjFileName + QLatin1String(kProjectFileSuffix));
        g.SaveDlgFileName = g.OpenDlgFileName;
    }
    SplitSaveFileName();
    if (g.SaveDlgInitialDir.isEmpty() || !QFileInfo(g.SaveDlgInitialDir).isDir()) {
        const QString docs = ExistingFolderOrDocuments({});
        // The Open fields move along with the Save fields, so CurrentProjectPath, the caption and
        // the backup key all refer to the new place.
        g.OpenDlgInitialDir = docs;
        g.OpenDlgFileName = PathInFolder(docs, g.ProjFileName + QLatin1String(kProjectFileSuffix));
        g.SaveDlgFileName = g.OpenDlgFileName;
        g.SaveDlgInitialDir = docs;
        ProjectHost().SetCaption(g.CaptionPrefix + g.OpenDlgFileName);
    }
    const std::optional<qint64> free = FreeSpaceOf(g.SaveDlgInitialDir);
    // Free space that cannot be found out is treated as a full disk. With ImageLen 5000, 4999 free
    // bytes refuse the save and 5000 let it go on.
    if (!free || *free < g.ImageLen) {
        ui::ShowMessage(kMsgDiskFull);
        return 2;
    }
    if (g.ConvertedFromVersion != 0)
        ui::ShowMessage(kMsgSavedNewVersion);
    if (ka::Result r = WriteProjectFile(PathInFolder(g.SaveDlgInitialDir, g.ProjFileName)); !r) {
        ui::ShowError(r.Error);
        return 2;
    }
    MarkSaved();
    g.HasProjFile = true;
    return 1;
}

int BuildAndSaveProject()
{
    AllocImageBuffer();
    BuildPanelImage();
    return SaveProject();
}

int SaveProjectAs()
{
    TProjectModel& g = Gorm();
    g.SaveDlgFileName = g.ProjFileName;
    g.SaveDlgInitialDir = ExistingFolderOrDocuments(g.OpenDlgInitialDir);
    QString chosen = ui::SaveFileName({ui::FileMode::Save, QStringLiteral("Save As"),
                                       PathInFolder(g.SaveDlgInitialDir, g.ProjFileName + QLatin1String(kProjectFileSuffix)),
                                       QLatin1String(kProjectFilter), QStringLiteral("qvf"), nullptr});
    // Points the Save name back at the open project, so the next SaveProject does not write to the
    // path given up here. The folder needs no undoing, because SaveProject derives it from that
    // name again.
    const auto cancel = [&g] {
        g.SaveDlgFileName = g.OpenDlgFileName;
        return 2;
    };
    if (chosen.isEmpty())
        return cancel();
    if (!chosen.endsWith(QLatin1String(kProjectFileSuffix)))
        chosen += QLatin1String(kProjectFileSuffix);
    switch (mdl::CheckProjectName(ProjectNameOf(chosen))) {
    case mdl::TProjectNameCheck::Empty: ui::ShowMessage(kMsgNoFileName); return cancel();
    case mdl::TProjectNameCheck::Unsafe: ui::ShowError(mdl::UnsafeProjectNameText()); return cancel();
    case mdl::TProjectNameCheck::Ok: break;
    }

    // SplitSaveFileName overwrites the project name before the write has succeeded, so a failure
    // needs the old one.
    const QString previousName = g.ProjFileName;
    g.SaveDlgFileName = chosen;
    SplitSaveFileName();
    if (ka::Result r = WriteProjectFile(PathInFolder(g.SaveDlgInitialDir, g.ProjFileName)); !r) {
        ui::ShowError(r.Error);
        g.ProjFileName = previousName;
        return cancel();
    }
    MarkSaved();
    // A backup left for this path is older than the file just written, and opening the project
    // would offer it.
    DeleteBackupCopy(chosen);
    g.OpenDlgInitialDir = g.SaveDlgInitialDir;
    g.OpenDlgFileName = g.SaveDlgFileName;
    ProjectHost().SetCaption(g.CaptionPrefix + g.OpenDlgFileName);
    AddRecentFile(PathInFolder(g.OpenDlgInitialDir, g.ProjFileName + QLatin1String(kProjectFileSuffix)));
    return 0;
}

void TbSaveClick()
{
    if (Gorm().ViewMode == 2) {
        SaveUserMenuFile();
        return;
    }
    if (!ProjectHost().StoreKeySettings())
        return;
    BuildAndSaveProject();
}

void MmSaveAsClick()
{
    if (!ProjectHost().StoreKeySettings())
        return;
    AllocImageBuffer();
    BuildPanelImage();
    SaveProjectAs();
}

void MmAutoSaveClick()
{
    // Stopped before the dialog, so no backup is written while the settings are being changed, and
    // a timer switched off there stays off: StartAutoSaveTimer then returns early without stopping
    // anything.
    StopAutoSaveTimer();
    ProjectHost().RunAutoSaveDialog();
    StartAutoSaveTimer();
}

} // namespace prj
