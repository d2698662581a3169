/*
 * Moves page content between live objects and byte streams in both directions. Loading and pasting
 * share Read, which creates, fixes up, screens and attaches each object as the stream reader
 * delivers it; they differ in the read mode and in what is done with each placed object. Storing
 * compiles the page into a fresh buffer and swaps it into the project's record. The rest words the
 * report of losses and frames streams for the clipboard.
 */
#include "pageload.h"

#include "model/projectmodel.h"
#include "objects/recordwalker.h"
#include "project/loadfixup.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"
#include "project/pagewriter.h"
#include "project/projectsave.h"
#include "ui/uiprompt.h"

#include <QtEndian>

namespace prj {

namespace {

constexpr std::size_t kBlockLengthSize = 4;

// Left at most W and top at most H: an object cut back to the screen stays,
// one that starts beyond it goes.
bool OnScreen(const THmPageData& page, const TKaObj& obj)
{
    return obj.Left() <= ScreenExtentWidth(page) && obj.Top() <= ScreenExtentHeight(page);
}

// Size from the picture and the zoom, selection region, picture redrawn, on
// top of the page.
TKaObj& Attach(THmPageData& page, std::unique_ptr<TKaObj> obj)
{
    // A zoom below 1 counts as 1, so the object cannot shrink to nothing. A 40 x 20 picture at
    // zoom 2 gets bounds of 80 x 40.
    const int zoom = std::max(page.Zoom, 1);
    obj->SetBounds(obj->Left(), obj->Top(), obj->Bmp.Width() * zoom, obj->Bmp.Height() * zoom);
    obj->RecordSelRgn();
    obj->BmpRePaint();
    page.Objects.push_back(std::move(obj));
    // The reference stays good while more objects are added, because growth of the vector moves
    // the owning pointers and not the objects.
    return *page.Objects.back();
}

// Objects come from the factory of the page, each fixed up as soon as it is
// read; those beyond the screen are counted and dropped.
template <typename Place>
PageLoadResult Read(THmPageData& page, std::span<const std::uint8_t> stream, const ConverterTable* table,
    PageReadMode mode, Place place)
{
    std::size_t outside = 0;
    const ObjCreator create = [&page](TKaObjType code) { return CreateObj(page, code); };
    // The screen test comes after both fix-ups and so judges the position they leave. The sink
    // owns the object, so one that is not attached is destroyed when the sink returns.
    const ObjSink sink = [&](std::unique_ptr<TKaObj> obj) {
        FixObjAfterLoad(page, *obj);
        PrepareObjForStore(*obj);
        if (OnScreen(page, *obj))
            place(Attach(page, std::move(obj)));
        else
            ++outside;
    };
    PageLoadResult result = table ? ReadPageStream(stream, *table, page, create, sink, mode)
                                  : ReadPageStream(stream, page, create, sink, mode);
    // The sink counts these while the stream is read, so the total is known only now.
    result.OutsideScreen = outside;
    return result;
}

PageLoadResult Load(THmPageData& page, std::span<const std::uint8_t> stream, const ConverterTable* table)
{
    return Read(page, stream, table, PageReadMode::Load, [](TKaObj&) {}); // placed unselected
}

PageLoadResult Paste(
    THmPageData& page, std::span<const std::uint8_t> stream, bool selectPasted, const ConverterTable* table)
{
    // This has to happen before the read, which selects each pasted object as it is placed.
    page.ClearSelection();
    page.Pasting = 1;
    // Each placed object overwrites CurObj, so the last one remains. If none is placed, CurObj
    // keeps its earlier value.
    PageLoadResult result = Read(page, stream, table, PageReadMode::Paste, [&](TKaObj& obj) {
        if (selectPasted)
            page.Select(obj);
        page.CurObj = &obj;
    });
    page.Pasting = 0;
    return result;
}

} // namespace

PageLoadResult LoadObjects(THmPageData& page, std::span<const std::uint8_t> stream)
{
    return Load(page, stream, nullptr);
}

PageLoadResult LoadObjects(THmPageData& page, std::span<const std::uint8_t> stream, const ConverterTable& table)
{
    return Load(page, stream, &table);
}

PageLoadResult PasteObjects(THmPageData& page, std::span<const std::uint8_t> stream, bool selectPasted)
{
    return Paste(page, stream, selectPasted, nullptr);
}

PageLoadResult PasteObjects(
    THmPageData& page, std::span<const std::uint8_t> stream, bool selectPasted, const ConverterTable& table)
{
    return Paste(page, stream, selectPasted, &table);
}

PageStoreResult StoreObjects(THmPageData& page)
{
    // The page number must lie in the list and its entry must not be null, as the record is
    // dereferenced below.
    auto& records = Gorm().PageRecs;
    if (page.PageNo < 0 || std::size_t(page.PageNo) >= records.size() || !records[std::size_t(page.PageNo)])
        return {ka::Result::Failed(QStringLiteral("Page %1 has no page record; it is not stored.").arg(page.PageNo))};
    // The page is compiled into a local buffer, so a failed write leaves the stored stream
    // untouched.
    std::vector<std::uint8_t> stream;
    const PageWriteResult written = WritePageData(page, stream, 0, ObjList::Objects);
    if (!written.Outcome)
        return {ka::Result::Failed(
            QStringLiteral("Page %1 could not be compiled; its record is unchanged.").arg(page.PageNo))};
    stream.resize(written.End);
    PgDataStr& record = *records[std::size_t(page.PageNo)];
    record.Data = std::move(stream);
    Gorm().CurPageRec = &record;
    // Refused objects do not make the store fail; the caller learns of them only from this count.
    return {{}, record.Data.size(), written.Refused};
}

namespace {

QString& ScopedRecordsFile()
{
    static QString file;
    return file;
}

} // namespace

// The old name is saved in the initializer, before the body replaces it. Scopes can therefore
// nest, provided they end in reverse order: the inner one gives the outer one's file back.
PageRecordsFileScope::PageRecordsFileScope(const QString& file) : previous_(ScopedRecordsFile())
{
    ScopedRecordsFile() = file;
}

PageRecordsFileScope::~PageRecordsFileScope() { ScopedRecordsFile() = previous_; }

void ReportPageLoad(const PageLoadResult& result, int pageNo)
{
    // The file of a live PageRecordsFileScope takes precedence over the project's path. With
    // neither, the message names the page alone.
    QString file = ScopedRecordsFile();
    if (file.isEmpty() && Gorm().HasProjFile)
        file = CurrentProjectPath();
    const QString page = QStringLiteral("Page %1").arg(pageNo);
    ReportPageLoad(result, file.isEmpty() ? page : QStringLiteral("%1 of \"%2\"").arg(page, file));
}

void ReportPageLoad(const PageLoadResult& result, const QString& where)
{
    if (result.Read.Ok && result.Damaged == 0 && result.OutsideScreen == 0)
        return;
    QString text = QStringLiteral("%1: %2 damaged record(s) could not be read and were left out; "
                                  "%3 object(s) beyond the screen were dropped.")
                       .arg(where)
                       .arg(result.Damaged)
                       .arg(result.OutsideScreen);
    if (!result.Read.Ok)
        text += u'\n' + result.Read.Error;
    ui::ShowWarning(text);
}

// The prefix counts the stream without itself: 300 bytes give a block of 304 that starts with 2C
// 01 00 00.
std::vector<std::uint8_t> ClipboardBlock(std::span<const std::uint8_t> stream)
{
    std::vector<std::uint8_t> block(kBlockLengthSize + stream.size());
    qToLittleEndian(std::uint32_t(stream.size()), block.data());
    std::copy(stream.begin(), stream.end(), block.begin() + kBlockLengthSize);
    return block;
}

// The stream handed back is a view into block, not a copy, so the block's bytes must outlive it.
ka::Result ClipboardStream(std::span<const std::uint8_t> block, std::span<const std::uint8_t>& stream)
{
    stream = {};
    if (block.size() < kBlockLengthSize)
        return ka::Result::Failed(QStringLiteral("The clipboard holds no page data length; nothing is pasted."));
    const auto length = qFromLittleEndian<std::uint32_t>(block.data());
    // The size test above keeps this subtraction from wrapping. A block of 10 bytes can hold a
    // stream of at most 6.
    if (length > block.size() - kBlockLengthSize)
        return ka::Result::Failed(
            QStringLiteral("The clipboard data is shorter than its length says; nothing is pasted."));
    const std::span<const std::uint8_t> framed = block.subspan(kBlockLengthSize, length);
    // The whole framing is checked before anything is pasted: a paste that
    // stopped half-way would leave a page the user did not ask for.
    ka::RecordWalker walker(framed);
    ka::StreamRecord rec;
    // The loop body is empty because only the walk matters. Next also returns false at a badly
    // framed record, and AtEnd tells that apart from a finished stream.
    while (walker.Next(rec)) {
    }
    if (!walker.AtEnd())
        return ka::Result::Failed(QStringLiteral("The clipboard data is damaged; nothing is pasted."));
    stream = framed;
    return {};
}

} // namespace prj
