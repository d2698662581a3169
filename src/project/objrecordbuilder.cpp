/*
 * Appends one binary record to a caller's byte vector, and writes finished records to a sink. A
 * constructor puts down the head with length 0, the block methods add the body, and Finish fills
 * in the length or takes the record out again. A value that does not fit just clears fits_, so
 * callers need to check only the result of Finish.
 */
#include "objrecordbuilder.h"

#include "objects/kaobj.h"
#include "objects/objrechead.h"
#include "objects/recordlayout.h"
#include "objects/recordsink.h"
#include "objects/statelists.h"
#include "objects/valuetext.h"

#include <algorithm>

namespace prj {

using namespace ka::layout;

ObjRecordBuilder::ObjRecordBuilder(std::vector<std::uint8_t>& out, const TKaObj& obj)
    : out_(out), w_(out), start_(out.size()), object_(true), fits_(obj.RecHeadInRange())
{
    TObjRecHead head = obj.PageRecHead();
    head.Length = 0;
    // Make room first: resizing can move the vector's storage, so the pointer for Encode is taken
    // afterwards.
    out_.resize(start_ + ka::layout::kHeadSize);
    head.Encode(out_.data() + start_);
}

ObjRecordBuilder::ObjRecordBuilder(std::vector<std::uint8_t>& out, TPanelRecCode code)
    : out_(out), w_(out), start_(out.size())
{
    w_.U16(std::uint16_t(code));
    w_.U16(0);
}

void ObjRecordBuilder::Count(std::size_t n)
{
    // An oversized count is still written, so building goes on as usual; Finish then drops the
    // record.
    if (n > kMaxCount)
        fits_ = false;
    U16(std::uint32_t(n));
}

// Fills in a count field written earlier, for when the number is known only later.
void ObjRecordBuilder::CountAt(std::size_t offset, std::size_t n)
{
    if (n > kMaxCount)
        fits_ = false;
    U16At(offset, std::uint32_t(n));
}

// The number of state blocks that follow, so a reader that takes it as the
// count finds every block, even on an object whose count field has drifted
// from its lists.
void ObjRecordBuilder::StateCount(std::size_t n)
{
    if (n > kMaxStates)
        fits_ = false;
    U8(std::uint32_t(n));
}

void ObjRecordBuilder::CoverPicture(int width, int height)
{
    TObjRecHead head = Head();
    if (!head.CoverPicture(width, height))
        fits_ = false;
    // Head() returned a decoded copy, so the changed edges must be written back into the bytes.
    U16At(kHeadRightAt, head.X1);
    U16At(kHeadBottomAt, head.Y1);
}

// Decodes from the output bytes, so edges changed by CoverPicture are seen by the check in Finish.
TObjRecHead ObjRecordBuilder::Head() const
{
    TObjRecHead head;
    head.Decode(std::span(out_).subspan(start_));
    return head;
}

void ObjRecordBuilder::RefBlock(const TRecDevRef& ref)
{
    std::uint8_t bytes[TRecDevRef::kSize];
    ref.Encode(bytes);
    Bytes(bytes);
}

void ObjRecordBuilder::PictureBlock(std::span<const std::uint8_t> packed)
{
    Count(packed.size());
    Bytes(packed);
}

void ObjRecordBuilder::StatePictureBlock(const gfx::Bitmap* picture)
{
    if (!picture) {
        // Stands for width, height and data size, three 16-bit zeros.
        Zeros(6);
        return;
    }
    Count(std::size_t(std::max(0, picture->Width())));
    Count(std::size_t(std::max(0, picture->Height())));
    // Sized by the count and zero-filled, so the count and the bytes agree
    // whatever the packer leaves out.
    std::vector<std::uint8_t> packed(std::size_t(std::max(0, TStateLists::ActBmpSizeGet(*picture))), 0);
    if (!packed.empty())
        TStateLists::ActBmpDataGet(packed, *picture);
    PictureBlock(packed);
}

void ObjRecordBuilder::TextBlock(QStringView text)
{
    std::vector<std::uint8_t> bytes;
    ka::WideToBytesBE(text, bytes);
    // The count written is the number of converted bytes, not of characters.
    PictureBlock(bytes);
}

void ObjRecordBuilder::RenderedTextBlock(int width, int height, std::span<const std::uint8_t> packed)
{
    Count(std::size_t(std::max(0, width)));
    Count(std::size_t(std::max(0, height)));
    PictureBlock(packed);
}

std::size_t ObjRecordBuilder::Finish()
{
    const std::size_t length = Offset();
    if (!fits_ || length > kMaxRecordLength || (object_ && !Head().BoundsFitARecord())) {
        // Cutting back to start_ removes this record alone; bytes already in the vector before it
        // stay.
        out_.resize(start_);
        return 0;
    }
    U16At(kLengthAt, std::uint32_t(length));
    return length;
}

// Returns the bytes written, 0 for an empty record, which leaves the sink untouched.
int PutRecord(ka::RecordSink& sink, std::uint32_t base, std::span<const std::uint8_t> record)
{
    if (record.empty())
        return 0;
    sink.WriteAt(base, record);
    return int(record.size());
}

std::uint8_t ValTypeOrderByte(std::uint8_t valType, std::uint8_t rangeOrder)
{
    // Any order value not 0 means reversed; one beyond a nibble keeps that.
    const std::uint8_t order = std::min<std::uint8_t>(rangeOrder, 0x0F);
    // Type 3 with order 1 gives 0x13, and order 200 gives 0xF3. Without the limit, order 16 would
    // shift out of the byte and read as 0.
    return std::uint8_t((valType & 0x0F) | (order << 4));
}

} // namespace prj
