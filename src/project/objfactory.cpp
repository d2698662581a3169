#include "objfactory.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/geom.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kapage.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/kindrules.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rectmeter.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

namespace prj {

namespace {

// The device a new reference points at: the panel's own memory when the
// panel is the slave on the default port, else the controller's default.
struct DefaultRef {
    std::uint32_t Addr = 0;
    QString Text;
    bool PanelMem = false;
};

DefaultRef DefaultReference(bool bit)
{
    if (DefaultPortIsSlave()) {
        const TDeviceRec& dev = bit ? Gorm().HmiBitDev : Gorm().HmiWordDev;
        const std::uint32_t first = dev.RangeFirst.empty() ? 0 : dev.RangeFirst[0];
        return {dev.RangeStart.empty() ? 0 : dev.RangeStart[0], dev.Name + QString::number(first), true};
    }
    const TKaTypeData& k = KaType();
    return bit ? DefaultRef{k.DefaultBitAddr, k.DefaultBitText, false}
               : DefaultRef{k.DefaultWordAddr, k.DefaultWordText, false};
}

void SetDefaultRef(TDevRefFields& ref, bool bit)
{
    const DefaultRef d = DefaultReference(bit);
    ref.DevAddr = d.Addr;
    ref.DevText = d.Text;
    ref.PanelMem = d.PanelMem;
    ref.Port = Gorm().DefPort;
    ref.Station = Gorm().DefStation;
}

// A bit reference with state from a bit, or a word reference with state from
// a value, by what the controller has.
template <typename Obj>
void SetBitOrWordRef(Obj& obj)
{
    const bool bit = AllowBitLamp();
    SetDefaultRef(obj, bit);
    obj.StateMode = bit ? kStateFromBit : kStateFromValue;
}

// Write reference with the default device; read and notify references get
// port and station (and, for a button, the panel-memory flag) but keep their
// empty address.
void SetWriteRef(TTriDevRefFields& refs, bool bit, bool setPanelMemOfAll)
{
    const DefaultRef d = DefaultReference(bit);
    const std::uint8_t port = Gorm().DefPort;
    const std::uint8_t station = Gorm().DefStation;
    refs.WriteAddr = d.Addr;
    refs.WriteText = d.Text;
    refs.WritePanelMem = d.PanelMem;
    refs.WritePort = refs.ReadPort = refs.CallPort = port;
    refs.WriteStation = refs.ReadStation = refs.CallStation = station;
    if (setPanelMemOfAll)
        refs.ReadPanelMem = refs.CallPanelMem = DefaultPortIsSlave();
}

void SetButtonDefaults(TKaBtn& btn)
{
    const bool bit = AllowBitLamp();
    if (bit) {
        btn.BtnKind = bkSetOn;
        btn.SetStateNum(2);
    } else {
        btn.BtnKind = bkInputValue;
        btn.IntDigits = 5;
        btn.DecDigits = 0;
        btn.Is32Bit = 0;
        btn.KindVal1 = 65535; // maximum
        btn.KindVal2 = 0; // minimum
        btn.SetStateNum(1);
    }
    SetWriteRef(btn, bit, true);
}

void ScaleImage(TKaObj& obj, ka::KindNewImage image)
{
    if (image == ka::KindNewImage::AsConstructed)
        return;
    const int gw = std::max(Gorm().GridWidth, 1);
    const int gh = std::max(Gorm().GridHeight, 1);
    const int w = obj.Bmp.Width(), h = obj.Bmp.Height();
    obj.Bmp.SetSize(w * gw, h * gh);
    if (image == ka::KindNewImage::ScaledAndStretched)
        obj.Bmp.StretchTopLeft(w, h);
}

// The class of type with its type's defaults.
std::unique_ptr<TKaObj> Construct(const THmPageData& page, TKaObjType type)
{
    switch (type) {
    case otStaticText: return std::make_unique<TStTxt>();
    case otNumericDisplay: {
        auto obj = std::make_unique<TKaVal>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otBitLamp: {
        auto obj = std::make_unique<TKaDevBmp>();
        SetDefaultRef(*obj, true);
        return obj;
    }
    case otValueRangePicture: {
        auto obj = std::make_unique<TVrgBmp>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otStaticPicture: return std::make_unique<TStBmp>();
    case otMultiStatePicture: {
        auto obj = std::make_unique<TActBmp>();
        SetBitOrWordRef(*obj);
        return obj;
    }
    case otScale: return std::make_unique<TScale>();
    case otBarGraph: {
        auto obj = std::make_unique<TProgBar>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otCircularMeter: {
        auto obj = std::make_unique<TCirMeter>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otQuarterDialMeter: {
        // Its reference is not a full one: panel flag and station stay.
        auto obj = std::make_unique<TRectMeter>();
        const DefaultRef d = DefaultReference(false);
        obj->DevAddr = d.Addr;
        obj->DevText = d.Text;
        obj->Port = Gorm().DefPort;
        return obj;
    }
    case otPage: {
        auto obj = std::make_unique<TKaPage>();
        obj->SetPgNum(page.PageNo);
        return obj;
    }
    case otMessageText: {
        auto obj = std::make_unique<TMsgTxt>();
        SetBitOrWordRef(*obj);
        return obj;
    }
    case otButton: {
        auto obj = std::make_unique<TKaBtn>();
        SetButtonDefaults(*obj);
        return obj;
    }
    case otTrendCurve: {
        auto obj = std::make_unique<TKaCurve>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otXYCurve: {
        // The curve stores its own panel flag, not the inherited one.
        auto obj = std::make_unique<TKaXyCurve>();
        bool& inherited = static_cast<TDevRefFields&>(*obj).PanelMem;
        const bool kept = inherited;
        SetDefaultRef(*obj, false);
        inherited = kept;
        obj->PanelMem = DefaultPortIsSlave();
        return obj;
    }
    case otClock: {
        auto obj = std::make_unique<TRtc>();
        SetDefaultRef(*obj, false);
        return obj;
    }
    case otShape: return std::make_unique<TGeom>();
    case otLamp: {
        auto obj = std::make_unique<TLight>();
        SetBitOrWordRef(*obj);
        return obj;
    }
    case otUnitSymbol: return std::make_unique<TMetrol>();
    case otNumericInput: {
        auto obj = std::make_unique<TKaGetVal>();
        SetWriteRef(*obj, false, false);
        return obj;
    }
    case otBitLampWithValue: {
        auto obj = std::make_unique<TKaAdvDevBmp>();
        SetDefaultRef(*obj, true);
        return obj;
    }
    default: return nullptr;
    }
}

} // namespace

bool AllowBitLamp()
{
    switch (Gorm().PlcType) {
    case 4:
    case 6:
    case 41:
    case 42:
    case 43:
    case 44: return false;
    default: return true;
    }
}

std::unique_ptr<TKaObj> CreateObj(const THmPageData& page, TKaObjType type)
{
    std::unique_ptr<TKaObj> obj = Construct(page, type);
    if (!obj)
        return nullptr;
    ScaleImage(*obj, ka::KindRule(type)->NewImage);
    // Every kind carries its type's name: the status bar, the check results
    // and the listing show it, and an empty name reads as a nameless object.
    obj->NoteText = ui::MessageText(ObjectNoteMessage(type));
    obj->SetObjSize(page.Zoom);
    obj->DataVersion = Gorm().FileVersion;
    obj->DotHeight = Gorm().GridHeight;
    obj->DotWidth = Gorm().GridWidth;
    obj->Bmp.canvas().font = Gorm().Font;
    return obj;
}

} // namespace prj
