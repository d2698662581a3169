// Stored objects carry any byte: frames, types, widths, keys and levels past
// their lists, shown states outside the states, empty and short per-state
// lists. A fill reads none of them out of bounds (the sanitizers watch),
// keeps them as indexes, and skips rows that are missing or of another class.
#include "fillfixture.h"
#include "inspector/catalogue.h"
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
#include "objects/vrgbmp.h"

#include <climits>

using namespace testing_fill;

namespace {

void SpoilRef(TDevRefFields& r)
{
    r.DevAddr = 0xFFFFFFF0;
    r.PanelMem = true;
    r.Port = 200;
    r.Station = 0;
    r.DevCode = 99;
}

// Per-state lists shorter than the state count.
void ShortLists(TStateLists& s, int pictures)
{
    // The three lists end up with different lengths: the pictures asked for, one value and no
    // files. For a button pictures is 0, which leaves two of the three empty.
    s.StatePics.resize(std::size_t(pictures));
    s.StateVals.assign(1, 7);
    s.StateFiles.clear();
}

// The two reference tests stand on their own because they can apply on top of a class branch,
// while the else-if chain takes at most one. Fields are written directly, not through setters such
// as SetStateNum, so counts and lists can disagree.
void Spoil(TKaObj& o, int curPt)
{
    o.ObjFrame = 9;
    o.fontsize = 7;
    if (auto* r = dynamic_cast<TDevRefFields*>(&o))
        SpoilRef(*r);
    if (auto* t = dynamic_cast<TTriDevRefFields*>(&o)) {
        t->WriteAddr = 0x7FFFFFFF;
        t->ReadAddr = 0x123456;
        t->CallAddr = 0xFFFFFFFE;
        t->WritePort = t->ReadPort = t->CallPort = 9;
        t->ReadDevCode = t->CallDevCode = 200;
    }
    // The first class that matches wins, so a class that derives from another in this chain must
    // be tested before its base, or the base's branch would take it.
    if (auto* x = dynamic_cast<TStTxt*>(&o)) {
        x->TxtDir = 200;
        x->TxtHPos = x->TxtVPos = 9;
    } else if (auto* x = dynamic_cast<TKaVal*>(&o)) {
        x->ValType = 200;
        x->Is32Bit = 200;
        x->IntDigits = x->DecDigits = 255;
        x->DispMode = 9;
        x->HPos = 9;
    } else if (auto* x = dynamic_cast<TKaAdvDevBmp*>(&o)) {
        x->WordMode = 0xF0;
        x->BitNo = 99;
        x->CurPt = curPt;
        x->OnBmp = 200;
    } else if (auto* x = dynamic_cast<TKaDevBmp*>(&o)) {
        x->CurPt = curPt;
        x->OnBmp = 200;
        x->OffBmp = 18;
    } else if (auto* x = dynamic_cast<TVrgBmp*>(&o)) {
        x->ValType = x->Is32Bit = 200;
        x->StatePicNos = {200, 18, 255, 17, 99};
        x->RangeOrder = 7;
        x->TotalState = 0;
        x->CurPt = curPt;
    } else if (auto* x = dynamic_cast<TStBmp*>(&o)) {
        x->Bmp.SetSize(0, 5);
    } else if (auto* x = dynamic_cast<TActBmp*>(&o)) {
        // The high half 1 keeps the object in value mode, so a state value is wanted from the
        // short list; the low half 15 is neither width 0 nor 1.
        x->StateMode = 0x1F;
        x->ValType = 200;
        x->RangeOrder = 3;
        ShortLists(*x, 2);
        x->TotalState = 5;
        x->CurPt = curPt;
    } else if (auto* x = dynamic_cast<TScale*>(&o)) {
        x->ScaleDir = 0xFF;
        x->MainDivs = 255;
        x->Is32Bit = 200;
        x->MaxVal = INT_MIN;
        x->MinVal = INT_MAX;
    } else if (auto* x = dynamic_cast<TProgBar*>(&o)) {
        x->ValType = x->Is32Bit = x->ProgBarDirect = 200;
    } else if (auto* x = dynamic_cast<TCirMeter*>(&o)) {
        x->ValType = 200;
        x->IntDigits = 255;
        x->MainDivs = 0;
    } else if (auto* x = dynamic_cast<TMsgTxt*>(&o)) {
        x->StateMode = 0x1F;
        x->Effect = 0xFF;
        x->Interval = 200;
        x->StateTexts.clear();
        x->StateVals.assign(1, 3);
        x->TotalState = 0;
        x->RangeOrder = 1;
        x->CurPt = curPt;
    } else if (auto* x = dynamic_cast<TKaXyCurve*>(&o)) {
        x->VMax = -1;
        x->VMin = INT_MIN;
        x->HMax = INT_MIN;
        x->PanelMem = true;
    } else if (auto* x = dynamic_cast<TKaCurve*>(&o)) {
        x->VMax = -1;
        x->VMin = INT_MIN;
    } else if (auto* x = dynamic_cast<TRtc*>(&o)) {
        x->TimeType = 0xFF;
        x->HPos = 9;
    } else if (auto* x = dynamic_cast<TLight*>(&o)) {
        x->StateMode = 0x1F;
        ShortLists(*x, 1);
        x->StateTexts.clear();
        x->TotalState = 0;
        x->RangeOrder = 1;
        x->CurPt = curPt;
    } else if (auto* x = dynamic_cast<TMetrol*>(&o)) {
        x->MetrolType = -3;
        x->MetrolIndex = 99;
    } else if (auto* x = dynamic_cast<TKaGetVal*>(&o)) {
        x->ValType = 200;
        x->Is32Bit = 0xFF;
        x->RefKey = 20;
        x->UserLevel = 255;
        x->CallOpts = 0xFF;
        x->HPos = x->VPos = 9;
        x->IntDigits = x->DecDigits = 255;
    } else if (auto* x = dynamic_cast<TKaBtn*>(&o)) {
        x->BtnKind = 200;
        x->StateTarget = 0xF0;
        x->Is32Bit = 0xFF;
        x->RefKey = 20;
        x->UserLevel = 255;
        x->Surface = 9;
        x->StateTexts.clear();
        // After this there are no texts, pictures or files and a single value, while TotalState
        // claims three states: even state 0 lies past three of the four lists.
        ShortLists(*x, 0);
        x->TotalState = 3;
        x->CurPt = curPt;
        x->KindVal1 = 0xFFFFFFFF;
    }
}

// The kinds whose shown state a fill must bring back to 0. A bit lamp has a CurPt too but keeps
// it, as its row 9 with index 300 shows below, so it is left out here.
bool HasStates(TKaObjType type)
{
    return type == otValueRangePicture || type == otMultiStatePicture || type == otMessageText || type == otLamp ||
           type == otButton;
}

int CurPtOf(const TKaObj& o)
{
    if (auto* x = dynamic_cast<const TVrgBmp*>(&o))
        return x->CurPt;
    if (auto* x = dynamic_cast<const TActBmp*>(&o))
        return x->CurPt;
    if (auto* x = dynamic_cast<const TMsgTxt*>(&o))
        return x->CurPt;
    if (auto* x = dynamic_cast<const TLight*>(&o))
        return x->CurPt;
    if (auto* x = dynamic_cast<const TKaBtn*>(&o))
        return x->CurPt;
    // No kind matched. INT_MIN cannot equal the expected 0, so a kind added to HasStates but not
    // here fails the test instead of passing unnoticed.
    return INT_MIN;
}

} // namespace

TEST_F(FillTest, DamagedObjectsAreFilledWithoutReadingPastTheirLists)
{
    // 300 lies past the states and -5 before them; 0 is a real index, so that pass meets the other
    // damage on its own.
    for (int curPt : {300, -5, 0}) {
        for (const auto& table : insp::kCatalogueTables) {
            const auto type = TKaObjType(table.ObjType);
            SCOPED_TRACE(testing::Message() << "kind " << type << " shown state " << curPt);
            auto obj = Make(type);
            Spoil(*obj, curPt);
            Fill(*obj);
            if (HasStates(type)) {
                EXPECT_EQ(CurPtOf(*obj), 0); // outside the states, shown state 0
            }
            // A fill may correct the object, as it does with CurPt, but that must not count as an
            // edit of the project. The flag is not reset between the passes.
            EXPECT_FALSE(Gorm().Modified);
        }
    }
}

TEST_F(FillTest, DamagedValuesKeepTheirIndexesAndNameNoChoice)
{
    auto input = Make(otNumericInput);
    Spoil(*input, 0);
    Fill(*input);
    // Row 22 offers 14 choices from message 271 and holds index 20. The index is kept, and the
    // text is empty rather than m291, which the message list does have but which belongs to no
    // key.
    ExpectRows({{22, "+c271/14=20 ''"}, {23, "+p255 of 0+5"}, {24, "+c153/6=9 ''"}, {25, "+c173/4=7 ''"}});

    auto text = Make(otStaticText);
    Spoil(*text, 0);
    Fill(*text);
    ExpectRows({{5, "+c153/6=9 ''"}, {6, "+c159/4=200 ''"}});

    auto lamp = Make(otBitLamp);
    Spoil(*lamp, 300);
    Fill(*lamp);
    ExpectRows({{9, "+c177/2=300 ''"}, {10, "+pic200 of 18 lamps"}, {11, "+pic18 of 18 lamps"}});
    // The row keeps index 200, yet asking it for the picture yields an empty one.
    EXPECT_TRUE(logic->Items().RowAs<TPropComboBmp>(10)->Picture().Empty());

    auto btn = Make(otButton);
    Spoil(*btn, 0);
    Fill(*btn);
    // Kind 200 is kept; it is no kind that shows states or values.
    ExpectRows({{5, "+c229/13=200 ''"}, {7, "-t''"}, {40, "-p-1 of 0+0"}, {41, "+t''"}, {42, "+f'' '[Bitmap]'"}});
}

TEST_F(FillTest, RowsOfAnotherKindOrNoneAreSkipped)
{
    for (const auto& own : insp::kCatalogueTables) {
        auto obj = Make(TKaObjType(own.ObjType));
        Spoil(*obj, 300);
        // Set by hand because Fill would load the object's own catalogue, while here the rows of
        // each kind in the table are tried in turn.
        logic->InspectedObj = obj.get();
        for (const auto& other : insp::kCatalogueTables) {
            SCOPED_TRACE(testing::Message() << "kind " << own.ObjType << " with the rows of " << other.ObjType);
            // Empties the list, as the count of 0 below shows, so that no rows of the previous
            // kind mix with the next.
            logic->Items().SetPropType(0);
            ASSERT_TRUE(insp::LoadCatalogue(other.ObjType, logic->Items()).Ok);
            logic->ObjToRows();
        }
        // With no catalogue loaded each row lookup comes back empty; ObjToRows has to cope and add
        // nothing.
        logic->Items().SetPropType(0);
        logic->ObjToRows();
        EXPECT_EQ(logic->Items().Count(), 0);
    }
}
