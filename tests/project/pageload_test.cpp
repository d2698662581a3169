// Clipboard blocks of page data, and what a page read reports.
#include "common/promptscript.h"
#include "project/pageload.h"

#include <gtest/gtest.h>

// The block is a four byte little-endian length followed by the stream. ClipboardStream succeeds
// only if the length fits the block and the records inside the stream are framed soundly too.
TEST(ClipboardBlock, TheStreamBehindItsLengthIsCheckedAgainstTheBlock)
{
    // One record: code 03 EB, then length 00 06, which counts its own four head bytes plus two
    // bytes of content.
    const std::vector<std::uint8_t> stream{0x03, 0xEB, 0x00, 0x06, 0x01, 0x00};
    const std::vector<std::uint8_t> block = prj::ClipboardBlock(stream);
    ASSERT_EQ(block.size(), 10u);
    EXPECT_EQ(block[0], 6); // little-endian length
    EXPECT_EQ(block[3], 0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
        bool ok;
        std::size_t size;
    };
    // The stored length stays 6 while the block grows to 11 bytes, so the surplus byte must not
    // reach the stream.
    std::vector<std::uint8_t> longer = block;
    longer.push_back(0xEE);
    const Case cases[] = {
        {"whole", block, true, 6},
        {"bytes behind the stream", longer, true, 6},
        {"empty stream", {0, 0, 0, 0}, true, 0},
        {"length past the end", {7, 0, 0, 0, 1, 2, 3, 4, 5, 6}, false, 0},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 1}, false, 0},
        {"no length", {6, 0, 0}, false, 0},
        {"record length 0", {4, 0, 0, 0, 0x03, 0xEB, 0x00, 0x00}, false, 0},
        {"record length 3", {4, 0, 0, 0, 0x03, 0xEB, 0x00, 0x03}, false, 0},
        {"record past the stream", {6, 0, 0, 0, 0x03, 0xEB, 0x00, 0x07, 0x01, 0x00, 0xEE}, false, 0},
        {"head cut short", {3, 0, 0, 0, 0x03, 0xEB, 0x00}, false, 0},
        {"nothing", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The span starts out covering the whole block, so a size of 0 after a refusal shows that
        // the call emptied it.
        std::span<const std::uint8_t> got(c.block.data(), c.block.size());
        const ka::Result r = prj::ClipboardStream(c.block, got);
        EXPECT_EQ(r.Ok, c.ok);
        EXPECT_EQ(r.Error.isEmpty(), c.ok);
        EXPECT_EQ(got.size(), c.size);
        if (c.ok && c.size) {
            EXPECT_TRUE(std::equal(got.begin(), got.end(), stream.begin()));
        }
    }
}

TEST(ReportPageLoad, OneMessageWithBothCountsWhenAnythingWasLost)
{
    // The script collects the messages a report raises, so the number of reports that spoke up can
    // be counted.
    testing_ui::PromptScript script;
    prj::ReportPageLoad({}, 3);
    EXPECT_TRUE(script.Messages.empty());

    prj::PageLoadResult lost;
    lost.Damaged = 2;
    prj::ReportPageLoad(lost, 3);
    // The same result is carried on: the third report still holds the 5 objects outside the screen
    // besides the failed read.
    lost.Damaged = 0;
    lost.OutsideScreen = 5;
    prj::ReportPageLoad(lost, 0);
    lost.Read = ka::Result::Failed(QStringLiteral("The walk stopped."), 10);
    prj::ReportPageLoad(lost, 1);
    ASSERT_EQ(script.Messages.size(), 3u);
    const QStringList texts = script.Texts();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Page 3"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(u'2'));
    // The count that is zero is named as well, next to the 2 damaged records.
    EXPECT_TRUE(texts[0].contains(u'0'));
    EXPECT_TRUE(texts[1].contains(u'5'));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("The walk stopped.")));
    EXPECT_EQ(script.Messages[0].Type, ui::MsgType::Warning);
}
