// The page history both page windows keep: its limits without a window, and
// undo and redo with nothing to take, through each window's popup.
#include "pagetesting.h"

#include "editor/pagehistory.h"

#include <functional>

using page_testing::PageTest;

namespace {

TSnapshotRec Step(std::uint8_t tag) { return {{tag}}; }

} // namespace

TEST(PageHistory, RecordedStepsKeepTheDepthAndUndoRedoTrade)
{
    TPageHistory history;
    for (int i = 0; i < TPageHistory::kUndoDepth + 2; ++i)
        history.Record(Step(std::uint8_t(i)));
    ASSERT_EQ(history.UndoList.size(), std::size_t(TPageHistory::kUndoDepth));
    EXPECT_EQ(history.UndoList.front().Data, Step(2).Data) << "the oldest two went";

    int snapshots = 0;
    const auto now = [&snapshots] {
        ++snapshots;
        return Step(99);
    };
    const std::optional<TSnapshotRec> undone = history.TakeUndo(now);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->Data, Step(11).Data);
    ASSERT_EQ(history.RedoList.size(), 1u);
    EXPECT_EQ(history.RedoList.back().Data, Step(99).Data) << "the page as it was, for the way back";

    history.AppendDirect(Step(50)); // a drag keeps the way forward
    EXPECT_EQ(history.RedoList.size(), 1u);
    history.Record(Step(51)); // a recorded change does not
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.TakeRedo(now));
    EXPECT_EQ(snapshots, 1) << "an empty list takes no snapshot";
}

// Undo and redo with nothing to take leave the page, both lists and the
// project's modified flag as they were, on either window.
TEST_F(PageTest, UndoAndRedoWithNothingToTakeChangeNothingOnEitherWindow)
{
    struct Window {
        const char* name;
        std::function<void()> open, put, undo, redo;
        std::function<TPageHistory&()> history;
        std::function<std::size_t()> objects;
    };
    std::unique_ptr<TImagePage> image;
    THmPage* screen = nullptr;
    const auto putOn = [](auto& page) {
        std::unique_ptr<TKaObj> obj = page.CreateObj(otStaticText);
        obj->SetBounds(0, 0, 0, 0);
        page.AttachObj(std::move(obj));
    };
    const Window windows[] = {
        {"screen page", [&] { screen = &OpenPage(2); }, [&] { putOn(*screen); }, [&] { screen->PopUndoClick(); },
         [&] { screen->PopRedoClick(); }, [&]() -> TPageHistory& { return screen->History; },
         [&] { return screen->Page.Objects.size(); }},
        {"boot screen",
         [&] {
             Gorm().ViewMode = 1;
             Gorm().StartScreenRec = std::make_unique<PgDataStr>();
             image = std::make_unique<TImagePage>();
             SetFirstPage(image.get());
             SetImagePage(image.get());
             image->show();
         },
         [&] { putOn(*image); }, [&] { image->PopUndoClick(); }, [&] { image->PopRedoClick(); },
         [&]() -> TPageHistory& { return image->History; }, [&] { return image->Objects.size(); }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        w.put();
        Gorm().Modified = false;
        w.undo();
        w.redo();
        EXPECT_EQ(w.objects(), 1u);
        EXPECT_FALSE(w.history().CanUndo());
        EXPECT_FALSE(w.history().CanRedo()) << "no step made up for the way back";
        EXPECT_FALSE(Gorm().Modified);
    }
    image.reset();
}
