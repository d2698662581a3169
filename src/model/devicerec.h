#pragma once
// One device of a controller's device table: a register family with its name,
// what it holds, how its numbers are written and which numbers map to which
// communication addresses. The panel's own bit and word memory are described
// by two more records of the same layout.
//
// The arrays of a group (ranges, file ranges, named bits, named sub-elements)
// always have the same length; add entries through the Add... helpers.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TDeviceRec {
    QString Name; // at most 5 characters; compared case-insensitively by the codec
    std::uint8_t Kind = 0; // 0 bit, 1 word, 2 bit and word, 3 any width
    std::uint8_t NumBase = 0; // base of the device number: 0 none, 1 octal, 2 decimal, 3 hex
    QString NumSep; // written between name and number; one character or empty

    // Addresses with file numbers only.
    std::uint32_t DefaultFile = 0; // file number a text may leave out
    std::vector<std::uint32_t> FileFirst, FileLast; // inclusive file-number ranges
    std::vector<std::uint8_t> FileMarkA, FileMarkB; // kept as read; nothing uses them

    std::uint32_t Num2Max = 0; // largest second number
    QString Num2Sep; // introduces a second number; empty: none
    std::uint8_t Num2Base = 0;
    std::uint32_t SubCount = 0; // sub-numbers (bits) of one device number; 0 none
    QString SubSep; // introduces the sub-number ('.' of "D100.5"); empty: none
    std::uint8_t SubBase = 0;

    std::vector<std::uint32_t> BitNameValues; // file numbers only: named bits
    QStringList BitNames;

    std::uint8_t Divisor = 1; // device numbers that share one address unit

    std::int32_t ElemSubCount = 0; // file numbers only: sub-elements of one element
    std::vector<std::uint32_t> ElemNameValues;
    QStringList ElemNames;

    std::vector<std::uint32_t> RangeFirst, RangeLast; // inclusive device-number ranges
    std::vector<std::uint8_t> RangeClass; // 0 16-bit, 1 32-bit, 2 and 3 either
    std::vector<std::uint8_t> RangeStep; // address step per address unit
    std::vector<std::uint32_t> RangeStart; // address of RangeFirst

    int RangeCount() const { return int(RangeFirst.size()); }
    int FileRangeCount() const { return int(FileFirst.size()); }
    int BitNameCount() const { return int(BitNameValues.size()); }
    int ElemNameCount() const { return int(ElemNameValues.size()); }

    void AddRange(std::uint32_t first, std::uint32_t last, std::uint8_t rangeClass, std::uint8_t step,
                  std::uint32_t start);
    void AddFileRange(std::uint32_t first, std::uint32_t last, std::uint8_t markA = 0, std::uint8_t markB = 0);
    void AddBitName(std::uint32_t value, const QString& name);
    void AddElemName(std::uint32_t value, const QString& name);
    void ClearRanges();

    // The panel's own bit memory "@B" (numbers 0 to 1024 at address 0) and
    // word memory "@V" (0 to 2048 at 0x30000).
    static TDeviceRec HmiBitDevice();
    static TDeviceRec HmiWordDevice();
};
