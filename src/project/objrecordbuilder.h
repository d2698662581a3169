#pragma once
// Builds one stored record of a page data stream at the end of a buffer: an
// object record behind its 14-byte head, or a page record behind its BE16
// code; in both the BE16 length at offset 2 is filled in last.
//
// The record writers build a record once and hand it to a sink, so a file and
// a memory buffer receive the same bytes. A writer's Append* returns the
// record's length, or 0 (out unchanged) when the record cannot be stored:
// what the readers would refuse (the limits of recordlayout.h and
// TObjRecHead), such as a count, length or head bound that does not fit its
// field and would otherwise wrap and break the stream for every record
// behind it. Its Write* is the page writer's entry for its kind: 0, and
// nothing written, for an object of another class or a record that cannot
// be stored. Writers read the object and never change it.
#include "objects/bigendian.h"
#include "objects/kaobjtype.h"
#include "objects/objrechead.h"
#include "objects/recdevref.h"

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TKaObj;
namespace gfx {
class Bitmap;
}
namespace ka {
class RecordSink;
}

namespace prj {

// Fields and blocks are appended in order. Every 16-bit count goes through
// Count, which remembers when one does not fit; Finish then drops the record
// instead of storing a wrapped count.
class ObjRecordBuilder {
public:
    // An object record: the page head of obj with its length left 0; a
    // bound of the head outside 16 bits makes the record unstorable.
    ObjRecordBuilder(std::vector<std::uint8_t>& out, const TKaObj& obj);
    // A page record: its code and a length left 0.
    ObjRecordBuilder(std::vector<std::uint8_t>& out, TPanelRecCode code);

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
    // Widen the head's right and bottom bounds to cover a picture of width x
    // height (TObjRecHead::CoverPicture); bounds it cannot cover make the
    // record unstorable.
    void CoverPicture(int width, int height);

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
    // off the buffer again, when a count, the length or the head's bounds
    // do not fit.
    std::size_t Finish();

private:
    TObjRecHead Head() const;

    std::vector<std::uint8_t>& out_;
    ka::BEWriter w_;
    std::size_t start_;
    bool object_ = false;
    bool fits_ = true;
};

// Hands a built record to the sink at base and returns its length; 0, and
// nothing written, for an empty record (one that could not be stored).
int PutRecord(ka::RecordSink& sink, std::uint32_t base, std::span<const std::uint8_t> record);

// The Write* of a kind: append(out, T&) builds the record of obj when it is a
// T, and the record goes to the sink at base.
// ValType in the low nibble, the reverse-order flag in the high one.
std::uint8_t ValTypeOrderByte(std::uint8_t valType, std::uint8_t rangeOrder);

template <typename T, typename Append>
int WriteRecordAs(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base, Append append)
{
    const T* typed = dynamic_cast<const T*>(&obj);
    if (!typed)
        return 0;
    std::vector<std::uint8_t> record;
    append(record, *typed);
    return PutRecord(sink, base, record);
}

} // namespace prj
