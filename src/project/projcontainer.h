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
#include <QStringList>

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

// Files that belong together, replaced as one set: every file is first
// written in full to a temporary file beside it; Commit then writes a
// journal naming the temporaries and their files, replaces (or removes) the
// files in the order they were staged and removes the journal. A kill
// before the journal is whole leaves the old files; one after it leaves a
// journal whose temporaries are whole, and FinishCommit completes the
// replacement: a reader sees the old set or the new one, never a mix.
// Temporaries not committed are removed with the set.
class TFileSet {
public:
    // journal: where the journal goes, in the files' folder.
    explicit TFileSet(QString journal);
    TFileSet(const TFileSet&) = delete;
    TFileSet& operator=(const TFileSet&) = delete;
    ~TFileSet();

    // Writes bytes to a temporary file beside path (its folder made when
    // missing); a failure names path and leaves path as it was. path must
    // lie in the journal's folder.
    ka::Result Stage(const QString& path, std::span<const std::uint8_t> bytes);
    ka::Result Stage(const QString& path, const QByteArray& bytes);
    // path goes away at its turn of the commit (nothing when it is absent).
    void StageRemoval(const QString& path);
    // Writes the journal, replaces (or removes) the files in staging order
    // and removes the journal. A failure before the journal is whole leaves
    // the files as they were; one after it names the file, and the journal
    // stays for FinishCommit.
    ka::Result Commit();

    // Completes the commit a journal left behind names, then removes the
    // journal; nothing when there is none. Fails, naming the file, when a
    // file cannot be replaced or the journal is damaged.
    static ka::Result FinishCommit(const QString& journal);

private:
    struct Step {
        QString Path;
        QString Temp; // empty: remove Path
    };
    QString journal_;
    std::vector<Step> steps_;
};

// Removes what saves cut short left beside each of paths: temporary files
// named "." + the file's name + "." and six letters or digits.
void RemoveStaleTemporaries(const QStringList& paths);

// The moments of a commit, for a test that kills a save at each of them:
// a file's temporary written (path: the file), the journal whole (path:
// the journal), a file replaced or removed (path: the file), the journal
// removed (path: the journal). Returns the hook it replaces; an empty one
// removes it.
enum class CommitStep { Staged, Journaled, Replaced, Finished };
using CommitHook = std::function<void(CommitStep step, const QString& path)>;
CommitHook SetCommitHook(CommitHook hook);

// "The file "path" is damaged at byte offset: what" as a failure at offset.
ka::Result DamagedFile(const QString& path, std::size_t offset, const QString& what);

} // namespace prj
