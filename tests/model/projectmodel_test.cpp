/*
 * Changes the global project behind Gorm(), resets it and checks that flags, pages and settings
 * are back at their starting values.
 */
#include "model/projectmodel.h"

#include <gtest/gtest.h>

TEST(ProjectModel, ResetGormStartsAFreshProject)
{
    Gorm().Modified = true;
    Gorm().DefStation = 9;
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    // A plain pointer into a page that PageRecs owns, so emptying the list without clearing it
    // would leave it dangling.
    Gorm().CurPageRec = Gorm().PageRecs.back().get();

    ResetGorm();
    const TProjectModel& g = Gorm();
    EXPECT_FALSE(g.Modified);
    EXPECT_TRUE(g.PageRecs.empty());
    EXPECT_EQ(g.CurPageRec, nullptr);
    // The values the main form starts with.
    EXPECT_EQ(g.DefStation, 1);
    EXPECT_EQ(g.DefPort, 0);
    EXPECT_EQ(g.LinkStation, 1);
    EXPECT_EQ(g.Com1Param, 4);
    EXPECT_EQ(g.Com2Param, 4);
    EXPECT_TRUE(g.PortForAll);
    EXPECT_TRUE(g.StationForAll);
    EXPECT_TRUE(g.HasRtc);
    EXPECT_EQ(g.CurVersion, 120);
    EXPECT_EQ(g.ParaRec.Length, 2u);
}
