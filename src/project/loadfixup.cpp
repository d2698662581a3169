#include "loadfixup.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/kaxycurve.h"
#include "objects/refclass.h"
#include "objects/rtc.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace prj {

namespace {

using ka::kBitRef;
using ka::RangeClassOfMode;

enum class PasteDefault { None, Bit, Word };

// The paste default that goes with a reference's kind.
PasteDefault DefaultOfKind(int kind) { return kind == kBitRef ? PasteDefault::Bit : PasteDefault::Word; }

// Page records keep only "bit" (high nibble 0) or "word" (anything else).
int BitOrWord(std::uint8_t mode) { return (mode >> 4) == 0 ? kBitRef : ka::kWordRef; }

QString DevText(std::uint32_t addr, int kind, std::uint8_t rangeClass, std::uint8_t code, bool named, bool panel)
{
    return KaType().AddrToDevText(
        addr, {.Kind = kind, .RangeClass = rangeClass, .DevCode = code, .Named = named, .PanelMem = panel});
}

// One reference of an object, as its fields name it.
struct ObjRef {
    std::uint32_t& Addr;
    QString& Text;
    std::uint8_t Code;
    bool Named;
    bool Panel;
};

void Rebuild(const THmPageData& page, ObjRef ref, int kind, std::uint8_t rangeClass, PasteDefault paste)
{
    ref.Text = DevText(ref.Addr, kind, rangeClass, ref.Code, ref.Named, ref.Panel);
    if (!page.Pasting || !ref.Text.isEmpty() || paste == PasteDefault::None)
        return;
    const TKaTypeData& k = KaType();
    ref.Addr = paste == PasteDefault::Bit ? k.DefaultBitAddr : k.DefaultWordAddr;
    ref.Text = paste == PasteDefault::Bit ? k.DefaultBitText : k.DefaultWordText;
}

ObjRef Single(TDevRefFields& r) { return {r.DevAddr, r.DevText, r.DevCode, r.UseDevName, r.PanelMem}; }
ObjRef Write(TTriDevRefFields& r) { return {r.WriteAddr, r.WriteText, r.WriteDevCode, r.WriteUseDevName, r.WritePanelMem}; }
ObjRef Read(TTriDevRefFields& r) { return {r.ReadAddr, r.ReadText, r.ReadDevCode, r.ReadUseDevName, r.ReadPanelMem}; }
ObjRef Call(TTriDevRefFields& r) { return {r.CallAddr, r.CallText, r.CallDevCode, r.CallUseDevName, r.CallPanelMem}; }

void RebuildSingle(const THmPageData& page, TDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    Rebuild(page, Single(r), kind, rangeClass, DefaultOfKind(kind));
}

// The write reference takes writeKind, the read reference too (when used);
// the notify reference (when used) is a bit.
void RebuildTriple(const THmPageData& page, TTriDevRefFields& r, int writeKind, std::uint8_t rangeClass)
{
    Rebuild(page, Write(r), writeKind, rangeClass, DefaultOfKind(writeKind));
    if (r.ReadUsed)
        Rebuild(page, Read(r), writeKind, rangeClass, DefaultOfKind(writeKind));
    if (r.CallUsed)
        Rebuild(page, Call(r), kBitRef, rangeClass, PasteDefault::Bit);
}

// A key 0..13 binds the object to that panel key; while pasting, a key the
// page has bound already is taken from the pasted object. Other values mark
// nothing.
void MarkFunctionKey(THmPageData& page, std::uint8_t& key)
{
    if (key >= kFunKeyCount)
        return;
    std::uint8_t& used = page.ObjKeyUsed[key];
    if (page.Pasting && used)
        key = fkNone;
    else
        used = 1;
}

QString ButtonNote(TBtnKind kind)
{
    QString note = ProjectHost().ObjectLabel(otButton);
    if (kind <= bkSetPassword)
        note += u'[' + ui::MessageText(kMsgButtonKinds.First + kind) + u']';
    return note;
}

void NormaliseUserLevel(int& level)
{
    if (level == 255)
        level = 0;
}

// A multi-state picture takes the size of its shown picture at every redraw:
// cutting its image alone would not last, so its pictures are cut to the
// room (panel pixels) as well.
void CutStatePictures(TKaObj& obj, std::int64_t room, bool across)
{
    auto* act = dynamic_cast<TActBmp*>(&obj);
    if (!act)
        return;
    for (gfx::Bitmap& picture : act->StatePics) {
        const int w = picture.Width(), h = picture.Height();
        if (across && w > room)
            picture.SetSize(int(std::max<std::int64_t>(room, 1)), h);
        else if (!across && h > room)
            picture.SetSize(w, int(std::max<std::int64_t>(room, 1)));
    }
}

// Cut obj's right (bottom) side back to the screen's edge at extent.
void CutAcross(TKaObj& obj, std::int64_t extent, int zoom)
{
    obj.SetWidth(int(extent - obj.Left()));
    obj.Bmp.SetWidth(obj.Width() / zoom);
    CutStatePictures(obj, obj.Width() / zoom / obj.DotW(), true);
}

void CutDown(TKaObj& obj, std::int64_t extent, int zoom)
{
    obj.SetHeight(int(extent - obj.Top()));
    obj.Bmp.SetHeight(obj.Height() / zoom);
    CutStatePictures(obj, obj.Height() / zoom / obj.DotH(), false);
}

// An object reaching past the screen is cut back to it, its picture with it.
void CutToScreen(const THmPageData& page, TKaObj& obj)
{
    const int zoom = std::max(page.Zoom, 1);
    const std::int64_t w = ScreenExtentWidth(page), h = ScreenExtentHeight(page);
    if (w <= std::int64_t(obj.Left()) + obj.OWidth)
        CutAcross(obj, w, zoom);
    if (h <= std::int64_t(obj.Top()) + obj.OHeight)
        CutDown(obj, h, zoom);
}

void RebuildReferences(THmPageData& page, TKaObj& obj)
{
    const std::optional<ka::TRefClass> cls = ka::RefClassOf(obj);
    if (!cls)
        return; // no reference work
    if (auto* btn = dynamic_cast<TKaBtn*>(&obj)) {
        MarkFunctionKey(page, btn->RefKey);
        btn->NoteText = ButtonNote(btn->BtnKind);
        RebuildTriple(page, *btn, cls->Kind, btn->Is32Bit);
        NormaliseUserLevel(btn->UserLevel);
    } else if (auto* input = dynamic_cast<TKaGetVal*>(&obj)) {
        MarkFunctionKey(page, input->RefKey);
        RebuildTriple(page, *input, cls->Kind, cls->RangeClass);
        NormaliseUserLevel(input->UserLevel);
    } else if (auto* xy = dynamic_cast<TKaXyCurve*>(&obj)) {
        // The curve keeps its own panel flag beside the inherited reference.
        Rebuild(page, {xy->DevAddr, xy->DevText, xy->DevCode, xy->UseDevName, xy->PanelMem}, cls->Kind, cls->RangeClass,
                PasteDefault::Word);
    } else if (auto* clock = dynamic_cast<TRtc*>(&obj)) {
        // Only time and weekday clocks read a word; the others keep what
        // the controller cannot name.
        Rebuild(page, Single(*clock), cls->Kind, cls->RangeClass,
                (clock->TimeType >> 4) <= 1 ? PasteDefault::Word : PasteDefault::None);
    } else if (auto* r = dynamic_cast<TDevRefFields*>(&obj)) {
        RebuildSingle(page, *r, cls->Kind, cls->RangeClass);
    }
}

// A page record's reference that the controller cannot name, while pasting,
// moves to the default address of its kind.
template <typename Addr>
void ReaddressRecord(const THmPageData& page, Addr& addr, int kind, std::uint8_t rangeClass, std::uint8_t code,
    std::uint8_t named, std::uint8_t panel)
{
    if (!page.Pasting)
        return;
    if (!DevText(std::uint32_t(addr), kind, rangeClass, code, named != 0, panel != 0).isEmpty())
        return;
    const TKaTypeData& k = KaType();
    addr = Addr(kind == kBitRef ? k.DefaultBitAddr : k.DefaultWordAddr);
}

} // namespace

std::int64_t ScreenExtentWidth(const THmPageData& page)
{
    return std::int64_t(KaType().ScreenWidth) * std::max(page.Zoom, 1) * std::max(Gorm().GridWidth, 1);
}

std::int64_t ScreenExtentHeight(const THmPageData& page)
{
    return std::int64_t(KaType().ScreenHeight) * std::max(page.Zoom, 1) * std::max(Gorm().GridHeight, 1);
}

bool KeepOnScreen(TKaObj& obj)
{
    const std::int64_t zoom = obj.Zoom();
    const std::int64_t w = std::int64_t(KaType().ScreenWidth) * zoom * std::max(Gorm().GridWidth, 1);
    const std::int64_t h = std::int64_t(KaType().ScreenHeight) * zoom * std::max(Gorm().GridHeight, 1);
    return KeepOnScreen(obj, QSize(int(std::min<std::int64_t>(w, INT_MAX)), int(std::min<std::int64_t>(h, INT_MAX))));
}

bool KeepOnScreen(TKaObj& obj, QSize screen)
{
    const int zoom = obj.Zoom();
    const std::int64_t w = screen.width(), h = screen.height();
    if (w <= 0 || h <= 0)
        return false;
    const QRect before = obj.BoundsRect();
    // What the screen cannot hold at all is cut, from its left (top) edge
    // at 0; the redraw may size the image again, from the cut pictures.
    if (obj.Width() > w || obj.Height() > h) {
        obj.SetBounds(obj.Width() > w ? 0 : obj.Left(), obj.Height() > h ? 0 : obj.Top(), obj.Width(), obj.Height());
        if (obj.Width() > w)
            CutAcross(obj, w, zoom);
        if (obj.Height() > h)
            CutDown(obj, h, zoom);
        obj.BmpRePaint();
    }
    // Then it moves back left and up as far as it reaches past the edges.
    const int x = int(std::clamp<std::int64_t>(obj.Left(), 0, std::max<std::int64_t>(w - obj.Width(), 0)));
    const int y = int(std::clamp<std::int64_t>(obj.Top(), 0, std::max<std::int64_t>(h - obj.Height(), 0)));
    obj.SetBounds(x, y, obj.Width(), obj.Height());
    if (obj.BoundsRect() == before)
        return false;
    obj.RecordSelRgn();
    obj.Invalidate();
    return true;
}

void FixObjAfterLoad(THmPageData& page, TKaObj& obj)
{
    CutToScreen(page, obj);
    RebuildReferences(page, obj);
}

void FixPgJmpAfterLoad(const THmPageData& page, TPgJmpRec& rec)
{
    ReaddressRecord(page, rec.DevAddr, BitOrWord(rec.CondKind), RangeClassOfMode(rec.CondKind), rec.DevCode,
                    rec.UseDevName, rec.PanelMem);
}

void FixPgFunKeyAfterLoad(const THmPageData& page, TPgFunKeyRec& rec)
{
    const int kind = BitOrWord(rec.StateTarget);
    ReaddressRecord(page, rec.WriteAddr, kind, RangeClassOfMode(rec.StateTarget), rec.WriteDevCode, rec.WriteUseDevName,
                    rec.WritePanelMem);
    if (rec.ReadUsed)
        ReaddressRecord(page, rec.ReadAddr, kind, rec.Is32Bit, rec.ReadDevCode, rec.ReadUseDevName, rec.ReadPanelMem);
    if (rec.CallUsed)
        ReaddressRecord(page, rec.CallAddr, kBitRef, rec.Is32Bit, rec.CallDevCode, rec.CallUseDevName,
                        rec.CallPanelMem);
}

void FixPgSysAfterLoad(const THmPageData& page, TPgSysRec& rec)
{
    ReaddressRecord(page, rec.DevAddr, BitOrWord(rec.CondKind), RangeClassOfMode(rec.CondKind), rec.DevCode,
                    rec.UseDevName, rec.PanelMem);
}

} // namespace prj
