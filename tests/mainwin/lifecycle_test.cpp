// The main window's File commands as a user meets them: New, drawing on the
// page, Save, Close, Open; the project named at start-up; the question when
// the window closes; the user menu.
#include "comm/seriallink.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/startup.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "project/katype.h"
#include "project/projectfile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new main window with its own settings, user folder and document folder.
// Commands go through the window's named actions, the results are read from the project that
// Gorm() returns, and script_ answers the dialogs and questions that come up on the way.
class GormLifecycle : public ::testing::Test {
protected:
    GormLifecycle() : settings_("GormLifecycle")
    {
        // Set before the window is built, so that a read of the user path during construction
        // already finds the temporary folder.
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        // A first save takes its folder from here without a file dialog: the new project lands in
        // docs_ as Doc0.qvf.
        Gorm().OpenDlgInitialDir = docs_.path();
        gorm_->resize(900, 700);
        gorm_->show();
    }
    ~GormLifecycle() override
    {
        // The window is destroyed by hand while the variable is still set and while the script and
        // the temporary folders still exist.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // The assertion returns from this helper only. A disabled action is reported and not
    // triggered, but the calling test runs on.
    void Trigger(const char* name)
    {
        QAction* action = gorm_->Action(name);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    // Sends the events straight to the widget, so the whole drag is handled before the call
    // returns. The points are in the widget's own coordinates.
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        // Qt wants the button that changed apart from the buttons held after the event: a move has
        // no changed button but holds the left one, the release names the left one and holds none.
        const auto send = [&w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, {});
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // A stop halfway, at (70, 50) for a drag from (20, 20) to (120, 80), so the page sees
        // movement before the end point.
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // File > New, the model dialog confirmed as it comes.
    void NewProject()
    {
        // Queued before the command is triggered, because the dialog opens inside Trigger. The
        // reference cast throws if a dialog of another type comes up.
        script_.Modal([](QDialog& dialog) {
            auto& model = dynamic_cast<TKaType&>(dialog);
            model.FormShow();
            model.OkBtnClick();
            return model.result();
        });
        Trigger("MmNew");
    }

    // A new project with a rectangle and a text on its page, titled "Main",
    // saved; its path.
    QString NewSavedProject()
    {
        NewProject();
        THmPage* page = HmPage();
        EXPECT_NE(page, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null page is
        // reported above and left here with an empty path.
        if (!page)
            return {};
        // A tool is armed before each drag, and the second drag starts at y 120, below the
        // rectangle that ends at y 80: a drag that starts on an object would move it instead.
        Trigger("TbRect");
        Drag(*page, {20, 20}, {120, 80});
        Trigger("TbStTxt");
        Drag(*page, {40, 120}, {200, 160});
        Trigger("tbPointTo");
        // The title is written to the page record and to the open page alike, so both agree when
        // the project is saved.
        Gorm().PageRecs[0]->Title = QStringLiteral("Main");
        page->Page.PageTitle = QStringLiteral("Main");
        Trigger("MmSave");
        return Gorm().OpenDlgFileName;
    }

    // Each object's type and place.
    static std::vector<std::pair<int, QRect>> ObjectRects(const THmPage& page)
    {
        // The pairs keep the order of the page's object list, so comparing two results checks the
        // order too.
        std::vector<std::pair<int, QRect>> rects;
        for (const auto& obj : page.Page.Objects)
            rects.emplace_back(obj->ObjType, QRect(obj->Left(), obj->Top(), obj->Width(), obj->Height()));
        return rects;
    }

    // Declared first, so the settings are in place before the other members are built and outlast
    // them all.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    QTemporaryDir docs_;
    testing_ui::PromptScript script_;
    std::unique_ptr<mw::TGorm> gorm_;
};

TEST_F(GormLifecycle, NewDrawSaveCloseOpenGivesTheSamePages)
{
    const QString path = NewSavedProject();
    EXPECT_EQ(path, docs_.filePath(QStringLiteral("Doc0.qvf")));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_EQ(gorm_->windowTitle(), QStringLiteral("Quorrelix - ") + path);
    ASSERT_NE(HmPage(), nullptr);
    // A copy of the values, since closing the project takes the page and its objects away.
    const std::vector<std::pair<int, QRect>> drawn = ObjectRects(*HmPage());
    // Stops here if the count is wrong, because the next line reads the second entry.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].first, otStaticText);

    Trigger("MmClosePrj"); // nothing to ask
    EXPECT_TRUE(gorm_->PageArea->subWindowList().isEmpty());
    EXPECT_TRUE(Gorm().PageRecs.empty());
    EXPECT_EQ(gorm_->windowTitle(), QStringLiteral("Quorrelix - "));
    EXPECT_FALSE(gorm_->Action("MmSave")->isEnabled());

    // The path must wait in the script before MmOpen runs, as the file dialog is answered during
    // the trigger.
    script_.File(path);
    Trigger("MmOpen");
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QStringLiteral("Main"));
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("0:Main"));
    EXPECT_EQ(ObjectRects(*HmPage()), drawn);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_EQ(gorm_->windowTitle(), QStringLiteral("Quorrelix - ") + path);
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(Gorm().RecentFiles.value(0), path);
    EXPECT_EQ(gorm_->Action("MmFile1")->text(), path);
    EXPECT_TRUE(gorm_->Action("MmSave")->isEnabled());
    // Covers the whole test: neither the close nor the open after it asked about saving.
    EXPECT_TRUE(script_.Texts().filter(QStringLiteral("save Project")).isEmpty());
    // A picture of the reopened window is written only when this variable names a folder; the
    // checks don't depend on it.
    if (const QString dir = qEnvironmentVariable("NORVIK_GRAB_DIR"); !dir.isEmpty())
        gorm_->grab().save(dir + QStringLiteral("/lifecycle-reopened.png"));
}

TEST_F(GormLifecycle, TheProjectNamedAtStartUpOpensAndLeadsTheRecentFiles)
{
    const QString saved = NewSavedProject();
    Trigger("MmClosePrj");
    ASSERT_TRUE(QDir(docs_.path()).mkpath(QStringLiteral("p")));
    const QString spaced = docs_.filePath(QStringLiteral("p/p q.qvf"));
    ASSERT_TRUE(QFile::rename(saved, spaced));
    // The .Til file lies beside the project file and shares its base name, so both are moved and
    // renamed together.
    ASSERT_TRUE(QFile::rename(docs_.filePath(QStringLiteral("Doc0.Til")), docs_.filePath(QStringLiteral("p/p q.Til"))));

    // The first window goes before the counter is installed, so only reads made by StartUp are
    // counted.
    gorm_.reset();
    // The system's serial ports are read once for the window and the
    // project it opens.
    int portReads = 0;
    // The lister holds a reference to the local counter, so it has to be taken out again before
    // the test returns.
    comm::SetPortLister([&portReads] {
        ++portReads;
        return QStringList{QStringLiteral("/dev/ttyS0")};
    });
    gorm_ = mw::StartUp({spaced}, 0);
    comm::SetPortLister(nullptr);
    EXPECT_EQ(portReads, 1);
    EXPECT_EQ(Gorm().RecentFiles.value(0), spaced);
    // The name is the path without folder and extension, with its space kept: "p/p q.qvf" gives "p
    // q".
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("p q"));
    EXPECT_EQ(gorm_->windowTitle(), QStringLiteral("Quorrelix - ") + spaced);
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QStringLiteral("Main"));
    EXPECT_TRUE(gorm_->Action("MmClosePrj")->isEnabled());
    EXPECT_TRUE(gorm_->close());

    // The same path with a second argument, or a folder: nothing opens.
    for (const QStringList& arguments : {QStringList{spaced, QStringLiteral("extra")}, QStringList{docs_.path()}}) {
        // StartUp builds the new window before the assignment destroys the old one, so both exist
        // for a moment.
        gorm_ = mw::StartUp(arguments, 0);
        EXPECT_TRUE(Gorm().PageRecs.empty());
        EXPECT_TRUE(Gorm().ProjFileName.isEmpty());
        EXPECT_TRUE(gorm_->close());
    }
}

TEST_F(GormLifecycle, ClosingTheWindowAsksForChangesCancelStaysNoCloses)
{
    NewProject();
    ASSERT_TRUE(Gorm().Modified);
    // Each close consumes one answer. Cancel makes close() return false and leaves the page in
    // place; the No queued later lets the window go without writing a file.
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(gorm_->close());
    EXPECT_TRUE(gorm_->isVisible());
    EXPECT_EQ(Gorm().PageRecs.size(), 1u);
    script_.Answer(ui::mrNo);
    EXPECT_TRUE(gorm_->close());
    EXPECT_FALSE(QFile::exists(docs_.filePath(QStringLiteral("Doc0.qvf"))));
    // Messages grows through the whole test, so this counts both questions so far; the checks
    // below go on from 2.
    EXPECT_EQ(script_.Messages.size(), 2u);

    // A key-string project asks only when its settings changed.
    gorm_ = std::make_unique<mw::TGorm>();
    gorm_->show();
    TProjectModel& g = Gorm();
    g.PlcType = 95;
    g.ProjFileName = QStringLiteral("Keys");
    g.OpenDlgFileName = docs_.filePath(QStringLiteral("Keys.qvf"));
    // The stored bytes are what the settings are compared with at closing. Taking them here and
    // then changing one code makes the two differ.
    g.KeyStrStored = prj::KeyStringBytes();
    g.KeyStrCodes[0] = 'X';
    script_.Answer(ui::mrCancel);
    EXPECT_FALSE(gorm_->close());
    EXPECT_EQ(script_.Messages.size(), 3u);
    // Storing the current bytes again makes both sides equal, so the second close asks nothing and
    // the count stays at 3.
    g.KeyStrStored = prj::KeyStringBytes();
    EXPECT_TRUE(gorm_->close());
    EXPECT_EQ(script_.Messages.size(), 3u);
}

TEST_F(GormLifecycle, TheUserMenuOpensForEditingAndClosesLikeAProject)
{
    NewProject();
    // The new project is still unsaved, so going to the user menu first asks about it; this No is
    // the one message counted at the end.
    script_.Answer(ui::mrNo);
    Trigger("Ka041");
    EXPECT_EQ(Gorm().ViewMode, 2);
    EXPECT_TRUE(Gorm().PageRecs.empty());
    EXPECT_FALSE(Gorm().UserMenuRecs.empty());
    EXPECT_TRUE(gorm_->Action("MmClosePrj")->isEnabled());
    EXPECT_TRUE(gorm_->windowTitle().startsWith(QStringLiteral("Quorrelix - ")));
    Trigger("MmClosePrj"); // unchanged: nothing to ask
    // The view mode was 2 while the user menu was open and is 3 once it is closed.
    EXPECT_EQ(Gorm().ViewMode, 3);
    EXPECT_TRUE(Gorm().UserMenuRecs.empty());
    EXPECT_EQ(script_.Messages.size(), 1u);
}

} // namespace
