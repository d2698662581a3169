// The program's reply timer: one expiry per arming, none once disarmed.
#include "comm/bytelink.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(LinkTimer, QtTimerFiresOncePerArmingAndNotWhenDisarmed)
{
    TQtLinkTimer timer;
    int expired = 0;
    timer.SetExpiredHandler([&] { ++expired; });
    timer.Arm(1);
    EXPECT_TRUE(timer.Armed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return expired == 1; }, 5000));
    EXPECT_FALSE(timer.Armed());
    QTest::qWait(20);
    EXPECT_EQ(expired, 1);

    timer.Arm(1);
    timer.Disarm();
    QTest::qWait(20);
    EXPECT_EQ(expired, 1);
}
