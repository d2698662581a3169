#pragma once
// The object inspector without its window: the inspected object, the rows of
// its kind (hidden rows included, addressed by index), the fill of those
// rows from the object and their write-back into it after an edit. The
// inspector window owns one and forwards to it; tests drive it directly.
//
// Rows are reached by index and class: a row the catalogue does not have, or
// has with another class, is skipped. Values of the object that serve as
// indexes (choices, pictures, states) are kept as they are, so writing the
// rows back stores them unchanged; a choice outside its message group shows
// no text. Beyond the corrections each kind names and the device-address
// texts it rebuilds, a fill changes nothing in the object and never marks the
// project modified. A write-back skips rows that are missing or hold no
// choice (-1), and leaves a reference whose address text is refused.
#include "objects/kaobj.h"
#include "objects/propbase.h"
#include "objects/result.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class THmPageData;
class TKaCurve;
struct TDevRefFields;
struct TTriDevRefFields;
struct TTextItem;
namespace gfx {
struct Font;
}

namespace insp {
template <class T>
struct TChoiceField;
}

class TDlgPropLogic {
public:
    TDlgPropLogic(); // with rows of its own
    explicit TDlgPropLogic(TPropList& rows); // with the property grid's rows
    TDlgPropLogic(const TDlgPropLogic&) = delete;
    TDlgPropLogic& operator=(const TDlgPropLogic&) = delete;

    TKaObj* InspectedObj = nullptr; // null: no rows
    int PageWidth = 128; // client size of the page holding the object, window pixels
    int PageHeight = 64;
    TImageList ImageList1 = LampImageList(); // the 18 lamp pictures
    THmPageData* Page = nullptr; // the edited page (its key marks), when one is

    TPropList& Items() { return *items_; }

    // Appends the catalogue rows of the inspected object's kind.
    ka::Result LoadCatalogue();

    // Writes the inspected object's values into the rows, then redraws it.
    void ObjToRows();
    // Rows 0-4 (position and size in panel pixels); returns 5.
    int SetPosRows();

    // Called once per apply, after the object is redrawn: the main window
    // returns to its pointer tool and shows the object's states and text.
    std::function<void()> OnTbTextClick;

    // Writes every row into the inspected object by its kind's writer,
    // redraws it, marks the project changed and not compiled and refills the
    // rows. No undo step is recorded. Returns the device texts the address
    // codec refused; each left its reference as it was.
    QStringList RowsToObj();
    // Why the picture files named in the last apply were not loaded, one
    // message a file; each left its picture as it was.
    const QStringList& RefusedPictures() const { return refusedPictures_; }
    // Whether objects of the kind have a filler and a writer of rows.
    static bool KindHasRows(int objType);
    // Per text the last RowsToObj refused: its row, the text and the devices
    // the row takes, as the user is told.
    const QStringList& RefusalLines() const { return refusalLines_; }
    // Rows 1-4 into position and size; returns 5.
    int ApplyPosRows();

    // --- the writers, one per object kind; each acts only on its kind ---
    void ApplyStTxtRows();
    void ApplyValRows();
    void ApplyDevBmpRows();
    void ApplyAdvDevBmpRows();
    void ApplyVrgBmpRows();
    void ApplyStBmpRows();
    void ApplyActBmpRows();
    void ApplyScaleRows();
    void ApplyProgBarRows();
    void ApplyLightRows();
    void ApplyMsgTxtRows();
    void ApplyCirMeterRows();
    void ApplyCurveRows();
    void ApplyXyCurveRows();
    void ApplyMetrolRows();
    void ApplyRtcRows();
    void ApplyGetValRows();
    void ApplyBtnRows();

    // --- row helpers; each ignores a null row ---
    static void SetChoiceRow(TPropComboTxt* row, int index, int msgBase, int count);
    static void SetNumberChoiceRow(TPropComboVal* row, int index, int baseValue, int count);
    static void SetPictureIndex(TPropComboBmp* row, int index);
    // Borrows font; the row's text shows its name and size.
    static void SetFontRow(TPropFontDlg* row, gfx::Font* font);
    // SetMax, SetMin, SetValue in that order.
    static void SetValRow(TPropVal* row, int max, int min, int value);
    static void SetValueTextRow(TPropTextVal* row, std::uint32_t max, std::uint32_t min, int dispType, int valLen,
                                std::uint32_t value);
    static void SetPictureFileRow(TPropBmpDlg* row, const QString& name, int width, int height);

    // The most digits of a value of a type and width: 5 or 10 for decimal
    // types, 10 for floating point, 4 or 8 for hexadecimal, BCD and ASCII,
    // 1 otherwise. otherDigits takes no part.
    static int MaxIntDigits(std::uint8_t valType, int is32, int otherDigits);
    // Decimals only for decimal and floating-point values of width 0 or 1:
    // at most intDigits; 0 otherwise.
    static int MaxDecDigits(std::uint8_t valType, int is32, int intDigits);

    // The filler and the writer of a kind's rows, and how many rows its
    // catalogue table has.
    struct TKindRowFunctions {
        int Code;
        void (TDlgPropLogic::*Fill)();
        void (TDlgPropLogic::*Apply)();
        int RowCount;
    };
    static const TKindRowFunctions* RowFunctionsOf(int objType);

    // --- the fillers, one per object kind; each acts only on its kind ---
    void FillTextRows();
    void FillValRows();
    void FillDevBmpRows();
    void FillAdvDevBmpRows();
    void FillStBmpRows();
    void FillScaleRows();
    void FillProgBarRows();
    void FillCirMeterRows();
    void FillCurveRows();
    void FillXyCurveRows();
    void FillRtcRows();
    void FillMetrolRows();
    void FillVrgBmpRows();
    void FillActBmpRows();
    void FillMsgTxtRows();
    void FillLightRows();
    void FillGetValRows();
    void FillBtnRows();

    // The fields of one device reference of an object, whichever names they
    // carry on it; the fill reads them and rebuilds the text, the writers
    // write them.
    struct TRefView {
        std::uint32_t& Addr;
        QString& Text;
        bool& Named;
        bool& PanelMem;
        std::uint8_t& DevCode;
        std::uint8_t& Port;
        std::uint8_t& Station;
    };
    static TRefView RefOf(TDevRefFields& ref);
    // A reference whose kind keeps a panel-memory flag of its own.
    static TRefView RefOf(TDevRefFields& ref, bool& panelMem);
    static TRefView WriteRefOf(TTriDevRefFields& refs);
    static TRefView ReadRefOf(TTriDevRefFields& refs);
    static TRefView CallRefOf(TTriDevRefFields& refs);

private:
    // The inspected object as class T when it is of kind type, else null.
    template <class T>
    T* Inspected(int type) const
    {
        return InspectedObj && InspectedObj->ObjType == type ? dynamic_cast<T*>(InspectedObj) : nullptr;
    }
    template <class T>
    T* Row(int index) const
    {
        return items_->RowAs<T>(index);
    }

    // Index-based forms of the helpers, as the kind tables name them.
    void ChoiceRow(int index, int value, int msgBase, int count);
    // A choice that does not apply: its index goes to 0.
    void ClearChoice(int index);
    void NumberRow(int index, int max, int min, int value);
    void NumberChoiceRow(int index, int value, int baseValue, int count);
    void LampPictureRow(int index, std::uint8_t pictureNo);
    void FontRow(int index);
    void PictureFileRow(int index, const QString& name);
    void TextRow(int index, const QString& text);
    // A value of type t and width w within [min, max]; its text follows.
    void ValueRangeRow(int index, int t, int w, std::uint32_t value, std::uint32_t max, std::uint32_t min);
    // A value row that does not apply: 0, no text, hidden.
    void BlankValueRow(int index);
    void ShowRow(int index, bool visible);
    void ShowRows(int first, int last, bool visible);
    // Memory (always hidden), address, port and station rows from first.
    void ReferenceRows(int first, const TRefView& ref, int kind, std::uint8_t rangeClass);
    // The shown state's value of a state object, bounded by its neighbours in
    // storage; slot j of total states.
    void StateValueRow(int index, int t, int w, std::span<const std::uint32_t> values, int j, int total);

    // What the rows of a multi-state kind show of it.
    struct TStateView {
        std::uint8_t StateMode; // high nibble 0 bit, 1 value; low nibble the 32-bit flag
        std::uint8_t ValType;
        int TotalState;
        int CurPt;
        std::uint8_t RangeOrder;
        std::span<const std::uint32_t> StateVals;

        bool ValueMode() const { return (StateMode & 0xF0) == 0x10; }
        int Width() const { return StateMode & 0x0F; }
        // The storage slot of the shown state.
        int Slot() const { return RangeOrder != 0 ? TotalState - 1 - CurPt : CurPt; }
    };
    // Whether a shown state lies outside the states (and goes to 0).
    static bool OutsideStates(int curPt, int total) { return curPt < 0 || (curPt > 0 && curPt >= total); }
    // Rows 0-9 of a multi-state kind (position, reference, state mode), after
    // a shown state outside the states has gone to 0 through showState.
    template <class T>
    TStateView StateHeadRows(T& o, void (T::*showState)(int));
    // Value type, width, state count, shown state and its value, from typeRow.
    void StateModeRows(int typeRow, const TStateView& s);
    void RangeOrderRow(int index, const TStateView& s);
    // Entry i of a per-state list; empty outside the list.
    static QString FileAt(const QStringList& files, int i);
    static QString TextAt(const std::vector<TTextItem>& texts, int i);

    // The plain choice rows of a kind, each filled from and written back to
    // the field its table names.
    template <class T, std::size_t N>
    void FillChoices(const T& o, const insp::TChoiceField<T> (&fields)[N])
    {
        for (const auto& f : fields)
            ChoiceRow(f.Row, f.Get(o), f.MsgBase, f.Count);
    }
    template <class T, std::size_t N>
    void ApplyChoices(T& o, const insp::TChoiceField<T> (&fields)[N])
    {
        for (const auto& f : fields)
            if (const auto c = ChoiceAt(f.Row))
                f.Set(o, *c);
    }

    // --- the writers' reading of rows; nothing for a missing row ---
    std::optional<int> ChoiceAt(int index) const; // ItemIndex
    std::optional<int> ValueAt(int index) const; // forced into the row's limits
    std::optional<std::uint32_t> TextValueAt(int index) const;
    std::optional<int> ChoiceIndexAt(int index) const; // of a number pick list
    std::optional<int> PictureAt(int index) const;
    std::optional<QString> RowFileAt(int index) const;
    std::optional<QString> RowTextAt(int index) const;
    bool VisibleAt(int index) const; // false for a missing row
    // field := value when there is one, narrowed to the field's type as the
    // byte fields take a choice's low byte.
    template <class Field, class V>
    static void Take(Field& field, const std::optional<V>& value)
    {
        if (value)
            field = static_cast<Field>(*value);
    }

    // --- the reference procedures ---
    // The memory row's choice sets PanelMem; a change moves the address to
    // the first of the panel's own device, or back to the controller default.
    void PanelMemSwitch(int index, const TRefView& ref, bool bit);
    // The memory switch, port and station rows of a reference from first;
    // its address row (first + 1) is converted when the kind says.
    void ApplyRefRows(int first, const TRefView& ref, bool bit);
    struct TConversion {
        int Width; // 0 bit use, 16 or 32
        std::uint8_t RangeClass; // 0 16-bit, 1 32-bit
        int Kind; // 0 bit, 1 word, 2 bit of a word
        bool Reformat; // the stored text is the codec's, not the typed one
    };
    // The address text of row index into the reference; a text the codec
    // refuses leaves it as it was and is listed in the result.
    void ConvertDevText(int index, const TRefView& ref, const TConversion& c);
    static void DefaultRef(const TRefView& ref, bool bit);
    static void ClearRef(const TRefView& ref);
    // The controller default address and its text.
    static void DefaultAddress(const TRefView& ref, bool bit);

    // The function key of a numeric input or button from the key-used and
    // key-number rows, against the page's key marks.
    struct TKeyRules {
        bool Input = false; // a numeric input ignores Up and Down while they are not enabled
        bool Maintained = false; // never bound to 10-13
        bool BecameMaintained = false;
    };
    void ApplyFunKey(int usedRow, int keyRow, std::uint8_t& refKey, const TKeyRules& rules);
    bool KeyFree(int key) const;
    void MarkKey(int key, bool used);
    // The operator level row: the level when a password has it, else 0.
    void ApplyUserLevel(int index, int& userLevel) const;
    // A digits row and its decimals row (the decimals after the digits).
    void ApplyDigitRows(int digitsRow, std::uint8_t valType, int is32, std::uint8_t& intDigits,
                        std::uint8_t& decDigits);
    // A font row's font into the object image's canvas.
    void ApplyFontRow(int index);
    // Whether a picture row names a file that is there to be read.
    static bool FileIsThere(const QString& name);
    // A picture load's result; a refusal is kept for the window to show.
    bool Loaded(const ka::Result& load);
    // Rows 5-10 of both curves: the reference and the vertical range.
    void ApplyCurveRefRows(TKaCurve& o, const TRefView& ref);

    // Rows of the kinds with one entry per state; -1: the kind has no such row.
    struct TStateRowMap {
        int ValType, Wide, Count, Shown, Value, File, Text, Font, Order;
    };
    // The rows of the states from the value type's row; -1 for a row the kind lacks.
    static TStateRowMap StateRowMap(int valType, int file, int text, int font, int order);
    template <class T>
    void ApplyStateRows(T& o, const TStateRowMap& rows, void (T::*showState)(int));

    TPropList ownItems_;
    TPropList* items_;
    QStringList refused_; // address texts refused in the running apply
    QStringList refusedPictures_;
    QStringList refusalLines_; // and what the user is told of each
};
