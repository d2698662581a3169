#pragma once
// What every object setting dialog shares, without a window: the working
// copy of a device reference while the dialog runs, the device picker over
// it, the device edit's length limit, the checks that recur on OK with
// their messages, the write-back of a reference, the value-type list with
// its float item, the object password and the key bound to an object, and
// the finishing steps after a successful OK.
#include <QString>

class QLineEdit;
#include <array>
#include <cstdint>
#include <functional>

class QWidget;
class THmPageData;
class TKaObj;
struct TDevRefFields;
struct TTriDevRefFields;

namespace dlg {

// A check that passes; a failed one gives its message number.
inline constexpr int kPass = -1;

// The device kinds of a reference, as the codec and the picker take them.
enum class TRefKind { Bit, Word };

// The fields of one device reference of an object, whichever names they
// carry on it.
struct TObjRef {
    std::uint32_t& Addr;
    QString& Text;
    bool& Named;
    bool& PanelMem;
    std::uint8_t& DevCode;
    std::uint8_t& Port;
    std::uint8_t& Station;
};
TObjRef RefOf(TDevRefFields& ref);
TObjRef WriteRefOf(TTriDevRefFields& refs);
TObjRef ReadRefOf(TTriDevRefFields& refs);
TObjRef CallRefOf(TTriDevRefFields& refs);

// The reference bytes a dialog edits; the device text stays in its edit.
struct TRefWorkingCopy {
    std::uint8_t RefStation = 0;
    bool RefNamed = true; // by device name, else a "$" address
    bool RefPanelMem = false; // the panel's own memory
    std::uint8_t RefPort = 0; // 0 COM1, 1 COM2

    static TRefWorkingCopy Of(const TObjRef& ref);
    bool operator==(const TRefWorkingCopy&) const = default;
};

// The text of a stored reference for kind and value-length class; empty for
// an unset address.
QString DerivedDevText(const TObjRef& ref, TRefKind kind, std::uint8_t rangeClass);

// Runs the device picker on text and copy: word references ask for a word
// device of value-length class valueLen, bit references for a bit device
// (class 0). Only on OK are text and copy changed; true then.
bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, TRefKind kind, std::uint8_t valueLen);
// The same with the picker's bit-of-a-word choice shown at lsbState (0-15),
// which OK puts back there; -1 leaves the choice hidden.
bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, TRefKind kind, std::uint8_t valueLen,
                int& lsbState);
// The same with the picker's own device kind: 1 bit, 2 word, 0 a word or a
// bit of one (the LSB use), 3 a bit of a word for the multi-state keys.
bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, int devKind, std::uint8_t valueLen);
bool PickDevice(QWidget* owner, QString& text, TRefWorkingCopy& copy, int devKind, std::uint8_t valueLen,
                int& lsbState);

// A device edit of a controller that writes bare numbers holds no more
// digits than it writes; a "$" address is left as it is. The text as it
// should stand.
QString LimitDevText(const QString& text);
// The same limit applied to a device edit in place (its handler not run).
void LimitDevEdit(QLineEdit* edit);

// --- checks of OK; each gives kPass or its message ---
// The device text for the kind (width 16 or 0) and class; message 17 when
// the codec refuses it (message `refused` where a dialog names its own).
int CheckRefText(const QString& text, TRefKind kind, std::uint8_t rangeClass, const TRefWorkingCopy& copy,
                 int refused);
int CheckRefText(const QString& text, TRefKind kind, std::uint8_t rangeClass, const TRefWorkingCopy& copy);
// A refused device text as the user reads it: message msg, then the field's
// label with what it holds, then the devices the controller takes there.
QString DeviceFaultText(int msg, const QString& field, const QString& text, TRefKind kind, std::uint8_t rangeClass,
                        const TRefWorkingCopy& copy);
// The same for the codec's kind (0 bit, 1 word, 2 double word or a bit of a word).
QString DeviceFaultText(int msg, const QString& field, const QString& text, int codecKind, std::uint8_t rangeClass,
                        const TRefWorkingCopy& copy);
// The labels of the fields a refusal may name, as the form shows them; a
// form fills those it has. Write is also a form's only device.
struct TFieldLabels {
    QString Write, Read, Notify;
    QString Max, Min;
    QString Main, Sub; // division counts
    QString Constant, Step, Bound;
    QString Value; // a compare or written value
};

// The last line of a refused limit: the numbers a limit of type and length
// takes, as many figures as digits (a count of 0: those of the type).
QString ValidLimitsText(int type, bool long32, int digits = 0);
// A maximum and a minimum as the form names them and as they were typed.
struct TLimitFields {
    QString MaxLabel, Max;
    QString MinLabel, Min;
};
// A refused limit as the user reads it: messages 0 and 1 name their limit,
// 2 and 65 the pair, with what was typed and, but for 2, what the limits
// take (allowed, ValidLimitsText); any other message stands alone.
QString LimitFaultText(int msg, const TLimitFields& fields, const QString& allowed);
// After a passed CheckRefText: the chosen length is not below the class of
// the range it matched (message 104).
int CheckRangeLength(int lenIndex);
// A maximum and a minimum text of a type and length: each by ValRangeTest
// (messages 0 and 1), then the maximum not below the minimum (message 2).
int CheckLimitPair(const QString& max, const QString& min, int type, int lenIndex, int decimals);

// Writes text and the working copy into the object's reference: text, code
// and address through the codec, then flags, port and station.
void CommitRef(const QString& text, const TRefWorkingCopy& copy, const TObjRef& ref, TRefKind kind);

// --- the value-type list: items in display-type order, the float item at
// floatIndex stands for the stored type 7 ---
// The item of a stored type; -1 (no selection) for a type the list lacks.
int ValTypeIndex(int stored, int floatIndex, int itemCount);
// The stored type of an item; a list without a selection keeps old.
std::uint8_t StoredValType(int index, int floatIndex, std::uint8_t old);

// --- object password: empty (none) or four digits and upper-case letters ---
// Upper-cases text; false when it is neither empty nor such a password (the
// caller shows message 79 and empties the edit).
bool CheckPassword(QString& text);
// The stored bytes of a checked password: 255 in all four for none.
std::array<std::uint8_t, 4> PasswordBytes(const QString& text);
// The edit's text of stored bytes: empty when the first byte is 255.
QString PasswordText(const std::array<std::uint8_t, 4>& bytes);

// --- the key bound to an object (0-13; 255 none) ---
// Whether key may be chosen for an object that holds ownKey on page:
// message 122 for Up and Down while they may not be bound (or for a key
// refusedArrow names), 14 for a key that the page's objects or function
// keys use, other than the object's own. page may be null.
int CheckKeyChoice(int key, int ownKey, const THmPageData* page,
                   const std::function<bool(int)>& refusedArrow = {});
// Message 14 as the user reads it: the key and what holds it on page, an
// object (its kind and place) or else the page's own function keys.
QString KeyUsedText(int key, const THmPageData* page);
// The object's key after OK: its old key is freed on page; a checked box
// with a key of the list binds and marks it, anything else stores 255.
void StoreRefKey(std::uint8_t& refKey, bool checked, int chosen, THmPageData* page);

// After a successful write-back: the font box follows an object with a
// panel font, the object's picture is redrawn, the project is modified and
// not compiled.
void FinishObject(TKaObj& obj, bool showFont);

} // namespace dlg
