// The frame of an apply: rows written back unchanged leave the record as it
// was, position and size, what every apply does after the writer, and the
// reference procedures with the address texts the codec refuses, and the
// picture files the picture reader refuses.
#include "fillfixture.h"
#include "inspector/catalogueschema.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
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
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"

#include <functional>
#include <map>

using namespace testing_fill;

namespace {

// Adapts a setter written for one concrete class to the common signature the map below stores. T
// has to be named at the call, because it cannot be deduced from a lambda. The reference form of
// dynamic_cast throws std::bad_cast when an object of another class arrives, so a wrong pairing of
// kind and setter fails the test.
template <class T>
std::function<void(TKaObj&)> As(std::function<void(T&)> f)
{
    // The setter is captured by copy, since the returned function outlives the parameter f.
    return [f](TKaObj& o) { f(dynamic_cast<T&>(o)); };
}

// Every kind with rows, with fields away from the factory's defaults.
std::map<int, std::function<void(TKaObj&)>> NonDefaultObjects()
{
    // Keyed by object type and looked up once for each catalogue table. A kind whose fields need
    // no change still needs an entry, as the static picture has with its empty setter, because a
    // missing key ends the round-trip test.
    return {
        {otStaticText, As<TStTxt>([](TStTxt& o) {
             o.SetObjFrame(2);
             o.SetDirect(1);
             o.SetHPos(2);
             o.SetVPos(0);
         })},
        {otNumericDisplay, As<TKaVal>([](TKaVal& o) {
             o.DevAddr = 0x100A;
             o.Station = 7;
             o.Port = 1;
             o.ObjFrame = 3;
             o.HPos = 1;
             o.DispMode = 2;
             o.ValType = dtSigned;
             o.Is32Bit = 1;
             o.IntDigits = 7;
             o.DecDigits = 2;
         })},
        {otBitLamp, As<TKaDevBmp>([](TKaDevBmp& o) {
             o.DevAddr = 0x805;
             o.OnBmp = 4;
             o.OffBmp = 9;
         })},
        {otBitLampWithValue, As<TKaAdvDevBmp>([](TKaAdvDevBmp& o) {
             o.WordMode = 0x10;
             o.DevAddr = 0x1003;
             o.BitNo = 0;
             o.Station = 3;
         })},
        {otValueRangePicture, As<TVrgBmp>([](TVrgBmp& o) {
             o.DevAddr = 0x1004;
             o.ValType = dtSigned;
             o.RangeVals = {500, 400, 300, 200, 100};
             o.StatePicNos = {1, 2, 3, 4, 5};
             o.RangeOrder = 1;
             // The shown state is not the slot number here: with order 1, state 1 of the five lies
             // in slot 5 - 1 - 1 = 3. The round trip therefore has to read and write the same
             // reversed slot, holding 200 and picture 4.
             o.SetCurPt(1);
         })},
        {otStaticPicture, [](TKaObj&) {}},
        {otMultiStatePicture, As<TActBmp>([](TActBmp& o) {
             o.StateMode = kStateFromValue | 1;
             o.ValType = dtUnsigned;
             o.DevAddr = 0x1002;
             // The count comes first, then a list with one value for each of the three states,
             // then a shown state below that count.
             o.SetStateNum(3);
             o.StateVals = {30, 20, 10};
             o.SetBmpPt(1);
         })},
        {otScale, As<TScale>([](TScale& o) {
             o.ScaleDir = 0x12;
             o.MainDivs = 6;
             o.SubDivs = 3;
             o.Is32Bit = 1;
             o.MaxVal = 5000;
             o.MinVal = -20;
         })},
        {otBarGraph, As<TProgBar>([](TProgBar& o) {
             o.DevAddr = 0x1006;
             o.ProgBarDirect = 2;
             o.ValType = dtHex;
             o.MaxVal = 0x800;
             o.MinVal = 0x10;
         })},
        {otLamp, As<TLight>([](TLight& o) {
             o.StateMode = kStateFromValue;
             o.DevAddr = 0x1001;
             o.SetStateNum(3);
             o.StateVals = {9, 5, 1};
             // Every state has a text of its own and the last state is the shown one, so an apply
             // that wrote the shown text into another slot would change the record.
             o.StateTexts = {TTextItem(QStringLiteral("hi")), TTextItem(QStringLiteral("mid")),
                             TTextItem(QStringLiteral("lo"))};
             o.SetBmpPt(2);
         })},
        {otMessageText, As<TMsgTxt>([](TMsgTxt& o) {
             o.StateMode = kStateFromValue;
             o.DevAddr = 0x1001;
             o.Effect = TMsgTxt::kEffectRun | 2;
             o.Interval = 3;
             o.SetStateNum(2);
             o.StateVals = {7, 3};
             o.StateTexts = {TTextItem(QStringLiteral("Pump on")), TTextItem(QStringLiteral("Pump off"))};
         })},
        {otCircularMeter, As<TCirMeter>([](TCirMeter& o) {
             o.DevAddr = 0x1008;
             o.Is360 = true;
             o.MainDivs = 4;
             o.ValType = dtSigned;
             o.IntDigits = 4;
             o.DecDigits = 1;
             o.MaxVal = 900;
             o.MinVal = -100;
         })},
        {otTrendCurve, As<TKaCurve>([](TKaCurve& o) {
             o.DevAddr = 0x1009;
             o.VMax = 800;
             o.VMin = 20;
         })},
        {otXYCurve, As<TKaXyCurve>([](TKaXyCurve& o) {
             o.DevAddr = 0x100B;
             o.HMax = 700;
             o.HMin = 30;
         })},
        {otUnitSymbol, As<TMetrol>([](TMetrol& o) {
             o.MetrolTypeSet(2);
             o.MetrolIndexSet(3);
         })},
        {otClock, As<TRtc>([](TRtc& o) {
             o.DevAddr = 0x100C;
             o.TimeType = 0x12;
             o.HPos = 2;
         })},
        {otNumericInput, As<TKaGetVal>([](TKaGetVal& o) {
             o.WriteAddr = 0x1010;
             o.ReadAddr = 0x1011;
             o.ReadUsed = true;
             o.CallAddr = 0x805;
             o.CallUsed = true;
             o.CallOpts = 0x11;
             // Level 2 and key 4 match what the round-trip test sets up around the object: a
             // password of level 2 and a used mark on the page for keys 4 and 5.
             o.UserLevel = 2;
             o.RefKey = 4;
             o.ValType = dtSigned;
             o.Is32Bit = 0;
             o.IntDigits = 4;
             o.DecDigits = 1;
             o.MaxVal = 2000;
             // The cast stores -50 modulo 2^32, which is 4294967246. The value type above is
             // signed, so the minimum row has to carry these bits there and back without change.
             o.MinVal = std::uint32_t(-50);
         })},
        {otButton, As<TKaBtn>([](TKaBtn& o) {
             o.BtnKind = bkIncrement;
             o.StateTarget = kStateFromValue;
             o.WriteAddr = 0x1012;
             o.ReadAddr = 0x1013;
             o.ReadUsed = true;
             o.CallAddr = 0x806;
             o.CallUsed = true;
             o.CallOrder = true;
             o.RefKey = 5;
             o.UserLevel = 2;
             o.ValType = dtSigned;
             o.Is32Bit = 1;
             o.KindVal1 = 100; // the step row is bounded below by the bound
             o.KindVal2 = 5;
             o.SetSurface(2);
             o.SetStateNum(1);
         })},
    };
}

} // namespace

// Fills the rows from each prepared object and applies them untouched. Any row whose reading and
// writing do not mirror each other shows up as a changed byte in the record.
TEST_F(FillTest, RowsWrittenBackUnchangedLeaveTheRecordAsItWas)
{
    // Backs the user level of the input and button with a password, and gives their keys 4 and 5
    // the page marks that belong to them.
    Gorm().Passwords[3].Level = 2;
    page->ObjKeyUsed[4] = page->ObjKeyUsed[5] = 1;
    logic->Page = page.get();
    const auto objects = NonDefaultObjects();
    for (const auto& table : insp::kCatalogueTables) {
        SCOPED_TRACE(table.ObjType);
        const auto set = objects.find(table.ObjType);
        // Ends the whole test at a catalogue table without a setter, because the next lines
        // dereference the iterator.
        ASSERT_NE(set, objects.end());
        auto obj = Make(TKaObjType(table.ObjType));
        set->second(*obj);
        // Placed on the page at the size of its picture, as drawing places it.
        obj->SetLeft(8);
        obj->SetTop(4);
        obj->SetWidth(obj->Bmp.Width());
        obj->SetHeight(obj->Bmp.Height());
        Fill(*obj);
        // The record is taken after Fill, so only what the apply changes counts as a difference.
        const std::vector<std::uint8_t> filled = RecordOf(*obj);
        const int left = obj->Left(), top = obj->Top();
        EXPECT_TRUE(Apply().isEmpty());
        EXPECT_EQ(RecordOf(*obj), filled);
        EXPECT_EQ(obj->Left(), left);
        EXPECT_EQ(obj->Top(), top);
    }
    // Writing back an unchanged key must neither lose its mark nor treat the mark as another
    // object's claim on the key.
    EXPECT_EQ(page->ObjKeyUsed[4], 1);
    EXPECT_EQ(page->ObjKeyUsed[5], 1);
}

TEST_F(FillTest, PositionRowsScaleByDotSizeAndZoom)
{
    // A page far larger than any result below, so that its edges play no part in the expected
    // numbers.
    logic->PageWidth = logic->PageHeight = 4000;
    auto obj = Make(otStaticText);
    // With zoom 4, the 10 entered in row 1 becomes a left edge of 10 * 4 = 40.
    obj->ObjSize = 4;
    Fill(*obj);
    Enter(1, 10);
    Apply();
    EXPECT_EQ(obj->Left(), 40);

    // Different dot sizes for the two directions show that each uses its own: 8 * 2 * 4 = 64 wide
    // and 8 * 3 * 4 = 96 high. Both the stored size and the current size have to follow.
    obj->DotWidth = 2;
    obj->DotHeight = 3;
    Fill(*obj);
    Enter(3, 8);
    Enter(4, 8);
    Apply();
    EXPECT_EQ(obj->OWidth, 64);
    EXPECT_EQ(obj->OHeight, 96);
    EXPECT_EQ(obj->Width(), 64);
    EXPECT_EQ(obj->Height(), 96);
}

TEST_F(FillTest, EveryApplyMarksTheProjectRefillsAndCallsTheHookOnce)
{
    int hookCalls = 0;
    // The counter is captured by reference, so the hook must not be called after this test body
    // has ended.
    logic->OnTbTextClick = [&] { ++hookCalls; };
    auto obj = Make(otNumericDisplay);
    Fill(*obj);
    // Set after Fill, so that the flag can only be cleared by the apply that follows.
    Gorm().Compiled = true;
    Choose(9, 4); // the frame
    // The leading zeros are deliberate: the object accepts the address and formats it as D12,
    // which tells a refilled row from one still holding the typed text.
    Type(6, QStringLiteral("D0012"));
    Apply();
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(obj->ObjFrame, 4);
    EXPECT_EQ(RowAt(6), "+t'D12'"); // refilled from the object's re-formatted text

    // A kind without rows is redrawn and marked like any other.
    auto shape = Make(otShape);
    Fill(*shape);
    // The first apply left the project marked, so the flag is cleared to let the second one prove
    // itself.
    Gorm().Modified = false;
    Apply();
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(hookCalls, 2);

    // A fresh logic object that was never filled has no object to write to. It must return an
    // empty list and leave the project flag alone.
    TDlgPropLogic none; // no object: nothing written, nothing marked
    Gorm().Modified = false;
    EXPECT_TRUE(none.RowsToObj().isEmpty());
    EXPECT_FALSE(Gorm().Modified);
}

// A refused text must leave address, text and device code as they were, and come back to the
// caller exactly as typed, blanks included.
TEST_F(FillTest, RefusedAddressTextsLeaveTheReferenceAndAreReported)
{
    auto obj = Make(otNumericDisplay);
    auto& v = dynamic_cast<TKaVal&>(*obj);
    v.DevAddr = 0x1005;
    v.DevCode = 0;
    // In turn: nothing, only blanks, far too long, a lone sign, a Cyrillic letter that resembles
    // no device, a number beyond the last register, and a well-formed text with another device
    // letter.
    for (const QString& bad : {QString(), QStringLiteral("   "), QString(300, u'D'), QStringLiteral("$"),
                               QStringLiteral("Д100"), QStringLiteral("D99999"), QStringLiteral("M5")}) {
        SCOPED_TRACE(bad.left(20).toStdString());
        // Filling anew in each round puts D5 back into the row, so no case starts from the text of
        // the one before.
        Fill(v);
        Type(6, bad);
        const QStringList refused = Apply();
        EXPECT_EQ(refused, QStringList{bad});
        EXPECT_EQ(v.DevAddr, 0x1005u);
        // Address 0x1005 is register 5 counted from 0x1000, hence D5.
        EXPECT_EQ(v.DevText, QStringLiteral("D5"));
        EXPECT_EQ(v.DevCode, 0);
    }
}

// A 118-byte file whose header claims 512 x 65535 pixels: each picture row
// refuses it with the picture reader's message and keeps its picture.
TEST_F(FillTest, PictureFilesTheReaderRefusesAreReportedAndChangeNothing)
{
    // The macro has to be a string literal, because it is joined to the rest of the path at
    // compile time.
    const QString huge = QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/picturefile-bmp-header-512x65535.bin");
    // Pairs the row that takes the file name with a function that reads back the size of the
    // picture this row feeds.
    struct Case {
        TKaObjType type;
        int fileRow;
        std::function<QSize(TKaObj&)> picture;
    };
    // A generic lambda, since the three classes with state pictures are handled alike here. The
    // casts in the table are made on references, so a wrong type throws and never passes on a null
    // pointer.
    const auto state0 = [](auto* o) { return o->StatePics[0].Image().size(); };
    const Case cases[] = {
        {otStaticPicture, 5, [](TKaObj& o) { return dynamic_cast<TStBmp&>(o).Bmp.Image().size(); }},
        {otMultiStatePicture, 15, [state0](TKaObj& o) { return state0(&dynamic_cast<TActBmp&>(o)); }},
        {otLamp, 15, [state0](TKaObj& o) { return state0(&dynamic_cast<TLight&>(o)); }},
        {otButton, 42, [state0](TKaObj& o) { return state0(&dynamic_cast<TKaBtn&>(o)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto obj = Make(c.type);
        if (auto* button = dynamic_cast<TKaBtn*>(obj.get()))
            button->BtnKind = bkSetOn;
        const QSize before = c.picture(*obj);
        Fill(*obj);
        PickFile(c.fileRow, huge);
        // The returned list is for address texts only. Refused pictures are reported separately
        // through RefusedPictures().
        EXPECT_TRUE(Apply().isEmpty());
        ASSERT_EQ(logic->RefusedPictures().size(), 1);
        EXPECT_TRUE(logic->RefusedPictures()[0].contains(QStringLiteral("512 x 65535 pixels")))
            << logic->RefusedPictures()[0].toStdString();
        EXPECT_EQ(c.picture(*obj), before);
        // There is no Fill in between: this apply works on the rows refilled by the first one, and
        // the list of refused pictures must start empty again.
        Apply();
        EXPECT_TRUE(logic->RefusedPictures().isEmpty()) << "each apply reports its own refusals";
    }
}

TEST_F(FillTest, AddressTextsAreCheckedAgainstTheWidthChosenInTheSameApply)
{
    auto obj = Make(otNumericDisplay);
    auto& v = dynamic_cast<TKaVal&>(*obj);
    // The last data register holds a 16-bit value but starts no 32-bit one.
    Fill(v);
    Type(6, QStringLiteral("D8191"));
    // Switches to 32 bits in the same apply as the address. Such a value needs two registers,
    // D8191 and D8192, and the second does not exist. The width is still taken although the
    // address is refused.
    Choose(14, 1);
    EXPECT_EQ(Apply(), QStringList{QStringLiteral("D8191")});
    EXPECT_EQ(v.Is32Bit, 1);
    // Typed again because the refill has replaced the refused text with the object's own address.
    Type(6, QStringLiteral("D8191"));
    Choose(14, 0);
    EXPECT_TRUE(Apply().isEmpty());
    EXPECT_EQ(v.DevText, QStringLiteral("D8191"));
}

TEST_F(FillTest, PanelMemorySwitchMovesTheAddressAndKeepsCodeStationAndPort)
{
    auto obj = Make(otBitLamp);
    auto& lamp = dynamic_cast<TKaDevBmp&>(*obj);
    // Station and port differ from what a new reference would get, so a switch that reset them
    // would be noticed.
    lamp.Station = 9;
    lamp.Port = 1;
    Fill(lamp);
    // Row 5 switches to panel memory. The old address means nothing there, so the reference moves
    // to the start of the panel's bit range, shown as @B0.
    Choose(5, 1);
    Apply();
    EXPECT_TRUE(lamp.PanelMem);
    EXPECT_EQ(lamp.DevAddr, Gorm().HmiBitDev.RangeStart.front());
    EXPECT_EQ(lamp.DevText, QStringLiteral("@B0"));
    EXPECT_EQ(lamp.Station, 9);
    EXPECT_EQ(lamp.Port, 1);

    // Switching back gives the default bit address. The address held before the first switch is
    // not remembered.
    Choose(5, 0);
    Apply();
    EXPECT_FALSE(lamp.PanelMem);
    EXPECT_EQ(lamp.DevAddr, KaType().DefaultBitAddr);
    EXPECT_EQ(lamp.DevText, KaType().DefaultBitText);

    // The same switch on a kind that reads words, which therefore takes the start of the panel's
    // word range, @V0.
    auto curve = Make(otXYCurve);
    auto& xy = dynamic_cast<TKaXyCurve&>(*curve);
    Fill(xy);
    Choose(5, 1);
    Apply();
    EXPECT_TRUE(xy.PanelMem); // the curve's own flag
    EXPECT_EQ(xy.DevAddr, Gorm().HmiWordDev.RangeStart.front());
    EXPECT_EQ(xy.DevText, QStringLiteral("@V0"));
}

TEST_F(FillTest, RowsHoldingAnythingAreWrittenWithoutHarm)
{
    // What no editor offers, in every row of every kind: choices and
    // indexes far outside their lists, text values at the ends of their
    // range, address texts the codec refuses.
    const QString badText = QString(300, u'Ж');
    for (const auto& table : insp::kCatalogueTables) {
        SCOPED_TRACE(table.ObjType);
        auto obj = Make(TKaObjType(table.ObjType));
        // The object is kept through the four values, so each round also starts from whatever the
        // earlier ones left in it.
        for (const int extreme : {0, 1, 255, 100000}) {
            Fill(*obj);
            TPropList& rows = logic->Items();
            // Starts at row 5; the rows before it, position and size among them, keep their filled
            // values.
            for (int i = 5; i < rows.Count(); ++i) {
                TPropBase* row = rows.At(i);
                if (auto* r = dynamic_cast<TPropComboTxt*>(row))
                    r->ItemIndex = extreme;
                else if (auto* r = dynamic_cast<TPropComboVal*>(row))
                    r->ChoiceIndex = extreme;
                else if (auto* r = dynamic_cast<TPropComboBmp*>(row))
                    r->PictureIndex = extreme;
                else if (auto* r = dynamic_cast<TPropTextVal*>(row))
                    r->Value = extreme == 100000 ? 0xFFFFFFFFu : std::uint32_t(extreme);
                else if (auto* r = dynamic_cast<TPropText*>(row))
                    r->SetText(extreme == 0 ? QString() : badText);
            }
            // An apply may report only texts that were put into the rows: the empty one in the
            // round with 0, the long one in the others.
            const QStringList refused = Apply();
            for (const QString& text : refused)
                EXPECT_TRUE(text.isEmpty() || text == badText);
            Apply(); // and the rows the refill gave it
        }
    }
}
