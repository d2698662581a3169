/*
 * Turns the project in memory into its files and back. Loading runs in two stages:
 * ReadProjectFiles gathers and checks the bytes in a TProjectFiles, then ApplyProjectFiles fills
 * the shared model from it, header first, then common area, pages, titles and start screen, before
 * pages are opened. Saving builds each file's bytes from the model, stages them in one file set
 * and commits them together. An unfinished earlier commit is completed before reading or writing.
 * The header, key-string and title layouts are written and read by paired functions here, so both
 * sides of a pair have to change together.
 */
#include "projectfile.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/panelfont.h"
#include "project/commonarea.h"
#include "project/pageload.h"
#include "project/panelimage.h"
#include "project/projcontainer.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace prj {

namespace {

// Byte offsets into the project header, shared by ApplyHeader and ProjectHeaderBytes. Moving one
// makes existing project files read wrongly.
constexpr std::size_t kEnableUdAt = 17;
constexpr std::size_t kDefStationAt = 18;
// The two references lie 18 bytes apart, of which PutExtRef fills the first 10: 19 to 28 and 37 to
// 46.
constexpr std::size_t kExtRefAt[2] = {19, 37};
constexpr std::size_t kPortForAllAt = 56;
constexpr std::size_t kStationForAllAt = 57;
// Each entry is six characters followed by a level byte. Entry 2 starts at 432 + 2 * 7 = 446 and
// has its level at 452. Ten entries end at 501, just before kCom1ParamAt, so an eleventh would
// overwrite the serial parameters.
constexpr std::size_t kPasswordsAt = 432;
constexpr std::size_t kPasswordStride = 7;
constexpr std::size_t kPasswordChars = 6;
constexpr std::size_t kCom1ParamAt = 502;
constexpr std::size_t kCom2ParamAt = 503;
constexpr std::size_t kDefPortAt = 504;
constexpr std::size_t kEnableUdAgainAt = 507;
constexpr std::size_t kDefStationAgainAt = 508;
constexpr std::size_t kSlaveModesAt = 509;
// The highest offset used here, so the header needs at least 512 bytes.
constexpr std::size_t kDpiAt = 511;

// The header always names these serial settings of the host link.
constexpr std::uint8_t kHeaderParityEven = 2;
constexpr std::uint8_t kHeaderStopBits = 1;
constexpr std::uint8_t kHeaderDataBits = 7;

constexpr std::uint32_t kOldestVersion = 90;
constexpr std::uint32_t kLastOldVersion = 100;

const QByteArray kTitleHead = QByteArrayLiteral("[Title]");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A header reference: address, device-name flag, station, spare, device
// code, port and the low byte of its value.
void PutExtRef(std::uint8_t* p, const TPLCValSetRec& ref, std::int32_t value)
{
    PutLE32(p, std::uint32_t(ref.Addr));
    p[4] = ref.UseDevName;
    p[5] = ref.Station;
    p[6] = ref.Spare;
    p[7] = ref.DevCode;
    p[8] = ref.Port;
    p[9] = std::uint8_t(value);
}

// Reverses PutExtRef. Only one byte of the value is stored, so it comes back in the range 0 to
// 255.
void GetExtRef(const std::uint8_t* p, TPLCValSetRec& ref, std::int32_t& value)
{
    ref.Addr = std::int32_t(GetLE32(p));
    ref.UseDevName = p[4] != 0;
    ref.Station = p[5];
    ref.Spare = p[6];
    ref.DevCode = p[7];
    ref.Port = p[8];
    value = p[9];
}

// Header steps of the reading, in the order their side effects need: the
// device table before the model, the model before the image buffer, the
// default station and port before the records are reset.
void ApplyHeader(const std::uint8_t* h)
{
    TProjectModel& g = Gorm();
    g.PlcType = std::int16_t(GetLE16(h));
    KaType().LoadDeviceTable();
    // Only the low four bits name the model; the upper bits of the stored word are masked off.
    g.MmiType = std::int16_t(GetLE16(h + kHeadModelAt) & 0x0F);
    g.DefPort = 0;
    KaType().LoadModelData();
    g.ViewMode = 3;
    AllocImageBuffer();
    g.FileVersion = FileVersionOf(GetLE32(h + kHeadVersionAt));
    g.LinkStation = h[kHeadStationAt];
    ProjectHost().SelectSerialPort(h[kHeadPortAt]);
    ProjectHost().ShowProjectModel();
    g.EnableUD = h[kEnableUdAt] != 0;
    g.DefStation = h[kDefStationAt];
    for (std::size_t r = 0; r < 2; ++r)
        GetExtRef(h + kExtRefAt[r], g.SysExtRefs[r], g.SysExtValues[r]);
    g.PortForAll = h[kPortForAllAt] != 0;
    g.StationForAll = h[kStationForAllAt] != 0;
    for (std::size_t i = 0; i < g.Passwords.size(); ++i) {
        const std::uint8_t* at = h + kPasswordsAt + kPasswordStride * i;
        // The six characters are copied as raw bytes, with no terminator in the file; the level
        // follows directly behind them.
        std::memcpy(g.Passwords[i].Password.data(), at, kPasswordChars);
        g.Passwords[i].Level = at[kPasswordChars];
    }
    g.Com1Param = h[kCom1ParamAt];
    g.Com2Param = h[kCom2ParamAt];
    g.DefPort = h[kDefPortAt];
    // EnableUD and DefStation stand in the header twice, and the later copy wins here.
    // ProjectHeaderBytes writes the same value to both places, so a change to the writing has to
    // cover both.
    g.EnableUD = h[kEnableUdAgainAt] != 0;
    g.DefStation = h[kDefStationAgainAt];
    // One byte holds both modes: the high half for Com1, the low half for Com2. 0x10 sets only
    // Com1Slave, 0x11 sets both, and any nonzero half counts as set.
    g.Com1Slave = (h[kSlaveModesAt] >> 4) != 0;
    g.Com2Slave = (h[kSlaveModesAt] & 0x0F) != 0;
    ResetProjectRecords(ResetMoment::ProjectRead);
    g.ProjDpi = h[kDpiAt];
}

// Reads the layout KeyStringBytes writes: four single bytes, then the codes. It does not check the
// length itself; ReadProjectFiles has already insisted on the exact file size.
void ApplyKeyString(const std::uint8_t* p)
{
    TProjectModel& g = Gorm();
    g.KeyStrStation = p[0];
    g.KeyStrPort = p[1];
    g.KeyStrStartChar = p[2];
    g.KeyStrEndChar = p[3];
    std::copy_n(p + 4, g.KeyStrCodes.size(), g.KeyStrCodes.begin());
}

// Copies into the image buffer what of bytes fits from start on.
void CopyIntoImage(std::uint32_t start, std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t>& image = Gorm().ImageBuf;
    // Without this test the subtraction below would wrap around for a start beyond the buffer.
    // With a buffer of 100 bytes and a start of 90, a 20-byte block has its first 10 bytes copied.
    if (start >= image.size())
        return;
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size() - start), image.begin() + start);
}

// A title as one line of the code page.
QByteArray TitleLine(QString title)
{
    // A line feed or NUL inside a title would end its line early when read back and shift the
    // later titles onto wrong pages.
    for (QChar& c : title)
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    // Text that cannot be converted gives an empty line rather than no line, which keeps the
    // following titles in step with their pages.
    return ka::WideToAnsiText(title).value_or(QByteArray());
}

// Bytes the code page cannot convert are taken as Latin-1, which has a character for every byte
// value, so a title is still shown.
QString TitleText(const QByteArray& line)
{
    const std::span<const std::uint8_t> bytes = AsBytes(line);
    return ka::AnsiToWideText(bytes).value_or(QString::fromLatin1(line));
}

// The titles onto the pages; pages beyond the file's lines get empty
// titles, lines beyond the pages are dropped, and either is told, naming
// the file, as are titles cut short.
void ApplyTitles(const TProjectFiles& files)
{
    std::vector<std::unique_ptr<PgDataStr>>& recs = Gorm().PageRecs;
    for (std::size_t i = 0; i < recs.size(); ++i)
        recs[i]->Title = i < files.Titles.size() ? TitleText(files.Titles[i]) : QString();
    // TitleCount covers the whole file, not just the titles kept. With 3 pages and 5 lines, three
    // titles are set and the warning names 5 and 3.
    if (files.TitleCount != recs.size())
        ui::ShowWarning(
            ui::MessageText(kMsgTitleCountDiffers).arg(files.TitlesFile).arg(files.TitleCount).arg(recs.size()));
    if (files.TitlesCut > 0)
        ui::ShowWarning(QStringLiteral("In the title file \"%1\", %2 of the titles are longer than %3 bytes and are "
                                       "cut. Check them and save the project.")
                            .arg(files.TitlesFile)
                            .arg(files.TitlesCut)
                            .arg(kMaxTitleBytes));
}

// The title file's lines, for the pages at most, each bounded; the rest
// counted. A missing or foreign file gives none.
void ReadTitles(TProjectFiles& files, std::size_t pages)
{
    QFile file(files.TitlesFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Set before the first line is checked, so a file with a foreign first line still reaches
    // ApplyTitles and its count check, whereas a missing file gives no warning.
    files.HasTitles = true;
    // The limit is one byte more than the expected text. At exactly 7 bytes, a longer line such as
    // "[Title]x" would be cut to "[Title]" and pass as a match.
    if (ReadTextLine(file, kTitleHead.size() + 1) != kTitleHead)
        return;
    while (files.Titles.size() < pages && !file.atEnd()) {
        bool cut = false;
        files.Titles.push_back(ReadTextLine(file, kMaxTitleBytes, &cut));
        files.TitlesCut += cut ? 1 : 0;
    }
    // Lines beyond the pages are counted without being kept: 3 titles read plus 2 remaining lines
    // give 5.
    files.TitleCount = files.Titles.size() + CountTextLines(file);
}

// The record bytes of a start-screen file; fails on a damaged one.
ka::Result StartScreenRecord(std::span<const std::uint8_t> file, const QString& path,
                             std::span<const std::uint8_t>& record)
{
    if (file.size() < kProjHeadSize + kSegmentHeadSize)
        return DamagedFile(path, file.size(), QStringLiteral("the start screen's segment is missing"));
    std::vector<TProjSegment> segments;
    if (ka::Result r = ReadSegments(file, kProjHeadSize, 0, segments); !r)
        return DamagedFile(path, r.ErrorOffset, r.Error);
    if (segments.size() != 1)
        return DamagedFile(path, segments[1].FileOffset, QStringLiteral("stray bytes follow the start screen"));
    // This is a view, not a copy: the file's bytes have to outlive the record.
    record = segments.front().Bytes;
    return {};
}

// A companion file that may be absent: exists tells whether it is there.
ka::Result ReadCompanion(const QString& path, QByteArray& bytes, bool& exists)
{
    exists = QFile::exists(path);
    // An absent file is a success with bytes left alone; a file that exists but cannot be read is
    // a failure.
    return exists ? ReadWholeFile(path, bytes) : ka::Result{};
}

// Opens the pages after a read: the first one, or for a project of an older
// version every one, each stored again so that its record holds the current
// format, with the image laid out anew behind a freshly compiled common area.
void OpenLoadedPages()
{
    TProjectModel& g = Gorm();
    // Current records need no rewriting, so opening the first page is enough. A project without
    // pages opens none.
    if (g.FileVersion == g.CurVersion) {
        if (!g.PageRecs.empty())
            CreatePageFromRecord(0);
        return;
    }
    g.ConvertedFromVersion = g.FileVersion;
    THmPageData* first = nullptr;
    // FileVersion keeps the old number throughout this loop, because the records still to be
    // opened are in the old format. It is raised only after the last one is stored.
    for (int i = 0; i < int(g.PageRecs.size()); ++i) {
        OpenedPage opened = CreatePageFromRecord(i);
        if (!opened.Page)
            continue;
        StoreObjects(*opened.Page);
        // A page held here (no window to hold it) goes with this step.
        if (!first && !opened.OwnPage)
            first = opened.Page;
    }
    // The project opens on its first page, as one of the current version does.
    if (first)
        ProjectHost().ShowOpenedPage(*first);
    // The records now hold the current format: read again, they must be
    // read as such.
    g.FileVersion = g.CurVersion;
    // The common area comes first in the image, so its new length has to be known before the pages
    // are copied in behind it.
    g.CommonAreaLen = CompileCommonArea();
    CopyPagesToImage();
}

} // namespace

// Maps the stored number to the version the reading works with. Anything up to 100 counts as 90,
// so 0 and 100 both give 90, while 101 stays 101 if it is below the current version. Numbers above
// the current version are lowered to it.
int FileVersionOf(std::uint32_t stored)
{
    if (stored >= std::uint32_t(kCurrentDataVersion))
        return kCurrentDataVersion;
    if (stored <= kLastOldVersion)
        return int(kOldestVersion);
    return int(stored);
}

// The key-string block behind the header, in the order ApplyKeyString reads it: station, port,
// start and end character, then the codes.
std::vector<std::uint8_t> KeyStringBytes()
{
    const TProjectModel& g = Gorm();
    std::vector<std::uint8_t> out{g.KeyStrStation, g.KeyStrPort, g.KeyStrStartChar, g.KeyStrEndChar};
    out.insert(out.end(), g.KeyStrCodes.begin(), g.KeyStrCodes.end());
    return out;
}

// Writes the fields ApplyHeader reads, at the same offsets. The fixed serial settings go into a
// local copy of the link port, so the host's own settings stay as they are.
std::vector<std::uint8_t> ProjectHeaderBytes()
{
    const TProjectModel& g = Gorm();
    TLinkPortSettings port = ProjectHost().LinkPort();
    port.Parity = kHeaderParityEven;
    port.StopBits = kHeaderStopBits;
    port.DataBits = kHeaderDataBits;
    std::vector<std::uint8_t> h = ProjHeadStart(port);
    h[kEnableUdAt] = g.EnableUD ? 1 : 0;
    h[kDefStationAt] = g.DefStation;
    for (std::size_t r = 0; r < 2; ++r)
        PutExtRef(h.data() + kExtRefAt[r], g.SysExtRefs[r], g.SysExtValues[r]);
    h[kPortForAllAt] = g.PortForAll ? 1 : 0;
    h[kStationForAllAt] = g.StationForAll ? 1 : 0;
    for (std::size_t i = 0; i < g.Passwords.size(); ++i) {
        std::uint8_t* at = h.data() + kPasswordsAt + kPasswordStride * i;
        std::memcpy(at, g.Passwords[i].Password.data(), kPasswordChars);
        at[kPasswordChars] = std::uint8_t(g.Passwords[i].Level);
    }
    h[kCom1ParamAt] = g.Com1Param;
    h[kCom2ParamAt] = g.Com2Param;
    h[kDefPortAt] = g.DefPort;
    h[kEnableUdAgainAt] = g.EnableUD ? 1 : 0;
    h[kDefStationAgainAt] = g.DefStation;
    h[kSlaveModesAt] = std::uint8_t((g.Com1Slave ? 0x10 : 0) | (g.Com2Slave ? 0x01 : 0));
    // Takes the resolution the host reports now, not the ProjDpi read from the file, so the value
    // can change with each save.
    h[kDpiAt] = std::uint8_t(ProjectHost().LogicalDpiX());
    return h;
}

// Builds the header followed by either the key-string block or the segments: the common area, then
// one per page. Segment starts run on without gaps: a common area of 200 bytes and pages of 50 and
// 30 start at 0, 200 and 250.
std::vector<std::uint8_t> ProjectFileBytes()
{
    const TProjectModel& g = Gorm();
    std::vector<std::uint8_t> out = ProjectHeaderBytes();
    if (mdl::IsKeyStringMachine(g.PlcType)) {
        const std::vector<std::uint8_t> keys = KeyStringBytes();
        out.insert(out.end(), keys.begin(), keys.end());
        return out;
    }
    // Fresh from the records: the same bytes a built image starts with.
    const std::vector<std::uint8_t> common = CommonAreaBytes();
    AppendSegment(out, 0, common);
    auto start = std::uint32_t(common.size());
    for (const std::unique_ptr<PgDataStr>& rec : g.PageRecs) {
        // A missing record still gets an empty segment. Leaving it out would move every later
        // page, and its title, down by one.
        const std::span<const std::uint8_t> bytes = rec ? std::span<const std::uint8_t>(rec->Data)
                                                        : std::span<const std::uint8_t>();
        AppendSegment(out, start, bytes);
        start += std::uint32_t(bytes.size());
    }
    return out;
}

// One line per page in page order, even for a missing record, because ApplyTitles matches titles
// to pages by position alone.
QByteArray TitleFileBytes()
{
    QByteArray out = kTitleHead + kLineEnd;
    for (const std::unique_ptr<PgDataStr>& rec : Gorm().PageRecs)
        out += TitleLine(rec ? rec->Title : QString()) + kLineEnd;
    return out;
}

// A zeroed header and a single segment. StartScreenRecord skips the header without looking at its
// contents, but requires it to be there and nothing to follow the segment.
std::vector<std::uint8_t> StartScreenFileBytes(std::span<const std::uint8_t> record)
{
    std::vector<std::uint8_t> out(kProjHeadSize, 0);
    AppendSegment(out, 0, record);
    return out;
}

// Stages every file first and commits once, so a failure while building or staging returns before
// the commit. A key-string project has only the project file; its companions are neither written
// nor removed.
ka::Result WriteProjectFile(const QString& basePath)
{
    TProjectModel& g = Gorm();
    if (basePath.isEmpty())
        return ka::Result::Failed(QStringLiteral("The project has no file name; nothing is written."));
    if (g.ProjFileName.startsWith(u'~'))
        return ka::Result::Failed(
            QStringLiteral("\"%1\" is a backup copy; it is not written back. Save it under another name.")
                .arg(g.ProjFileName));
    // A commit left over from an earlier save has to be finished first, since this save uses the
    // same journal path.
    if (ka::Result r = FinishInterruptedSave(basePath); !r)
        return r;
    TFileSet files(ProjectJournalPath(basePath));
    if (!mdl::IsKeyStringMachine(g.PlcType)) {
        // Has to come before StartScreenRec is looked at, so that the record is the one the host
        // has just stored.
        ProjectHost().StoreStartScreen();
        const QString staPath = basePath + QLatin1String(kStartScreenFileSuffix);
        if (g.StartScreenRec && !g.StartScreenRec->Data.empty()) {
            if (ka::Result r = files.Stage(staPath, StartScreenFileBytes(g.StartScreenRec->Data)); !r)
                return r;
        } else {
            // With no start screen in the project, an old file left in place would be picked up
            // again at the next load.
            files.StageRemoval(staPath);
        }
        if (ka::Result r = files.Stage(basePath + QLatin1String(kTitleFileSuffix), TitleFileBytes()); !r)
            return r;
    }
    if (ka::Result r = files.Stage(basePath + QLatin1String(kProjectFileSuffix), ProjectFileBytes()); !r)
        return r;
    if (ka::Result r = files.Commit(); !r)
        return r;
    // Raised only after a successful commit; a failed save leaves the version as it was.
    g.FileVersion = g.CurVersion;
    return {};
}

// A base path of /work/plant gives /work/.plant, then the project suffix and .journal. Saving and
// recovery both derive the name here; if they differed, an interrupted save would not be found.
QString ProjectJournalPath(const QString& basePath)
{
    const QFileInfo base(basePath);
    return base.path() + QStringLiteral("/.") + base.fileName() + QLatin1String(kProjectFileSuffix) +
           QStringLiteral(".journal");
}

// Completes a pending commit and then clears stale temporaries of the journal and the three
// project files. If completing fails, it returns before the clearing and leaves them in place.
ka::Result FinishInterruptedSave(const QString& basePath)
{
    const QString journal = ProjectJournalPath(basePath);
    if (ka::Result r = TFileSet::FinishCommit(journal); !r)
        return r;
    QStringList files{journal};
    for (const char* suffix : {kProjectFileSuffix, kTitleFileSuffix, kStartScreenFileSuffix})
        files << basePath + QLatin1String(suffix);
    RemoveStaleTemporaries(files);
    return {};
}

// Fills files without changing the model, so a refused or damaged project leaves the open one as
// it was. The companions are looked up under companionBase, which may differ from the project
// file's own base.
ka::Result ReadProjectFiles(const QString& file, const QString& companionBase, TProjectFiles& files)
{
    QString fileBase = file;
    // The comparison is case-sensitive, and a name without the suffix serves as the base
    // unchanged.
    if (fileBase.endsWith(QLatin1String(kProjectFileSuffix)))
        fileBase.chop(qsizetype(std::strlen(kProjectFileSuffix)));
    if (ka::Result r = FinishInterruptedSave(fileBase); !r)
        return r;
    // Another base has a journal of its own. Both are finished before the first file is read, or
    // files from before and after a save could be mixed.
    if (companionBase != fileBase)
        if (ka::Result r = FinishInterruptedSave(companionBase); !r)
            return r;
    files.File = file;
    if (ka::Result r = ReadWholeFile(file, files.Bytes); !r)
        return r;
    const std::span<const std::uint8_t> bytes = AsBytes(files.Bytes);
    // The machine type below and the offsets in ApplyHeader are read without further checks and
    // rely on this one.
    if (bytes.size() < kProjHeadSize)
        return DamagedFile(file, bytes.size(), QStringLiteral("the header of %1 bytes is cut short").arg(kProjHeadSize));
    files.KeyString = mdl::IsKeyStringMachine(std::int16_t(GetLE16(bytes.data())));

    if (files.KeyString) {
        // The size has to match exactly, as ApplyKeyString copies a fixed number of bytes without
        // looking at the length.
        if (bytes.size() != kKeyStringFileSize)
            return DamagedFile(file, std::min(bytes.size(), kKeyStringFileSize),
                               QStringLiteral("the key-string settings take %1 bytes, the file holds %2 behind its header")
                                   .arg(kKeyStringFileSize - kProjHeadSize)
                                   .arg(bytes.size() - kProjHeadSize));
        return {};
    }
    if (ka::Result r = ReadSegments(bytes, kProjHeadSize, 0, files.Segments); !r)
        return DamagedFile(file, r.ErrorOffset, r.Error);
    if (files.Segments.empty())
        return DamagedFile(file, kProjHeadSize, QStringLiteral("the common area is missing"));
    // The first segment is the common area and the rest are pages, so four segments mean three
    // pages. The empty check above keeps this from wrapping around.
    const std::size_t pages = files.Segments.size() - 1;
    if (const std::size_t most = KaType().MostPanelPages(); pages > most)
        return ka::Result::Failed(QStringLiteral("The project file \"%1\" holds %2 pages; the page table of no panel "
                                                 "holds more than %3, so it is not opened.")
                                      .arg(file)
                                      .arg(pages)
                                      .arg(most));
    // Titles that cannot be read are left empty, like missing ones.
    files.TitlesFile = companionBase + QLatin1String(kTitleFileSuffix);
    ReadTitles(files, pages);
    const QString staPath = companionBase + QLatin1String(kStartScreenFileSuffix);
    bool hasStartScreen = false;
    if (ka::Result r = ReadCompanion(staPath, files.StartScreen, hasStartScreen); !r)
        return r;
    if (hasStartScreen)
        if (ka::Result r = StartScreenRecord(AsBytes(files.StartScreen), staPath, files.StartRecord); !r)
            return r;
    return {};
}

// Expects files from a successful ReadProjectFiles, since sizes and the presence of the common
// area are not checked again. It reports no failure; problems found here are shown as warnings and
// loading goes on.
void ApplyProjectFiles(const TProjectFiles& files)
{
    TProjectModel& g = Gorm();
    // A named object, so it stays in force until the function returns and covers the opening of
    // the pages at the end.
    const PageRecordsFileScope recordsFile(files.File);
    const std::span<const std::uint8_t> bytes = AsBytes(files.Bytes);
    ApplyHeader(bytes.data());
    if (files.KeyString) {
        ApplyKeyString(bytes.data() + kProjHeadSize);
        ProjectHost().OpenKeySettingWindow();
        return;
    }

    const std::vector<TProjSegment>& segments = files.Segments;
    const TProjSegment& common = segments.front();
    g.CommonAreaLen = int(common.End);
    CopyIntoImage(common.Start, common.Bytes);
    if (ka::Result r = DecodeCommonArea(common.Bytes); !r)
        ui::ShowWarning(
            QStringLiteral("The project-wide records of \"%1\" could not all be read: %2").arg(files.File, r.Error));

    g.PageOffsets.clear();
    g.PageRecs.clear();
    // Reset together with the records, so that it cannot go on naming one that has just been
    // removed.
    g.CurPageRec = nullptr;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const TProjSegment& seg = segments[i];
        g.PageOffsets << QString::number(seg.Start);
        CopyIntoImage(seg.Start, seg.Bytes);
        auto rec = std::make_unique<PgDataStr>();
        rec->Data.assign(seg.Bytes.begin(), seg.Bytes.end());
        g.PageRecs.push_back(std::move(rec));
    }
    const std::uint32_t end = segments.back().End;
    // The end of the last page is added as a final entry, giving one offset more than there are
    // pages: pages at 200 and 250 ending at 280 give 200, 250, 280.
    g.PageOffsets << QString::number(end);
    // Limited to the buffer because CopyIntoImage drops what does not fit; the page records still
    // hold their full bytes.
    g.ImageLen = int(std::min<std::size_t>(end, g.ImageBuf.size()));

    if (files.HasTitles)
        ApplyTitles(files);
    // Created even without a start-screen file. The record is then empty, which WriteProjectFile
    // treats as having no start screen.
    g.StartScreenRec = std::make_unique<PgDataStr>();
    g.StartScreenRec->Data.assign(files.StartRecord.begin(), files.StartRecord.end());
    OpenLoadedPages();
}

ka::Result LoadProjectFile(const QString& file, const QString& companionBase)
{
    TProjectFiles files;
    if (ka::Result r = ReadProjectFiles(file, companionBase, files); !r)
        return r;
    ApplyProjectFiles(files);
    return {};
}

// Reads one line and leaves the device just behind its end. At most limit bytes are returned,
// while length counts the whole line so that cut can be told. With a limit of 3, "abc" before CR
// LF comes back whole, and "abcd" comes back as "abc" with cut set.
QByteArray ReadTextLine(QIODevice& file, qsizetype limit, bool* cut)
{
    QByteArray line;
    qsizetype length = 0; // of the whole line
    char last = 0;
    bool ended = false;
    char chunk[4096];
    while (!ended) {
        // Peeking leaves the bytes in the device, so the skip below can consume exactly this line
        // and its terminator, and the next call starts on the following line.
        const qint64 n = file.peek(chunk, sizeof chunk);
        if (n <= 0)
            break;
        const char* end = std::find_if(chunk, chunk + n, [](char c) { return c == '\n' || c == '\0'; });
        ended = end != chunk + n;
        // A NUL is kept and ends the line; a line feed ends it unkept.
        const qsizetype taken = qsizetype(end - chunk) + (ended && *end == '\0' ? 1 : 0);
        // At most limit + 1 bytes are held however long the line is, so a huge file without line
        // ends cannot fill the memory.
        if (line.size() < limit + 1)
            line.append(chunk, std::min(taken, limit + 1 - line.size()));
        // Remembered across chunks: when a carriage return ends one chunk and the line feed opens
        // the next, taken is 0 and last still holds the carriage return.
        if (taken > 0)
            last = chunk[taken - 1];
        length += taken;
        file.skip(ended ? qsizetype(end - chunk) + 1 : n);
    }
    // The carriage return before a line feed is no part of the line.
    if (ended && last == '\r')
        --length;
    if (cut)
        *cut = length > limit;
    line.truncate(std::min(length, limit));
    return line;
}

// Counts from the current position to the end, with the same line ends as ReadTextLine so that the
// two counts add up. A last line without an end counts too: "a\nb" gives 2, "a\n" gives 1, and
// nothing left gives 0.
std::size_t CountTextLines(QIODevice& file)
{
    std::size_t lines = 0;
    bool open = false; // bytes of a line not yet ended
    char chunk[65536];
    for (qint64 n; (n = file.read(chunk, sizeof chunk)) > 0;) {
        for (const char* p = chunk; p < chunk + n; ++p) {
            const bool ends = *p == '\n' || *p == '\0';
            lines += ends ? 1 : 0;
            open = !ends;
        }
    }
    return lines + (open ? 1 : 0);
}

} // namespace prj
