#pragma once
// The container shared by the project file, the start-screen file and the
// user-menu files: a 512-byte little-endian header, then segments, each a
// little-endian start and end offset in the panel memory image followed by
// the image bytes between them. Also the whole-file reads and the atomic
// writes every one of these files goes through.
#include "objects/result.h"
#include "project/projecthost.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace prj {

inline constexpr std::size_t kProjHeadSize = 512;
inline constexpr std::size_t kSegmentHeadSize = 8;

// The fields both headers begin with: machine id and panel model (16 bits
// each), format version, link station, the link port's number, baud rate,
// parity, stop bits and data bits.
inline constexpr std::size_t kHeadModelAt = 2;
inline constexpr std::size_t kHeadVersionAt = 4;
inline constexpr std::size_t kHeadStationAt = 8;
inline constexpr std::size_t kHeadPortAt = 9;
inline constexpr std::size_t kHeadBaudAt = 10;
inline constexpr std::size_t kHeadParityAt = 14;
inline constexpr std::size_t kHeadStopBitsAt = 15;
inline constexpr std::size_t kHeadDataBitsAt = 16;

void PutLE16(std::uint8_t* p, std::uint32_t v);
void PutLE32(std::uint8_t* p, std::uint32_t v);
std::uint16_t GetLE16(const std::uint8_t* p);
std::uint32_t GetLE32(const std::uint8_t* p);

// A header of zeros beginning with those fields of the project as it stands
// (the version CurVersion) and of port.
std::vector<std::uint8_t> ProjHeadStart(const TLinkPortSettings& port);

// Appends one segment of bytes starting at start in the image.
void AppendSegment(std::vector<std::uint8_t>& out, std::uint32_t start, std::span<const std::uint8_t> bytes);

struct TProjSegment {
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
    std::span<const std::uint8_t> Bytes; // End - Start bytes, inside the file
    std::size_t FileOffset = 0; // of the segment's head
};

// The segments from offset at to the end of file, the first starting at
// firstStart and each next where the last ended; none when at is the end.
// A segment ending before its start, one whose bytes are cut short and
// stray bytes behind the last one fail, with the file offset of the fault.
ka::Result ReadSegments(std::span<const std::uint8_t> file, std::size_t at, std::uint32_t firstStart,
                        std::vector<TProjSegment>& segments);

// The whole file; a failure names it.
ka::Result ReadWholeFile(const QString& path, QByteArray& bytes);
inline std::span<const std::uint8_t> AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Replaces the file whole, or leaves the old one as it was and names the
// file in the failure. The folder is made when it is missing.
ka::Result WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes);
ka::Result WriteWholeFile(const QString& path, const QByteArray& bytes);

// Files that belong together, written so that a kill at any moment leaves
// each of them whole: every file is first written in full to a temporary
// file beside it; Commit then replaces them one by one in the order they
// were staged (or removes them), so the file staged last changes last and a
// reader can check the others against it. Temporaries not committed are
// removed with the set.
class TFileSet {
public:
    TFileSet() = default;
    TFileSet(const TFileSet&) = delete;
    TFileSet& operator=(const TFileSet&) = delete;
    ~TFileSet();

    // Writes bytes to a temporary file beside path (its folder made when
    // missing); a failure names path and leaves path as it was.
    ka::Result Stage(const QString& path, std::span<const std::uint8_t> bytes);
    ka::Result Stage(const QString& path, const QByteArray& bytes);
    // path goes away at its turn of the commit (nothing when it is absent).
    void StageRemoval(const QString& path);
    // Replaces (or removes) the files in staging order; the first failure
    // stops it, names the file and leaves the files not yet replaced as they
    // were.
    ka::Result Commit();

private:
    struct Step {
        QString Path;
        QString Temp; // empty: remove Path
    };
    std::vector<Step> steps_;
};

// Called with each file's path as soon as a commit has replaced or removed
// it: the seam where a test kills a save between two files. Returns the
// hook it replaces; an empty one removes it.
using FileReplacedHook = std::function<void(const QString& path)>;
FileReplacedHook SetFileReplacedHook(FileReplacedHook hook);

// "The file "path" is damaged at byte offset: what" as a failure at offset.
ka::Result DamagedFile(const QString& path, std::size_t offset, const QString& what);

} // namespace prj
