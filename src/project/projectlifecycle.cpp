#include "projectlifecycle.h"

#include "project/pagelist.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/compilecheck.h"
#include "project/katype.h"
#include "project/panelimage.h"
#include "project/projectfile.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "project/projectsave.h"
#include "project/settingsfile.h"
#include "project/usermenufile.h"
#include "ui/uiprompt.h"

#include <QFile>
#include <QFileInfo>

namespace prj {

namespace {

constexpr char kErrorListFile[] = "Error.lst";

bool KeyStringProject() { return mdl::IsKeyStringMachine(Gorm().PlcType); }

// A loaded page window stands for the open page windows.
bool PageWindowsOpen() { return ProjectHost().ActivePage() != nullptr; }

// The page windows show with their tool windows, whose layout is saved
// (and the tool windows freed) before the project goes.
bool PageLayoutShown()
{
    const int mode = Gorm().ViewMode;
    return PageWindowsOpen() && (mode == 1 || mode == 3);
}

void SaveLayoutOfPageWindows()
{
    if (PageLayoutShown())
        ProjectHost().SaveLayout();
}

// No project is open any more: nothing of the last one is asked about,
// saved or named again.
void ForgetProject()
{
    TProjectModel& g = Gorm();
    g.ProjFileName.clear();
    g.OpenDlgFileName.clear();
    g.SaveDlgFileName.clear();
    SetModified(false);
    g.Compiled = false;
    g.HasProjFile = false;
    g.ViewMode = 3;
    g.ConvertedFromVersion = 0;
    g.KeyStrStored.clear();
    ProjectHost().SetCaption(g.CaptionPrefix);
}

void ShowOpenProjectCaption() { ProjectHost().SetCaption(Gorm().CaptionPrefix + Gorm().OpenDlgFileName); }

void AddOpenProjectToRecentFiles()
{
    const TProjectModel& g = Gorm();
    if (!g.ProjFileName.isEmpty())
        AddRecentFile(PathInFolder(g.OpenDlgInitialDir, g.ProjFileName + QLatin1String(kProjectFileSuffix)));
}

// The settings file's values as the run stands.
TSettingsFile CurrentSettings()
{
    const TProjectModel& g = Gorm();
    TProjectHost& host = ProjectHost();
    TSettingsFile s;
    s.Version = g.CurVersion;
    const TLinkPortSettings port = host.LinkPort();
    s.ComPort = port.Port;
    s.Baud = port.Baud;
    const TWindowSettings window = host.CollectWindowSettings();
    s.WindowState = window.State;
    if (window.Width > 0 && window.Height > 0) {
        s.Width = window.Width;
        s.Height = window.Height;
    }
    s.Path = g.OpenDlgInitialDir;
    s.BmpPath = g.BmpDlgDir;
    s.RecentFiles = g.RecentFiles;
    s.FontName = window.FontName;
    s.FontSize = window.FontSize;
    s.AutoSave = g.AutoSave;
    s.AutoSaveMinutes = g.AutoSaveMinutes;
    return s;
}

// The start of New, Open and a recent project: the save dialog forgets its
// name; false when the user keeps the open project.
bool LeaveOpenProject()
{
    Gorm().SaveDlgFileName.clear();
    if (!CloseCurrentProject())
        return false;
    SaveLayoutOfPageWindows();
    return true;
}

// A project to open could not be read: the open one stays with the tool
// windows its layout had, and its auto-save, which the close question
// stopped, goes on.
void KeepOpenProject()
{
    const TProjectModel& g = Gorm();
    if (PageLayoutShown())
        ProjectHost().RestoreLayout();
    if (!g.ProjFileName.isEmpty() && g.ViewMode != 2 && !KeyStringProject())
        StartAutoSaveOfOpenedProject();
    // Nothing was announced: the layout restored may show bars the state hides.
    ProjectHost().FormActivate();
}

bool NothingToAsk()
{
    const TProjectModel& g = Gorm();
    if (KeyStringProject())
        return !g.Modified && (g.KeyStrStored.empty() || g.KeyStrStored == KeyStringBytes());
    const bool empty = g.PageRecs.empty() && (!g.StartScreenRec || g.StartScreenRec->Data.empty());
    // The project-wide records of an empty project may have been edited.
    if (empty)
        return !g.Modified;
    return !g.Modified && g.HasProjFile;
}

} // namespace

bool CloseCurrentProject()
{
    TProjectModel& g = Gorm();
    if (g.ViewMode == 2) {
        if (SaveUserMenuFile() == ui::mrCancel)
            return false;
        StopAutoSaveTimer();
        return true;
    }
    if (!NothingToAsk()) {
        const int answer =
            ui::ConfirmYesNoCancel(ui::MessageText(kMsgSaveProjectTo) + CurrentProjectPath() + u'?');
        if (answer == ui::mrCancel)
            return false;
        if (answer == ui::mrYes && BuildAndSaveProject() == 2)
            return false;
    }
    StopAutoSaveTimer();
    if (!g.ProjFileName.isEmpty())
        DeleteBackupCopy(CurrentProjectPath());
    return true;
}

void CloseProjectAndSaveSettings()
{
    TProjectModel& g = Gorm();
    TProjectHost& host = ProjectHost();
    StopAutoSaveTimer();
    if (KeyStringProject() && g.ViewMode != 2) {
        host.CloseProjectWindows();
        // Nothing of the key-string project stays to be saved or enabled.
        g.PlcType = 87;
        emit Notifier().ProjectClosed();
        return;
    }
    SaveLayoutOfPageWindows();
    host.CloseProjectWindows();
    g.PageRecs.clear();
    g.CurPageRec = nullptr;
    g.UserMenuRecs.clear();
    const QString errorList = g.UserPath + QLatin1String(kErrorListFile);
    if (QFile::exists(errorList) && !QFile::remove(errorList))
        ui::ShowText(QStringLiteral("Error.lst can not delete!!"));
    g.StartScreenRec = std::make_unique<PgDataStr>();
    host.ClearStatusBar();

    g.Com1Param = 0;
    g.Com2Param = 0;
    g.DefPort = 0;
    KaType().SetProtocolMode(g.PlcSlaveMode);
    // A settings file that cannot be written keeps its last values.
    WriteSettingsFile(CurrentSettings());

    g.PortForAll = true;
    g.StationForAll = true;
    g.PlcType = 87;
    ResetProjectRecords(ResetMoment::ProjectClosed);
    emit Notifier().ProjectClosed();
}

void MakeDefaultDocName()
{
    TProjectModel& g = Gorm();
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("Doc") + QString::number(n);
        const QString path = PathInFolder(g.OpenDlgInitialDir, name + QLatin1String(kProjectFileSuffix));
        if (!QFileInfo::exists(path)) {
            g.ProjFileName = name;
            g.OpenDlgFileName = path;
            return;
        }
    }
}

void AddRecentFile(const QString& path)
{
    TProjectModel& g = Gorm();
    QStringList& recent = g.RecentFiles;
    if (const qsizetype at = recent.indexOf(path); at >= 0)
        recent.removeAt(at);
    else
        while (recent.size() >= kMaxRecentFiles)
            recent.removeLast();
    recent.prepend(path);
    // Written now, not only when the project closes, so a run that never
    // gets there keeps the list; the file's other values stay as they were.
    TSettingsFile settings;
    ReadSettingsFile(settings);
    settings.RecentFiles = recent;
    // A file that cannot be written is written again when the project closes.
    (void)WriteSettingsFile(settings);
}

bool ReadProjectFile(const QString& path)
{
    TProjectModel& g = Gorm();
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = ProjectNameOf(path);
    QString chosen = path;
    bool fromBackup = false;
    const QString backup = BackupBasePath(path) + QLatin1String(kProjectFileSuffix);
    if (QFileInfo::exists(backup) && ui::ConfirmYesNo(ui::MessageText(kMsgReadBackupCopy) + backup + u'?')) {
        chosen = backup;
        fromBackup = true;
    }
    // The backup copy's titles and start screen were saved with it: those
    // beside the project file may belong to fewer pages.
    const QString companions = fromBackup ? BackupBasePath(path) : PathInFolder(folder, name);
    TProjectFiles files;
    if (ka::Result r = ReadProjectFiles(chosen, companions, files); !r) {
        ui::ShowError(r.Error);
        return false;
    }

    g.OpenDlgFileName = path;
    g.OpenDlgInitialDir = folder;
    g.ProjFileName = name;
    g.PageOffsets.clear();
    CloseProjectAndSaveSettings();
    g.ViewMode = 3;
    SetModified(false);
    g.Compiled = true;
    g.HasProjFile = true;
    g.ConvertedFromVersion = 0;
    ApplyProjectFiles(files);
    // A project read from its backup copy has changes its file lacks.
    SetModified(fromBackup);
    g.KeyStrStored = KeyStringBytes();
    if (!KeyStringProject())
        ShowOpenProjectCaption();
    emit Notifier().ProjectOpened();
    return true;
}

void OpenUserMenuFile(int model)
{
    TProjectModel& g = Gorm();
    if (!LeaveOpenProject())
        return;
    g.MmiType = std::int16_t(model);
    CloseProjectAndSaveSettings();
    ForgetProject();
    if (UserMenuFileToRead(model).isEmpty()) {
        ui::ShowText(ui::MessageText(kMsgUserMenuLost) + QStringLiteral("\n\n") + ui::MessageText(kMsgCopyUserMenu));
        return;
    }
    if (ka::Result r = ReadUserMenuFile(model); !r) {
        ui::ShowError(r.Error);
        return;
    }
    ProjectHost().SetCaption(g.CaptionPrefix + ProjectHost().MenuCaption(QStringLiteral("MmMenuSet")));
    emit Notifier().ProjectOpened();
}

void MmNewClick()
{
    TProjectModel& g = Gorm();
    TProjectHost& host = ProjectHost();
    if (!LeaveOpenProject())
        return;
    CloseProjectAndSaveSettings();
    ForgetProject();
    MakeDefaultDocName();
    g.DefPort = 0;
    if (TKaType::RunNewProject(nullptr, host.NewProjectHost()) != ui::mrOk) {
        ForgetProject();
        // The close before the question was announced; the cancel is not.
        host.FormActivate();
        return;
    }
    g.ViewMode = 3;
    g.Compiled = false;
    g.HasProjFile = true;
    g.FileVersion = g.CurVersion;
    if (KeyStringProject()) {
        SetKeyStrStartValues();
        g.KeyStrStored = KeyStringBytes();
        host.OpenKeySettingWindow();
        emit Notifier().ProjectOpened();
        return;
    }
    host.RestoreLayout();
    AllocImageBuffer();
    host.ApplyPageZoom();
    ResetProjectRecords(ResetMoment::NewProject);
    KaType().SetProtocolMode(g.PlcSlaveMode);
    SetModified(true);
    host.ShowProjectModel();
    StartAutoSaveOfOpenedProject();
    emit Notifier().ProjectOpened();
}

void TbOpenClick()
{
    TProjectModel& g = Gorm();
    TProjectHost& host = ProjectHost();
    if (!LeaveOpenProject())
        return;
    const ui::THeldMessages held;
    const QString chosen = ui::OpenFileName({ui::FileMode::Open, QStringLiteral("Open"), ExistingFolderOrDocuments(g.OpenDlgInitialDir),
                                             QStringLiteral("Qv File (*.qvf)"), QStringLiteral("qvf"), nullptr});
    if (chosen.isEmpty()) {
        g.HasProjFile = true;
        SetModified(false);
        g.Compiled = true;
    } else {
        if (!QFileInfo(chosen).isFile() &&
            !QFileInfo::exists(BackupBasePath(chosen) + QLatin1String(kProjectFileSuffix))) {
            ui::ShowMessage(kMsgNoSuchFile);
            KeepOpenProject();
            return;
        }
        if (!ReadProjectFile(chosen)) {
            KeepOpenProject();
            return;
        }
        if (!KeyStringProject()) {
            if (PageWindowsOpen()) {
                g.ViewMode = 3;
                host.RestoreLayout();
                CheckPanelImage();
            }
            StartAutoSaveOfOpenedProject();
        }
        g.HasProjFile = true;
        g.Compiled = true;
    }
    ShowOpenProjectCaption();
    AddOpenProjectToRecentFiles();
    // The layout was restored after the project was announced.
    host.FormActivate();
}

void MmFile1Click(const QString& path)
{
    TProjectModel& g = Gorm();
    TProjectHost& host = ProjectHost();
    if (!LeaveOpenProject())
        return;
    const ui::THeldMessages held;
    if (!QFileInfo(path).isFile()) {
        ui::ShowMessage(kMsgNoSuchFile);
        KeepOpenProject();
        return;
    }
    if (!ReadProjectFile(path)) {
        KeepOpenProject();
        return;
    }
    if (!KeyStringProject()) {
        host.RestoreLayout();
        CheckPanelImage();
        StartAutoSaveOfOpenedProject();
        if (g.PageRecs.empty())
            host.AddPage();
    }
    ShowOpenProjectCaption();
    AddOpenProjectToRecentFiles();
    // The layout was restored after the project was announced.
    host.FormActivate();
}

void MmClosePrjClick()
{
    if (!CloseCurrentProject())
        return;
    SaveLayoutOfPageWindows();
    CloseProjectAndSaveSettings();
    ForgetProject();
    // Forgetting the project changes the state after its close was announced.
    ProjectHost().FormActivate();
}

void Ka041Click() { OpenUserMenuFile(0); }
void Ka021Click() { OpenUserMenuFile(1); }

void ClearProjectForUpload()
{
    TProjectModel& g = Gorm();
    g.UserMenuRecs.clear();
    g.StartScreenRec.reset();
    g.PageOffsets.clear();
    g.UserMenuOffsets.clear();
    g.ImageBuf.clear();
    g.ImageLen = 0;
    g.CommonAreaLen = 0;
    g.PageTableBuf.clear();
    g.PageTableLen = 0;
    g.ViewMode = 3;
    ReplacePages({});
    SetModified(false);
    ResetProjectRecords(ResetMoment::ProjectClosed);
    emit Notifier().ProjectClosed();
}

void TakeUploadedPages(std::vector<std::unique_ptr<PgDataStr>> pages) { ReplacePages(std::move(pages)); }

void ProjectFromPanelShown() { emit Notifier().ProjectOpened(); }

} // namespace prj
