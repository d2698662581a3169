// The multiple copy: its cells, numbers and places, the stepping of the
// copies' addresses, and the dialog's OK on a screen page.
#include "pagetesting.h"

#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "editor/dialogfactory.h"
#include "editor/frmmulticopy.h"
#include "model/devicefixture.h"
#include "model/msgno.h"
#include "objects/actbmp.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/rtc.h"
#include "project/pagewriter.h"
#include "project/panelimage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <tuple>

using page_testing::PageTest;

namespace {

TEST(MultiCopyLayout, CellsGoColumnByColumnAndAreNumberedByTheChosenOrder)
{
    using Cells = std::vector<ed::TCopyCell>;
    // Cells are column, then row. The source stands in (0, 0), which is left out, so an h x v grid
    // gives h * v - 1 cells and a 1 x 1 grid none.
    EXPECT_EQ(ed::CopyCells(2, 2), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(ed::CopyCells(3, 1), (Cells{{1, 0}, {2, 0}}));
    EXPECT_TRUE(ed::CopyCells(1, 1).empty());

    struct Case {
        ed::TCopyCell cell;
        int h, v, numbering, number;
    };
    // Numbering 0 counts along rows, row * h + column; numbering 1 counts down columns, column * v
    // + row. Cell (2, 1) of a 3 x 4 grid is thus 1 * 3 + 2 = 5 or 2 * 4 + 1 = 9. The source would
    // be number 0 in both.
    const Case cases[] = {
        {{1, 0}, 2, 2, 0, 1}, {{0, 1}, 2, 2, 0, 2}, {{1, 1}, 2, 2, 0, 3},
        {{1, 0}, 2, 2, 1, 2}, {{0, 1}, 2, 2, 1, 1}, {{2, 1}, 3, 4, 0, 5}, {{2, 1}, 3, 4, 1, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ed::CopyNumber(c.cell, c.h, c.v, c.numbering), c.number)
            << c.cell.Col << "," << c.cell.Row << " numbering " << c.numbering;
}

TEST(MultiCopyLayout, CopiesStandAGapApartAndStopFlushWithTheEdges)
{
    const QSize client(256, 128), size(30, 10);
    // Zoom 2, grid 1, gap 2: 4 window pixels between copies.
    EXPECT_EQ(ed::CopyPlace({0, 0}, size, {1, 0}, 4, 4, client), QPoint(34, 0));
    // Each cell is a size plus a gap further on: 2 * (30 + 4) = 68 and 3 * (10 + 4) = 42.
    EXPECT_EQ(ed::CopyPlace({0, 0}, size, {2, 3}, 4, 4, client), QPoint(68, 42));
    // 200 + 34 = 234 would end at 264, past the width of 256, so the copy stops at 256 - 30 = 226.
    EXPECT_EQ(ed::CopyPlace({200, 0}, size, {1, 0}, 4, 4, client), QPoint(226, 0));
    EXPECT_EQ(ed::CopyPlace({0, 100}, size, {0, 1}, 4, 4, client), QPoint(0, 114));
    // 110 + 14 = 124 would end at 134, so it is set back to 128 - 10 = 118. Starting from 100, as
    // above, it ends at 124 and stays.
    EXPECT_EQ(ed::CopyPlace({0, 110}, size, {0, 1}, 4, 4, client), QPoint(0, 118));
    // Exactly reaching the edge counts as reaching it.
    EXPECT_EQ(ed::CopyPlace({0, 0}, {128, 10}, {1, 0}, 0, 0, client), QPoint(128, 0));
    // Each direction is limited on its own: x falls back from 200 to 256 - 100 = 156 while y stays
    // at 0.
    EXPECT_EQ(ed::CopyPlace({0, 0}, {100, 10}, {2, 0}, 0, 0, client), QPoint(156, 0));
}

// Loads a device table, so that stepped addresses get readable names, and sets a 128 x 64 panel.
// The clipboard is emptied, so what a test pastes was put there by that test.
class MultiCopy : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        devfix::Load(devfix::kGeneral); // D100 is 0x1064, each word one step on
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        QGuiApplication::clipboard()->clear();
    }
    // Adds a D100 display and makes it both the selection and the current object, as the source of
    // the copies. The page owns it, so the reference ends when the page's objects are deleted.
    TKaVal& Display(THmPage& page, int x, int y)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(otNumericDisplay);
        auto& val = dynamic_cast<TKaVal&>(*obj);
        val.DevAddr = 0x1064;
        val.DevText = QStringLiteral("D100");
        obj->SetBounds(x, y, 0, 0);
        // Taken before the move, because obj is empty afterwards.
        TKaObj* raw = obj.get();
        page.AttachObj(std::move(obj));
        page.Page.Select(*raw);
        page.Page.CurObj = raw;
        return val;
    }
    // OK of a fresh dialog after set has changed its controls.
    void RunOk(THmPage& page, const std::function<void(TFrmMultiCopy&)>& set = {})
    {
        // The dialog announces itself through FrmMultiCopy while it lives and is destroyed on
        // return, so each run starts with fresh controls.
        TFrmMultiCopy dialog(&page);
        EXPECT_EQ(FrmMultiCopy().data(), &dialog);
        // An empty function means the defaults: 2 x 2, a gap of 2, stepping on, numbered along
        // rows.
        if (set)
            set(dialog);
        dialog.BtnOKClick();
    }
    // Lists the texts in the order the objects were attached, not by their place. An object that
    // isn't a numeric display makes the cast throw and fails the test.
    std::vector<QString> Texts(const THmPage& page)
    {
        std::vector<QString> out;
        for (const auto& o : page.Page.Objects)
            out.push_back(dynamic_cast<const TKaVal&>(*o).DevText);
        return out;
    }
};

TEST_F(MultiCopy, DefaultsNumberAlongRowsAndTheOtherOrderDownColumns)
{
    THmPage& page = OpenPage(1);
    TKaVal& source = Display(page, 0, 0);
    RunOk(page);
    ASSERT_EQ(page.Page.Objects.size(), 4u);
    // Made (0,1), (1,0), (1,1): below, right, diagonal.
    EXPECT_EQ(Texts(page), (std::vector<QString>{"D100", "D102", "D101", "D103"}));
    const int w = source.Width(), h = source.Height();
    const int gap = 2; // panel pixels at zoom 1, grid 1
    EXPECT_EQ(page.Page.Objects[1]->BoundsRect().topLeft(), QPoint(0, h + gap));
    EXPECT_EQ(page.Page.Objects[2]->BoundsRect().topLeft(), QPoint(w + gap, 0));
    EXPECT_EQ(page.Page.Objects[3]->BoundsRect().topLeft(), QPoint(w + gap, h + gap));
    // The copy below has number 2, since the row above holds 0 and 1, so 0x1064 becomes 0x1066.
    EXPECT_EQ(dynamic_cast<TKaVal&>(*page.Page.Objects[1]).DevAddr, 0x1066u);

    // Destroys the source too, so source isn't used from here on.
    page.DeleteAllObjs();
    Display(page, 0, 0);
    // Now the copy below is number 1 and the one to the right number 2, which is the order they
    // are made in, so the texts run on without a swap.
    RunOk(page, [](TFrmMultiCopy& d) { d.InsAddrItems->button(1)->click(); });
    EXPECT_EQ(Texts(page), (std::vector<QString>{"D100", "D101", "D102", "D103"}));

    page.DeleteAllObjs();
    Display(page, 0, 0);
    RunOk(page, [](TFrmMultiCopy& d) { d.ChkBoxInsAddr->click(); });
    EXPECT_EQ(Texts(page), (std::vector<QString>(4, "D100"))) << "stepping off";
}

TEST_F(MultiCopy, ThreeByTwoFillsTheGridNumberedAlongRows)
{
    THmPage& page = OpenPage(2);
    Display(page, 8, 8);
    RunOk(page, [](TFrmMultiCopy& d) {
        // Only the columns change; the rows keep their default of 2, giving five copies.
        d.UD_DirH->setValue(3);
        d.show();
        testing_ui::KeepGrab(d, "multicopy-dialog.png");
    });
    ASSERT_EQ(page.Page.Objects.size(), 6u);
    // Sorted by y and then x, because the copies are made by column while the expected texts read
    // by row. Two copies on the same place would share one entry and shorten the list.
    std::map<QPoint, QString, bool (*)(const QPoint&, const QPoint&)> byPlace(
        [](const QPoint& a, const QPoint& b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    for (const auto& o : page.Page.Objects)
        byPlace[o->BoundsRect().topLeft()] = dynamic_cast<const TKaVal&>(*o).DevText;
    std::vector<QString> rowByRow;
    for (const auto& [place, text] : byPlace)
        rowByRow.push_back(text);
    EXPECT_EQ(rowByRow, (std::vector<QString>{"D100", "D101", "D102", "D103", "D104", "D105"}));
    page.update();
    testing_ui::KeepGrab(page, "multicopy-page.png");
}

TEST_F(MultiCopy, OneUndoStepRemovesEveryCopyAndTheSourceStaysAloneSelected)
{
    THmPage& page = OpenPage(2);
    Display(page, 0, 0);
    // A planted entry that shows whether the dialog clears the redo list when it records its own
    // step.
    page.History.RedoList.push_back({{1, 2, 3}});
    RunOk(page);
    ASSERT_EQ(page.Page.Objects.size(), 4u);
    TKaObj* source = page.Page.Objects[0].get();
    EXPECT_EQ(page.Page.CurObj, source);
    EXPECT_EQ(page.Page.Selection, std::vector<TKaObj*>{source});
    EXPECT_EQ(page.History.UndoList.size(), 1u);
    EXPECT_EQ(page.History.RedoList.size(), 1u) << "the redo list is kept";
    EXPECT_TRUE(FrmMultiCopy().isNull());

    // The three copies share one step, so a single undo leaves the source alone on the page.
    page.PopUndoClick();
    EXPECT_EQ(page.Page.Objects.size(), 1u);
}

TEST_F(MultiCopy, ThePageOpensTheDialogThroughTheFactoryAsItsOwner)
{
    THmPage& page = OpenPage(1);
    Display(page, 0, 0);
    // Puts the real dialog into the factory. The entry is replaced by an empty one after the
    // click, so it doesn't reach later tests.
    ed::RegisterMultiCopyDialog();
    testing_ui::PromptScript script;
    // Takes the place of a user while the dialog is modal. The cast gives null for any other
    // dialog, which fails the check and skips the click instead of crashing.
    script.Modal([&page](QDialog& d) {
        auto* dialog = qobject_cast<TFrmMultiCopy*>(&d);
        EXPECT_TRUE(dialog && FrmMultiCopy().data() == dialog && dialog->parentWidget() == &page);
        if (dialog)
            dialog->BtnOK->click();
        return d.result();
    });
    page.MmMultiCopyClick();
    ed::RegisterDialog(ed::DialogKind::MultiCopy, {});
    EXPECT_EQ(page.Page.Objects.size(), 4u);
    EXPECT_TRUE(FrmMultiCopy().isNull());
}

TEST_F(MultiCopy, OneByOneMakesNoCopyButRecordsTheStepAndCopiesTheSource)
{
    THmPage& page = OpenPage(1);
    Display(page, 0, 0);
    RunOk(page, [](TFrmMultiCopy& d) {
        d.ChkboxHdir->click();
        d.ChkboxVdir->click();
        // Each checkbox governs the count of its own direction, and with both unchecked the grid
        // shrinks to 1 x 1.
        EXPECT_EQ(d.UD_DirH->value(), 1) << "unchecking sets the count to 1";
        EXPECT_FALSE(d.UD_DirV->isEnabled());
        d.ChkboxVdir->click();
        EXPECT_EQ(d.UD_DirV->value(), 1) << "checking again leaves it";
    });
    EXPECT_EQ(page.Page.Objects.size(), 1u);
    // The step is recorded before it is known whether any copy will be made.
    EXPECT_EQ(page.History.UndoList.size(), 1u);
    // The clipboard was emptied in SetUp, so the pasted object must come from the dialog's OK.
    page.PopPasteClick();
    EXPECT_EQ(page.Page.Objects.size(), 2u) << "the clipboard holds the source";
}

TEST_F(MultiCopy, AFullImageLeavesEveryCellEmptyWithOneMessageEach)
{
    THmPage& page = OpenPage(1);
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    // Leaves an image too small for even one copy. The dialog still tries all three cells and
    // doesn't stop at the first refusal.
    Gorm().ObjDataAddrEnd = 1;
    Display(page, 0, 0);
    testing_ui::PromptScript script;
    RunOk(page);
    EXPECT_EQ(page.Page.Objects.size(), 1u);
    ASSERT_EQ(script.Messages.size(), 3u);
    EXPECT_EQ(script.Messages[2].Text, ui::MessageText(kMsgOverMemory));
}

TEST_F(MultiCopy, AnImageThatFillsUpMakesTheCopiesThatFitAndTellsOfEachOneMore)
{
    THmPage& page = OpenPage(1);
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    Display(page, 0, 0);
    Gorm().Modified = true;
    // What the image holds now: the room of a large one, found by halves.
    constexpr std::uint32_t kLarge = 1 << 20;
    Gorm().ObjDataAddr = 0;
    Gorm().ObjDataAddrEnd = kLarge;
    testing_ui::PromptScript script;
    std::size_t free = 0;
    // Finds the largest size that still fits: steps of 2^20, 2^19 and so on down to 1 are added
    // whenever the sum is accepted. Each probe asks a new TImageRoom, so the probes don't use up
    // room for one another.
    for (std::size_t step = kLarge; step > 0; step /= 2)
        if (prj::TImageRoom().Take(free + step))
            free += step;
    // Drops whatever the refused probes reported, so the count below covers the dialog only.
    script.Messages.clear();
    std::vector<std::uint8_t> one;
    // Writing the selected source from offset 0 makes the end offset equal to the bytes one copy
    // needs.
    const std::size_t copy = prj::WritePageData(page.Page, one, 0, prj::ObjList::Selection).End;
    // Room for two copies, a byte short of a third: each paste is checked
    // against the room as the copies before it left it.
    Gorm().ObjDataAddrEnd = std::uint32_t(kLarge - free + 3 * copy - 1);
    RunOk(page, [](TFrmMultiCopy& d) {
        d.UD_DirH->setValue(5);
        d.UD_DirV->setValue(1);
    });
    EXPECT_EQ(page.Page.Objects.size(), 3u);
    // Cells 3 and 4 each tried and told.
    int told = 0;
    // Counts the memory message alone, so other messages neither hide a missing one nor add to it.
    for (const auto& m : script.Messages)
        told += m.Text == ui::MessageText(kMsgOverMemory);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Texts(page), (std::vector<QString>{"D100", "D101", "D102"}));
}

TEST(MultiCopyAddresses, StepsKeptFromCopyToCopyGiveWhatSteppingAfreshGives)
{
    ResetKaType();
    devfix::Load(devfix::kGeneral); // M35 is bit 3 of word 0x0802
    // Builds equal inputs on each call, because stepping changes the object it is given.
    const auto source = [](std::uint32_t write) {
        auto input = std::make_unique<TKaGetVal>();
        input->SetObjType(otNumericInput);
        input->WriteAddr = write;
        input->ReadAddr = 0x1070;
        input->CallAddr = 0x0802;
        input->CallDevCode = 3;
        return input;
    };
    // Carried through the whole grid, while the fresh object gets none. Reusing it must only save
    // work and never change a result.
    ed::TAddrSteps steps;
    // In the order a 3 x 4 grid makes its copies, numbered down the columns.
    for (const ed::TCopyCell cell : ed::CopyCells(3, 4)) {
        // Columns of four, numbered downwards, give 1 to 11 in the order the cells are made, so
        // each copy lies one step beyond the last.
        const int n = ed::CopyNumber(cell, 3, 4, 1);
        const auto kept = source(0x1064), fresh = source(0x1064);
        // The number is the distance from the source and not from the previous copy, which is why
        // every input starts at the source's addresses.
        ed::IncObjAddr(*kept, n, &steps);
        ed::IncObjAddr(*fresh, n);
        EXPECT_EQ(std::tuple(kept->WriteText, kept->ReadText, kept->CallText, kept->CallDevCode),
                  std::tuple(fresh->WriteText, fresh->ReadText, fresh->CallText, fresh->CallDevCode))
            << "copy " << n;
    }
    // Another source steps from its own addresses.
    const auto otherSource = source(0x1080);
    TKaGetVal& other = *otherSource;
    // The kept steps belong to a source at 0x1064. This one is at 0x1080, which is D128, so two
    // steps give D130; going on from the old source would name another device.
    ed::IncObjAddr(other, 2, &steps);
    EXPECT_EQ(other.WriteText, "D130");
    // The device table is global, so it is reset for the tests that follow.
    ResetKaType();
}

TEST(MultiCopyAddresses, EachKindStepsItsReferenceAsBitOrWord)
{
    ResetKaType();
    devfix::Load(devfix::kGeneral); // M35 is bit 3 of word 0x0802, D100 the word 0x1064
    struct Case {
        const char* what;
        TKaObjType type;
        std::function<std::unique_ptr<TKaObj>()> make;
        std::uint32_t addr;
        std::uint8_t code;
        int n;
        QString text;
    };
    // One object type can step either way. A picture driven by its value moves a whole word, D100
    // to D101, and one driven by a bit moves one bit, M35 to M36; a lamp with value depends on its
    // word mode in the same way.
    const Case cases[] = {
        {"bit lamp", otBitLamp, [] { return std::make_unique<TKaDevBmp>(); }, 0x0802, 3, 2, "M37"},
        {"picture by value", otMultiStatePicture,
         [] {
             auto o = std::make_unique<TActBmp>();
             o->StateMode = kStateFromValue;
             return o;
         },
         0x1064, 0, 1, "D101"},
        {"picture by bit", otMultiStatePicture, [] { return std::make_unique<TActBmp>(); }, 0x0802, 3, 1, "M36"},
        {"lamp with value, word mode", otBitLampWithValue,
         [] {
             auto o = std::make_unique<TKaAdvDevBmp>();
             o->WordMode = 0x10;
             return o;
         },
         0x1064, 0, 1, "D101"},
        {"lamp with value, bit mode", otBitLampWithValue, [] { return std::make_unique<TKaAdvDevBmp>(); }, 0x0802, 3, 1, "M36"},
        {"clock", otClock, [] { return std::make_unique<TRtc>(); }, 0x1064, 0, 3, "D103"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::unique_ptr<TKaObj> obj = c.make();
        // The type is set explicitly, as stepping has to tell the kinds apart and some cases share
        // a class.
        obj->SetObjType(c.type);
        // Reaches the device reference that these classes share; an object without one makes the
        // cast throw.
        auto& ref = dynamic_cast<TDevRefFields&>(*obj);
        ref.DevAddr = c.addr;
        ref.DevCode = c.code;
        ed::IncObjAddr(*obj, c.n);
        EXPECT_EQ(ref.DevText, c.text) << c.what;
        if (i == 0) {
            // The marker for no device must not be treated as a number, or adding 1 would turn it
            // into an address.
            ref.DevAddr = ka::kNoDevAddr;
            ed::IncObjAddr(*obj, 1);
            EXPECT_EQ(ref.DevAddr, ka::kNoDevAddr) << "an unset lamp stays unset";
        }
    }
    ResetKaType();
}

TEST(MultiCopyAddresses, AButtonWithoutWriteDeviceOrKindKeepsEveryAddress)
{
    ResetKaType();
    devfix::Load(devfix::kGeneral);
    TKaBtn btn;
    btn.SetObjType(otButton);
    // Without a kind the button's addresses stay put, although both are set.
    btn.BtnKind = bkNone;
    btn.WriteAddr = 0x1064;
    btn.ReadAddr = 0x1070;
    ed::IncObjAddr(btn, 3);
    EXPECT_EQ(btn.WriteAddr, 0x1064u);
    EXPECT_EQ(btn.ReadAddr, 0x1070u);

    btn.BtnKind = bkSetOn;
    // The write device decides for the whole button: once it is unset, the read address stays as
    // well.
    btn.WriteAddr = ka::kNoDevAddr;
    ed::IncObjAddr(btn, 3);
    EXPECT_EQ(btn.ReadAddr, 0x1070u);

    // An input's unset read and notify references stay unset.
    TKaGetVal input;
    input.SetObjType(otNumericInput);
    input.WriteAddr = 0x1064;
    input.ReadAddr = ka::kNoDevAddr;
    input.CallAddr = ka::kNoDevAddr;
    // An input treats its references one by one, unlike the button: the write address moves two
    // words to D102 while the unset ones keep their marker.
    ed::IncObjAddr(input, 2);
    EXPECT_EQ(input.WriteAddr, 0x1066u);
    EXPECT_EQ(input.WriteText, "D102");
    EXPECT_EQ(input.ReadAddr, ka::kNoDevAddr);
    EXPECT_EQ(input.CallAddr, ka::kNoDevAddr);
    ResetKaType();
}

} // namespace
