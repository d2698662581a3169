#pragma once
// A project for the panel image, compile and simulator tests: no common area
// until a test adds one, an object-data region of 64 KiB from 0x10000, the
// English texts of the messages these commands show, and a host standing in
// for the main window.
#include "common/promptscript.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/fontcheck.h"
#include "project/pagewriter.h"
#include "project/pagedata.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace image_testing {

inline void SetMessage(int n, const char* text)
{
    QStringList& list = Gorm().MsgList;
    while (list.size() <= n)
        list << QString();
    list[n] = QString::fromUtf8(text);
}

// The texts the check lines are pinned with; the project-key line's head
// is the check's own English wording.
inline void SetEnglishMessages()
{
    const std::pair<int, const char*> texts[] = {
        {kMsgOverMemory, "Editor is over memory range!!"},
        {kMsgCompileFailed, "Compile failed!!"},
        {kMsgStaticText, "Static Text"},
        {kMsgPageNumber, "Page number"},
        {kMsgMessageDisplay, "Message Display"},
        {kMsgButton, "Button"},
        {kMsgMultiStateBitmap, "Multi-State Bitmap"},
        {kMsgCompileDone, "Compile finished!!"},
        {kMsgMemoryUsed, "Memory Used："},
        {kMsgButtonKindNotSet, "Button Type do not set!!"},
        {kMsgNumericInput, "Numeric Input"},
        {kMsgUserLevelError, "User-Level set fail!!"},
        {kMsgSystem, "System Function key set fail!!"},
        {kMsgFunctionKeySet, "Function key Set"},
        {kMsgDpiDiffers, "Please change windows display settings to normal size(96dpi)"},
        {kMsgFontMissingHead, "Font"},
        {kMsgFontMissingTail, "is not installed"},
    };
    for (auto [n, text] : texts)
        SetMessage(n, text);
}

// The stream a page window at zoom 1 stores for what fill puts on it.
inline std::vector<std::uint8_t> PageStream(const std::function<void(THmPageData&)>& fill)
{
    THmPageData page;
    page.Zoom = 1;
    fill(page);
    std::vector<std::uint8_t> out;
    const prj::PageWriteResult r = prj::WritePageData(page, out, 0, prj::ObjList::Objects);
    EXPECT_TRUE(r.Outcome.Ok);
    out.resize(r.End);
    return out;
}

// The main window as the project layer sees it.
class FakeHost : public prj::TProjectHost {
public:
    FakeHost() { previous_ = prj::SetProjectHost(this); }
    ~FakeHost() override { prj::SetProjectHost(previous_); }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    THmPageData* Active = nullptr;
    int Dpi = prj::kStandardDpi;
    std::vector<std::unique_ptr<THmPageData>> Windows; // opened by OpenPageWindow
    std::vector<QString> LoadedTitles;
    std::vector<QStringList> Shown;
    int Commits = 0;

    THmPageData* ActivePage() override { return Active; }
    THmPageData* OpenPageWindow() override
    {
        Windows.push_back(std::make_unique<THmPageData>());
        Active = Windows.back().get();
        return Active;
    }
    void PageWindowLoaded(THmPageData& page) override { LoadedTitles.push_back(page.PageTitle); }
    void CommitInspectorEdit() override { ++Commits; }
    void ShowCheckResults(const QStringList& lines) override { Shown.push_back(lines); }
    int LogicalDpiX() const override { return Dpi; }

private:
    prj::TProjectHost* previous_ = nullptr;
};

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        ResetKaType();
        prj::ResetSysFunKeys();
        prj::ResetSysPgSysRecs();
        prj::ResetPowerOnRec();
        prj::ResetClockRec();
        prj::ResetParaDataRec();
        Gorm().ObjDataAddr = 0x10000;
        Gorm().ObjDataAddrEnd = 0x20000;
        // A page table of 1 KiB: 254 pages.
        Gorm().ObjPageAddr = 0x38000;
        Gorm().ObjPageEnd = 0x38400;
        Gorm().FileVersion = Gorm().CurVersion;
        SetEnglishMessages();
        ASSERT_TRUE(prj::CommonAreaBytes().empty());
    }
    void TearDown() override
    {
        prj::SetFontInstalledCheck({});
        ResetGorm();
        ResetKaType();
    }

    // Two alarms and a bit condition: 21 + 21 + 18 bytes.
    static void AddCommonAreaOf60()
    {
        for (TPgSysRec& alarm : Gorm().SysPgSysRecs)
            alarm.DevAddr = 0x800;
        prj::AddSysPgJump()->DevAddr = 0x801;
        ASSERT_EQ(prj::CommonAreaBytes().size(), 60u);
    }

    // A page record of size bytes, each fill.
    static PgDataStr& AddPage(std::size_t size, std::uint8_t fill = 0xA5)
    {
        auto rec = std::make_unique<PgDataStr>();
        rec->Data.assign(size, fill);
        Gorm().PageRecs.push_back(std::move(rec));
        return *Gorm().PageRecs.back();
    }

    testing_ui::PromptScript prompts_;
};

} // namespace image_testing
