#pragma once
// Stored records of the object kinds with a variable tail: static text, static
// and multi-state pictures, scale, message text, lamp and unit symbol. Behind
// the 14-byte head and the fixed fields they carry a font name, texts, state
// pictures, the rendered state texts and the packed object picture.
//
// Each Append* builds the whole record, length included, at the end of out
// and returns its length; 0 (and out unchanged) when the record cannot be
// stored: a count or length that does not fit its field, which would
// otherwise wrap and break the stream for every record behind it. Each
// Write* is the page writer's entry for its kind: it builds the record once
// and hands it to the sink at base, so a file and a memory buffer receive the
// same bytes; 0, and nothing written, for an object of another class or a
// record that cannot be stored.
//
// The static text, message text and lamp records run the font check on the
// object's image font before they store its name, so the object may come out
// with another font; nothing else of an object changes.
#include "objects/bigendian.h"

#include <QByteArray>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct TRecDevRef;
class TKaObj;
class TStTxt;
class TStBmp;
class TActBmp;
class TScale;
class TMsgTxt;
class TLight;
class TMetrol;
namespace gfx {
class Bitmap;
struct Font;
} // namespace gfx
namespace ka {
class RecordSink;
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

// Builds one object record at the end of a buffer: the page head of the
// object with its length left 0, then fields and blocks appended in order.
// Every 16-bit count goes through Count, which remembers when one does not
// fit; Finish then drops the record instead of storing a wrapped count.
class ObjRecordBuilder {
public:
    ObjRecordBuilder(std::vector<std::uint8_t>& out, const TKaObj& obj);

    std::size_t Offset() const { return out_.size() - start_; } // within the record
    void U8(std::uint32_t v) { w_.U8(v); }
    void U16(std::uint32_t v) { w_.U16(v); } // low 16 bits of a value
    void U32(std::uint32_t v) { w_.U32(v); }
    void Zeros(std::size_t n) { w_.Zeros(n); }
    void Bytes(std::span<const std::uint8_t> bytes) { w_.Bytes(bytes); }
    // A BE16 count or size; one above 65535 makes the record unstorable.
    void Count(std::size_t n);
    // Rewrite a BE16 count or field at an offset of the record.
    void CountAt(std::size_t offset, std::size_t n);
    void U16At(std::size_t offset, std::uint32_t v) { w_.PutU16At(start_ + offset, v); }
    // A 1-byte state count; one above 255 makes the record unstorable.
    void StateCount(std::size_t n);

    // The 9-byte stored device reference.
    void RefBlock(const TRecDevRef& ref);
    // BE16 n, then the n bytes of a packed picture.
    void PictureBlock(std::span<const std::uint8_t> packed);
    // BE16 width, BE16 height, then the picture block of the picture packed
    // in the panel format; a missing picture stores 0 x 0 and no bytes.
    void StatePictureBlock(const gfx::Bitmap* picture);
    // BE16 2m, then the m UTF-16 units high byte first.
    void TextBlock(QStringView text);
    // BE16 width, BE16 height, then the picture block of the rendered text.
    void RenderedTextBlock(int width, int height, std::span<const std::uint8_t> packed);

    // Writes the length at offset 2 and returns it; 0, and the record taken
    // off the buffer again, when a count or the length does not fit.
    std::size_t Finish();

private:
    std::vector<std::uint8_t>& out_;
    ka::BEWriter w_;
    std::size_t start_;
    bool fits_ = true;
};

// The state value word that records store: the state's value when the state
// mode takes states from a value or a bit of a word, else 0.
std::uint32_t StateValueWord(std::uint8_t stateMode, const std::vector<std::uint32_t>& values, std::size_t state);

// The name a record stores for an object's image font after the font check:
// single-byte text with its terminating zero.
QByteArray StoredFontName(gfx::Font& font);

// ValType in the low nibble, the reverse-order flag in the high one.
std::uint8_t ValTypeOrderByte(std::uint8_t valType, std::uint8_t rangeOrder);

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

// Hands a built record to the sink at base and returns its length; 0, and
// nothing written, for an empty record (one that could not be stored).
int PutRecord(ka::RecordSink& sink, std::uint32_t base, std::span<const std::uint8_t> record);

} // namespace prj
