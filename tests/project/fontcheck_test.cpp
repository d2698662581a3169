// Which faces count as installed on this machine, with only the faces the
// set-up installs taken for granted.
#include "project/fontcheck.h"

#include <gtest/gtest.h>

TEST(FontCheck, FacesTheFontConfigurationMatchesAreInstalled)
{
    prj::SetFontInstalledCheck({});
    struct Case {
        const char* Face;
        bool Installed; // what the compile check takes
        bool Family; // what a new object may be given
    };
    for (const Case c : {
             Case{"DejaVu Sans", true, true},
             Case{"dejavu serif", true, true},
             Case{"MS Sans Serif", true, true}, // through the stand-in table
             Case{"新細明體", true, true},
             Case{"Sans Serif", true, false}, // a generic name, not a family
             Case{"serif", true, false},
             Case{"No Such Face 4711", false, false},
             Case{"", false, false},
         }) {
        const QString face = QString::fromUtf8(c.Face);
        EXPECT_EQ(prj::FontInstalled(face), c.Installed) << c.Face;
        EXPECT_EQ(prj::FamilyInstalled(face), c.Family) << c.Face;
    }
}
