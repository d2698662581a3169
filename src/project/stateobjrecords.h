#pragma once
// Stored records of the object kinds with a variable tail: static text, static
// and multi-state pictures, scale, message text, lamp and unit symbol. Behind
// the 14-byte head and the fixed fields they carry a font name, texts, state
// pictures, the rendered state texts and the packed object picture. Append*
// and Write* return what objrecordbuilder.h says.
//
// The static text, message text and lamp records run the font check on the
// object's image font before they store its name, so the object may come out
// with another font; nothing else of an object changes.
#include "project/objrecordbuilder.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

class TStTxt;
class TStBmp;
class TActBmp;
class TScale;
class TMsgTxt;
class TLight;
class TMetrol;
namespace gfx {
struct Font;
}

namespace prj {

// Offsets where the variable parts begin.
inline constexpr std::size_t kStTxtFontOffset = 20;
inline constexpr std::size_t kStBmpRecHeadSize = 16; // then the picture
inline constexpr std::size_t kActBmpStatesOffset = 26;
inline constexpr std::size_t kScaleRecHeadSize = 29; // then the picture
inline constexpr std::size_t kMsgTxtFontOffset = 30;
inline constexpr std::size_t kLightFontOffset = 33;
inline constexpr std::size_t kMetrolRecHeadSize = 18; // then the picture

// The state value word that records store: the state's value when the state
// mode takes states from a value or a bit of a word, else 0.
std::uint32_t StateValueWord(std::uint8_t stateMode, const std::vector<std::uint32_t>& values, std::size_t state);

// The name a record stores for an object's image font after the font check:
// single-byte text with its terminating zero.
QByteArray StoredFontName(gfx::Font& font);

std::size_t AppendStTxtRecord(std::vector<std::uint8_t>& out, TStTxt& obj);
std::size_t AppendStBmpRecord(std::vector<std::uint8_t>& out, const TStBmp& obj);
std::size_t AppendActBmpRecord(std::vector<std::uint8_t>& out, const TActBmp& obj);
std::size_t AppendScaleRecord(std::vector<std::uint8_t>& out, const TScale& obj);
std::size_t AppendMsgTxtRecord(std::vector<std::uint8_t>& out, TMsgTxt& obj);
std::size_t AppendLightRecord(std::vector<std::uint8_t>& out, TLight& obj);
std::size_t AppendMetrolRecord(std::vector<std::uint8_t>& out, const TMetrol& obj);

int WriteStTxtRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteStBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteActBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteScaleRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteMsgTxtRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteLightRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteMetrolRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
