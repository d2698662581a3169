/*
 * Carries the inspected object's values into typed property rows. A table pairs an object type
 * code with a filler and a writer, and ObjToRows runs the filler it finds there. Fillers go
 * through the index-based helpers, which look a row up by index and class and hand it to the
 * static setters; both levels skip a null row, so a fill changes nothing where the catalogue's
 * rows were not loaded first. Device references with different field names are brought to one view
 * made of C++ references, through which a rebuilt address text lands directly in the object.
 */
#include "inspector/dlgproplogic.h"

#include "inspector/catalogue.h"
#include "inspector/kindrows.h"
#include "inspector/propvaluetext.h"
#include "model/katypedata.h"
#include "objects/devreffields.h"
#include "objects/kindrules.h"
#include "objects/valuetext.h"
#include "platform/gfx/font.h"
#include "ui/uiprompt.h"

#include <algorithm>

using namespace insp;

// items_ points at a member of this same object, so a memberwise copy would keep using the
// source's rows; that is why copying is deleted.
TDlgPropLogic::TDlgPropLogic() : items_(&ownItems_) {}

// The list is borrowed and must outlive this object; ownItems_ then stays empty.
TDlgPropLogic::TDlgPropLogic(TPropList& rows) : items_(&rows) {}

ka::Result TDlgPropLogic::LoadCatalogue()
{
    // Having no object counts as success and leaves the rows as they are.
    if (!InspectedObj)
        return ka::Result::Success();
    return insp::LoadCatalogue(InspectedObj->ObjType, *items_);
}

// An object type without a table entry gets no rows filled but is still redrawn; with no object
// nothing happens.
void TDlgPropLogic::ObjToRows()
{
    if (!InspectedObj)
        return;
    if (const TKindRowFunctions* rows = RowFunctionsOf(InspectedObj->ObjType))
        (this->*rows->Fill)();
    // Values a filler corrected are drawn.
    InspectedObj->BmpRePaint();
}

// The result points into a static table, so it stays valid for the whole run and may be kept; it
// is null for a type that is not listed.
const TDlgPropLogic::TKindRowFunctions* TDlgPropLogic::RowFunctionsOf(int objType)
{
    // The kinds without rows (the quarter-dial meter, the page, shapes) are
    // missing here, as their catalogue is.
    static constexpr TKindRowFunctions kRows[] = {
        {otStaticText, &TDlgPropLogic::FillTextRows, &TDlgPropLogic::ApplyStTxtRows, TextRows::Count},
        {otNumericDisplay, &TDlgPropLogic::FillValRows, &TDlgPropLogic::ApplyValRows, ValRows::Count},
        {otBitLamp, &TDlgPropLogic::FillDevBmpRows, &TDlgPropLogic::ApplyDevBmpRows, DevBmpRows::Count},
        {otValueRangePicture, &TDlgPropLogic::FillVrgBmpRows, &TDlgPropLogic::ApplyVrgBmpRows, VrgBmpRows::Count},
        {otStaticPicture, &TDlgPropLogic::FillStBmpRows, &TDlgPropLogic::ApplyStBmpRows, StBmpRows::Count},
        {otMultiStatePicture, &TDlgPropLogic::FillActBmpRows, &TDlgPropLogic::ApplyActBmpRows, ActBmpRows::Count},
        {otScale, &TDlgPropLogic::FillScaleRows, &TDlgPropLogic::ApplyScaleRows, ScaleRows::Count},
        {otBarGraph, &TDlgPropLogic::FillProgBarRows, &TDlgPropLogic::ApplyProgBarRows, ProgBarRows::Count},
        {otCircularMeter, &TDlgPropLogic::FillCirMeterRows, &TDlgPropLogic::ApplyCirMeterRows, CirMeterRows::Count},
        {otMessageText, &TDlgPropLogic::FillMsgTxtRows, &TDlgPropLogic::ApplyMsgTxtRows, MsgTxtRows::Count},
        {otButton, &TDlgPropLogic::FillBtnRows, &TDlgPropLogic::ApplyBtnRows, BtnRows::Count},
        {otTrendCurve, &TDlgPropLogic::FillCurveRows, &TDlgPropLogic::ApplyCurveRows, CurveRows::Count},
        {otXYCurve, &TDlgPropLogic::FillXyCurveRows, &TDlgPropLogic::ApplyXyCurveRows, XyCurveRows::Count},
        {otClock, &TDlgPropLogic::FillRtcRows, &TDlgPropLogic::ApplyRtcRows, RtcRows::Count},
        {otLamp, &TDlgPropLogic::FillLightRows, &TDlgPropLogic::ApplyLightRows, LightRows::Count},
        {otUnitSymbol, &TDlgPropLogic::FillMetrolRows, &TDlgPropLogic::ApplyMetrolRows, MetrolRows::Count},
        {otNumericInput, &TDlgPropLogic::FillGetValRows, &TDlgPropLogic::ApplyGetValRows, GetValRows::Count},
        {otBitLampWithValue, &TDlgPropLogic::FillAdvDevBmpRows, &TDlgPropLogic::ApplyAdvDevBmpRows,
         AdvDevBmpRows::Count},
    };
    const auto found = std::ranges::find(kRows, objType, &TKindRowFunctions::Code);
    return found != std::end(kRows) ? found : nullptr;
}

bool TDlgPropLogic::KindHasRows(int objType) { return RowFunctionsOf(objType) != nullptr; }

// InspectedObj must not be null here, as it is dereferenced unchecked; a filler calls this after
// its own cast has succeeded.
int TDlgPropLogic::SetPosRows()
{
    const TKaObj& o = *InspectedObj;
    // The dot sizes and the zoom are divisors below and must not be zero. The 64-bit type lets the
    // differences go negative before they are cut to 0.
    const std::int64_t zoom = o.Zoom(), dw = o.DotW(), dh = o.DotH();
    // The room left on the page; an object reaching past the page has none,
    // rather than the wrapped-around room of an unsigned difference.
    const auto room = [](std::int64_t page, std::int64_t used, std::int64_t scale) {
        // With a page of 128, 40 used and a scale of 2 this gives 88 / 2 = 44; with 140 used the
        // difference is -12 and the room 0.
        return int(std::max<std::int64_t>(0, page - used) / scale);
    };
    // The limits of an axis depend on each other: Left may grow until the right edge meets the
    // page at the present width, and Width until it does so at the present Left. A change to one
    // therefore needs a refill to renew the other's limit.
    SetValRow(Row<TPropVal>(PosRows::Left), room(PageWidth, o.OWidth, dw * zoom), 0, int(o.Left() / dw / zoom));
    SetValRow(Row<TPropVal>(PosRows::Top), room(PageHeight, o.OHeight, dh * zoom), 0, int(o.Top() / dh / zoom));
    // An object may be as small as one panel pixel.
    SetValRow(Row<TPropVal>(PosRows::Width), room(PageWidth, o.Left(), dw * zoom), 1, int(o.OWidth / dw / zoom));
    SetValRow(Row<TPropVal>(PosRows::Height), room(PageHeight, o.Top(), dh * zoom), 1, int(o.OHeight / dh / zoom));
    return PosRows::Count;
}

// --- row helpers ---

void TDlgPropLogic::SetChoiceRow(TPropComboTxt* row, int index, int msgBase, int count)
{
    if (!row)
        return;
    row->ItemIndex = index;
    row->MsgBase = msgBase;
    row->ChoiceCount = count;
}

void TDlgPropLogic::SetNumberChoiceRow(TPropComboVal* row, int index, int baseValue, int count)
{
    if (!row)
        return;
    // The index is an offset and not the number itself: choice i stands for baseValue + i.
    row->ChoiceIndex = index;
    row->BaseValue = baseValue;
    row->ChoiceCount = count;
}

void TDlgPropLogic::SetPictureIndex(TPropComboBmp* row, int index)
{
    if (row)
        row->PictureIndex = index;
}

void TDlgPropLogic::SetFontRow(TPropFontDlg* row, gfx::Font* font)
{
    if (!row)
        return;
    row->Font = font;
    // A font named Sans of size 12 reads {Name:Sans,Size:12}; a null font clears the text.
    row->SetText(font ? QStringLiteral("{Name:%1,Size:%2}").arg(font->Name).arg(font->Size) : QString());
}

void TDlgPropLogic::SetValRow(TPropVal* row, int max, int min, int value)
{
    if (!row)
        return;
    // The limits go in before the value, so the new value does not meet the limits of an earlier
    // fill.
    row->SetMax(max);
    row->SetMin(min);
    row->SetValue(value);
}

void TDlgPropLogic::SetValueTextRow(TPropTextVal* row, std::uint32_t max, std::uint32_t min, int dispType, int valLen,
                                    std::uint32_t value)
{
    if (!row)
        return;
    // Type, width and bounds are set ahead of the value they describe. The display text is left to
    // the caller, as ValueRangeRow does it.
    row->DispType = dispType;
    row->ValLen = valLen;
    row->Max = max;
    row->Min = min;
    row->SetValue(value);
}

void TDlgPropLogic::SetPictureFileRow(TPropBmpDlg* row, const QString& name, int width, int height)
{
    if (!row)
        return;
    row->FileName = name;
    // The picture's size decides before its name: a.bmp at 0 x 0 shows [None] although FileName
    // keeps the name, at 16 x 16 it shows [a.bmp], and 16 x 16 without a name shows [Bitmap].
    const bool hasPicture = width >= 1 && height > 0;
    if (!hasPicture)
        row->SetText(QStringLiteral("[None]"));
    else if (name.isEmpty())
        row->SetText(QStringLiteral("[Bitmap]"));
    else
        row->SetText(u'[' + name + u']');
}

int TDlgPropLogic::MaxIntDigits(std::uint8_t valType, int is32, int /*otherDigits*/)
{
    if (valType == dtFloat)
        return ka::kFloatMaxIntDigits;
    // Any flag other than exactly 1 counts as 16-bit. A type without digits yields 1 instead of 0,
    // because the digit rows have a minimum of 1.
    const int most = ka::MaxValueDigits(valType, is32 == 1);
    return most > 0 ? most : 1;
}

int TDlgPropLogic::MaxDecDigits(std::uint8_t valType, int is32, int intDigits)
{
    // A signed 32-bit value with 5 digits may have up to 5 decimals. A width mark such as 255
    // gives 0, so it has to be corrected before this is asked.
    const bool decimal = valType == dtUnsigned || valType == dtSigned || valType == dtFloat;
    return decimal && (is32 == 0 || is32 == 1) ? intDigits : 0;
}

// --- index-based forms ---

void TDlgPropLogic::ChoiceRow(int index, int value, int msgBase, int count)
{
    TPropComboTxt* row = Row<TPropComboTxt>(index);
    if (!row)
        return;
    // With msgBase 179 and count 2, value 1 shows message 180, while value 2 stays as ItemIndex 2
    // with an empty text.
    SetChoiceRow(row, value, msgBase, count);
    // A stored value outside the group keeps its index but names no choice.
    row->SetText(value >= 0 && value < count ? ui::MessageText(msgBase + value) : QString());
}

void TDlgPropLogic::ClearChoice(int index)
{
    // Changes the index alone; the row's message group and text stay as they were.
    if (TPropComboTxt* row = Row<TPropComboTxt>(index))
        row->ItemIndex = 0;
}

void TDlgPropLogic::NumberRow(int index, int max, int min, int value)
{
    SetValRow(Row<TPropVal>(index), max, min, value);
}

void TDlgPropLogic::NumberChoiceRow(int index, int value, int baseValue, int count)
{
    SetNumberChoiceRow(Row<TPropComboVal>(index), value, baseValue, count);
}

void TDlgPropLogic::LampPictureRow(int index, std::uint8_t pictureNo)
{
    TPropComboBmp* row = Row<TPropComboBmp>(index);
    if (!row)
        return;
    SetPictureIndex(row, pictureNo);
    row->PictureCount = 18;
    // The row keeps a pointer to this object's member, so borrowed rows must not draw their
    // pictures after this object is gone.
    row->Images = &ImageList1;
}

// The row gets the address of the font inside the object's own canvas, so it must be refilled or
// dropped before the inspected object is destroyed.
void TDlgPropLogic::FontRow(int index) { SetFontRow(Row<TPropFontDlg>(index), &InspectedObj->Bmp.canvas().font); }

void TDlgPropLogic::PictureFileRow(int index, const QString& name)
{
    // The size comes from the object's present image and not from the file, so a name whose
    // picture was not loaded can still show [None].
    SetPictureFileRow(Row<TPropBmpDlg>(index), name, InspectedObj->Bmp.Width(), InspectedObj->Bmp.Height());
}

void TDlgPropLogic::TextRow(int index, const QString& text)
{
    if (TPropText* row = Row<TPropText>(index))
        row->SetTextIndex(text, 0);
}

// The value comes first here but last in SetValueTextRow. All three are of one type, so a mixed-up
// order would compile without complaint.
void TDlgPropLogic::ValueRangeRow(int index, int t, int w, std::uint32_t value, std::uint32_t max, std::uint32_t min)
{
    TPropTextVal* row = Row<TPropTextVal>(index);
    if (!row)
        return;
    // The text is built from the value read back from the row, so the two agree whatever SetValue
    // stored.
    SetValueTextRow(row, max, min, t, w, value);
    row->SetText(insp::ValueToText(row->GetValue(), t, w));
}

void TDlgPropLogic::BlankValueRow(int index)
{
    TPropTextVal* row = Row<TPropTextVal>(index);
    if (!row)
        return;
    row->SetValue(0);
    row->SetText(QString());
    // ValueRangeRow does not make the row visible again; a filler that needs it back must call
    // ShowRow.
    row->SetVisible(false);
}

void TDlgPropLogic::ShowRow(int index, bool visible)
{
    // Goes through the base class, so the row's class does not matter here, unlike in the Row
    // lookups.
    if (TPropBase* row = items_->At(index))
        row->SetVisible(visible);
}

void TDlgPropLogic::ShowRows(int first, int last, bool visible)
{
    // last is included; a first above last touches nothing.
    for (int i = first; i <= last; ++i)
        ShowRow(i, visible);
}

void TDlgPropLogic::ReferenceRows(int first, const TRefView& ref, int kind, std::uint8_t rangeClass)
{
    // The row is filled although it is hidden, because the write-back takes PanelMem from its
    // choice.
    ChoiceRow(first, ref.PanelMem ? 1 : 0, 206, 2);
    ShowRow(first, false);
    // The object's text is rebuilt from its address, however it was typed.
    ref.Text = KaType().AddrToDevText(
        ref.Addr,
        {.Kind = kind, .RangeClass = rangeClass, .DevCode = ref.DevCode, .Named = ref.Named, .PanelMem = ref.PanelMem});
    TextRow(first + 1, ref.Text);
    ChoiceRow(first + 2, ref.Port, 171, 2);
    // 0 to 255 is the full range of the station byte, so no stored station falls outside the
    // limits.
    NumberRow(first + 3, 255, 0, ref.Station);
}

TDlgPropLogic::TRefView TDlgPropLogic::RefOf(TDevRefFields& ref)
{
    // The initialisers follow the member order of TRefView. DevCode, Port and Station share one
    // type, so swapping them would go unnoticed. The view refers to the object's fields and must
    // not outlive it.
    return {ref.DevAddr, ref.DevText, ref.UseDevName, ref.PanelMem, ref.DevCode, ref.Port, ref.Station};
}

TDlgPropLogic::TRefView TDlgPropLogic::RefOf(TDevRefFields& ref, bool& panelMem)
{
    // The caller's flag takes the place of ref.PanelMem, which is then neither read nor written
    // through the view.
    return {ref.DevAddr, ref.DevText, ref.UseDevName, panelMem, ref.DevCode, ref.Port, ref.Station};
}

TDlgPropLogic::TRefView TDlgPropLogic::WriteRefOf(TTriDevRefFields& refs)
{
    // One TTriDevRefFields carries three independent references; this view and the two after it
    // differ only in the set of fields they bind.
    return {refs.WriteAddr,    refs.WriteText, refs.WriteUseDevName, refs.WritePanelMem,
            refs.WriteDevCode, refs.WritePort, refs.WriteStation};
}

TDlgPropLogic::TRefView TDlgPropLogic::ReadRefOf(TTriDevRefFields& refs)
{
    return {refs.ReadAddr,    refs.ReadText, refs.ReadUseDevName, refs.ReadPanelMem,
            refs.ReadDevCode, refs.ReadPort, refs.ReadStation};
}

TDlgPropLogic::TRefView TDlgPropLogic::CallRefOf(TTriDevRefFields& refs)
{
    return {refs.CallAddr,    refs.CallText, refs.CallUseDevName, refs.CallPanelMem,
            refs.CallDevCode, refs.CallPort, refs.CallStation};
}
