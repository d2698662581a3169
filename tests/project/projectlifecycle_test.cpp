// The project's life cycle without a window: the default name, the recent
// projects, the close question, Save and Save As with their folders, free
// space, failed writes and the version message, the backup copy per project
// path, and the auto-save timer.
#include "imagetesting.h"

#include "common/files.h"
#include "model/apppath.h"
#include "objects/geom.h"
#include "project/compilecheck.h"
#include "project/panelimage.h"
#include "project/projcontainer.h"
#include "project/projectfile.h"
#include "project/projectlifecycle.h"
#include "project/projectsave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using testing_files::ReadAll;
using testing_files::WriteAll;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands in for the host the project code talks to: it notes captions, window closes and added
// pages in fields the tests read, and shows nothing. The counters only grow, so a test compares
// them with what its own calls must have caused.
class LifeHost : public image_testing::FakeHost {
public:
    QStringList Captions;
    int WindowCloses = 0;
    int AddedPages = 0;
    // Stands for the user in the auto-save dialog: a test's function sets the model's auto-save
    // fields and returns true to accept. Left empty, the dialog answers false.
    std::function<bool()> AutoSaveDialog;

    void SetCaption(const QString& text) override { Captions << text; }
    // Active is cleared together with Windows, so it cannot go on naming a window that has left
    // the list.
    void CloseProjectWindows() override
    {
        ++WindowCloses;
        Windows.clear();
        Active = nullptr;
    }
    // Adds an empty page record to the model, so code that asks the host for a page finds one in
    // PageRecs afterwards.
    void AddPage() override
    {
        ++AddedPages;
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    }
    bool RunAutoSaveDialog() override { return AutoSaveDialog ? AutoSaveDialog() : false; }
};

// A page of one rectangle whose left edge is left.
Bytes RectanglePage(int left)
{
    // Only the horizontal position depends on left: 10 gives a rectangle from 10 to 30. Pages made
    // with different edges therefore hold different bytes, which the tests use to tell old content
    // from new.
    return image_testing::PageStream([left](THmPageData& page) {
        auto shape = std::make_unique<TGeom>();
        shape->ObjGeomSet(gtRectangle, {}, left, 4, left + 20, 30);
        page.Objects.push_back(std::move(shape));
    });
}

// Looks at the direct children of the application object and counts those with both the right name
// and the right type. A second timer started without removing the first would show up here as 2.
int CountAutoSaveTimers()
{
    int n = 0;
    for (QObject* child : QCoreApplication::instance()->children())
        if (child->objectName() == QStringLiteral("AutoSaveTimer") && qobject_cast<QTimer*>(child))
            ++n;
    return n;
}

// Each test gets two fresh temporary folders: user_ for settings and backups, docs_ for the
// projects. The model is global, so SetUp points its paths into these folders before a test
// touches any project.
class Lifecycle : public image_testing::ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        TProjectModel& g = Gorm();
        g.AppPath = mdl::ComputeAppPath(); // the shipped machine files
        // UserPath carries its trailing slash, while OpenDlgInitialDir is a bare folder.
        g.UserPath = user_.path() + u'/';
        g.OpenDlgInitialDir = docs_.path();
        g.CaptionPrefix = QStringLiteral("Quorrelix - ");
        g.StartScreenRec = std::make_unique<PgDataStr>();
        // The tests compare whole messages, so the texts are fixed here. The questions are put
        // together from the text, a path and a question mark.
        image_testing::SetMessage(kMsgSaveProjectTo, "Do you want to save Project to ");
        image_testing::SetMessage(kMsgDiskFull, "Disk space is not sufficient!!");
        image_testing::SetMessage(kMsgNoSuchFile, "No this file!!");
        image_testing::SetMessage(kMsgSavedNewVersion, "Save to New version file!!");
        image_testing::SetMessage(kMsgReadBackupCopy, "Read the backup copy ");
    }
    void TearDown() override
    {
        // The timer belongs to the application and the probe is global, so both would outlive the
        // test. A probe may also hold a reference to a local variable of the test that set it.
        prj::StopAutoSaveTimer();
        prj::SetFreeSpaceProbe({});
    }

    // An open project of pages at the given left edges, as New leaves it.
    static void MakeProject(const QString& folder, const QString& name, std::initializer_list<int> pages)
    {
        // Fills the model only and writes nothing to disk: OpenDlgFileName names a file that
        // exists after the first save. Modified and HasProjFile are both set, so a test that needs
        // an unchanged or an uploaded project changes them afterwards.
        TProjectModel& g = Gorm();
        g.PlcType = 87;
        g.MmiType = 0;
        g.ProjFileName = name;
        g.OpenDlgInitialDir = folder;
        g.OpenDlgFileName = prj::PathInFolder(folder, name + QStringLiteral(".qvf"));
        g.SaveDlgFileName.clear();
        g.PageRecs.clear();
        for (int left : pages) {
            g.PageRecs.push_back(std::make_unique<PgDataStr>());
            g.PageRecs.back()->Data = RectanglePage(left);
            g.PageRecs.back()->Title = QStringLiteral("P") + QString::number(left);
        }
        g.Modified = true;
        g.HasProjFile = true;
        g.ViewMode = 3;
    }

    QString DocPath(const QString& name) const { return docs_.filePath(name + QStringLiteral(".qvf")); }
    // The name of the backup comes from the project's full path, not from its file name alone. The
    // suffix picks one of the files written side by side: .qvf, .Til or .Sta.
    QString Backup(const QString& projectPath, const char* suffix = ".qvf") const
    {
        return prj::BackupBasePath(projectPath) + QLatin1String(suffix);
    }

    // Holds the answers for message boxes and file dialogs, given before the call that asks, and
    // records what was asked.
    testing_ui::PromptScript script_;
    LifeHost host_;
    QTemporaryDir user_;
    QTemporaryDir docs_;
};

TEST_F(Lifecycle, TheDefaultNameIsTheFirstFreeDocNumber)
{
    prj::MakeDefaultDocName();
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Doc0"));
    EXPECT_EQ(Gorm().OpenDlgFileName, DocPath(QStringLiteral("Doc0")));
    // One byte of content is enough, because a number counts as taken when a file of that name
    // exists, whatever it holds. With 0 and 1 taken the next name is Doc2.
    for (const char* taken : {"Doc0.qvf", "Doc1.qvf"})
        WriteAll(docs_.filePath(QLatin1String(taken)), Bytes{1});
    prj::MakeDefaultDocName();
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Doc2"));
    EXPECT_EQ(Gorm().OpenDlgFileName, DocPath(QStringLiteral("Doc2")));
}

TEST_F(Lifecycle, RecentProjectsKeepFiveMostRecentFirst)
{
    // Six paths go in and the list holds five, so /a.qvf, the oldest, drops out.
    for (const char* p : {"/a.qvf", "/b.qvf", "/c.qvf", "/d.qvf", "/e.qvf", "/f.qvf"})
        prj::AddRecentFile(QLatin1String(p));
    const QStringList five{"/f.qvf", "/e.qvf", "/d.qvf", "/c.qvf", "/b.qvf"};
    EXPECT_EQ(Gorm().RecentFiles, five);
    // A path already in the list moves to the front instead of appearing twice, so nothing drops
    // out this time.
    prj::AddRecentFile(QStringLiteral("/d.qvf"));
    EXPECT_EQ(Gorm().RecentFiles, (QStringList{"/d.qvf", "/f.qvf", "/e.qvf", "/c.qvf", "/b.qvf"}));
    prj::AddRecentFile(QStringLiteral("/D.qvf")); // another file on Linux
    EXPECT_EQ(Gorm().RecentFiles.first(), QStringLiteral("/D.qvf"));
    EXPECT_EQ(Gorm().RecentFiles.size(), 5);
}

TEST_F(Lifecycle, TheCloseQuestionAsksWheneverSomethingCouldBeLost)
{
    TProjectModel& g = Gorm();
    // An unchanged project backed by its file: no question.
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10});
    // With Modified off and HasProjFile on, nothing could be lost, so the answer comes without a
    // message.
    g.Modified = false;
    EXPECT_TRUE(prj::CloseCurrentProject());
    EXPECT_TRUE(script_.Messages.empty());

    // An uploaded one asks without edits; Cancel keeps it, No closes.
    g.HasProjFile = false;
    // HasProjFile is off now while Modified is still false, so the missing file alone brings up
    // the question.
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(prj::CloseCurrentProject());
    script_.Answer(ui::mrNo);
    EXPECT_TRUE(prj::CloseCurrentProject());
    ASSERT_EQ(script_.Messages.size(), 2u);
    EXPECT_EQ(script_.Messages[0].Text, QStringLiteral("Do you want to save Project to ") + DocPath("Plant") + u'?');

    // No page, but the project's function keys were edited.
    g.PageRecs.clear();
    g.HasProjFile = true;
    // The page list is empty here, so the edit flag must be enough to bring up the question.
    g.Modified = true;
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(prj::CloseCurrentProject());
    script_.Answer(ui::mrNo);
    EXPECT_TRUE(prj::CloseCurrentProject());
    EXPECT_EQ(script_.Messages.size(), 4u);

    // Key-string projects: asked only when their settings changed, and
    // releasing them writes no settings file.
    g.PlcType = 95;
    g.Modified = false;
    prj::SetKeyStrStartValues();
    // The stored bytes are the state that the current key-string settings are compared with. Taken
    // right after the start values, they match, and the message count stays at 4.
    g.KeyStrStored = prj::KeyStringBytes();
    EXPECT_TRUE(prj::CloseCurrentProject());
    EXPECT_EQ(script_.Messages.size(), 4u);
    // One changed code makes the settings differ from KeyStrStored. Modified stays false, so the
    // question can only come from that comparison.
    g.KeyStrCodes[3] = 'K';
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(prj::CloseCurrentProject());
    script_.Answer(ui::mrNo);
    EXPECT_TRUE(prj::CloseCurrentProject());
    EXPECT_EQ(script_.Messages.size(), 6u);
    prj::CloseProjectAndSaveSettings();
    EXPECT_FALSE(QFile::exists(user_.filePath(QStringLiteral("Nvk.ini"))));
    // Several calls of CloseCurrentProject have returned true by now, yet the windows were closed
    // once. That call only settles whether closing may go on; CloseProjectAndSaveSettings does the
    // releasing.
    EXPECT_EQ(host_.WindowCloses, 1);

    // An ordinary release writes it.
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10});
    prj::CloseProjectAndSaveSettings();
    EXPECT_TRUE(QFile::exists(user_.filePath(QStringLiteral("Nvk.ini"))));
    EXPECT_TRUE(g.PageRecs.empty());
    // Releasing the project empties the pages but leaves the model type that MakeProject set.
    EXPECT_EQ(g.PlcType, 87);
}

TEST_F(Lifecycle, NoDeletesTheBackupButItsStartScreenAndACancelledOpenKeepsTheProject)
{
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10, 40});
    // The start screen needs data of its own here, so that the backup includes a .Sta file.
    g.StartScreenRec->Data = RectanglePage(2);
    ASSERT_TRUE(prj::WriteBackupCopy());
    const QString path = DocPath("Plant");
    for (const char* suffix : {".qvf", ".Til", ".Sta"})
        EXPECT_TRUE(QFile::exists(Backup(path, suffix))) << suffix;

    // No gives up the changes before the file dialog opens, so cancelling that dialog comes too
    // late to bring the backup back.
    script_.Answer(ui::mrNo);
    script_.File(QString()); // the open dialog is cancelled
    prj::TbOpenClick();
    EXPECT_FALSE(QFile::exists(Backup(path, ".qvf")));
    EXPECT_FALSE(QFile::exists(Backup(path, ".Til")));
    EXPECT_TRUE(QFile::exists(Backup(path, ".Sta")));
    EXPECT_EQ(g.PageRecs.size(), 2u);
    // Both pages are still there, but after No their changes no longer count as unsaved.
    EXPECT_FALSE(g.Modified);
    EXPECT_EQ(g.RecentFiles.value(0), path);
    EXPECT_EQ(host_.Captions.last(), QStringLiteral("Quorrelix - ") + path);
}

TEST_F(Lifecycle, SaveWritesANewProjectIntoTheOpenFolderOrTheUsersDocFiles)
{
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Doc0"), {10});
    // With the full name empty, the save has to build the path from OpenDlgInitialDir and
    // ProjFileName, here docs_ with Doc0.qvf.
    g.OpenDlgFileName.clear(); // as after an upload: the name alone
    EXPECT_EQ(prj::BuildAndSaveProject(), 1); // no dialog
    EXPECT_TRUE(QFile::exists(DocPath("Doc0")));
    EXPECT_TRUE(QFile::exists(docs_.filePath(QStringLiteral("Doc0.Til"))));
    EXPECT_FALSE(g.Modified);
    EXPECT_TRUE(g.HasProjFile);
    // The file went into the folder the project already had, so no new caption is set. The second
    // half of the test, where the path moves, expects one.
    EXPECT_TRUE(host_.Captions.isEmpty());

    QTemporaryDir gone;
    MakeProject(gone.path(), QStringLiteral("Doc0"), {10});
    // The folder is removed after MakeProject, so the model names a place that no longer exists
    // when the save begins.
    ASSERT_TRUE(gone.remove());
    EXPECT_EQ(prj::BuildAndSaveProject(), 1);
    const QString moved = user_.filePath(QStringLiteral("DocFiles/Doc0.qvf"));
    EXPECT_TRUE(QFile::exists(moved));
    // The model has to take over the new path and folder as well; otherwise the next save would
    // aim at the missing folder again.
    EXPECT_EQ(g.OpenDlgFileName, moved);
    EXPECT_EQ(g.OpenDlgInitialDir, user_.filePath(QStringLiteral("DocFiles")));
    EXPECT_EQ(host_.Captions.last(), QStringLiteral("Quorrelix - ") + moved);
}

TEST_F(Lifecycle, ANewUsersFileDialogsOpenInTheirDocFilesFolder)
{
    // A first run: the settings name the per-user DocFiles, which no one made yet.
    const QString docFiles = user_.filePath(QStringLiteral("DocFiles"));
    MakeProject(docFiles, QStringLiteral("Doc0"), {10});
    ASSERT_FALSE(QFileInfo::exists(docFiles));
    // An empty name stands for a cancelled dialog, which SaveProjectAs reports as 2.
    script_.File({});
    EXPECT_EQ(prj::SaveProjectAs(), 2);
    ASSERT_EQ(script_.FileRequests.size(), 1u);
    // The folder is made before the dialog opens, so it exists even though the user cancelled and
    // nothing was saved.
    EXPECT_TRUE(QFileInfo(docFiles).isDir());
    // Dir is read as a path inside the folder, and absolutePath strips its last part. The check
    // therefore holds when the request also proposes a file name.
    EXPECT_EQ(QFileInfo(script_.FileRequests[0].Dir).absolutePath(), docFiles);
}

TEST_F(Lifecycle, NoRoomOrAFailedWriteKeepsTheChangesAndTheOldFile)
{
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    const Bytes saved = ReadAll(DocPath("Plant"));
    // The second page makes the new image differ from the saved bytes, so a partly replaced file
    // could not pass as the old one.
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs.back()->Data = RectanglePage(50);
    g.Modified = true;

    // The probe holds this variable by reference, so a later assignment changes the reported space
    // without a new probe.
    qint64 free = 0;
    prj::SetFreeSpaceProbe([&free](const QString&) { return std::optional<qint64>(free); });
    script_.Messages.clear();
    // The image is built here only to learn ImageLen. One byte less than that is the largest
    // amount of space that must still be refused.
    prj::AllocImageBuffer();
    ASSERT_TRUE(prj::BuildPanelImage());
    free = g.ImageLen - 1;
    EXPECT_EQ(prj::SaveProject(), 2);
    EXPECT_EQ(script_.Texts(), QStringList{"Disk space is not sufficient!!"});
    EXPECT_TRUE(g.Modified);
    // Unknown free space is treated like too little: the save returns 2 and adds a second message.
    prj::SetFreeSpaceProbe([](const QString&) { return std::nullopt; });
    EXPECT_EQ(prj::SaveProject(), 2);
    EXPECT_EQ(script_.Messages.size(), 2u);
    // The space check passes from here on, so the failures that follow come from the write itself.
    free = g.ImageLen; // exactly enough
    prj::SetFreeSpaceProbe([&free](const QString&) { return std::optional<qint64>(free); });

    // The disk fills while the file is written.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write return an error that the save can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, since a lowered hard limit could not be raised again without
    // privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = prj::SaveProject();
    // Limit and handler go back before the checks, so that a file written by the test framework
    // does not run into the limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(script_.Messages.size(), 3u);
    EXPECT_TRUE(g.Modified);
    EXPECT_EQ(ReadAll(DocPath("Plant")), saved);
    // The question on close keeps the project open when the save fails.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The handler was restored above, so it has to be ignored again before this second limited
    // write.
    std::signal(SIGXFSZ, SIG_IGN);
    script_.Answer(ui::mrYes);
    const bool closed = prj::CloseCurrentProject();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);

    // The probe still reports exactly the ImageLen measured above and the limit is gone, so this
    // success shows that equal space is enough.
    EXPECT_EQ(prj::SaveProject(), 1);
    EXPECT_NE(ReadAll(DocPath("Plant")), saved);
}

TEST_F(Lifecycle, AReadOnlyFolderRefusesTheSaveAndKeepsTheOldFile)
{
    // Permission bits do not hold back the superuser, so the save would succeed and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    const Bytes saved = ReadAll(DocPath("Plant"));
    g.PageRecs.front()->Data = RectanglePage(30);
    g.Modified = true;
    // Write permission is taken from the folder, not from the file, so no file can be created or
    // renamed in it. Execute permission stays, because without it the paths inside could not be
    // reached.
    QFile::setPermissions(docs_.path(), QFile::ReadOwner | QFile::ExeOwner);
    script_.Messages.clear();
    const int result = prj::BuildAndSaveProject();
    // Restored before the checks, because the temporary folder needs write permission to delete
    // its contents at the end.
    QFile::setPermissions(docs_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(script_.Messages.size(), 1u);
    EXPECT_TRUE(g.Modified);
    EXPECT_EQ(ReadAll(DocPath("Plant")), saved);
}

TEST_F(Lifecycle, AnOlderProjectShowsTheVersionMessageAtItsFirstSaveOnly)
{
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Old"), {10});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    Bytes file = ReadAll(DocPath("Old"));
    // Overwrites the four bytes at offset 4 in place, so the rest of the file stays what the
    // current save wrote. The reader then reports 90 in ConvertedFromVersion.
    prj::PutLE32(file.data() + 4, 100);
    WriteAll(DocPath("Old"), file);

    ASSERT_TRUE(prj::ReadProjectFile(DocPath("Old")));
    EXPECT_EQ(g.ConvertedFromVersion, 90);
    EXPECT_EQ(g.PageRecs.size(), 1u);
    script_.Messages.clear();
    EXPECT_EQ(prj::BuildAndSaveProject(), 1);
    EXPECT_EQ(script_.Texts(), QStringList{"Save to New version file!!"});
    // The successful save clears the mark, which is why the second save below shows no message.
    EXPECT_EQ(g.ConvertedFromVersion, 0);
    EXPECT_EQ(prj::BuildAndSaveProject(), 1);
    EXPECT_EQ(script_.Messages.size(), 1u);
}

TEST_F(Lifecycle, SaveAsRefusesBackupNamesAndABackupOpenedAsItIsGoesToSaveAs)
{
    TProjectModel& g = Gorm();
    // The leading tilde marks the project as a backup, so plain SaveProject asks for a file name
    // instead of writing to its own path.
    MakeProject(docs_.path(), QStringLiteral("~Plant"), {10});
    script_.File(docs_.filePath(QStringLiteral("~Again.qvf")));
    EXPECT_EQ(prj::SaveProject(), 2);
    EXPECT_FALSE(QFile::exists(docs_.filePath(QStringLiteral("~Again.qvf"))));
    // A refused name must leave the model alone: the name stays and the changes still count as
    // unsaved.
    EXPECT_EQ(g.ProjFileName, QStringLiteral("~Plant"));
    EXPECT_TRUE(g.Modified);

    // The name has no extension, and the save adds .qvf.
    script_.File(docs_.filePath(QStringLiteral("Kept")));
    EXPECT_EQ(prj::SaveProject(), 1);
    EXPECT_TRUE(QFile::exists(DocPath("Kept")));
    EXPECT_EQ(g.ProjFileName, QStringLiteral("Kept"));
    EXPECT_EQ(g.OpenDlgFileName, DocPath("Kept"));
    EXPECT_FALSE(g.Modified);
    EXPECT_EQ(host_.Captions.last(), QStringLiteral("Quorrelix - ") + DocPath("Kept"));
    ASSERT_EQ(script_.FileRequests.size(), 2u);
    EXPECT_EQ(script_.FileRequests[0].Filter, QStringLiteral("Qv File (*.qvf)"));
}

TEST_F(Lifecycle, EachProjectPathHasABackupOfItsOwn)
{
    TProjectModel& g = Gorm();
    QTemporaryDir other;
    // Doc0 of the other folder saved, then its changes left in its backup
    // by a crash.
    MakeProject(other.path(), QStringLiteral("Doc0"), {10});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs.back()->Data = RectanglePage(60);
    g.PageRecs.back()->Title = QStringLiteral("Added");
    // The project file now holds one page and its backup two, so the page count tells later which
    // of them was read.
    ASSERT_TRUE(prj::WriteBackupCopy());
    // Doc0 of this folder, saved without a backup.
    MakeProject(docs_.path(), QStringLiteral("Doc0"), {10, 20, 30});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    // Both files are called Doc0.qvf, and only the folder keeps their backups apart.
    EXPECT_NE(prj::BackupBasePath(DocPath("Doc0")), prj::BackupBasePath(other.filePath(QStringLiteral("Doc0.qvf"))));

    ASSERT_TRUE(prj::ReadProjectFile(DocPath("Doc0"))); // an unscripted question would fail here
    EXPECT_TRUE(script_.Messages.empty());
    EXPECT_EQ(g.PageRecs.size(), 3u);

    const QString crashed = other.filePath(QStringLiteral("Doc0.qvf"));
    script_.Answer(ui::mrYes);
    ASSERT_TRUE(prj::ReadProjectFile(crashed));
    ASSERT_EQ(script_.Messages.size(), 1u);
    EXPECT_EQ(script_.Messages[0].Text, QStringLiteral("Read the backup copy ") + Backup(crashed) + u'?');
    EXPECT_EQ(g.PageRecs.size(), 2u);
    EXPECT_EQ(g.PageRecs[1]->Title, QStringLiteral("Added")) << "the backup's own titles";
    // The restored changes are not in the project file yet, so they must count as unsaved.
    EXPECT_TRUE(g.Modified);
    // The project keeps its own path rather than the backup's, so the next save goes to the real
    // file.
    EXPECT_EQ(g.OpenDlgFileName, crashed);
    EXPECT_EQ(g.ProjFileName, QStringLiteral("Doc0"));
}

TEST_F(Lifecycle, AProjectThatCannotBeReadLeavesTheOpenOneAsItWas)
{
    TProjectModel& g = Gorm();
    MakeProject(docs_.path(), QStringLiteral("Plant"), {10, 40});
    ASSERT_EQ(prj::BuildAndSaveProject(), 1);
    const QString plant = DocPath("Plant");
    Bytes truncated = ReadAll(plant);
    // Three bytes short, the file exists and begins correctly, so the failure comes while its
    // content is read.
    truncated.resize(truncated.size() - 3);
    WriteAll(DocPath("Broken"), truncated);
    g.Modified = true; // changes since
    g.AutoSave = true;
    g.AutoSaveMinutes = 5;
    prj::StartAutoSaveOfOpenedProject();
    const Bytes page = g.PageRecs[1]->Data;
    const QStringList captions = host_.Captions;
    // The size check is an ASSERT because page 1 is indexed next. A fatal failure leaves only this
    // lambda, so the test itself goes on.
    const auto expectPlantOpen = [&] {
        ASSERT_EQ(g.PageRecs.size(), 2u);
        EXPECT_EQ(g.PageRecs[1]->Data, page);
        EXPECT_EQ(g.ProjFileName, QStringLiteral("Plant"));
        EXPECT_EQ(g.OpenDlgFileName, plant);
        EXPECT_EQ(g.OpenDlgInitialDir, docs_.path());
        EXPECT_EQ(host_.Captions, captions);
        EXPECT_EQ(host_.WindowCloses, 0);
    };

    EXPECT_FALSE(prj::ReadProjectFile(DocPath("Broken")));
    ASSERT_EQ(script_.Messages.size(), 1u);
    EXPECT_TRUE(script_.Messages[0].Text.contains(DocPath("Broken")));
    expectPlantOpen();
    EXPECT_TRUE(g.Modified);

    // Through Open and a recent project, after the save question: the
    // changes are kept unsaved and the auto-save goes on guarding them.
    for (const bool recent : {false, true}) {
        SCOPED_TRACE(recent);
        script_.Messages.clear();
        script_.Answer(ui::mrNo);
        if (recent) {
            prj::MmFile1Click(DocPath("Broken"));
        } else {
            script_.File(DocPath("Broken"));
            prj::TbOpenClick();
        }
        // The save question comes first and the read error second, so index 1 holds the error.
        ASSERT_EQ(script_.Messages.size(), 2u);
        EXPECT_TRUE(script_.Messages[1].Text.contains(DocPath("Broken")));
        expectPlantOpen();
        // No clears Modified when the open dialog is cancelled, but a failed read has to bring the
        // mark back, since the changes exist nowhere else.
        EXPECT_TRUE(g.Modified);
        EXPECT_TRUE(prj::AutoSaveTimerRunning());
        // No deletes the backup in the cancelled case, so its presence here shows that the changes
        // are still guarded after the failed read.
        EXPECT_TRUE(QFile::exists(Backup(plant)));
    }

    // A recent project that is gone: message 82, and the open one stays.
    script_.Answer(ui::mrNo);
    prj::MmFile1Click(DocPath("Gone"));
    EXPECT_EQ(script_.Texts().last(), QStringLiteral("No this file!!"));
    expectPlantOpen();
    g.AutoSave = false;
}

TEST_F(Lifecycle, OneAutoSaveTimerItsTicksAndTheCompile)
{
    TProjectModel& g = Gorm();
    int minutes = 3;
    // minutes is held by reference, so each pass of the loop below makes the dialog return a
    // different interval.
    host_.AutoSaveDialog = [&minutes] {
        Gorm().AutoSave = true;
        Gorm().AutoSaveMinutes = minutes;
        return true;
    };
    for (int m : {5, 7, 9}) {
        minutes = m;
        prj::MmAutoSaveClick();
    }
    EXPECT_EQ(CountAutoSaveTimers(), 1);
    EXPECT_TRUE(prj::AutoSaveTimerRunning());
    // The last setting wins: 9 minutes, not the 5 or 7 from the earlier passes.
    EXPECT_EQ(prj::AutoSaveTimerInterval(), 9 * prj::kAutoSaveMinuteMs);
    EXPECT_NE(g.AutoSaveTimerId, 0);

    // A tick without a project writes nothing.
    prj::AutoSaveTimerProc();
    EXPECT_FALSE(QDir(user_.filePath(QStringLiteral("DocFiles"))).exists());

    MakeProject(docs_.path(), QStringLiteral("Plant"), {10});
    prj::AutoSaveTimerProc();
    const QString path = DocPath("Plant");
    EXPECT_TRUE(QFile::exists(Backup(path)));
    // A tick writes the backup only. The project file is not created and Modified stays on, so a
    // tick never counts as a save.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(g.Modified);
    // Cancel leaves the timer running because the project stays open; No stops it and removes the
    // backup.
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(prj::CloseCurrentProject());
    EXPECT_TRUE(prj::AutoSaveTimerRunning());
    script_.Answer(ui::mrNo);
    EXPECT_TRUE(prj::CloseCurrentProject());
    EXPECT_FALSE(prj::AutoSaveTimerRunning());
    EXPECT_EQ(g.AutoSaveTimerId, 0);
    EXPECT_FALSE(QFile::exists(Backup(path)));

    // The compile refreshes the backup in either mode.
    for (int mode : {-1, 5}) {
        g.AutoSaveMinutes = mode;
        // Removed on each pass, so that a file found afterwards can only come from this compile.
        QFile::remove(Backup(path));
        script_.Messages.clear();
        prj::CompileProject();
        EXPECT_TRUE(QFile::exists(Backup(path))) << mode;
    }
    // With auto-save switched off, the compile must not write a backup. The old one is deleted
    // first for the same reason as in the loop.
    g.AutoSave = false;
    QFile::remove(Backup(path));
    prj::CompileProject();
    EXPECT_FALSE(QFile::exists(Backup(path)));
}

} // namespace
