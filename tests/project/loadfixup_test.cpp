// What the stored records do not carry, put back after a load or a paste.
#include "model/devicefixture.h"
#include "model/projectmodel.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/rtc.h"
#include "project/loadfixup.h"
#include "project/projecthost.h"

#include <gtest/gtest.h>

namespace {

// Checks what the fix-up restores in objects and page records after a load or a paste: sizes
// within the screen, device texts, notes, key marks and user levels. The fixture supplies a
// controller, a 128 by 64 screen, message texts and a host for object labels. The page's Pasting
// flag decides many cases: a load leaves an address that has no device name alone, while a paste
// moves it to the controller's default. Steps within a test share one page, so its flag and key
// marks carry over until they are set again.
constexpr std::uint32_t kNoText = 0x9000; // the fixture controller has no device there

class FakeHost : public prj::TProjectHost {
public:
    QString ObjectLabel(TKaObjType type) const override
    {
        // Any type but a button gives a question mark, so a label asked for with the wrong type
        // shows up in the note.
        return type == otButton ? QStringLiteral("Knopf") : QStringLiteral("?");
    }
};

class LoadFixup : public ::testing::Test {
protected:
    void SetUp() override
    {
        devfix::Load(devfix::kGeneral); // default word D0 at 0x1000, bit M0 at 0x800
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        Gorm().MsgList = QStringList(260, QString());
        // Messages 229 to 241 become "kind 0" to "kind 12", so the number in a note tells which
        // message was used: "kind 6" is message 235.
        for (int i = 229; i <= 241; ++i)
            Gorm().MsgList[i] = QStringLiteral("kind %1").arg(i - 229);
        previous_ = prj::SetProjectHost(&host_);
    }
    void TearDown() override
    {
        // The host pointer is global and host_ dies with the fixture, so the earlier host has to
        // be put back here.
        prj::SetProjectHost(previous_);
        ResetGorm();
        ResetKaType();
    }

    FakeHost host_;
    prj::TProjectHost* previous_ = nullptr;
    THmPageData page_;
};

} // namespace

TEST_F(LoadFixup, ObjectsReachingPastTheScreenAreCutBack)
{
    struct Case {
        int zoom, grid;
        int left, width; // panel pixels
        int top, height;
        int wantWidth, wantHeight;
    };
    // The wanted size is what remains up to the screen edge, but at least 1. In the second case 82
    // + 48 = 130 passes 128 by 2, leaving 46; in the third 50 + 16 = 66 passes 64 by 2, leaving
    // 14.
    const Case cases[] = {
        {1, 1, 80, 48, 0, 16, 48, 16}, // ends exactly at the right edge
        {1, 1, 82, 48, 0, 16, 46, 16}, // two pixels beyond
        {1, 1, 0, 48, 50, 16, 48, 14},
        {2, 2, 100, 48, 60, 10, 28, 4}, // in control pixels scaled by zoom and dot size
        {1, 1, 127, 48, 63, 16, 1, 1},
        {1, 1, 128, 48, 0, 16, 1, 16}, // starting at the edge: the least width is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " zoom " << c.zoom << " grid " << c.grid);
        Gorm().GridWidth = Gorm().GridHeight = c.grid;
        page_.Zoom = c.zoom;
        TKaVal val;
        val.SetObjSize(c.zoom);
        val.DotWidth = val.DotHeight = c.grid;
        // Control sizes scale with zoom and dot size, the bitmap with dot size alone. With zoom 2
        // and grid 2 the unit is 4: left 100 becomes 400, the screen edge 512, and the remaining
        // width 112, which is 28 panel pixels. The bitmap is then 56 wide.
        const int unit = c.zoom * c.grid;
        val.SetBounds(c.left * unit, c.top * unit, 0, 0);
        val.SetWidth(c.width * unit);
        val.SetHeight(c.height * unit);
        val.Bmp.SetSize(c.width * c.grid, c.height * c.grid);
        prj::FixObjAfterLoad(page_, val);
        EXPECT_EQ(val.Width(), c.wantWidth * unit);
        EXPECT_EQ(val.Height(), c.wantHeight * unit);
        EXPECT_EQ(val.Bmp.Width(), c.wantWidth * c.grid);
        EXPECT_EQ(val.Bmp.Height(), c.wantHeight * c.grid);
    }
}

TEST_F(LoadFixup, DeviceTextsAreRebuiltAndPastesMoveWhatHasNone)
{
    struct Case {
        const char* name;
        std::uint32_t addr;
        bool pasting;
        std::uint32_t wantAddr;
        const char* wantText;
    };
    const Case cases[] = {
        {"named address, load", 0x800, false, 0x800, "M0"},
        {"no text, load", kNoText, false, kNoText, ""},
        {"no text, paste", kNoText, true, 0x800, "M0"},
        {"unset, paste", ka::kNoDevAddr, true, 0x800, "M0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_.Pasting = c.pasting;
        TKaDevBmp lamp;
        lamp.DevAddr = c.addr;
        // The old text must go in every case, even when the address has no name and the result is
        // empty.
        lamp.DevText = QStringLiteral("stale");
        prj::FixObjAfterLoad(page_, lamp);
        EXPECT_EQ(lamp.DevAddr, c.wantAddr);
        EXPECT_EQ(lamp.DevText, c.wantText);
    }

    TKaVal val;
    // 0x1064 lies 0x64, or 100, words past D0 at 0x1000, hence D100.
    val.DevAddr = 0x1064;
    val.DevText = QStringLiteral("X9");
    prj::FixObjAfterLoad(page_, val);
    EXPECT_EQ(val.DevText, "D100");

    // A clock other than time or weekday keeps what the controller cannot name.
    for (std::uint8_t timeType : {0x00, 0x12, 0x20}) {
        // Pasting is still set from the last case above, so the first two clocks move to the
        // default word while type 0x20 stays where it is.
        TRtc clock;
        clock.TimeType = timeType;
        clock.DevAddr = kNoText;
        prj::FixObjAfterLoad(page_, clock);
        EXPECT_EQ(clock.DevAddr, timeType < 0x20 ? 0x1000u : kNoText) << int(timeType);
        EXPECT_EQ(clock.DevText, timeType < 0x20 ? "D0" : "") << int(timeType);
    }

    // A bit lamp with value reads a bit, or a word in word mode.
    page_.Pasting = 0;
    TKaAdvDevBmp adv;
    adv.DevAddr = 0x1064;
    prj::FixObjAfterLoad(page_, adv);
    // Read as a bit, the same word address gains a bit number, here 0.
    EXPECT_EQ(adv.DevText, "D100.0");
    adv.WordMode = 0x10;
    prj::FixObjAfterLoad(page_, adv);
    EXPECT_EQ(adv.DevText, "D100");
    page_.Pasting = 1;
    adv.DevAddr = kNoText;
    prj::FixObjAfterLoad(page_, adv);
    // Word mode is still on, so the paste falls back to the default word and not to the default
    // bit.
    EXPECT_EQ(adv.DevAddr, 0x1000u);
}

TEST_F(LoadFixup, ButtonsAndInputsKeepTheirKeysNotesAndLevels)
{
    TKaBtn first;
    first.RefKey = 3;
    prj::FixObjAfterLoad(page_, first);
    // The fix-up records the binding on the page, and later pastes are checked against this mark.
    EXPECT_EQ(page_.ObjKeyUsed[3], 1);

    TKaBtn loaded; // a plain load keeps a duplicate binding
    loaded.RefKey = 3;
    prj::FixObjAfterLoad(page_, loaded);
    EXPECT_EQ(loaded.RefKey, 3);

    page_.Pasting = 1;
    TKaBtn pasted;
    pasted.RefKey = 3;
    prj::FixObjAfterLoad(page_, pasted);
    // Key 3 is already marked on the page, so the pasted button loses its binding.
    EXPECT_EQ(pasted.RefKey, fkNone);
    TKaGetVal input;
    // 13 is the highest key that leaves a mark, and it is still free, so the paste keeps it.
    input.RefKey = 13;
    prj::FixObjAfterLoad(page_, input);
    EXPECT_EQ(input.RefKey, 13);
    EXPECT_EQ(page_.ObjKeyUsed[13], 1);

    // Keys 14 to 254 mark nothing.
    page_.ObjKeyUsed = {};
    // Pasting is still set, yet these keys are neither cleared nor marked.
    for (std::uint8_t key : {14, 200, 254}) {
        TKaBtn odd;
        odd.RefKey = key;
        prj::FixObjAfterLoad(page_, odd);
        EXPECT_EQ(odd.RefKey, key);
    }
    EXPECT_EQ(page_.ObjKeyUsed, (std::array<std::uint8_t, kFunKeyCount>{}));

    struct Note {
        TBtnKind kind;
        const char* want;
    };
    // A button without a kind gets the bare label; the others add the kind's message in brackets.
    // The password kind takes the last one, 241, shown as "kind 12".
    for (const Note n : {Note{bkNone, "Knopf"}, Note{bkMultiState, "Knopf[kind 6]"}, Note{bkSetOn, "Knopf[kind 0]"},
             Note{bkSetPassword, "Knopf[kind 12]"}}) {
        TKaBtn btn;
        btn.BtnKind = n.kind;
        prj::FixObjAfterLoad(page_, btn);
        EXPECT_EQ(btn.NoteText, n.want);
    }

    // 255 is replaced by level 0, while 4 and 0 pass through unchanged.
    for (int level : {255, 4, 0}) {
        TKaBtn btn;
        TKaGetVal in;
        btn.UserLevel = in.UserLevel = level;
        prj::FixObjAfterLoad(page_, btn);
        prj::FixObjAfterLoad(page_, in);
        EXPECT_EQ(btn.UserLevel, level == 255 ? 0 : level);
        EXPECT_EQ(in.UserLevel, level == 255 ? 0 : level);
    }
}

TEST_F(LoadFixup, ReadAndNotifyReferencesOnlyWhenUsed)
{
    TKaBtn btn;
    btn.StateTarget = 0x00; // bit
    btn.WriteAddr = 0x800;
    btn.ReadAddr = 0x1064;
    btn.ReadDevCode = 5; // the read reference's own code
    btn.CallAddr = 0x800;
    btn.ReadText = btn.CallText = QStringLiteral("old");
    // ReadUsed and CallUsed are still off, so this pass rebuilds the write text and leaves the
    // other two as they were.
    prj::FixObjAfterLoad(page_, btn);
    EXPECT_EQ(btn.WriteText, "M0");
    EXPECT_EQ(btn.ReadText, "old");
    EXPECT_EQ(btn.CallText, "old");
    btn.ReadUsed = btn.CallUsed = true;
    prj::FixObjAfterLoad(page_, btn);
    // 0x1064 gives D100 and the read code 5 supplies the bit number.
    EXPECT_EQ(btn.ReadText, "D100.5");
    EXPECT_EQ(btn.CallText, "M0");

    page_.Pasting = 1;
    TKaGetVal input;
    input.WriteAddr = kNoText;
    input.ReadAddr = kNoText;
    input.CallAddr = kNoText;
    // Both references must be in use, or the paste would leave their addresses alone. Write and
    // read then take the default word, whereas the notify takes the default bit.
    input.ReadUsed = input.CallUsed = true;
    prj::FixObjAfterLoad(page_, input);
    EXPECT_EQ(input.WriteAddr, 0x1000u);
    EXPECT_EQ(input.ReadAddr, 0x1000u);
    EXPECT_EQ(input.ReadText, "D0");
    EXPECT_EQ(input.CallAddr, 0x800u);
    EXPECT_EQ(input.CallText, "M0");
}

TEST_F(LoadFixup, PageRecordsMoveToDefaultsOnlyWhilePasting)
{
    for (std::uint8_t pasting : {0, 1}) {
        SCOPED_TRACE(int(pasting));
        page_.Pasting = pasting;
        // The empty braces zero the records, so bitJump keeps condition kind 0, which reads a bit,
        // while the other two are switched to a word below.
        TPgJmpRec bitJump{}, wordJump{}, named{};
        bitJump.DevAddr = wordJump.DevAddr = std::int32_t(kNoText);
        bitJump.UseDevName = wordJump.UseDevName = named.UseDevName = 1;
        wordJump.CondKind = kCondValue;
        named.DevAddr = 0x1064;
        named.CondKind = kCondValue;
        for (TPgJmpRec* r : {&bitJump, &wordJump, &named})
            prj::FixPgJmpAfterLoad(page_, *r);
        EXPECT_EQ(bitJump.DevAddr, pasting ? 0x800 : std::int32_t(kNoText));
        EXPECT_EQ(wordJump.DevAddr, pasting ? 0x1000 : std::int32_t(kNoText));
        // This address has a device name, so even a paste leaves it in place.
        EXPECT_EQ(named.DevAddr, 0x1064);

        TPgSysRec alarm{};
        // -1 is an unset address in the signed record field, and a load must keep it as it is.
        alarm.DevAddr = -1;
        alarm.CondKind = kCondLsb; // anything but 0 reads a word
        alarm.UseDevName = 1;
        prj::FixPgSysAfterLoad(page_, alarm);
        EXPECT_EQ(alarm.DevAddr, pasting ? 0x1000 : -1);

        TPgFunKeyRec key{};
        // Makes the write reference a word, so its paste default is 0x1000.
        key.StateTarget = kCondValue;
        key.WriteAddr = key.ReadAddr = key.CallAddr = std::int32_t(kNoText);
        key.WriteUseDevName = key.ReadUseDevName = key.CallUseDevName = 1;
        // ReadUsed stays 0 from the braces, so the notify and the write may move but the read may
        // not.
        key.CallUsed = 1;
        prj::FixPgFunKeyAfterLoad(page_, key);
        EXPECT_EQ(key.WriteAddr, pasting ? 0x1000 : std::int32_t(kNoText));
        EXPECT_EQ(key.ReadAddr, std::int32_t(kNoText)); // not in use
        EXPECT_EQ(key.CallAddr, pasting ? 0x800 : std::int32_t(kNoText)); // the notify is a bit
    }
}
