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

// Fixed record lengths.
inline constexpr std::size_t kKaValRecSize = 31;
inline constexpr std::size_t kKaDevBmpRecSize = 25;
inline constexpr std::size_t kKaAdvDevBmpRecSize = 26;
inline constexpr std::size_t kVrgBmpRecSizeConst = 50; // with the five range values
inline constexpr std::size_t kVrgBmpRecSizeVar = 30; // picture numbers only
inline constexpr std::size_t kProgBarRecSize = 34;
inline constexpr std::size_t kCirMeterRecHeadSize = 35; // then the packed picture
inline constexpr std::size_t kKaCurveRecSize = 30;
inline constexpr std::size_t kKaXyCurveRecSize = 34;
inline constexpr std::size_t kRtcRecSize = 27;
inline constexpr std::size_t kKaGetValRecSize = 79;

std::size_t AppendKaValRecord(std::vector<std::uint8_t>& out, const TKaVal& obj);
std::size_t AppendKaDevBmpRecord(std::vector<std::uint8_t>& out, const TKaDevBmp& obj);
std::size_t AppendKaAdvDevBmpRecord(std::vector<std::uint8_t>& out, const TKaAdvDevBmp& obj);
std::size_t AppendVrgBmpRecord(std::vector<std::uint8_t>& out, const TVrgBmp& obj);
std::size_t AppendProgBarRecord(std::vector<std::uint8_t>& out, const TProgBar& obj);
// 0 when the picture is too large for the record's 16-bit length.
std::size_t AppendCirMeterRecord(std::vector<std::uint8_t>& out, const TCirMeter& obj);
std::size_t AppendKaCurveRecord(std::vector<std::uint8_t>& out, const TKaCurve& obj);
std::size_t AppendKaXyCurveRecord(std::vector<std::uint8_t>& out, const TKaXyCurve& obj);
std::size_t AppendRtcRecord(std::vector<std::uint8_t>& out, const TRtc& obj);
// Writes Is32Bit as it is, then sets it to 1 for a float input: the panel
// keeps floats in two words.
std::size_t AppendKaGetValRecord(std::vector<std::uint8_t>& out, TKaGetVal& obj);

int WriteKaValRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaDevBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaAdvDevBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteVrgBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteProgBarRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteCirMeterRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaCurveRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaXyCurveRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteRtcRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteKaGetValRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
