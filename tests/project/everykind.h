/*
 * Builds objects with known field values and turns them into the bytes the page writer stores.
 * EveryKind returns labelled factories, and nothing is constructed until a caller runs a Case's
 * make, which hands over a new object that no other test shares. A factory usually starts from At
 * for place and size, adds device addresses through SetRef or SetTriRefs, then sets what is
 * particular to its kind. Record takes such an object, finds the writer by ObjType and returns
 * what it wrote. Kinds whose fields depend on a mode, such as the button, appear once for each
 * mode tried.
 */
#pragma once
// One object of every kind that stores a record, each with fields away from
// its defaults: the table the read-back tests walk.
#include "recordtesting.h"

#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/geom.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/recordsink.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"
#include "project/objrecwriters.h"

#include <functional>
#include <memory>
#include <vector>

namespace every_kind {

using rec_testing::Picture;
// Put straight onto the canvas by the cases whose text font is not picked by number through
// FontSet or btnFontSet.
inline const gfx::Font kArial9Bold{QStringLiteral("Arial"), 9, gfx::fsBold};

// The object at (left, top), w x h panel pixels at zoom 1, one pixel per dot.
template <typename T>
std::unique_ptr<T> At(int left, int top, int w, int h)
{
    auto obj = std::make_unique<T>();
    obj->SetLeft(left);
    obj->SetTop(top);
    obj->SetWidth(w);
    obj->SetHeight(h);
    // The bitmap is sized apart from the bounds, so both must be given the same w and h to keep
    // one pixel per dot. A case that needs drawn content replaces Bmp afterwards, with a picture
    // of the size it passed here.
    obj->Bmp.SetSize(w, h);
    return obj;
}

// Callers pass the same object twice: the address fields belong to the TDevRefFields part of a
// kind, while RefSpare belongs to TKaObj, and neither type leads to the other.
inline void SetRef(TDevRefFields& ref, TKaObj& obj)
{
    // Needs more than 16 bits: a writer or reader that kept only the low half would give back
    // 0x1234.
    ref.DevAddr = 0x00031234;
    ref.UseDevName = false;
    ref.PanelMem = true;
    ref.Station = 7;
    ref.Port = 1;
    ref.DevCode = 11;
    obj.RefSpare = 0x5A;
}

// Fills the write, read and call addresses of the kinds that hold three. Values that appear in
// more than one group differ, as the spares 0x11, 0x22 and 0x33 do, so a record that mixes up two
// groups cannot compare equal.
inline void SetTriRefs(TTriDevRefFields& refs)
{
    refs.WriteAddr = 0x1234;
    refs.WriteUseDevName = false;
    refs.WritePanelMem = true;
    refs.WriteStation = 3;
    refs.WritePort = 1;
    refs.WriteSpare = 0x11;
    refs.WriteDevCode = 4;
    // Read and call each have a Used flag that is switched on here. Fields not named, such as the
    // call station, keep the defaults of the object, so they are not covered by this helper.
    refs.ReadUsed = true;
    refs.ReadAddr = 0x2000;
    refs.ReadStation = 5;
    refs.ReadSpare = 0x22;
    refs.CallUsed = true;
    refs.CallAddr = 0x800;
    refs.CallPanelMem = true;
    refs.CallPort = 1;
    refs.CallDevCode = 9;
    refs.CallSpare = 0x33;
}

using Maker = std::function<std::unique_ptr<TKaObj>()>;

// The name labels the case in test output; make builds the object anew at each call, and the
// caller owns the result.
struct Case {
    const char* name;
    Maker make;
};

// The lambdas capture nothing, so the table may be copied or outlive the call. Each returns a
// pointer to its own type, which std::function converts to the base pointer of Maker. A new object
// kind needs an entry here to be walked by the tests.
inline std::vector<Case> EveryKind()
{
    return {
        {"static text", [] {
             auto o = At<TStTxt>(8, 4, 60, 30);
             o->Bmp.canvas().font = kArial9Bold;
             o->SetObjFrame(3);
             o->TxtDir = 2;
             o->TxtHPos = 1;
             o->TxtVPos = 2;
             // An empty line between two filled ones must keep its place, and the last line has
             // characters outside Latin, so the text cannot be stored as plain ASCII.
             o->Lines = {TTextItem(QStringLiteral("Pump 1")), TTextItem(QString()),
                 TTextItem(QStringLiteral("\u6DB2\u4F4D"))};
             return o;
         }},
        {"numeric display", [] {
             auto o = At<TKaVal>(16, 8, 50, 16);
             SetRef(*o, *o);
             o->FontSet(2);
             o->ValType = 1;
             o->Is32Bit = 1;
             o->IntDigits = 6;
             o->DecDigits = 2;
             o->SetObjFrame(2);
             o->DispMode = 2;
             o->HPos = 1;
             o->VPos = 0;
             return o;
         }},
        {"bit lamp", [] {
             auto o = At<TKaDevBmp>(0, 0, 16, 16);
             SetRef(*o, *o);
             o->SetOnBmp(5);
             // 255 is the largest number one byte holds; read back as a signed byte it would
             // become -1.
             o->SetOffBmp(255);
             return o;
         }},
        {"value-range picture, constant ranges", [] {
             auto o = At<TVrgBmp>(2, 3, 16, 16);
             SetRef(*o, *o);
             o->ValType = 1;
             o->RangeOrder = 1;
             o->Is32Bit = 1;
             // One value for each of the five picture numbers below. The first is -256 as a signed
             // 32-bit number and 4294967040 as an unsigned one, and the list is deliberately not
             // in rising order, so sorting or cutting to 16 bits would show.
             o->RangeVals = {0xFFFFFF00, 5, 10, 0x7FFFFFFF, 20};
             o->StatePicNos = {1, 2, 3, 255, 17};
             return o;
         }},
        {"value-range picture, variable ranges", [] {
             auto o = At<TVrgBmp>(2, 3, 16, 16);
             SetRef(*o, *o);
             // RangeVals stays at its defaults here, since this case is about the ranges that are
             // not constants.
             o->VarRange = 0x10;
             o->StatePicNos = {4, 3, 2, 1, 0};
             return o;
         }},
        {"static picture", [] {
             auto o = At<TStBmp>(10, 5, 21, 11);
             // Neither 21 nor 11 is a multiple of 8, so packing eight pixels to a byte leaves a
             // part-filled byte. Dots in the first and last corner show a shift or a lost edge.
             o->Bmp = Picture(21, 11, {{0, 0}, {20, 10}, {7, 8}, {13, 2}});
             return o;
         }},
        {"multi-state picture", [] {
             auto o = At<TActBmp>(4, 4, 16, 16);
             SetRef(*o, *o);
             o->ValType = 2;
             o->RangeOrder = 1;
             o->StateMode = kStateFromValue | 1;
             o->SetStateNum(3);
             // 0x10000 is one more than 16 bits hold and would be cut to 0; 0xFFFFFFFF has all 32
             // bits set.
             o->StateVals = {7, 0x10000, 0xFFFFFFFF};
             // The three pictures differ in size from each other and from the 16 x 16 object, so
             // each state must keep its own width and height. Each has a dot in its last pixel,
             // such as (29, 19) in the 30 x 20 one, which goes missing if a picture is cut.
             o->StatePics[0] = Picture(12, 9, {{1, 1}, {11, 8}});
             o->StatePics[1] = Picture(30, 20, {{29, 19}});
             o->StatePics[2] = Picture(5, 17, {{4, 16}});
             o->SetBmpPt(0);
             return o;
         }},
        {"multi-state picture, bit of a word", [] {
             auto o = At<TActBmp>(4, 4, 16, 16);
             SetRef(*o, *o);
             o->StateMode = kStateFromWordBit;
             o->SetStateNum(2);
             o->StateVals = {3, 12};
             o->StatePics[0] = Picture(8, 8, {{0, 0}});
             o->StatePics[1] = Picture(8, 8, {{7, 7}});
             o->SetBmpPt(0);
             return o;
         }},
        {"scale", [] {
             auto o = At<TScale>(0, 10, 40, 24);
             o->FontSet(1);
             // Both hex digits are nonzero, so keeping only half of the byte would give 3 or 0x10.
             o->ScaleDir = 0x13;
             o->MainDivs = 4;
             o->SubDivs = 3;
             o->MaxVal = 2000;
             // A negative lower end shows whether the sign survives the record.
             o->MinVal = -500;
             o->ScaleExtra = 9;
             o->Is32Bit = 1;
             return o;
         }},
        {"bar graph", [] {
             auto o = At<TProgBar>(30, 2, 12, 40);
             SetRef(*o, *o);
             o->ValType = 1;
             o->Is32Bit = 1;
             o->MaxVal = 0x7FFFFFFF;
             // With the line above these are the two ends of the signed 32-bit range. Their
             // distance is 0xFFFFFFFF, which a signed 32-bit subtraction cannot hold.
             o->MinVal = 0x80000000;
             o->SetBarDir(2);
             return o;
         }},
        {"circular meter", [] {
             auto o = At<TCirMeter>(40, 0, 48, 48);
             SetRef(*o, *o);
             o->ValType = 1;
             o->MaxVal = 150;
             o->MinVal = -50;
             o->MainDivs = 5;
             o->SubDivs = 4;
             o->Is360 = true;
             o->IntDigits = 4;
             o->DecDigits = 1;
             return o;
         }},
        {"message text", [] {
             auto o = At<TMsgTxt>(0, 40, 80, 16);
             SetRef(*o, *o);
             o->Bmp.canvas().font = kArial9Bold;
             o->ValType = 1;
             o->RangeOrder = 1;
             o->StateMode = kStateFromValue;
             o->SetStateNum(3);
             o->Effect = TMsgTxt::kEffectRun | 2;
             o->Interval = 3;
             // One value for each of the three texts. The last is -2 when read as signed; the
             // middle text is empty and must not be dropped, or the third would move up to the
             // second state.
             o->StateVals = {1, 2, 0xFFFFFFFE};
             o->StateTexts = {TTextItem(QStringLiteral("Idle")), TTextItem(QString()),
                 TTextItem(QStringLiteral("\u7B2C\u4E00"))};
             return o;
         }},
        {"button, input value", [] {
             auto o = At<TKaBtn>(20, 20, 40, 24);
             o->btnFontSet(1);
             SetTriRefs(*o);
             o->CallOrder = true;
             o->CallState = true;
             o->RefKey = 12;
             o->SetSurface(3);
             o->TxtHPos = 0;
             o->TxtVPos = 1;
             o->BmpHPos = 1;
             o->BmpVPos = 0;
             o->UserLevel = 4;
             o->BtnKind = bkInputValue;
             o->ValType = 7;
             o->Is32Bit = 1;
             o->IntDigits = 3;
             o->DecDigits = 2;
             o->KindVal1 = 0x447A0000;
             o->KindVal2 = 0xC2C80000;
             o->SetStateNum(1);
             o->StatePics[0] = Picture(10, 10, {{2, 3}, {9, 9}});
             o->StateTexts = {TTextItem(QStringLiteral("Set"))};
             return o;
         }},
        {"button, multi-state", [] {
             auto o = At<TKaBtn>(20, 20, 48, 20);
             o->btnFontSet(3);
             o->BtnKind = bkMultiState;
             o->StateTarget = kStateFromWordBit;
             o->StateStep = true;
             o->SetStateNum(3);
             // Only the middle of the three states gets a picture, so the states without one must
             // still be counted when the record is read.
             o->StatePics[1] = Picture(6, 6, {{5, 5}});
             o->StateTexts = {TTextItem(QStringLiteral("A")), TTextItem(QStringLiteral("B")), TTextItem(QString())};
             return o;
         }},
        {"button, increment", [] {
             auto o = At<TKaBtn>(2, 2, 30, 16);
             o->BtnKind = bkIncrement;
             o->ValType = 2;
             o->KindVal1 = 0xFFFF;
             o->KindVal2 = 1000;
             // Two texts of different length, set without a call to SetStateNum.
             o->StateTexts = {TTextItem(QStringLiteral("+")), TTextItem(QStringLiteral("++"))};
             return o;
         }},
        {"button, change page", [] {
             auto o = At<TKaBtn>(2, 2, 30, 16);
             o->BtnKind = bkChangePage;
             o->KindVal1 = 300;
             o->StateTexts = {TTextItem(QStringLiteral("Next")), TTextItem(QString())};
             return o;
         }},
        {"trend curve", [] {
             auto o = At<TKaCurve>(0, 0, 100, 50);
             SetRef(*o, *o);
             o->MaxPoints = 500;
             o->TrigIndex = 3;
             o->ResetIndex = 4;
             o->VMin = 100;
             // Above 32767: read as a signed 16-bit number it would come back as -5536.
             o->VMax = 60000;
             return o;
         }},
        {"XY curve", [] {
             auto o = At<TKaXyCurve>(0, 0, 100, 50);
             SetRef(*o, *o);
             o->PanelMem = true;
             o->MaxPoints = 64;
             o->TrigIndex = 1;
             o->ResetIndex = 2;
             o->VMin = 1;
             o->VMax = 2;
             o->HMin = 3;
             // The four limits differ, so swapped axes or swapped ends show. This one has all 16
             // bits set and would be -1 if read as signed.
             o->HMax = 65535;
             return o;
         }},
        {"clock", [] {
             auto o = At<TRtc>(5, 5, 40, 10);
             SetRef(*o, *o);
             o->TimeType = 2;
             o->SetObjFrame(1);
             o->HPos = 2;
             o->VPos = 1;
             return o;
         }},
        {"shape", [] {
             auto o = std::make_unique<TGeom>();
             // At is not used, because ObjGeomSet is given the place and size itself. The pen
             // width goes in first, so it is already in force when the shape is set.
             o->Bmp.canvas().pen.Width = 2;
             o->ObjGeomSet(gtFilledPie, {}, 3, 4, 30, 25);
             o->SetDrawType(Draw_Ld_Ru);
             return o;
         }},
        {"lamp", [] {
             auto o = At<TLight>(60, 10, 40, 24);
             SetRef(*o, *o);
             o->Bmp.canvas().font = kArial9Bold;
             o->ValType = 3;
             o->RangeOrder = 1;
             o->StateMode = kStateFromWordBit;
             o->SetStateNum(2);
             o->StateVals = {3, 12};
             o->StatePics[0] = Picture(8, 8, {{0, 7}});
             // 9 x 17 is one more than a multiple of 8 each way, and its only dot is the very last
             // pixel, alone in the last column and row.
             o->StatePics[1] = Picture(9, 17, {{8, 16}});
             o->StateTexts = {TTextItem(QStringLiteral("Off")), TTextItem(QStringLiteral("\u904B\u8F49"))};
             o->SetTxtHPos(1);
             o->SetTxtVPos(2);
             o->SetBmpHPos(2);
             o->SetBmpVPos(1);
             o->LightSpare = 0x66;
             return o;
         }},
        {"unit symbol", [] {
             auto o = std::make_unique<TMetrol>();
             o->MetrolTypeSet(2);
             o->MetrolIndexSet(1);
             // Takes no arguments, so the type and index must be set before it.
             o->LoadPicture();
             return o;
         }},
        {"numeric input, float", [] {
             auto o = At<TKaGetVal>(10, 30, 50, 16);
             SetTriRefs(*o);
             o->FontSet(3);
             o->CallOpts = 0x11;
             o->DispMode = 3;
             o->RefKey = 4;
             o->UserLevel = 2;
             o->SetObjFrame(2);
             o->HPos = 0;
             o->VPos = 1;
             o->ValType = dtFloat;
             o->Is32Bit = 1;
             o->IntDigits = 4;
             o->DecDigits = 3;
             // The float limits are held as IEEE single-precision bit patterns: 0x461C4000 is
             // 10000.0, and the same bits with the sign set, 0xC61C4000, are -10000.0.
             o->MaxFloat = 0x461C4000;
             o->MinFloat = 0xC61C4000;
             o->MaxVal = 9999;
             // The field is unsigned, so -9999 is held as 0xFFFFD8F1.
             o->MinVal = std::uint32_t(-9999);
             o->MaxFrac = 0x3F000000;
             o->MinFrac = 0xBF000000;
             return o;
         }},
        {"numeric input, integer", [] {
             auto o = At<TKaGetVal>(10, 30, 50, 16);
             o->ValType = 1;
             o->MaxVal = 32767;
             o->MinVal = std::uint32_t(-32768);
             // SetTriRefs is not called: this is the case without a read address, the flag off and
             // the address set to the value for none.
             o->ReadUsed = false;
             o->ReadAddr = ka::kNoDevAddr;
             return o;
         }},
        {"bit lamp with value", [] {
             auto o = At<TKaAdvDevBmp>(0, 0, 16, 16);
             SetRef(*o, *o);
             o->SetBitWordByte(0x1B);
             o->SetOnBmp(17);
             o->SetOffBmp(2);
             return o;
         }},
    };
}

// The record the page writer stores for obj.
inline std::vector<std::uint8_t> Record(TKaObj& obj)
{
    std::vector<std::uint8_t> out;
    ka::MemoryRecordSink sink(out);
    const prj::ObjRecordWriter write = prj::FindObjRecordWriter(obj.ObjType);
    // The function returns a value, so gtest's ASSERT macros cannot be used. An object without a
    // writer fails the test here and gives an empty record instead of a call through null.
    EXPECT_NE(write, nullptr);
    if (write) {
        // The record starts at offset 0 of an empty vector, so the number returned must be exactly
        // the bytes stored.
        const int n = write(obj, sink, 0);
        EXPECT_EQ(n, int(out.size()));
    }
    return out;
}

} // namespace every_kind
