#pragma once
// Stored records of the object kinds with a variable tail: static text, static
// and multi-state pictures, scale, message text, lamp and unit symbol. Behind
// the 14-byte head and the fixed fields they carry a font name, texts, state
// pictures, the rendered state texts and the packed object picture. Append*
// and Write* return what objrecordbuilder.h says.
//
// The static text, message text and lamp records store the name of the
// object's image font as it is: the font check runs before, where objects
// are put on a page (PrepareObjForStore).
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

// The state value word that records store: the state's value when the state
// mode takes states from a value or a bit of a word, else 0.
std::uint32_t StateValueWord(std::uint8_t stateMode, const std::vector<std::uint32_t>& values, std::size_t state);

// The name a record stores for an object's image font: single-byte text with
// its terminating zero.
QByteArray StoredFontName(const gfx::Font& font);

std::size_t AppendStTxtRecord(std::vector<std::uint8_t>& out, const TStTxt& obj);
std::size_t AppendStBmpRecord(std::vector<std::uint8_t>& out, const TStBmp& obj);
std::size_t AppendActBmpRecord(std::vector<std::uint8_t>& out, const TActBmp& obj);
std::size_t AppendScaleRecord(std::vector<std::uint8_t>& out, const TScale& obj);
std::size_t AppendMsgTxtRecord(std::vector<std::uint8_t>& out, const TMsgTxt& obj);
std::size_t AppendLightRecord(std::vector<std::uint8_t>& out, const TLight& obj);
std::size_t AppendMetrolRecord(std::vector<std::uint8_t>& out, const TMetrol& obj);

int WriteStTxtRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteStBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteActBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteScaleRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteMsgTxtRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteLightRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);
int WriteMetrolRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

} // namespace prj
