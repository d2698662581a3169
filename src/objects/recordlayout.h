#pragma once
// Where the fields of stored records stand, and the limits of what a record
// can hold: the one set of offsets and sizes that the record writers, the
// record readers and the page and common-area readers share. Fields between
// the named ones follow in the order of their records; writers append them
// and readers take them in turn.
#include <cstddef>
#include <cstdint>

namespace ka::layout {

// --- every record: BE16 code, BE16 length of the whole record ---
inline constexpr std::size_t kCodeAt = 0;
inline constexpr std::size_t kLengthAt = 2;
inline constexpr std::size_t kFrameSize = 4;

// A BE16 count, size or length holds no more; a record no longer.
inline constexpr std::size_t kMaxCount = 0xFFFF;
inline constexpr std::size_t kMaxRecordLength = kMaxCount;
// A 1-byte state count.
inline constexpr std::size_t kMaxStates = 0xFF;

// --- object records: the 14-byte head, then the kind's fields ---
inline constexpr std::size_t kHeadSize = 14;
inline constexpr std::size_t kHeadLeftAt = 4; // X0, Y0, X1, Y1: BE16 panel pixels
inline constexpr std::size_t kHeadTopAt = 6;
inline constexpr std::size_t kHeadRightAt = 8;
inline constexpr std::size_t kHeadBottomAt = 10;
inline constexpr std::size_t kHeadStyleAt = 12;
inline constexpr std::size_t kHeadSizeAt = 13;
// Static text: the BE16 size of its text area, then the area (font name and
// lines), then the picture block of its image.
inline constexpr std::size_t kStTxtAreaSizeAt = 18;
inline constexpr std::size_t kStTxtAreaAt = 20;

// The multi-state picture's state blocks follow its state count.
inline constexpr std::size_t kActBmpStatesAt = 26;

// Message text and lamp: the BE16 byte count of the font name, then the
// zero-terminated name.
inline constexpr std::size_t kMsgTxtFontAt = 30;
inline constexpr std::size_t kLightFontAt = 33;

// The operator level a numeric input or a button needs.
inline constexpr std::size_t kObjKeyAt = 43; // button, numeric input: the function key bound, 255 none
inline constexpr std::size_t kGetValLevelAt = 44;
inline constexpr std::size_t kBtnLevelAt = 54;

// Button: the kind byte, then the tail of its action, then the states.
inline constexpr std::size_t kBtnKindAt = 62;
inline constexpr std::size_t kBtnTailAt = 63;

// What the action of a button or a panel function key stores behind its kind
// byte (TBtnKind): multi-state 1 byte, input value 12, set constant 6,
// increment and decrement 8, change page 2, every other kind nothing.
constexpr std::size_t KindTailSize(std::uint8_t kind)
{
    switch (kind) {
    case 6: return 1;
    case 7: return 12;
    case 8: return 6;
    case 9:
    case 10: return 8;
    case 11: return 2;
    default: return 0;
    }
}

// --- page and system records: the frame, then a device reference at 4 ---
inline constexpr std::size_t kPageRefAt = 4;
inline constexpr std::size_t kPgHideFlagsAt = 4; // 1003: the hidden flag, then a second hide byte
inline constexpr std::size_t kPgJmpKindAt = 14; // 1000: the condition kind byte
inline constexpr std::size_t kPgJmpBitSize = 18; // a bit condition
inline constexpr std::size_t kPgJmpValueSize = 22; // a value or LSB condition
inline constexpr std::size_t kFunKeySlotAt = 33; // 1001: the key slot 0..13
inline constexpr std::size_t kFunKeyLevelAt = 34; // the operator level
inline constexpr std::size_t kFunKeyKindAt = 38;
inline constexpr std::size_t kFunKeyTailAt = 39; // the record without its tail
inline constexpr std::size_t kPgSysIndexAt = 14; // 1002: 0 buzzer, 1 LED
inline constexpr std::size_t kPgSysSize = 21;
inline constexpr std::size_t kValSetSize = 13; // 1004, 1006
inline constexpr std::size_t kMacPowerOnKindAt = 14; // 1009
inline constexpr std::size_t kMacPowerOnBitSize = 17;
inline constexpr std::size_t kMacPowerOnValueSize = 20;
inline constexpr std::size_t kParaDataSize = 17; // 1012
inline constexpr std::size_t kKeyModeSize = 24; // 1011

} // namespace ka::layout
