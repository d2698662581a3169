#pragma once
// The button kinds and their rules, without a window: what each kind shows
// and stores, the device defaults and picker presets, the state count rules
// and the checks of OK that depend on the kind. The button dialog uses them;
// the function-key dialog applies them to its key records in its own order.
#include "dialogs/refworkingcopy.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dlg {

// The kind list's item texts, in kind order (the language file may replace them).
QStringList BtnKindItems();

// The stored StateTarget of a button: where its states come from (the
// multi-state kind) or what its write device is.
enum TBtnTarget : std::uint8_t { btBit = 0, btValue = 16, btLsb = 32 };

inline constexpr int kBtnKinds = 13;
inline constexpr int kBtnLevels = 5; // operator levels 0..4

bool IsBtnKind(int kind);
// The states a kind starts with when chosen: 2 for 0..6, 1 for 7..12; 0
// for no kind.
int BtnKindStates(int kind);
bool BtnHasWriteRef(int kind); // 0..10
bool BtnHasReadRef(int kind); // every kind but 8, 11 and 12
bool BtnHasCallRef(int kind); // every kind but 11 and 12
// The maintained kind has no operator level and takes no arrow key.
bool BtnHasLevel(int kind);
bool BtnTakesArrowKeys(int kind);

// What the form shows and enables for a kind (-1 or 255: no kind).
struct TBtnGroups {
    bool Complex = false; // multi-state target
    bool ValIn = false; // digits and limits
    bool Normal = false; // constant
    bool Add = false; // step and bound
    bool PgChg = false; // target page
    bool ValTypeLen = false; // value type and length lists
    bool StateCount = false; // count edit and up-down
    bool References = true; // write, read and notify groups
};
TBtnGroups BtnGroupsByKind(int kind);

// The target a kind stores: its own for the multi-state kind, bit for 0..5,
// value for the rest.
std::uint8_t BtnTargetOf(int kind, std::uint8_t multiTarget);
// W, the codec width of the write and read references: 0 bit, 16 word, 32
// a bit of a word; -1 for kinds without a write reference. The codec kind
// of the address is W / 16.
int BtnCodecWidth(int kind, std::uint8_t target);
// The value length a kind keeps: bit kinds 16-bit, otherwise the list's.
int BtnValueLength(int kind, int lenIndex);

// The default device of an edit: the panel's own bit ("@B") or word ("@V")
// device with its first number when the write copy is in panel memory,
// else the controller's default text.
QString BtnDefaultDevice(bool bit, const TRefWorkingCopy& write);

// The device picker's kind and value length for the write and read
// references (1 bit, 2 word, 3 a bit of a word; 0 with no kind), and for the
// notify reference (always a bit).
struct TPickerPreset {
    int DevKind = 0;
    int ValueLen = 0;
};
TPickerPreset BtnPickerPreset(int kind, std::uint8_t target, int lenIndex);
inline constexpr TPickerPreset kCallPickerPreset{1, 0};

// The up-down's position after a step, wrapped within the target's counts:
// bit 1..2, value 1..255, LSB 1..16.
int BtnWrapStateCount(int position, std::uint8_t target);
// The highest count of a target.
int BtnMaxStates(std::uint8_t target);
// A typed state count: the count and the text the edit should show. Digits
// below 256 stand (0 becomes 1, as a button needs a state); anything else
// gives "1".
struct TStateCount {
    int Count = 1;
    QString Text;
};
TStateCount BtnStateCountText(const QString& text);

// --- checks of OK; each gives kPass or its message ---
// A level above 0 must be carried by an entry of the project's passwords
// (107); a level outside 0..4 fails too.
int CheckUserLevel(int level);

// The device texts and working copies of the three references.
struct TBtnRefs {
    QString WriteText;
    TRefWorkingCopy Write;
    bool ReadUsed = false;
    QString ReadText;
    TRefWorkingCopy Read;
    bool CallUsed = false;
    QString CallText;
    TRefWorkingCopy Call;
};
// Messages 9, 8, 104, 6, 104, 7 in that order; kinds without a write
// reference pass. lenIndex is the value length (0 16-bit, 1 32-bit).
int CheckBtnRefs(int kind, std::uint8_t target, int lenIndex, const TBtnRefs& refs);

// A refusal of CheckBtnRefs (or of a check like it) as the user reads it:
// messages 9, 8, 6 and 7 name their device field, what it holds and the
// devices it takes, the write and read fields as codec kind codecKind, the
// notify field as a bit; any other message stands alone.
QString RefsFaultText(int msg, const TBtnRefs& refs, const TFieldLabels& labels, int codecKind,
                      std::uint8_t rangeClass);

// What the kind groups hold. Type and Len are list indexes (-1 none);
// IntDigits is I (1..10), DecDigits D (0..5); Page the target page (-1 none).
struct TBtnKindValues {
    int Type = -1;
    int Len = -1;
    int IntDigits = 1;
    int DecDigits = 0;
    QString Max, Min; // input value
    QString Normal; // constant
    QString AddVal, Bound; // step and bound
    int Page = -1;
};
// Input value: 87, 65, 2, 0, 1; constant 10; step 11, bound 12; page 13.
int CheckBtnKindValues(int kind, const TBtnKindValues& v);
// The input value's limits after its digit counts passed: 65, 2, 0, 1, the
// maximum compared with the minimum at compareDecimals.
int CheckInputLimits(const TBtnKindValues& v, int compareDecimals);
// A refusal of CheckBtnKindValues as the user reads it: a limit, the
// constant, the step or the bound named with what it holds and the numbers
// it takes; any other message stands alone.
QString KindValuesFaultText(int msg, const TBtnKindValues& v, const TFieldLabels& labels);

// What the kind list and the kind groups of a button form hold; an index of
// -1 is a list without a selection. The button dialog and the function key
// dialog add their own controls.
struct TBtnKindControls {
    int Kind = -1; // BtnType_Box
    QString WriteTxt, ReadTxt, CallTxt;
    bool ReadChk = false, CallChk = false;
    int CallOrder = 0, CallState = 1; // radio indexes
    std::uint8_t Target = btBit; // Bit_Rdo, Val_Rdo, Lsb_Rdo
    int StateTo = 0; // 0 next, 1 previous
    int Int = 0, Dec = 0; // Int_Box (digits - 1), Dec_Box
    QString Min, Max, Normal, AddVal, Bound;
    int PageCount = 0; // items of PgChg_Box
    int Page = -1;
    int ValType = -1, ValLen = -1;
    QString StaNum; // StaNum_Txt
    // Beyond the kind's groups.
    bool DecEnabled = true;
    bool LenEnabled = true; // the function keys' float entry has none

    // The kind groups' values as the checks of OK take them.
    TBtnKindValues KindValues() const;
    // The three references as typed, with their working copies.
    TBtnRefs Refs(const TRefWorkingCopy& write, const TRefWorkingCopy& read, const TRefWorkingCopy& call) const;
    // A refusal of the references' or the kind values' checks as the user
    // reads it (RefsFaultText, KindValuesFaultText) for the kind chosen.
    QString Fault(int msg, const TBtnRefs& refs, const TBtnKindValues& values, const TFieldLabels& labels) const;
    // A checked read box reads where the write device is.
    void MirrorRead(TRefWorkingCopy& read, const TRefWorkingCopy& write);
    // An input value in hexadecimal or BCD has no decimals.
    void DecimalsFollowType();
    // An input value offered the full range of its type as its limits gets
    // integer digits enough to hold them, so that OK takes what the dialog
    // offers.
    void DigitsHoldLimits();
    // The read box's click: checked, the read device and its copy's
    // station, port and memory follow the write device; unchecked, the read
    // device is emptied.
    void ReadBoxClick(TRefWorkingCopy& read, const TRefWorkingCopy& write);
    // The notify box checked: its copy follows the write device's, with the
    // default bit device.
    void NotifyBoxChecked(TRefWorkingCopy& call, const TRefWorkingCopy& write);
};

} // namespace dlg
