/*
 * Rebuilds a stored page in memory and draws it into a bitmap without a window. Loading goes
 * through one private routine, which clears the old content, checks the byte range and hands the
 * stream reader two callbacks: one makes objects, the other places them. A placed object has its
 * image redrawn at that moment, so rendering later just copies finished images in list order. The
 * zoom has to be right before a load, since objects are made and placed with it.
 */
#include "prntmp.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/loadfixup.h"
#include "project/objfactory.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <algorithm>

namespace {

constexpr int kInitialZoom = 4;

} // namespace

// The named members are references into page_, so page_ must be constructed before them, and a
// copied object would still refer to the source's page.
TPrntmp::TPrntmp()
    : Zoom(page_.Zoom), Objects(page_.Objects), PageIndex(page_.PageNo), PageTitle(page_.PageTitle),
      PageJumps(page_.PgJumps), CurPgJump(page_.NewPgJump), FunKeys(page_.FunKeys), PageNumRec(page_.PageWriteRec),
      Alarms(page_.PgSysRecs), Hide(page_.PageHide)
{
    Zoom = kInitialZoom;
}

prj::PageLoadResult TPrntmp::LoadPage(std::span<const std::uint8_t> data, std::size_t start, std::size_t end)
{
    return Load(data, start, end, nullptr);
}

prj::PageLoadResult TPrntmp::LoadPage(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                                      const prj::ConverterTable& table)
{
    return Load(data, start, end, &table);
}

prj::PageLoadResult TPrntmp::Load(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                                  const prj::ConverterTable* table)
{
    // The reset comes before the range check, so a refused range leaves an empty page rather than
    // the previous one.
    ResetPage();
    if (start > end || end > data.size())
        return {ka::Result::Failed(
            QStringLiteral("The page data lies outside the data given (%1 to %2 of %3 bytes); nothing is read.")
                .arg(start)
                .arg(end)
                .arg(data.size()))};
    const auto stream = data.subspan(start, end - start);
    std::size_t outside = 0;
    const prj::ObjCreator create = [this](TKaObjType type) { return CreateObj(type); };
    const prj::ObjSink place = [&](std::unique_ptr<TKaObj> obj) {
        // The comparison is strict: with a width of 320, an object at 320 is placed, while one at
        // 321 is counted and freed on return.
        if (obj->Left() > prj::ScreenExtentWidth(page_) || obj->Top() > prj::ScreenExtentHeight(page_)) {
            ++outside;
            return;
        }
        AttachObj(std::move(obj));
    };
    prj::PageLoadResult result = table ? prj::ReadPageStream(stream, *table, page_, create, place)
                                       : prj::ReadPageStream(stream, page_, create, place);
    result.OutsideScreen = outside;
    return result;
}

void TPrntmp::ResetPage()
{
    // Zoom, PageIndex and PageTitle are not reset here, so values set before the load survive it.
    Objects.clear();
    ClearPgJumps();
    prj::ResetValSetRec(PageNumRec);
    page_.ResetFunKeys();
    page_.ResetSysRecs();
    Hide[0] = 0;
}

std::unique_ptr<TKaObj> TPrntmp::CreateObj(TKaObjType type)
{
    std::unique_ptr<TKaObj> obj = prj::CreateObj(page_, type);
    if (obj)
        obj->NoteText = ui::MessageText(prj::ObjectNoteMessage(type));
    return obj;
}

void TPrntmp::AttachObj(std::unique_ptr<TKaObj> obj)
{
    // obj must not be null, so a nullptr from CreateObj has to be caught before this call.
    obj->BmpRePaint();
    Objects.push_back(std::move(obj));
}

void TPrntmp::ClearPgJumps() { page_.ClearPgJumps(); }

void TPrntmp::RenderPage() { prj::RenderObjects(Bitmap, Objects); }

void prj::RenderObjects(gfx::Bitmap& picture, const std::vector<std::unique_ptr<TKaObj>>& objects)
{
    // A grid size of 0 or less counts as one screen, so the picture keeps the panel's own size.
    picture.SetSize(KaType().ScreenWidth * std::max(Gorm().GridWidth, 1),
                    KaType().ScreenHeight * std::max(Gorm().GridHeight, 1));
    picture.Fill(gfx::clWhite);
    for (const std::unique_ptr<TKaObj>& obj : objects) {
        const gfx::CopyMode mode = obj->ObjType == otShape ? gfx::CopyMode::And : gfx::CopyMode::Copy;
        // Object positions are scaled by the zoom: Left 42 at zoom 4 draws at pixel 10, the
        // division dropping the remainder.
        picture.canvas().Draw(obj->Left() / obj->Zoom(), obj->Top() / obj->Zoom(), obj->Bmp.Image(), mode);
    }
}
