#pragma once
// Type codes of stored records: 1..21 are screen objects, 1000 and up are page
// and system records. Both share the first field of every record.
#include <cstdint>

using TKaObjType = std::int16_t;

enum KaObjTypeCode : TKaObjType {
    otStaticText = 1,
    otNumericDisplay = 2,
    otBitLamp = 3,
    otValueRangePicture = 4,
    otStaticPicture = 5,
    otMultiStatePicture = 6,
    otScale = 7,
    otBarGraph = 8,
    otCircularMeter = 9,
    otQuarterDialMeter = 10,
    otPage = 11,
    otMessageText = 12,
    otButton = 13,
    otTrendCurve = 14,
    otXYCurve = 15,
    otClock = 16,
    otShape = 17,
    otLamp = 18,
    otUnitSymbol = 19,
    otNumericInput = 20,
    otBitLampWithValue = 21,
};

// The last object code; every code from 1 to it names an object kind.
inline constexpr TKaObjType kLastObjCode = otBitLampWithValue;

constexpr bool IsObjectCode(int code) { return code >= 1 && code <= kLastObjCode; }

using TPanelRecCode = std::int16_t;

enum PanelRecCode : TPanelRecCode {
    rcPageJump = 1000,
    rcFunctionKey = 1001,
    rcAlarm = 1002,
    rcPageHide = 1003,
    rcClockWrite = 1004,
    rcSkipped = 1005,
    rcPageNumberWrite = 1006,
    rcPowerOnMacro = 1009,
    rcKeyString = 1011,
    rcParameterBlock = 1012,
};

// Version of the project data this editor writes. Its stored texts are all
// UTF-16; only older data may hold the single-byte form.
inline constexpr int kCurrentDataVersion = 120;
