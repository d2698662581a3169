// The panel protocol dialog as a user meets it: the lists show the bytes,
// the boxes enable what they apply, OK stores and rewrites.
#include "comm/frmhmiproto.h"
#include "common/keepgrab.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the global project with known port settings, opens the dialog on it and works the widgets
// as a user would. The project has to be set before the dialog is built, because the widgets are
// expected to show it without further calls. One test reads the lists and clicks the two boxes
// that enable the port and station groups; the other changes some entries, clicks OK and checks
// what reached the project and a page's record stream.
class FrmHMIProtoForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        TProjectModel& g = Gorm();
        g.Com1Param = 0x04;
        g.Com2Param = 0x5D;
        g.Com2Slave = true;
        g.DefPort = 1;
        g.DefStation = 7;
        g.PortForAll = false;
        g.StationForAll = true;
        g.Compiled = true;
    }
};

TEST_F(FrmHMIProtoForm, ShowsTheProjectAndEnablesByTheBoxes)
{
    TFrmHMIProto dlg(nullptr, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.BaudRate232_Box->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(dlg.DataBit232_Box->currentText(), QStringLiteral("7"));
    EXPECT_EQ(dlg.Check232_Box->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(dlg.StopBit232_Box->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dlg.BaudRate485_Box->currentText(), QStringLiteral("4800"));
    EXPECT_EQ(dlg.DataBit485_Box->currentText(), QStringLiteral("8"));
    EXPECT_EQ(dlg.StopBit485_Box->currentText(), QStringLiteral("2"));
    EXPECT_EQ(TFrmHMIProto::ItemIndex(dlg.rgSlaveMode232), 0);
    EXPECT_EQ(TFrmHMIProto::ItemIndex(dlg.rgSlaveMode485), 1);
    EXPECT_FALSE(dlg.rgSlaveMode232->isEnabled());
    EXPECT_EQ(TFrmHMIProto::ItemIndex(dlg.RgSelCom), 1);
    EXPECT_EQ(dlg.UD_UID->value(), 7);
    EXPECT_FALSE(dlg.ChkBox_Port->isChecked());
    // The group still shows the stored port 1 while its box is clear; the box governs only whether
    // it can be changed.
    EXPECT_FALSE(dlg.RgSelCom->isEnabled());
    EXPECT_TRUE(dlg.ChkBox_UID->isChecked());
    EXPECT_TRUE(dlg.GB_UID->isEnabled());
    testing_ui::KeepGrab(dlg, "frmhmiproto.png");

    QTest::mouseClick(dlg.ChkBox_Port, Qt::LeftButton);
    EXPECT_TRUE(dlg.RgSelCom->isEnabled());
    QTest::mouseClick(dlg.ChkBox_UID, Qt::LeftButton);
    EXPECT_FALSE(dlg.GB_UID->isEnabled());
    EXPECT_FALSE(dlg.UD_UID->isEnabled());
}

TEST_F(FrmHMIProtoForm, OkPacksTheListsAndRewritesTheReferences)
{
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    std::vector<std::uint8_t>& stream = Gorm().PageRecs[0]->Data;
    stream.assign(22, 0);
    // Code and length are stored high byte first, so 2 and 22 land in the second byte of each
    // pair.
    stream[1] = 2; // a numeric display of 22 bytes, station 3 port 0
    stream[3] = 22;
    stream[19] = 3;

    TFrmHMIProto dlg(nullptr, nullptr);
    dlg.show();
    dlg.BaudRate232_Box->setCurrentIndex(5); // 115200
    dlg.Check232_Box->setCurrentIndex(0);
    dlg.UD_UID->setValue(12);
    QTest::mouseClick(dlg.Ok_Btn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(ui::mrOk));
    const TProjectModel& g = Gorm();
    // Was 0x04, for 9600, 7, Even, 1. The high digit is not the list index: entry 5 packs as 4,
    // while 4800, entry 0, packs as 5. Choosing check entry 0 clears the low digit.
    EXPECT_EQ(g.Com1Param, 0x40);
    // The second port was not touched, so its value must survive unpacking into the lists and
    // packing again.
    EXPECT_EQ(g.Com2Param, 0x5D);
    EXPECT_TRUE(g.Com2Slave);
    EXPECT_EQ(g.DefStation, 12);
    EXPECT_EQ(g.DefPort, 1);
    EXPECT_EQ(stream[19], 12); // the station box applies
    EXPECT_EQ(stream[20], 0); // the port box does not
    EXPECT_TRUE(g.Modified);
    EXPECT_FALSE(g.Compiled);
}

} // namespace
