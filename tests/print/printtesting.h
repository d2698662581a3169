#pragma once
// A project to print: a 128 x 64 panel at one screen pixel per panel pixel,
// page zoom 4, pages built from objects, the English texts the printout
// uses and a main window that names its menu items.
#include "project/imagetesting.h"

#include "objects/kaval.h"
#include "objects/sttxt.h"
#include "print/objprintlines.h"
#include "print/prnengine.h"
#include "project/objfactory.h"
#include "project/pagewriter.h"
#include "project/prntmp.h"

#include <functional>
#include <map>

namespace print_testing {

using Bytes = std::vector<std::uint8_t>;

class PrintHost : public image_testing::FakeHost {
public:
    QString MenuCaption(const QString& name) const override
    {
        if (name == QStringLiteral("MmPgJump"))
            return QStringLiteral("Page Change");
        if (name == QStringLiteral("MmStartPg"))
            return QStringLiteral("Start Screen");
        return {};
    }
    QString ProjectFolder() const override { return QStringLiteral("/projects/"); }
};

class PrintTest : public image_testing::ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        Gorm().GridWidth = 1;
        Gorm().GridHeight = 1;
        Gorm().PageZoom = 4;
        Gorm().ProjFileName = QStringLiteral("Doc1");
        prj::SetFontInstalledCheck([](const QString&) { return true; });
        const std::pair<int, const char*> texts[] = {
            {kMsgProgramName, "Quorrelix"},   {kMsgListFileName, "File name\t"},
            {kMsgListObjectData, "object data\t"}, {kMsgListTextData, "text data"},
            {kMsgListDevice, "related device"}, {kMsgListAddress, "device address"},
            {kMsgListPort, "connection port"}, {kMsgListStates, "state numbers"},
            {kMsgReadOut, "ReadOut"},
        };
        for (auto [n, text] : texts)
            image_testing::SetMessage(n, text);
    }

    static Bytes Stream(const std::function<void(THmPageData&)>& fill) { return image_testing::PageStream(fill); }

    static PgDataStr& AddPageOf(const std::function<void(THmPageData&)>& fill, const char* title = "")
    {
        auto rec = std::make_unique<PgDataStr>();
        rec->Data = Stream(fill);
        rec->Title = QString::fromLatin1(title);
        Gorm().PageRecs.push_back(std::move(rec));
        return *Gorm().PageRecs.back();
    }

    // An object from the page's factory at panel pixel (x, y), w x h.
    template <typename T>
    static T& Put(THmPageData& page, TKaObjType type, int x, int y, int w, int h,
                  const std::function<void(T&)>& set = {})
    {
        std::unique_ptr<TKaObj> obj = prj::CreateObj(page, type);
        auto& typed = dynamic_cast<T&>(*obj);
        obj->SetBounds(x, y, w, h);
        obj->Bmp.SetSize(w, h);
        if (set)
            set(typed);
        obj->BmpRePaint();
        page.Objects.push_back(std::move(obj));
        return typed;
    }

    // n numeric displays, each naming its own absolute address.
    static void Displays(THmPageData& page, int n)
    {
        for (int i = 0; i < n; ++i)
            Put<TKaVal>(page, otNumericDisplay, 2 * i, i, 24, 8, [i](TKaVal& v) {
                v.UseDevName = false;
                v.DevAddr = 0x3000u + std::uint32_t(i);
            });
    }

    // A static text of n lines "<tag> line <i>".
    static void Text(THmPageData& page, int n, const char* tag = "t")
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("%1 line %2").arg(QString::fromLatin1(tag)).arg(i);
        Put<TStTxt>(page, otStaticText, 4, 4, 40, 12,
                    [&lines](TStTxt& t) { t.SetStatic_Txt(lines, gfx::Font{QStringLiteral("Arial"), 9}); });
    }

    // A page loaded as the printout loads it.
    static std::unique_ptr<TPrntmp> Loaded(const Bytes& stream)
    {
        auto page = std::make_unique<TPrntmp>();
        page->Zoom = 1;
        EXPECT_TRUE(page->LoadPage(stream, 0, stream.size()).Read.Ok);
        return page;
    }

    // Every sheet of the printout on a recording canvas, a new page between two.
    static prn::TRecordingCanvas PrintAll(prn::TPrnEngine& engine)
    {
        prn::TRecordingCanvas canvas;
        engine.CollectPrintItems();
        engine.FromSheet = 1;
        engine.ToSheet = engine.ItemCount > 0 ? engine.SheetCount() : 0;
        engine.PrintSheets(canvas);
        return canvas;
    }

    PrintHost host_;
};

} // namespace print_testing
