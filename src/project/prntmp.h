#pragma once
// The off-screen page: one page of the project rebuilt from its stored
// stream without a page window, and rendered into a bitmap at the panel's
// size. The listing reads its objects and page records; printing, the
// previews and the full-screen view take its bitmap. A user sets the zoom,
// page index and title, loads a page, renders it and reads what it needs.
#include "platform/gfx/bitmap.h"
#include "project/pagestreamreader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace prj {
// Draws objects in order into picture, sized to the panel's screen in screen
// pixels and white first, each at its place at zoom 1; shapes combine with
// AND so that their white background leaves what lies below visible.
void RenderObjects(gfx::Bitmap& picture, const std::vector<std::unique_ptr<TKaObj>>& objects);
} // namespace prj

class TPrntmp {
    // Declared first: the named fields below refer into it.
    THmPageData page_;

public:
    TPrntmp();
    TPrntmp(const TPrntmp&) = delete;
    TPrntmp& operator=(const TPrntmp&) = delete;

    int& Zoom; // object zoom used when objects are created and placed; 4 at first
    std::vector<std::unique_ptr<TKaObj>>& Objects; // the loaded objects on the page, drawing order
    int& PageIndex; // the loaded page's index; a page-number object shows it
    QString& PageTitle;
    std::vector<std::unique_ptr<TPgJmpRec>>& PageJumps;
    TPgJmpRec*& CurPgJump; // the condition read last
    std::array<TPgFunKeyRec, kFunKeyCount>& FunKeys; // BtnKind bkNone: no key in that slot
    TPLCValSetRec& PageNumRec; // page-number write address; Addr -1 none
    std::array<TPgSysRec, 2>& Alarms; // [0] buzzer, [1] LED; DevAddr -1 none
    gfx::Bitmap Bitmap; // the rendered page
    TPgHideRec& Hide;

    // Rebuilds the page from the stream bytes data[start, end): the previous
    // objects and conditions are freed and the page records reset first.
    // Objects whose top-left corner lies beyond the page are left out.
    // Without the converters nothing is loaded and the page renders white.
    prj::PageLoadResult LoadPage(std::span<const std::uint8_t> data, std::size_t start, std::size_t end);
    prj::PageLoadResult LoadPage(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                                 const prj::ConverterTable& table);

    // An object of type for this page (as the editor's factory makes it,
    // with the note of its type); nullptr for a code that names no object.
    std::unique_ptr<TKaObj> CreateObj(TKaObjType type);
    // Redraws the object's image and appends it to Objects.
    void AttachObj(std::unique_ptr<TKaObj> obj);
    void ClearPgJumps();

    // Draws the objects in order into Bitmap, sized to the panel's screen in
    // screen pixels and white first; shapes combine with AND so that their
    // white background leaves what lies below visible.
    void RenderPage();

private:
    prj::PageLoadResult Load(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                             const prj::ConverterTable* table);
    void ResetPage();
};
