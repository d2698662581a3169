// The unit symbol dialog's logic: the symbols of each kind, the kind change
// and the write-back.
#include "dialogfixture.h"
#include "dialogs/metrolsetlogic.h"
#include "objects/metrol.h"
#include "objects/pictureresource.h"

#include <gtest/gtest.h>

using dlg::TMetrolSetLogic;

TEST(MetrolSetLogic, EveryKindOffersItsSymbolsAndEachHasItsPicture)
{
    // The array is indexed by kind, so raising kKinds needs another count here; without it the
    // loop would read past the end.
    const int counts[] = {7, 6, 4, 4, 4, 3, 2};
    for (int kind = 0; kind < TMetrolSetLogic::kKinds; ++kind) {
        EXPECT_EQ(TMetrolSetLogic::EntryCount(kind), counts[kind]) << kind;
        for (int i = 0; i < counts[kind]; ++i)
            EXPECT_TRUE(ka::FindPictureResource(TMetrolSetLogic::PictureName(kind, i)))
                << TMetrolSetLogic::PictureName(kind, i).toStdString();
    }
    // Picture names count from 1, so symbol 0 ends in _1.
    EXPECT_EQ(TMetrolSetLogic::PictureName(1, 0), QStringLiteral("SSQUARE_1"));
    // A kind on either side of the range 0 to 6 gives a count of zero.
    EXPECT_EQ(TMetrolSetLogic::EntryCount(7), 0);
    EXPECT_EQ(TMetrolSetLogic::EntryCount(-1), 0);
}

TEST(MetrolSetLogic, KindChangeSelectsTheFirstSymbolAndOkStoresIt)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TMetrol& m = host.Put(std::make_unique<TMetrol>());
    m.MetrolTypeSet(0);
    m.MetrolIndexSet(4);
    TMetrolSetLogic l(m);
    l.FormShow();
    EXPECT_EQ(l.C.MetrolType, 0);
    EXPECT_EQ(l.C.MetrolName, 4);
    EXPECT_EQ(l.C.NameCount, 7);

    // The old choice 4 would also exist among the six symbols of the new kind, yet the change
    // resets it to 0.
    l.C.MetrolType = 1;
    l.MetrolTypeChange();
    EXPECT_EQ(l.C.NameCount, 6);
    EXPECT_EQ(l.C.MetrolName, 0);
    // Cleared here so that the true below can only come from Store.
    Gorm().Modified = false;
    l.Store();
    EXPECT_EQ(m.MetrolType, 1);
    EXPECT_EQ(m.MetrolIndex, 0);
    EXPECT_EQ(m.ResName, QStringLiteral("SSQUARE_1"));
    EXPECT_TRUE(Gorm().Modified);
}

TEST(MetrolSetLogic, HourOpensUnselectedAndOkKeepsIt)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TMetrol& m = host.Put(std::make_unique<TMetrol>());
    m.MetrolTypeSet(5);
    m.MetrolIndexSet(3); // hour: a picture, not offered
    TMetrolSetLogic l(m);
    l.FormShow();
    EXPECT_EQ(l.C.NameCount, 3);
    EXPECT_EQ(l.C.MetrolName, -1);
    // With nothing selected (-1), Store leaves index 3 and its picture STIME_4 alone.
    l.Store();
    EXPECT_EQ(m.MetrolType, 5);
    EXPECT_EQ(m.MetrolIndex, 3);
    EXPECT_EQ(m.ResName, QStringLiteral("STIME_4"));

    // A stored kind outside the list selects nothing and offers nothing.
    m.MetrolType = 9;
    // A second logic is needed because the first still holds kind 5 in its controls.
    TMetrolSetLogic bad(m);
    bad.FormShow();
    EXPECT_EQ(bad.C.MetrolType, -1);
    EXPECT_EQ(bad.C.NameCount, 0);
    bad.Store();
    EXPECT_EQ(m.MetrolType, 9);
}
