/*
 * Fills the parallel arrays of a device record, one push to each array per entry, so that one
 * index means the same entry throughout a group. It also builds the two records for the panel's
 * own memory.
 */
#include "devicerec.h"

void TDeviceRec::AddRange(std::uint32_t first, std::uint32_t last, std::uint8_t rangeClass, std::uint8_t step,
                          std::uint32_t start)
{
    RangeFirst.push_back(first);
    RangeLast.push_back(last);
    RangeClass.push_back(rangeClass);
    RangeStep.push_back(step);
    RangeStart.push_back(start);
}

void TDeviceRec::AddFileRange(std::uint32_t first, std::uint32_t last, std::uint8_t markA, std::uint8_t markB)
{
    FileFirst.push_back(first);
    FileLast.push_back(last);
    FileMarkA.push_back(markA);
    FileMarkB.push_back(markB);
}

void TDeviceRec::AddBitName(std::uint32_t value, const QString& name)
{
    BitNameValues.push_back(value);
    BitNames.append(name);
}

void TDeviceRec::AddElemName(std::uint32_t value, const QString& name)
{
    ElemNameValues.push_back(value);
    ElemNames.append(name);
}

void TDeviceRec::ClearRanges()
{
    // The five range arrays must be emptied together; file ranges and names stay.
    RangeFirst.clear();
    RangeLast.clear();
    RangeClass.clear();
    RangeStep.clear();
    RangeStart.clear();
}

namespace {
TDeviceRec PanelDevice(const char* name, std::uint8_t kind, std::uint32_t last, std::uint32_t start)
{
    TDeviceRec d;
    d.Name = QString::fromLatin1(name);
    d.Kind = kind;
    d.NumBase = 2;
    d.Num2Base = 1;
    d.Num2Max = 0;
    d.SubBase = 1;
    d.SubCount = 0;
    d.Divisor = 1;
    // One range of class 0 with last included. With step and divisor both 1 each number takes one
    // address, so "@V10" lies at 0x3000A.
    d.AddRange(0, last, 0, 1, start);
    return d;
}
} // namespace

TDeviceRec TDeviceRec::HmiBitDevice() { return PanelDevice("@B", 0, 1024, 0); }

// Its kind is 16, not 1; nothing reads the kind of the panel's word memory.
TDeviceRec TDeviceRec::HmiWordDevice() { return PanelDevice("@V", 16, 2048, 0x30000); }
