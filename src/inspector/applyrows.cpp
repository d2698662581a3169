// The write-back of the rows into the inspected object: the frame of an
// apply, the reading of rows, the reference procedures and the function key
// and operator level that the input kinds share.
#include "inspector/dlgproplogic.h"
#include "inspector/kindrows.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/sttxt.h"
#include "project/loadfixup.h"
#include "project/pagedata.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QFileInfo>
#include <algorithm>

using namespace insp;

QStringList TDlgPropLogic::RowsToObj()
{
    refused_.clear();
    refusedPictures_.clear();
    refusalLines_.clear();
    if (!InspectedObj)
        return refused_;
    if (const TKindRowFunctions* rows = RowFunctionsOf(InspectedObj->ObjType))
        (this->*rows->Apply)();
    // The inspected object is the current object of the shown page.
    InspectedObj->BmpRePaint();
    // A static text's letters show whole, and the rows may have grown the
    // object past the screen.
    if (auto* txt = dynamic_cast<TStTxt*>(InspectedObj))
        txt->HoldFontHeight();
    prj::KeepOnScreen(*InspectedObj, QSize(PageWidth, PageHeight));
    InspectedObj->RecordSelRgn();
    InspectedObj->Invalidate();
    if (OnTbTextClick)
        OnTbTextClick();
    prj::MarkObjectsChanged(Page ? Page->PageNo : prj::kImagePage);
    ObjToRows();
    return refused_;
}

int TDlgPropLogic::ApplyPosRows()
{
    TKaObj& o = *InspectedObj;
    const int zoom = o.Zoom(), dw = o.DotW(), dh = o.DotH();
    if (const auto x = ValueAt(PosRows::Left))
        o.SetLeft(*x * dw * zoom);
    if (const auto y = ValueAt(PosRows::Top))
        o.SetTop(*y * dh * zoom);
    if (const auto w = ValueAt(PosRows::Width))
        o.SetWidth(*w * dw * zoom);
    if (const auto h = ValueAt(PosRows::Height))
        o.SetHeight(*h * dh * zoom);
    return PosRows::Count;
}

// --- reading rows ---

std::optional<int> TDlgPropLogic::ChoiceAt(int index) const
{
    // No choice made (-1) writes nothing.
    if (const auto* row = Row<TPropComboTxt>(index); row && row->ItemIndex >= 0)
        return row->ItemIndex;
    return std::nullopt;
}

std::optional<int> TDlgPropLogic::ValueAt(int index) const
{
    if (auto* row = Row<TPropVal>(index))
        return row->GetValue();
    return std::nullopt;
}

std::optional<std::uint32_t> TDlgPropLogic::TextValueAt(int index) const
{
    if (const auto* row = Row<TPropTextVal>(index))
        return row->GetValue();
    return std::nullopt;
}

std::optional<int> TDlgPropLogic::ChoiceIndexAt(int index) const
{
    if (const auto* row = Row<TPropComboVal>(index); row && row->ChoiceIndex >= 0)
        return row->ChoiceIndex;
    return std::nullopt;
}

std::optional<int> TDlgPropLogic::PictureAt(int index) const
{
    if (const auto* row = Row<TPropComboBmp>(index); row && row->PictureIndex >= 0)
        return row->PictureIndex;
    return std::nullopt;
}

std::optional<QString> TDlgPropLogic::RowFileAt(int index) const
{
    if (const auto* row = Row<TPropBmpDlg>(index))
        return row->FileName;
    return std::nullopt;
}

std::optional<QString> TDlgPropLogic::RowTextAt(int index) const
{
    if (const auto* row = Row<TPropText>(index))
        return row->GetText();
    return std::nullopt;
}

bool TDlgPropLogic::VisibleAt(int index) const
{
    TPropBase* row = items_->At(index);
    return row && row->IsVisible();
}

// --- references ---

void TDlgPropLogic::DefaultAddress(const TRefView& ref, bool bit)
{
    ref.Addr = bit ? KaType().DefaultBitAddr : KaType().DefaultWordAddr;
    ref.Text = bit ? KaType().DefaultBitText : KaType().DefaultWordText;
}

void TDlgPropLogic::PanelMemSwitch(int index, const TRefView& ref, bool bit)
{
    const auto choice = ChoiceAt(index);
    if (!choice)
        return;
    const bool panelMem = *choice != 0;
    if (panelMem == ref.PanelMem)
        return;
    ref.PanelMem = panelMem;
    if (!panelMem) {
        DefaultAddress(ref, bit);
        return;
    }
    const TDeviceRec& device = bit ? Gorm().HmiBitDev : Gorm().HmiWordDev;
    if (device.RangeCount() == 0)
        return; // a panel device without numbers has no first address to take
    ref.Addr = device.RangeStart.front();
    ref.Text = device.Name + QString::number(device.RangeFirst.front());
}

void TDlgPropLogic::ApplyRefRows(int first, const TRefView& ref, bool bit)
{
    PanelMemSwitch(first, ref, bit);
    Take(ref.Port, ChoiceAt(first + 2));
    Take(ref.Station, ValueAt(first + 3));
}

void TDlgPropLogic::ConvertDevText(int index, const TRefView& ref, const TConversion& c)
{
    const auto text = RowTextAt(index);
    if (!text)
        return;
    mdl::TDevQuery query{.Kind = c.Width / 16, .RangeClass = c.RangeClass, .Named = ref.Named, .PanelMem = ref.PanelMem};
    // Each refusal names its row, what it holds and the devices it takes.
    const mdl::TDevQuery checked = query;
    const auto refuse = [&] {
        const TPropBase* row = items_->At(index);
        QString line = (row ? row->PropName : QString()) + QStringLiteral(": ") + *text;
        if (const QStringList ranges = KaType().ValidRanges(checked); !ranges.isEmpty())
            line += u'\n' + ui::MessageText(kMsgValidDevices) + u' ' + ranges.join(QStringLiteral(", "));
        if (!refused_.contains(*text)) {
            refused_ << *text;
            refusalLines_ << line;
        }
    };
    if (!KaType().CheckDevText(*text, query)) {
        refuse();
        return;
    }
    query.DevCode = KaType().DevTextToCode(*text, query);
    query.Kind = c.Kind;
    const std::uint32_t addr = KaType().DevTextToAddr(*text, query);
    if (addr == ka::kNoDevAddr) {
        // A text the check passes but that gives no address would leave the
        // object without a device.
        refuse();
        return;
    }
    ref.DevCode = query.DevCode;
    ref.Addr = addr;
    ref.Text = c.Reformat ? KaType().AddrToDevText(addr, query) : *text;
}

void TDlgPropLogic::DefaultRef(const TRefView& ref, bool bit)
{
    ref.DevCode = 0;
    DefaultAddress(ref, bit);
    ref.Port = Gorm().DefPort;
    ref.Station = Gorm().DefStation;
}

void TDlgPropLogic::ClearRef(const TRefView& ref)
{
    ref.Addr = ka::kNoDevAddr;
    ref.Text.clear();
    ref.DevCode = 0;
    ref.Port = Gorm().DefPort;
    ref.Station = Gorm().DefStation;
}

// --- function key and operator level ---

namespace {

constexpr std::uint8_t kNoKey = 255;
// Up, down, left and right are keys 10 to 13.
constexpr int kUpKey = 10, kDownKey = 11, kRightKey = 13;

// Keys 14-254 are stored by no rule of ours; they never index the marks.
bool IsKey(int key) { return key >= 0 && key < kFunKeyCount; }

} // namespace

bool TDlgPropLogic::KeyFree(int key) const
{
    if (!IsKey(key))
        return false;
    if (!Page)
        return true;
    const auto k = std::size_t(key);
    return Page->ObjKeyUsed[k] == 0 && Page->PgKeyUsed[k] == 0;
}

void TDlgPropLogic::MarkKey(int key, bool used)
{
    if (Page && IsKey(key))
        Page->ObjKeyUsed[std::size_t(key)] = used ? 1 : 0;
}

void TDlgPropLogic::ApplyFunKey(int usedRow, int keyRow, std::uint8_t& refKey, const TKeyRules& rules)
{
    const auto used = ChoiceAt(usedRow);
    const auto chosen = ChoiceAt(keyRow);
    if (!used || !chosen)
        return;
    if (*used == 0) {
        if (refKey != kNoKey)
            MarkKey(refKey, false);
        refKey = kNoKey;
        return;
    }
    const int k = *chosen;
    const bool upDown = Gorm().EnableUD;
    const auto allowed = [&](int key) {
        if (!upDown && (key == kUpKey || key == kDownKey))
            return false;
        return !(rules.Maintained && key >= kUpKey && key <= kRightKey);
    };
    if (rules.Input && !upDown && (k == kUpKey || k == kDownKey))
        return;
    if (!KeyFree(k)) {
        if (refKey == kNoKey) {
            for (int j = 0; j < kFunKeyCount; ++j)
                if (KeyFree(j) && allowed(j)) {
                    refKey = std::uint8_t(j);
                    MarkKey(j, true);
                    break;
                }
        } else if (rules.BecameMaintained && k >= kUpKey && k <= kRightKey) {
            MarkKey(refKey, false);
            refKey = kNoKey;
        }
        return;
    }
    if (refKey != kNoKey)
        MarkKey(refKey, false);
    if (allowed(k))
        refKey = std::uint8_t(k);
    if (refKey != kNoKey)
        MarkKey(refKey, true);
}

void TDlgPropLogic::ApplyUserLevel(int index, int& userLevel) const
{
    const auto level = ChoiceIndexAt(index);
    if (!level || !VisibleAt(index)) {
        userLevel = 0;
        return;
    }
    const bool known = std::any_of(Gorm().Passwords.begin(), Gorm().Passwords.end(),
                                   [&](const TPasswordRec& p) { return p.Level == *level; });
    // A level the user did not touch stays, even when its password is gone:
    // an edit of another row must not change it, and the compile check
    // reports the level no password gives.
    userLevel = known || *level == userLevel ? *level : 0;
}

void TDlgPropLogic::ApplyDigitRows(int digitsRow, std::uint8_t valType, int is32, std::uint8_t& intDigits,
                                   std::uint8_t& decDigits)
{
    // A kind hides (and does not fill) the digits row of a binary value,
    // whose bits stay as they are. The decimals of a type without them go
    // to 0 through the row's limits.
    if (auto* row = Row<TPropVal>(digitsRow); row && row->IsVisible()) {
        SetValRow(row, MaxIntDigits(valType, is32, decDigits), 1, row->GetValue());
        intDigits = std::uint8_t(row->GetValue());
    }
    if (auto* row = Row<TPropVal>(digitsRow + 1)) {
        SetValRow(row, MaxDecDigits(valType, is32, intDigits), 0, row->GetValue());
        decDigits = std::uint8_t(row->GetValue());
    }
}

bool TDlgPropLogic::FileIsThere(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

bool TDlgPropLogic::Loaded(const ka::Result& load)
{
    if (!load)
        refusedPictures_ << load.Error;
    return bool(load);
}

void TDlgPropLogic::ApplyFontRow(int index)
{
    const auto* row = Row<TPropFontDlg>(index);
    gfx::Font& font = InspectedObj->Bmp.canvas().font;
    if (row && row->Font && row->Font != &font)
        font = *row->Font;
}
