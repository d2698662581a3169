#pragma once
// The record stream of a boot screen or user-menu screen: static texts,
// static pictures and shapes, one record after the other, the same bytes
// into a file at a position or into a growing memory buffer (store, undo,
// clipboard). Objects of other kinds are left out. Also the screen packed
// for the panel: rendered at zoom 1 and packed in 8-row bands.
#include "objects/kaobj.h"
#include "objects/recordsink.h"
#include "objects/result.h"
#include "platform/gfx/bitmap.h"
#include "project/pagestreamreader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QIODevice;
class TStTxt;

namespace prj {

// The static text record: head, frame, direction, alignments, the text area
// (font name and every line, each ended by a zero, in the current code page;
// when a line does not survive that code page, or would read back in the
// other form, every line goes in the UTF-16 form instead), then the packed
// picture. Returns its length; 0, and nothing written, when the record would
// not fit its 16-bit fields.
int WriteImageStTxtRecord(const TStTxt& obj, ka::RecordSink& sink, std::uint32_t base);
// The static picture record: head, then the packed picture.
int WriteImageStBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base);

struct ImageWriteResult {
    ka::Result Outcome; // failed when the target refused bytes
    std::uint32_t End = 0; // offset just behind the last record
    std::size_t Refused = 0; // objects of a kept kind whose record could not be stored
};

// Writes the records of list, in list order, from offset on.
ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, ka::RecordSink& sink, std::uint32_t offset);
ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, QIODevice& file, std::uint32_t offset);
ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, std::vector<std::uint8_t>& buffer,
    std::uint32_t offset);
// The objects of an owning list, in order, for the writers above.
std::vector<TKaObj*> ObjPointers(const std::vector<std::unique_ptr<TKaObj>>& objects);

// A static text, static picture or shape from the object factory, at zoom;
// nullptr for any other code.
std::unique_ptr<TKaObj> CreateImageObj(TKaObjType type, int zoom);

// Reads the objects of a screen's record stream and appends them to objects,
// deselected, each sized from its picture at zoom with its region recorded
// and its picture redrawn. Records of other kinds (page records, other
// objects) are skipped; the one walker stops at damaged framing.
PageLoadResult LoadImageObjects(std::vector<std::unique_ptr<TKaObj>>& objects, int zoom,
    std::span<const std::uint8_t> stream);
PageLoadResult LoadImageObjects(std::vector<std::unique_ptr<TKaObj>>& objects, int zoom,
    std::span<const std::uint8_t> stream, const ConverterTable& table);

// Renders objects onto image at zoom 1 (the screen times the grid's dot
// size, white; shapes ANDed, the others opaque), packs it at the dot size
// into buffer from offset on (the buffer grows as needed) and returns the
// offset behind it: ceil(screen height / 8) x screen width bytes.
std::size_t BuildMonoImage(const std::vector<std::unique_ptr<TKaObj>>& objects, gfx::Bitmap& image,
    std::vector<std::uint8_t>& buffer, std::size_t offset);

} // namespace prj
