// The controller change dialog driven as a user meets it: the target list,
// the mapping grid, the refusals, the question before a word-only target,
// OK and the close box; with the project layer's conversion behind it.
#include "common/promptscript.h"
#include "everykind.h"
#include "imagetesting.h"
#include "model/devicefixture.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/tempappfolder.h"
#include "project/frmplcaddrmap.h"
#include "project/pagewriter.h"
#include "project/projectconversion.h"
#include "project/projectrecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using image_testing::FakeHost;

constexpr std::uint32_t kM20 = 0x801;
constexpr std::uint32_t kD1000 = 0x13E8;

// A program folder with the fixture controllers 3, 4 (words only) and 20 in
// a machine list beside a key-string and an unchoosable one.
class ChangeFixture {
public:
    // The steps build on each other: the files are written and the global state is reset before
    // the folder is put to use, and PlcType is 3 before InitModelContext and LoadDeviceTable run,
    // so that the table in memory is that of controller 3.
    ChangeFixture()
    {
        for (int id : {3, 4, 20}) {
            QFile f(devfix::DataPath() + QStringLiteral("HMI/M%1.hmi").arg(id));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            folder.Write(QStringLiteral("HMI/M%1.hmi").arg(id), f.readAll());
        }
        // Five choices in two groups. 95 and 97 are listed but get no device table file above; the
        // tests expect the dialog to refuse them.
        folder.Write(QStringLiteral("HMI/MachineList2.hmi"), "[FactoryType]\nTotalFactory=2\nF0=Generic\nF1=Other\n"
                                                             "[Generic]\nTotalOption=3\n"
                                                             "OptionID_0=3\nOption_0=General\n"
                                                             "OptionID_1=4\nOption_1=Words\n"
                                                             "OptionID_2=20\nOption_2=Typed\n"
                                                             "[Other]\nTotalOption=2\n"
                                                             "OptionID_0=95\nOption_0=Keys\n"
                                                             "OptionID_1=97\nOption_1=Data\n");
        ResetGorm();
        ResetKaType();
        folder.Use();
        prj::ResetProjectRecords(prj::ResetMoment::NewProject);
        // The messages start out empty; the eight named below become "M" plus their number and a
        // space, so a test can recognise a prompt by its number.
        Gorm().MsgList = QStringList(310, QString());
        for (int n : {kMsgMappingInexact, kMsgBitDeviceLabel, kMsgWordDeviceLabel, kMsgUnsupportedItems,
                      kMsgRemoveUnsupported, kMsgKeyStringNoChange, kMsgTargetNotChoosable, kMsgSourceNotChangeable})
            Gorm().MsgList[n] = QStringLiteral("M%1 ").arg(n);
        Gorm().PlcType = 3;
        KaType().InitModelContext();
        EXPECT_TRUE(KaType().LoadDeviceTable());
        EXPECT_EQ(KaType().MachineNames.size(), 5);
    }

    // Picks the target entry of that machine id as a user would.
    static void Choose(TFrmPLCAddrMap& dlg, int machineId)
    {
        const int entry = KaType().MachineIndexOfId(machineId);
        ASSERT_GE(entry, 0);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the signal is emitted by hand.
        dlg.CB_PLCType->setCurrentIndex(entry);
        emit dlg.CB_PLCType->activated(entry);
    }

    TempAppFolder folder;
    FakeHost host;
    testing_ui::PromptScript script;
};

QStringList Column(const QTableWidget& grid, int col)
{
    QStringList out;
    // Expects an item in each cell of the column, since item() returns null for a cell without
    // one.
    for (int row = 0; row < grid.rowCount(); ++row)
        out << grid.item(row, col)->text();
    return out;
}

std::unique_ptr<TKaVal> NumDisplay(std::uint32_t addr)
{
    auto o = every_kind::At<TKaVal>(4, 4, 40, 16);
    o->DevAddr = addr;
    return o;
}

// Turns objects into the record bytes that a page keeps in PageRecs, which is the form the
// conversion works on and the tests compare.
std::vector<std::uint8_t> StoredPage(const THmPageData& page)
{
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(prj::WritePageData(page, out, 0, prj::ObjList::Objects).Outcome);
    return out;
}

} // namespace

TEST(ControllerChangeDialog, ShowsTheTargetsAndTheDefaultMapping)
{
    ChangeFixture fx;
    prj::TProjectConversion change;
    TFrmPLCAddrMap dlg(change);
    // Source and target start equal and are set before show(), as the entry selected on opening is
    // that of the target.
    dlg.SourceMachineId = dlg.TargetMachineId = 3;
    dlg.show();
    EXPECT_EQ(dlg.CB_PLCType->count(), 5);
    EXPECT_EQ(dlg.CB_PLCType->itemText(2), "Generic Typed");
    EXPECT_EQ(dlg.CB_PLCType->currentText(), "Generic General");
    // One row for each device of the source controller; choosing another target changes the right
    // column, not the number of rows.
    EXPECT_EQ(dlg.Map.RowCount(), 8);

    ChangeFixture::Choose(dlg, 20);
    EXPECT_EQ(dlg.TargetMachineId, 20);
    EXPECT_EQ(Column(*dlg.StrGridPLCMap, 0).first(), "M289 X");
    EXPECT_EQ(Column(*dlg.StrGridPLCMap, 1), (QStringList{"M", "R", "R", "D", "L", "R", "R", "R"}));

    // A choice made in the grid's list is the row's mapping.
    dlg.SetRowChoice(0, 1);
    EXPECT_EQ(dlg.StrGridPLCMap->item(0, 1)->text(), "R");
    EXPECT_EQ(dlg.Map.DeviceMap[0], 1);

    // Refused targets keep the previous one, its entry and its grid.
    ChangeFixture::Choose(dlg, 95);
    // 95 and 97 are refused with different messages, and after both refusals everything still
    // belongs to controller 20, including the choice just made in row 0.
    ChangeFixture::Choose(dlg, 97);
    EXPECT_EQ(fx.script.Texts(), (QStringList{"M307 ", "M308 "}));
    EXPECT_EQ(dlg.TargetMachineId, 20);
    EXPECT_EQ(dlg.CB_PLCType->currentText(), "Generic Typed");
    EXPECT_EQ(dlg.Map.DeviceMap[0], 1);

    // The headers name both controllers whole, the machine on a line of its own.
    EXPECT_EQ(dlg.StrGridPLCMap->horizontalHeaderItem(0)->text(), "Generic\nGeneral");
    EXPECT_EQ(dlg.StrGridPLCMap->horizontalHeaderItem(1)->text(), "Generic\nTyped");
    // Lets pending layout work finish, since the header's height and widths are measured next.
    QCoreApplication::processEvents();
    const QHeaderView& header = *dlg.StrGridPLCMap->horizontalHeader();
    EXPECT_GE(header.height(), 2 * header.fontMetrics().height());
    for (int col : {0, 1})
        EXPECT_GE(header.sectionSize(col), header.fontMetrics().horizontalAdvance(QStringLiteral("Generic")));

    dlg.grab().save(QStringLiteral("/tmp/frmplcaddrmap.png"));
}

TEST(ControllerChangeDialog, CloseBoxChangesNothingAndOkConverts)
{
    ChangeFixture fx;
    TProjectModel& g = Gorm();
    const std::uint8_t station = g.DefStation;
    const std::uint8_t slave = g.PlcSlaveMode;
    THmPageData stored;
    stored.Objects.push_back(NumDisplay(kD1000));
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs[0]->Data = StoredPage(stored);
    // Kept as the reference for both halves: equal after the close box, different after OK.
    const std::vector<std::uint8_t> before = g.PageRecs[0]->Data;
    prj::TProjectConversion change;
    {
        TFrmPLCAddrMap dlg(change);
        dlg.SourceMachineId = dlg.TargetMachineId = 3;
        dlg.show();
        ChangeFixture::Choose(dlg, 20);
        // Choosing a target changes only the dialog, so the model, the loaded controller and the
        // page must be as before.
        dlg.reject();
        EXPECT_FALSE(dlg.OkPressed);
    }
    EXPECT_EQ(g.PlcType, 3);
    EXPECT_EQ(KaType().MachineId, 3);
    EXPECT_EQ(g.DefStation, station);
    EXPECT_EQ(g.PlcSlaveMode, slave);
    EXPECT_EQ(g.PageRecs[0]->Data, before);
    EXPECT_FALSE(g.Modified);

    TFrmPLCAddrMap dlg(change);
    dlg.SourceMachineId = dlg.TargetMachineId = 3;
    dlg.show();
    ChangeFixture::Choose(dlg, 20);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.OkPressed);
    EXPECT_EQ(g.PlcType, 20);
    EXPECT_EQ(KaType().MachineId, 20);
    // The new controller brings its own slave mode and station, which replace the project's.
    EXPECT_EQ(g.PlcSlaveMode, 2);
    EXPECT_EQ(g.DefStation, 0x0A);
    EXPECT_TRUE(g.Modified);
    EXPECT_NE(g.PageRecs[0]->Data, before);
    // The clamped display is told, then listed.
    EXPECT_EQ(fx.script.Texts(), (QStringList{"M120 "}));
    // One list with one line, for the single display on the page.
    ASSERT_EQ(fx.host.Shown.size(), 1u);
    EXPECT_EQ(fx.host.Shown[0].size(), 1);
}

TEST(ControllerChangeDialog, PruningWaitsForOk)
{
    ChangeFixture fx;
    TProjectModel& g = Gorm();
    // A jump on a bit condition and a picture object, neither of which the words-only controller 4
    // can keep; both must be named in the question and both removed on OK.
    auto* bitJump = prj::AddSysPgJump();
    bitJump->DevAddr = std::int32_t(kM20);
    bitJump->CondKind = kCondBit;
    THmPageData stored;
    stored.Objects.push_back(every_kind::At<TKaDevBmp>(0, 0, 16, 16));
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs[0]->Data = StoredPage(stored);
    const std::vector<std::uint8_t> before = g.PageRecs[0]->Data;
    prj::TProjectConversion change;

    // No keeps the previous target; Yes and then the close box changes nothing.
    for (int answer : {ui::mrNo, ui::mrYes}) {
        TFrmPLCAddrMap dlg(change);
        dlg.SourceMachineId = dlg.TargetMachineId = 3;
        dlg.show();
        // Queued before the choice, because the question comes up while the target is being
        // changed.
        fx.script.Answer(answer);
        ChangeFixture::Choose(dlg, 4);
        // Yes accepts the target in the dialog; No puts the previous one back.
        EXPECT_EQ(dlg.TargetMachineId, answer == ui::mrYes ? 4 : 3);
        dlg.reject();
        EXPECT_EQ(g.SysPgJumps.size(), 1u);
        EXPECT_EQ(g.PageRecs[0]->Data, before);
        EXPECT_EQ(g.PlcType, 3);
    }
    ASSERT_EQ(fx.script.Messages.size(), 2u);
    // The question names what the removal takes, the page as the tree names it.
    EXPECT_EQ(fx.script.Messages[0].Text.split(u'\n'),
              (QStringList{"M295 ", "", "Project: page change: removed",
                           "0:: " + prj::ProjectHost().ObjectLabel(otValueRangePicture) + " (0, 0): removed", "",
                           "M296 "}));

    TFrmPLCAddrMap dlg(change);
    dlg.SourceMachineId = dlg.TargetMachineId = 3;
    dlg.show();
    fx.script.Answer(ui::mrYes);
    ChangeFixture::Choose(dlg, 4);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(g.PlcType, 4);
    EXPECT_TRUE(g.SysPgJumps.empty());
    // The picture was the page's only object, so no bytes remain.
    EXPECT_TRUE(g.PageRecs[0]->Data.empty());
    ASSERT_EQ(fx.host.Shown.size(), 1u);
    // One line for the jump and one for the object.
    EXPECT_EQ(fx.host.Shown[0].size(), 2) << fx.host.Shown[0].join(u'\n').toStdString();
}

TEST(ControllerChangeDialog, TheCommandRefusesKeyStringAndDataControllers)
{
    ChangeFixture fx;
    // The command looks at the project's present controller, so 97 gives M309 here, where choosing
    // it as a target gave M308.
    for (auto [id, msg] : {std::pair{95, "M307 "}, {99, "M307 "}, {97, "M309 "}, {98, "M309 "}}) {
        Gorm().PlcType = std::int16_t(id);
        fx.script.Messages.clear();
        EXPECT_TRUE(prj::RefuseControllerChange(nullptr));
        EXPECT_EQ(fx.script.Texts(), QStringList{QString::fromLatin1(msg)});
    }
    // An unlisted controller selects no target: OK waits for a choice.
    Gorm().PlcType = 87;
    prj::TProjectConversion change;
    TFrmPLCAddrMap dlg(change);
    dlg.SourceMachineId = dlg.TargetMachineId = 87;
    dlg.show();
    EXPECT_EQ(dlg.CB_PLCType->currentIndex(), -1);
    EXPECT_FALSE(dlg.BtnOK->isEnabled());
    // Called directly because a disabled button takes no click; the handler must refuse by itself
    // when no target is selected.
    dlg.BtnOKClick();
    EXPECT_FALSE(dlg.OkPressed);
}
