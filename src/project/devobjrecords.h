#pragma once
// Stored records of the device-bound object kinds: numeric display and
// input, bit lamps, value-range picture, bar graph, circular meter, trend and
// XY curves and clock. Each record is the 14-byte head, the kind's device
// reference(s) and its fields at fixed offsets (the circular meter adds its
// packed picture). Append* and Write* return what objrecordbuilder.h says.
#include <cstddef>
#include <cstdint>
#include <vector>

class TKaObj;
class TKaVal;
class TKaDevBmp;
class TKaAdvDevBmp;
class TVrgBmp;
class TProgBar;
class TCirMeter;
class TKaCurve;
class TKaXyCurve;
class TRtc;
class TKaGetVal;
namespace ka {
class RecordSink;
}

namespace prj {

std::size_t AppendKaValRecord(std::vector<std::uint8_t>& out, const TKaVal& obj);
std::size_t AppendKaDevBmpRecord(std::vector<std::uint8_t>& out, const TKaDevBmp& obj);
std::size_t AppendKaAdvDevBmpRecord(std::vector<std::uint8_t>& out, const TKaAdvDevBmp& obj);
std::size_t AppendVrgBmpRecord(std::vector<std::uint8_t>& out, const TVrgBmp& obj);
std::size_t AppendProgBarRecord(std::vector<std::uint8_t>& out, const TProgBar& obj);
// The dial without a needle (TCirMeter::DialData), whether or not a needle
// has been drawn; 0 when it is too large for the record's 16-bit length.
std::size_t AppendCirMeterRecord(std::vector<std::uint8_t>& out, const TCirMeter& obj);
std::size_t AppendKaCurveRecord(std::vector<std::uint8_t>& out, const TKaCurve& obj);
std::size_t AppendKaXyCurveRecord(std::vector<std::uint8_t>& out, const TKaXyCurve& obj);
std::size_t AppendRtcRecord(std::vector<std::uint8_t>& out, const TRtc& obj);
// Stores Is32Bit as it is (PrepareObjForStore makes a float input 32-bit
// where inputs are put on a page).
std::size_t AppendKaGetValRecord(std::vector<std::uint8_t>& out, const TKaGetVal& obj);

int WriteKaValRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaDevBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaAdvDevBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteVrgBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteProgBarRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteCirMeterRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaCurveRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaXyCurveRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteRtcRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaGetValRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
