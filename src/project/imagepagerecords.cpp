/*
 * Turns a screen's objects into a chain of records, reads such a chain back, and packs the drawn
 * screen for the panel. WriteImageObjRecs picks the writer by object type and moves its position
 * on by the length that writer returns, 0 meaning refused. The text and picture writers build
 * their body in memory and pass it to WriteRecord, which puts the head in front. Loading goes the
 * other way through ReadPageStream, with callbacks that create and place the objects.
 */
#include "imagepagerecords.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"
#include "objects/recordlayout.h"
#include "objects/sttxt.h"
#include "objects/textarea.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"
#include "project/pagewriter.h"
#include "project/prntmp.h"
#include "objects/valuetext.h"
#include "project/stateobjrecords.h"

#include <algorithm>
#include <optional>

namespace prj {

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const QByteArray& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

void AppendBE16(Bytes& out, std::size_t v)
{
    std::uint8_t b[2];
    ka::PutBE16(b, std::uint32_t(v));
    out.insert(out.end(), b, b + 2);
}

// Every line in the current code page, each ended by a zero; none when a
// line does not come back unchanged (a character the code page lacks, or a
// zero inside it).
std::optional<Bytes> SingleByteLineBytes(const std::vector<TTextItem>& lines)
{
    Bytes out;
    for (const TTextItem& line : lines) {
        // Zero ends a line in this form, so one inside the text would split the line on reading.
        if (line.text.contains(QChar(0)))
            return std::nullopt;
        const std::optional<QByteArray> ansi = ka::WideToAnsiText(line.text);
        if (!ansi)
            return std::nullopt;
        // Converting back catches a character that the code page replaced with a similar one.
        const std::optional<QString> back = ka::AnsiToWideText(
            std::span(reinterpret_cast<const std::uint8_t*>(ansi->constData()), std::size_t(ansi->size())));
        if (!back || *back != line.text)
            return std::nullopt;
        Append(out, *ansi);
        out.push_back(0);
    }
    return out;
}

// Each line gets two counts and then its text. The first count covers the second one as well: a
// text of 4 bytes is stored with the counts 6 and 4 and takes 8 bytes.
Bytes WideLineBytes(const std::vector<TTextItem>& lines)
{
    Bytes out;
    for (const TTextItem& line : lines) {
        Bytes text;
        ka::WideToBytesBE(line.text, text);
        AppendBE16(out, text.size() + 2);
        AppendBE16(out, text.size());
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

// Head by the page writer's rule, then body, then the record's length.
int WriteRecord(const TKaObj& obj, const Bytes& body, ka::RecordSink& sink, std::uint32_t base)
{
    const std::size_t length = ka::layout::kHeadSize + body.size();
    // Checked before the first write, so a refused record leaves the target as it was.
    if (length > ka::layout::kMaxRecordLength || !obj.RecHeadInRange())
        return 0;
    WriteObjHeader(obj, sink, base);
    sink.WriteAt(base + ka::layout::kHeadSize, body);
    // The length counts head and body: a 20-byte body behind the 14-byte head stores 34. Results
    // of the writes are not looked at here; CheckedSink remembers a failure for the caller.
    std::uint8_t len[2];
    ka::PutBE16(len, std::uint32_t(length));
    sink.WriteAt(base + ka::layout::kLengthAt, len);
    return int(length);
}

// Tells whether the target refused any write.
class CheckedSink : public ka::RecordSink {
public:
    explicit CheckedSink(ka::RecordSink& target) : target_(target) {}
    bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) override
    {
        const bool ok = target_.WriteAt(pos, bytes);
        // The first failing position is kept, as later failures often just follow from it.
        if (!ok && failedAt_ < 0)
            failedAt_ = std::int64_t(pos);
        return ok;
    }
    std::int64_t FailedAt() const { return failedAt_; }

private:
    ka::RecordSink& target_;
    std::int64_t failedAt_ = -1;
};

} // namespace

int WriteImageStTxtRecord(const TStTxt& obj, ka::RecordSink& sink, std::uint32_t base)
{
    const Bytes picture = obj.BmpData();
    const QByteArray font = StoredFontName(obj.Bmp.canvas().font);
    Bytes lines;
    // The single-byte form is taken only if the reader would recognise it. "AB" is stored as 41 42
    // 00, so the reader's test gets 0x4142 as the first word. The picture count appended to the
    // probe also keeps that two-byte read inside the buffer when there are no lines.
    if (std::optional<Bytes> single = SingleByteLineBytes(obj.Lines)) {
        // The reader decides by the lines and the picture count behind them.
        Bytes probe = *single;
        AppendBE16(probe, picture.size());
        if (ka::SingleByteLines(std::span(probe).first(single->size()), ka::GetBE16(probe.data())))
            lines = std::move(*single);
    }
    // Each line adds at least its ending zero, so empty bytes for a text that has lines mean the
    // single-byte form was turned down.
    if (lines.empty() && !obj.Lines.empty())
        lines = WideLineBytes(obj.Lines);

    // The area count covers font name and lines together: 6 and 9 bytes are stored as 15. It and
    // the picture size each have to fit a count field.
    const std::size_t area = std::size_t(font.size()) + lines.size();
    if (area > ka::layout::kMaxCount || picture.size() > ka::layout::kMaxCount)
        return 0;
    Bytes body{obj.ObjFrame, obj.TxtDir, obj.TxtHPos, obj.TxtVPos};
    AppendBE16(body, area);
    Append(body, font);
    body.insert(body.end(), lines.begin(), lines.end());
    AppendBE16(body, picture.size());
    body.insert(body.end(), picture.begin(), picture.end());
    return WriteRecord(obj, body, sink, base);
}

int WriteImageStBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    const Bytes picture = obj.BmpData();
    if (picture.size() > ka::layout::kMaxCount)
        return 0;
    Bytes body;
    AppendBE16(body, picture.size());
    body.insert(body.end(), picture.begin(), picture.end());
    return WriteRecord(obj, body, sink, base);
}

// A refused record takes no room, and the next one starts at the same position. From offset 100,
// results of 34, 0 and 50 give End 184 and Refused 1.
ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, ka::RecordSink& target, std::uint32_t offset)
{
    CheckedSink sink(target);
    ImageWriteResult result;
    std::uint32_t pos = offset;
    for (TKaObj* obj : list) {
        if (!obj)
            continue;
        int length = 0;
        switch (obj->ObjType) {
        case otStaticText:
            // An object with the text code but another class keeps length 0 and is counted as
            // refused.
            if (const auto* txt = dynamic_cast<const TStTxt*>(obj))
                length = WriteImageStTxtRecord(*txt, sink, pos);
            break;
        case otStaticPicture: length = WriteImageStBmpRecord(*obj, sink, pos); break;
        case otShape: length = obj->ObjTempChx(sink, pos); break;
        // This continues the object loop, so a skipped kind is not counted as refused.
        default: continue; // no other kind lives on these screens
        }
        if (length > 0)
            pos += std::uint32_t(length);
        else
            ++result.Refused;
    }
    result.End = pos;
    // A failed write does not stop the loop, so End alone does not prove success; Outcome has to
    // be checked too.
    if (sink.FailedAt() >= 0)
        result.Outcome = ka::Result::Failed(
            QStringLiteral("The screen could not be written at offset %1.").arg(sink.FailedAt()),
            std::size_t(sink.FailedAt()));
    return result;
}

ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, QIODevice& file, std::uint32_t offset)
{
    ka::FileRecordSink sink(file);
    return WriteImageObjRecs(list, sink, offset);
}

ImageWriteResult WriteImageObjRecs(std::span<TKaObj* const> list, std::vector<std::uint8_t>& buffer,
    std::uint32_t offset)
{
    ka::MemoryRecordSink sink(buffer);
    return WriteImageObjRecs(list, sink, offset);
}

// The pointers do not own the objects and are valid only while the list keeps them. Empty entries
// stay as null, which WriteImageObjRecs skips.
std::vector<TKaObj*> ObjPointers(const std::vector<std::unique_ptr<TKaObj>>& objects)
{
    std::vector<TKaObj*> out;
    out.reserve(objects.size());
    for (const std::unique_ptr<TKaObj>& obj : objects)
        out.push_back(obj.get());
    return out;
}

std::unique_ptr<TKaObj> CreateImageObj(TKaObjType type, int zoom)
{
    if (type != otStaticText && type != otStaticPicture && type != otShape)
        return nullptr;
    // The page is a temporary that carries the zoom to the factory; values below 1 count as 1.
    THmPageData page;
    page.Zoom = std::max(zoom, 1);
    return CreateObj(page, type);
}

namespace {

PageLoadResult LoadImage(std::vector<std::unique_ptr<TKaObj>>& objects, int zoom,
    std::span<const std::uint8_t> stream, const ConverterTable* table)
{
    // Limited here as well, because the zoom also multiplies the bounds below, where 0 would give
    // an object no size.
    zoom = std::max(zoom, 1);
    THmPageData scratch; // page records are skipped; nothing lands here
    const ObjCreator create = [zoom](TKaObjType code) { return CreateImageObj(code, zoom); };
    const ObjSink place = [&objects, zoom](std::unique_ptr<TKaObj> obj) {
        PrepareObjForStore(*obj);
        // Position is kept and the size comes from the picture: 40 x 16 dots at zoom 2 become 80 x
        // 32. This comes before the region is recorded and the picture redrawn, so both follow the
        // final size.
        obj->SetBounds(obj->Left(), obj->Top(), obj->Bmp.Width() * zoom, obj->Bmp.Height() * zoom);
        obj->RecordSelRgn();
        obj->BmpRePaint();
        objects.push_back(std::move(obj));
    };
    // A null table selects the reader without conversion; the rest is the same for both loaders.
    return table ? ReadPageStream(stream, *table, scratch, create, place, PageReadMode::Paste)
                 : ReadPageStream(stream, scratch, create, place, PageReadMode::Paste);
}

} // namespace

PageLoadResult LoadImageObjects(std::vector<std::unique_ptr<TKaObj>>& objects, int zoom,
    std::span<const std::uint8_t> stream)
{
    return LoadImage(objects, zoom, stream, nullptr);
}

PageLoadResult LoadImageObjects(std::vector<std::unique_ptr<TKaObj>>& objects, int zoom,
    std::span<const std::uint8_t> stream, const ConverterTable& table)
{
    return LoadImage(objects, zoom, stream, &table);
}

std::size_t BuildMonoImage(const std::vector<std::unique_ptr<TKaObj>>& objects, gfx::Bitmap& image,
    std::vector<std::uint8_t>& buffer, std::size_t offset)
{
    RenderObjects(image, objects);
    // A screen of 128 x 60 needs 8 bands, the last one partly used, which makes 1024 bytes.
    const std::size_t size = ka::PanelBitmapSize(std::max(KaType().ScreenWidth, 0), std::max(KaType().ScreenHeight, 0));
    // The buffer only grows: bytes before offset, and those behind the image in a longer buffer,
    // are kept. The resize must come before subspan, which needs the whole range to exist.
    if (buffer.size() < offset + size)
        buffer.resize(offset + size, 0);
    ka::PackPanelBitmap(image, std::max(Gorm().GridWidth, 1), std::max(Gorm().GridHeight, 1),
        std::span(buffer).subspan(offset, size));
    return offset + size;
}

} // namespace prj
