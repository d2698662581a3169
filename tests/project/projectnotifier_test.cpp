// The project's change notifier: the one entry point of the modified state,
// and the objects-changed announcement.
#include "model/projectmodel.h"
#include "project/projectnotifier.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ProjectNotifier : public ::testing::Test {
protected:
    ProjectNotifier() { ResetGorm(); }
    ~ProjectNotifier() override { ResetGorm(); }
};

TEST_F(ProjectNotifier, ModifiedIsAnnouncedWhenItFlipsOnly)
{
    QSignalSpy flips(&prj::Notifier(), &prj::TProjectNotifier::ModifiedChanged);
    Gorm().Compiled = true;
    prj::MarkChanged();
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    prj::MarkChanged(); // already modified: nothing new to tell
    Gorm().Compiled = true;
    prj::SetModified(true);
    EXPECT_TRUE(Gorm().Compiled); // only a change clears it
    prj::SetModified(false);
    prj::SetModified(false);
    ASSERT_EQ(flips.size(), 2);
    EXPECT_EQ(flips[0][0].toBool(), true);
    EXPECT_EQ(flips[1][0].toBool(), false);
    EXPECT_FALSE(Gorm().Modified);
}

TEST_F(ProjectNotifier, ChangedObjectsMarkTheProjectAndNameTheirPage)
{
    QSignalSpy objects(&prj::Notifier(), &prj::TProjectNotifier::ObjectsChanged);
    Gorm().Compiled = true;
    prj::MarkObjectsChanged(3);
    prj::MarkObjectsChanged(prj::kEveryPage);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0][0].toInt(), 3);
    EXPECT_EQ(objects[1][0].toInt(), prj::kEveryPage);
}

} // namespace
