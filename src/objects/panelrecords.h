#pragma once
// In-memory page and project records: what the setting dialogs edit, the page
// data writer and the common area store, and the converters fill back in.
// Fields are in the machine's own byte order; whole records are copied as
// blocks, so their sizes are fixed. A new record is value-initialised (all
// zero) before anyone gives it defaults.
//
// Every record with a device reference carries the reference's two flags:
// UseDevName (the device is given by name and number, else as a raw "$"
// address) and PanelMem (the address lies in the panel's own memory). A
// stored reference keeps them as the low and the high nibble of one byte.
#include <array>
#include <cstdint>

// The panel's 14 keys: 0..9 F0..F9, then the arrow keys; 255 none.
using TFunKeyIndex = std::uint8_t;
enum FunKeyIndexCode : TFunKeyIndex {
    fkF0 = 0,
    fkF9 = 9,
    fkUp = 10,
    fkDown = 11,
    fkLeft = 12,
    fkRight = 13,
    fkNone = 255,
};
inline constexpr int kFunKeyCount = 14;

// Comparison of a value or LSB condition.
using TCmpOp = std::uint8_t;
enum CmpOpCode : TCmpOp {
    coEqual = 0,
    coGreater = 1,
    coLess = 2,
    coGreaterEqual = 3,
    coLessEqual = 4,
    coNotEqual = 5,
};

// Action of a button and of a panel function key.
using TBtnKind = std::uint8_t;
enum BtnKindCode : TBtnKind {
    bkSetOn = 0,
    bkSetOff = 1,
    bkPulseOn = 2,
    bkPulseOff = 3,
    bkAlternate = 4,
    bkMaintained = 5,
    bkMultiState = 6,
    bkInputValue = 7,
    bkSetConstant = 8,
    bkIncrement = 9,
    bkDecrement = 10,
    bkChangePage = 11,
    bkSetPassword = 12,
    bkNone = 255,
};

// Condition kinds (high nibble of a kind byte): a bit, a word value, a bit of
// a word.
inline constexpr std::uint8_t kCondBit = 0x00;
inline constexpr std::uint8_t kCondValue = 0x10;
inline constexpr std::uint8_t kCondLsb = 0x20;

// Page hide: [0] the page is hidden, [1] a second hide byte carried as it is.
using TPgHideRec = std::array<std::uint8_t, 2>;

// One page-change condition.
struct TPgJmpRec {
    std::uint8_t Station = 0;
    std::uint8_t ValType = 0; // display type of a value condition
    std::uint8_t CondKind = 0; // kCondBit, kCondValue, kCondLsb
    std::int32_t DevAddr = 0; // -1 none
    std::uint8_t UseDevName = 0;
    std::uint8_t PanelMem = 0;
    std::uint8_t DevCode = 0; // bit number inside the addressed word
    std::uint8_t Spare = 0; // carried unchanged
    std::uint8_t Port = 0; // 0 COM1, 1 COM2
    std::uint8_t Long32 = 0; // 0 16-bit, 1 32-bit value; also the range class
    std::uint32_t CmpValue = 0;
    std::uint8_t BitState = 0; // bit condition: 1 ON, 0 OFF
    std::int32_t TargetPage = 0; // 0 = first page
    TCmpOp CmpOp = 0;
};
static_assert(sizeof(TPgJmpRec) == 32);

// One function key, project-wide or on a page.
struct TPgFunKeyRec {
    std::int32_t WriteAddr = 0; // -1 none
    std::uint8_t WriteUseDevName = 0;
    std::uint8_t WritePanelMem = 0;
    std::uint8_t WriteStation = 0;
    std::uint8_t WriteDevCode = 0;
    std::uint8_t WritePort = 0;
    std::uint8_t WriteSpare = 0;
    std::int32_t ReadAddr = 0; // the value shown or compared; -1 none
    std::uint8_t ReadUseDevName = 0;
    std::uint8_t ReadPanelMem = 0;
    std::uint8_t ReadStation = 0;
    std::uint8_t ReadDevCode = 0;
    std::uint8_t ReadSpare = 0;
    std::uint8_t ReadPort = 0;
    std::int32_t CallAddr = 0; // bit written before or after the action; -1 none
    std::uint8_t CallUseDevName = 0;
    std::uint8_t CallPanelMem = 0;
    std::uint8_t CallStation = 0;
    std::uint8_t CallDevCode = 0;
    std::uint8_t CallSpare = 0;
    std::uint8_t CallPort = 0;
    TFunKeyIndex KeyIndex = 0; // the slot; set from the slot position by readers and writers
    std::array<std::uint8_t, 5> Password{}; // four characters and a zero; 255 x 4 = none
    TBtnKind BtnKind = 0; // bkNone: the slot holds no key
    std::uint8_t StateTarget = 0; // condition kind of the key's device (high nibble)
    std::uint8_t ValType = 0; // display type of kinds 7..10 (7 = 32-bit float)
    std::uint8_t Is32Bit = 0; // also the range class of the references
    std::uint8_t ReadUsed = 0;
    std::uint8_t CallUsed = 0;
    std::uint8_t CallOrder = 0; // notify 0 before, 1 after the write
    std::uint8_t CallState = 0; // the notify writes 0 reset, 1 set
    std::uint8_t StateStep = 0; // multi-state: step to 0 next, 1 previous
    std::int32_t UserLevel = 0; // operator level 0..4
    std::uint8_t IntDigits = 0;
    std::uint8_t DecDigits = 0;
    std::int32_t KindVal1 = 0; // 7 maximum, 8 constant, 9/10 step, 11 page index
    std::int32_t KindVal2 = 0; // 7 minimum, 9/10 bound
    std::uint8_t TotalState = 0; // states of a multi-state key
};
static_assert(sizeof(TPgFunKeyRec) == 72);

// One alarm condition: index 0 sounds the buzzer, 1 lights the LED.
struct TPgSysRec {
    std::int32_t DevAddr = 0; // -1 no alarm
    std::uint8_t UseDevName = 0;
    std::uint8_t PanelMem = 0;
    std::uint8_t Station = 0;
    std::uint8_t DevCode = 0;
    std::uint8_t RefSpare = 0; // carried unchanged
    std::uint8_t Port = 0;
    std::uint8_t ValType = 0;
    std::uint8_t CondKind = 0; // high nibble kind, low nibble 1 for a 32-bit value
    std::uint8_t CmpOp = 0; // TCmpOp; a bit condition: 1 ON, 0 OFF
    std::uint32_t CmpValue = 0;
};
static_assert(sizeof(TPgSysRec) == 20);

// A write-back address: the project's clock, a page's page number, and the
// two extra references of the system area.
struct TPLCValSetRec {
    std::uint8_t Station = 0;
    std::int32_t Addr = 0; // -1 not set
    std::uint8_t Port = 0;
    std::uint8_t UseDevName = 0;
    std::uint8_t PanelMem = 0;
    std::uint8_t DevCode = 0;
    std::uint8_t Spare = 0; // carried unchanged
};
static_assert(sizeof(TPLCValSetRec) == 16);

// The power-on macro: a bit or a value the panel writes after power-on.
struct TMacPowerOnRec {
    std::uint8_t Station = 0;
    std::int32_t DevAddr = 0; // -1 no macro
    std::uint8_t UseDevName = 0;
    std::uint8_t PanelMem = 0;
    std::uint8_t DevCode = 0;
    std::uint8_t RefSpare = 0; // carried unchanged
    std::uint8_t Port = 0;
    std::uint8_t ValType = 0;
    std::uint8_t SetKind = 0; // high nibble kind; low nibble 0
    std::uint8_t ValLen = 0; // 0 16-bit, 1 32-bit; also the range class
    std::uint8_t Interval = 0; // 0..3: 500, 1000, 1500, 2000 ms
    std::uint32_t SetValue = 0;
    std::uint8_t SetBit = 0; // bit kind: 1 ON, 0 OFF
};
static_assert(sizeof(TMacPowerOnRec) == 28);

// The parameter block: Length words from Addr through which the controller
// drives the panel.
struct TParaDataSetRec {
    std::uint8_t Station = 0;
    std::int32_t Addr = 0; // -1 no parameter block
    std::uint8_t Port = 0;
    std::uint8_t UseDevName = 0;
    std::uint8_t PanelMem = 0;
    std::uint8_t DevCode = 0;
    std::uint8_t Spare = 0;
    std::uint32_t Length = 0; // words
};
static_assert(sizeof(TParaDataSetRec) == 20);

// Key-string settings of the keypad-only controller types.
struct TKeyModeRec {
    std::uint8_t KeyStrStation = 0;
    std::uint8_t KeyStrPort = 0;
    std::uint8_t KeyStrStartChar = 0;
    std::uint8_t KeyStrEndChar = 0;
    std::array<std::uint8_t, 16> KeyStrCodes{}; // F1..F10, UP, DOWN, LEFT, RIGHT, ENTER, one more
};
static_assert(sizeof(TKeyModeRec) == 20);

// One operator password: six digit characters (no terminator) and its level.
struct TPasswordRec {
    std::array<char, 6> Password{};
    std::int32_t Level = 0; // 0..4
};
static_assert(sizeof(TPasswordRec) == 12);
inline constexpr int kPasswordCount = 10;
