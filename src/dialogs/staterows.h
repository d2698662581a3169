#pragma once
// The per-state working lists of the multi-state dialogs (picture and lamp,
// message text, button) while they run, the controls of their state source,
// and the checks their OK shares: the range text of every state, the order
// of the values, and the state count a user types or steps. Plain data; no
// window, no object.
#include "objects/textitem.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dlg {

// Where the state of a multi-state object comes from.
enum class TStateSource { Bit, Value, Lsb };

// The keys the range and text edits react to.
enum class TEditKey { Up, Down, Other };

// The codec's kind of a source's device: 0 a bit, 1 a word, 2 a bit of a word.
int DevKindOf(TStateSource source);
// A value length list's index as the codec's range class: no selection is
// class 0.
std::uint8_t RangeClassOf(int valLenIndex);

// The controls of a state source; an index of -1 is a list without a
// selection.
struct TStateSourceControls {
    QString DevRefTxt;
    QString DevRefLab; // the device's caption, which a device refusal names
    TStateSource Mode = TStateSource::Bit;
    int ValType = -1; // 0..3 as the display types
    bool ValTypeEnabled = false;
    int ValLen = -1; // 0 16-bit, 1 32-bit
    bool ValLenEnabled = false;
    QString RgNumTxt = QStringLiteral("1"); // number of states
    bool RgNumEnabled = true;
    int State = -1; // the state being edited; the state list holds one item per state
    QString CompTxt; // its range value
    bool CompEnabled = false;
    int Order = 0; // 0 large to small, 1 small to large
    bool OrderVisible = false;

    // What a mode radio sets: a bit has two states and no value; a value is
    // read by its type and length, with a range value per state in an order
    // from large to small; LSB has sixteen states and reads a 16-bit word.
    void SetMode(TStateSource mode);
};

// A state's range value, text and picture, index = the state as the dialog
// shows it. The three lists always hold Count() entries.
struct TStateRows {
    QStringList RangeTexts;
    std::vector<TTextItem> TextItems;
    std::vector<gfx::Bitmap> PicList; // an empty picture (0 x 0) is none
    int ListOrder = 0; // 0 large to small, 1 small to large: how the lists stand now

    int Count() const { return int(RangeTexts.size()); }
    bool Has(int state) const { return state >= 0 && state < Count(); }
    void Clear();
    // n entries (n < 0 counts as 0): new ones at the end with range text "0",
    // an empty text and no picture; surplus ones go from the end.
    void Resize(int n);
    // Reverses the lists when order differs from ListOrder, which takes it;
    // whether they turned.
    bool SetOrder(int order);
    // The range value or the text of a state the rows have; false for none.
    bool PutRange(int state, const QString& text);
    bool PutText(int state, const QString& text);
    // Up and Down move the selection `state` (MoveStateSelection); false for
    // any other key, which leaves it.
    bool MoveSelection(int& state, TEditKey key) const;
    // The index of the list entry that dialog state `state` of a list in
    // order `order` stands for in the object's falling order.
    static int ObjectIndex(int state, int count, int order) { return order == 1 ? count - 1 - state : state; }
};

// --- the state count ---
// The highest count of a source: 2 bit, 255 value, 16 LSB.
int MaxStateCount(TStateSource source);
// The count a typed text gives: nullopt for an empty text or one that is not
// all decimal digits (the edit goes back to the current count); else the
// number limited to the source's range from 1 (bit and LSB have one count).
std::optional<int> StateCountFromText(const QString& text, TStateSource source);
// The count typed into text written back as that number; a text that gives
// none goes back to the current count. Whether it gave one.
bool TakeTypedCount(QString& text, TStateSource source, int current);
// The count an up-down step to `position` gives: it wraps around within
// 1..the source's maximum (bit stays at 2).
int WrapStateCount(int position, TStateSource source);
// The selection after Up (up) or Down from `selected` among count states;
// unchanged at either end and with no selection.
int MoveStateSelection(int selected, int count, bool up);

// The edit key of a released Qt key: Up and Down move the selection, any
// other key takes the edit's text.
TEditKey EditKeyOf(int qtKey);

// --- checks of OK ---
// The first state whose range text is no value of the type and length, or
// -1 when all are.
int FirstBadRangeText(const QStringList& texts, int valueType, int valueLength);
// The values of the range texts in the object's falling order: dialog
// states reversed when order is 1 (small to large). Texts that do not read
// give 0 (checked before by FirstBadRangeText).
std::vector<std::uint32_t> ObjectOrderValues(const QStringList& texts, int valueType, int order);
// The first state i from 1, as the dialog shows the states, whose value is
// out of order against the one before (above it in order 0, below it in
// order 1), or -1. Signed decimal compares its 16-bit or 32-bit signed
// values, every other type unsigned 32-bit values; equal neighbours pass.
int FirstOutOfOrderRow(const QStringList& texts, int valueType, int valueLength, int order);

// The first state whose text is wider than maxWidth pixels in font, or -1;
// an empty text is never too wide.
int FirstTooWideText(const std::vector<TTextItem>& texts, const gfx::Font& font, int maxWidth);

// The messages of those checks: message 88, the state and message 5; for
// an order fault the state and the order its values must follow; and for a
// text too wide the state and the message that says so.
QString BadRangeTextMessage(int state);
QString OrderFaultMessage(int state, int order);
QString TooWideTextMessage(int state);

} // namespace dlg
