// Copy, cut, paste and delete of the selection and of a whole page, through
// the real clipboard; a block from the clipboard is checked before it
// changes anything.
#include "pagetesting.h"

#include "common/promptscript.h"
#include "editor/pageclipboard.h"
#include "objects/kabtn.h"
#include "project/pageload.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using page_testing::PageTest;

namespace {

// The clipboard belongs to the whole application and would carry a block from one test into the
// next, so it is emptied before each. The two page records give pages numbered 0 and 1 a place to
// be stored in.
class Clipboard : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QGuiApplication::clipboard()->clear();
        for (int i = 0; i < 2; ++i)
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    }
    // AttachObj takes the object over, so the plain pointer is fetched before the move. The
    // reference returned is good only while the page keeps that object.
    TKaObj& Put(THmPage& page, TKaObjType type, int x, int y)
    {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        obj->Bmp.SetSize(8, 8);
        obj->SetBounds(x, y, 0, 0);
        TKaObj* raw = obj.get();
        page.AttachObj(std::move(obj));
        return *raw;
    }
    static QByteArray Held(const char* mime) { return QGuiApplication::clipboard()->mimeData()->data(mime); }
    // setMimeData takes ownership of the QMimeData, which is why it is not deleted here.
    static void Hold(const char* mime, const QByteArray& bytes)
    {
        auto* data = new QMimeData;
        data->setData(mime, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(Clipboard, CopyPutsTheLengthThenTheStreamOfTheSelection)
{
    THmPage& page = OpenPage(1);
    page.PopCopyClick();
    // With nothing selected a copy still writes a block: a length of 0 in four bytes and no
    // records after it.
    EXPECT_EQ(Held(ed::kMimeSelection), QByteArray(4, '\0'));

    Gorm().Modified = false;
    // The empty block is accepted like any other: no object is added, yet the project becomes
    // modified and one undo step is recorded.
    page.PopPasteClick();
    EXPECT_TRUE(page.Page.Objects.empty());
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(page.History.UndoList.size(), 1u);

    TKaObj& picture = Put(page, otStaticPicture, 0, 0);
    page.Page.Select(picture);
    page.PopCopyClick();
    const QByteArray block = Held(ed::kMimeSelection);
    ASSERT_EQ(block.size(), 4 + 24);
    // The block's length has its low byte first and leaves out its own four bytes: 18 00 00 00 is
    // 24, and 4 + 24 = 28 bytes are held. Inside the stream the order is reversed, so type and
    // record length are read high byte first, and the 24 there includes the record's own head.
    EXPECT_EQ(block.left(4), QByteArray::fromHex("18000000"));
    EXPECT_EQ(quint8(block[4]) << 8 | quint8(block[5]), otStaticPicture);
    EXPECT_EQ(quint8(block[6]) << 8 | quint8(block[7]), 24);
}

TEST_F(Clipboard, APasteLandsOnTheCopyAndBecomesTheSelection)
{
    THmPage& page = OpenPage(2);
    TKaObj& text = Put(page, otStaticText, 10, 6);
    page.Page.Select(text);
    page.PopCopyClick();
    // The second round pastes the same block again while the first pasted object is selected. Both
    // must land on the original, so the position comes from the block and does not move on with
    // each paste.
    for (int round = 1; round <= 2; ++round) {
        page.PopPasteClick();
        ASSERT_EQ(page.Page.Objects.size(), std::size_t(1 + round));
        TKaObj* pasted = page.Page.Objects.back().get();
        EXPECT_EQ(pasted->BoundsRect(), text.BoundsRect());
        EXPECT_EQ(page.Page.Selection, std::vector<TKaObj*>{pasted});
        EXPECT_EQ(page.Page.CurObj, pasted);
    }
    page.grab().save(QStringLiteral("/tmp/norvik-paste.png"));
}

TEST_F(Clipboard, CutAndDeleteGiveBoundKeysBack)
{
    THmPage& page = OpenPage(1);
    auto& f3 = dynamic_cast<TKaBtn&>(Put(page, otButton, 0, 0));
    f3.RefKey = 3;
    auto& none = dynamic_cast<TKaBtn&>(Put(page, otButton, 20, 0));
    none.RefKey = 255;
    // All keys are marked as taken, so a key that is given back stands out as a 0.
    page.Page.ObjKeyUsed.fill(1);

    page.Page.Select(none);
    // A RefKey of 255 stands for no key: deleting this button must leave the whole table at 1. It
    // is compared with an array filled in a lambda, since std::array has no constructor that
    // fills.
    page.PopDelClick();
    EXPECT_EQ(page.Page.ObjKeyUsed, (std::array<std::uint8_t, kFunKeyCount>{[] {
                  std::array<std::uint8_t, kFunKeyCount> all{};
                  all.fill(1);
                  return all;
              }()}));
    page.Page.Select(f3);
    page.PopCutClick();
    EXPECT_EQ(page.Page.ObjKeyUsed[3], 0);
    EXPECT_TRUE(page.Page.Objects.empty());
    // The lowest length byte is enough for the comparison as long as the stream stays under 256
    // bytes.
    EXPECT_EQ(Held(ed::kMimeSelection).size(), 4 + quint8(Held(ed::kMimeSelection)[0]));
    EXPECT_GT(Held(ed::kMimeSelection).size(), 4);

    // A typed full stop and the Del key delete as well.
    for (const auto key : {Qt::Key_Period, Qt::Key_Delete}) {
        page.Page.Select(Put(page, otStaticText, 0, 0));
        page.UpdateEditState();
        page.activateWindow();
        // Key events need an active window, so the test waits for the activation before it types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QTest::keyClick(&page, key);
        EXPECT_TRUE(page.Page.Objects.empty()) << key;
    }
    // The undo takes back the last of the two key deletions, and the one object it removed
    // returns.
    page.PopUndoClick();
    EXPECT_EQ(page.Page.Objects.size(), 1u);
}

TEST_F(Clipboard, AWholePageMakesAnEmptyPageItsCopy)
{
    THmPage& a = OpenPage(1);
    a.Page.PageNo = 0;
    Put(a, otStaticText, 0, 0);
    Put(a, otNumericDisplay, 30, 8);
    a.Page.AddPgJump();
    a.Page.PageHide[0] = 1;
    a.MmCopyAllClick();
    // The record of page 0 must be filled by now; it is the reference that page 1 has to match
    // after the paste.
    const std::vector<std::uint8_t> compiled = Gorm().PageRecs[0]->Data;

    auto b = std::make_unique<THmPage>();
    b->Page.PageNo = 1;
    b->show();
    SetHmPage(b.get());
    b->MmPasteAllClick();
    EXPECT_EQ(b->Page.Objects.size(), 2u);
    b->StoreObjects();
    // Comparing the stored bytes also covers the page-change condition and the hide flag, which
    // the object count above does not see.
    EXPECT_EQ(Gorm().PageRecs[1]->Data, compiled);
    b.reset();
}

TEST_F(Clipboard, AWholePageOntoAPageWithAConditionAsksFirst)
{
    THmPage& a = OpenPage(1);
    a.Page.PageNo = 0;
    Put(a, otStaticText, 0, 0);
    a.MmCopyAllClick();
    // The page is emptied after the copy and only then gets its condition. So the block carries an
    // object and no condition, while the page has a condition to lose.
    a.DeleteAllObjs();
    a.Page.AddPgJump()->DevAddr = 7;
    const TSnapshotRec before = a.MakeSnapshot();

    testing_ui::PromptScript script;
    script.Answer(ui::mrCancel);
    a.MmPasteAllClick();
    ASSERT_EQ(script.Messages.size(), 1u);
    EXPECT_EQ(script.Messages[0].Text, ui::MessageText(205));
    EXPECT_EQ(a.MakeSnapshot().Data, before.Data);

    script.Answer(ui::mrYes);
    a.MmPasteAllClick();
    EXPECT_EQ(a.Page.Objects.size(), 1u);
    EXPECT_TRUE(a.Page.PgJumps.empty()) << "the block brings no condition";
    // A single undo brings the condition back, so the replaced conditions belong to the same step
    // as the pasted objects.
    a.Undo();
    EXPECT_EQ(a.Page.PgJumps.size(), 1u);
}

TEST_F(Clipboard, ADamagedBlockIsRefusedBeforeAnythingChanges)
{
    THmPage& page = OpenPage(1);
    Put(page, otStaticText, 0, 0);
    const TSnapshotRec before = page.MakeSnapshot();
    // A sound record of six bytes: a four-byte head, whose last two bytes give the length 6, and
    // two bytes of data. The cases break either the block length in front of it or the length
    // inside it.
    const QByteArray record = QByteArray::fromHex("03EB0006") + QByteArray(2, '\0');
    struct Case {
        const char* name;
        QByteArray block;
    };
    // Each case fails one check. A block length of 7 stands before 6 bytes, and a record of 9
    // bytes sits in a block of 6. A record length of 0 would never move on to a next record, and 3
    // is less than the four-byte head.
    const Case cases[] = {
        {"three bytes", QByteArray::fromHex("000000")},
        {"length past everything", QByteArray::fromHex("FFFFFFFF") + record},
        {"length past the block", QByteArray::fromHex("07000000") + record},
        {"record length 0", QByteArray::fromHex("04000000") + QByteArray::fromHex("03EB0000")},
        {"record length 3", QByteArray::fromHex("04000000") + QByteArray::fromHex("03EB0003")},
        {"record past the end", QByteArray::fromHex("06000000") + QByteArray::fromHex("03EB0009") + QByteArray(2, 0)},
    };
    for (const Case& c : cases) {
        // Both paste commands get each case, so neither format can skip the checks.
        for (const char* mime : {ed::kMimeSelection, ed::kMimeWholePage}) {
            SCOPED_TRACE(std::string(c.name) + " " + mime);
            testing_ui::PromptScript script; // a question would fail the test
            Gorm().Modified = false;
            Hold(mime, c.block);
            if (mime == ed::kMimeSelection)
                page.PopPasteClick();
            else
                page.MmPasteAllClick();
            EXPECT_EQ(script.Messages.size(), 1u) << "one warning";
            // The undo list stays empty too, so the block is checked before a step is recorded.
            EXPECT_TRUE(page.History.UndoList.empty());
            EXPECT_FALSE(Gorm().Modified);
            EXPECT_EQ(page.MakeSnapshot().Data, before.Data);
        }
    }
}

} // namespace
