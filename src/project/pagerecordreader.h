#pragma once
// The one reader of page records (1000 to 1012), for the page data stream and
// the common area alike: each record goes through its converter into the
// place given for its code. A page holds its hide flags, page-change
// conditions, function keys, alarms and page-number write address; the
// project holds the same kinds of record (its own ones) and the clock write
// address, power-on macro and parameter block.
#include "objects/recordwalker.h"
#include "project/converterlib.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace prj {

// Where each page record goes; a record whose code has no place is not read.
struct PageRecordPlaces {
    TPgHideRec* Hide = nullptr; // 1003
    std::vector<std::unique_ptr<TPgJmpRec>>* Jumps = nullptr; // 1000, appended in stream order
    TPgJmpRec** LastJump = nullptr; // made to point at the condition appended last
    TPgFunKeyRec* Keys = nullptr; // 1001: kFunKeyCount slots, by the key index of the record
    std::uint8_t* KeyUsed = nullptr; // kFunKeyCount flags: the slot holds a key
    TPgSysRec* Alarms = nullptr; // 1002: [0] buzzer, [1] LED, by the index of the record
    TPLCValSetRec* PageNumberWrite = nullptr; // 1006
    TPLCValSetRec* ClockWrite = nullptr; // 1004
    TMacPowerOnRec* PowerOn = nullptr; // 1009
    TParaDataSetRec* Parameters = nullptr; // 1012
    // Run on every condition, key and alarm as it is read (a page's post-load
    // fix-up); may be empty.
    std::function<void(TPgJmpRec&)> JumpRead;
    std::function<void(TPgFunKeyRec&)> KeyRead;
    std::function<void(TPgSysRec&)> AlarmRead;
};

enum class RecordRead {
    Read,
    Skipped, // a key slot of 14 or more, an alarm index other than 0 and 1
    NoPlace, // nothing is read: places hold no place for its code
    Damaged, // its converter refused it; its place is left as it was
};

// Reads rec, whose bytes run on in avail to the end of its stream, into the
// place its code has.
RecordRead ReadPageRecord(const ka::StreamRecord& rec, std::span<const std::uint8_t> avail, const ConverterTable& table,
                          const PageRecordPlaces& places);

} // namespace prj
