/*
 * Reads and writes the little-endian header and segment format, and puts files on the disk so that
 * an interrupted save can be recovered. Single files are replaced through a save file; sets go
 * through staged temporaries and a journal. The order carries the guarantee: temporaries are
 * synced first, then the journal is renamed into place and its folder synced, then the files are
 * replaced, and the journal goes last. Finishing an interrupted commit replays the journal, and
 * has to happen before stale temporaries are cleared, because the journal refers to files of that
 * same name pattern.
 */
#include "projcontainer.h"

#include "model/projectmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prj {

// Keeps the low 16 bits of v: 0x12345 is stored as the bytes 45 23.
void PutLE16(std::uint8_t* p, std::uint32_t v) { qToLittleEndian(std::uint16_t(v), p); }
void PutLE32(std::uint8_t* p, std::uint32_t v) { qToLittleEndian(v, p); }
std::uint16_t GetLE16(const std::uint8_t* p) { return qFromLittleEndian<std::uint16_t>(p); }
std::uint32_t GetLE32(const std::uint8_t* p) { return qFromLittleEndian<std::uint32_t>(p); }

std::vector<std::uint8_t> ProjHeadStart(const TLinkPortSettings& port)
{
    const TProjectModel& g = Gorm();
    std::vector<std::uint8_t> h(kProjHeadSize, 0);
    PutLE16(h.data(), std::uint16_t(g.PlcType));
    PutLE16(h.data() + kHeadModelAt, std::uint16_t(g.MmiType));
    PutLE32(h.data() + kHeadVersionAt, std::uint32_t(g.CurVersion));
    h[kHeadStationAt] = g.LinkStation;
    h[kHeadPortAt] = std::uint8_t(port.Port);
    // The baud rate fills bytes 10 to 13, which is not a 4-byte boundary; the Qt endian functions
    // accept unaligned addresses.
    PutLE32(h.data() + kHeadBaudAt, std::uint32_t(port.Baud));
    h[kHeadParityAt] = port.Parity;
    h[kHeadStopBitsAt] = port.StopBits;
    h[kHeadDataBitsAt] = port.DataBits;
    return h;
}

// bytes must not be a view into out, since growing out can move its storage. The end offset is
// computed in 32 bits, so start plus the size has to fit there.
void AppendSegment(std::vector<std::uint8_t>& out, std::uint32_t start, std::span<const std::uint8_t> bytes)
{
    const std::size_t at = out.size();
    out.resize(at + kSegmentHeadSize);
    PutLE32(out.data() + at, start);
    PutLE32(out.data() + at + 4, start + std::uint32_t(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The segments hold views into file, so its bytes must outlive them. After a failure, segments
// keeps those read before the fault. Example: with firstStart 100, a head of 100 and 120 needs 20
// bytes behind it, and the next head must start at 120.
ka::Result ReadSegments(std::span<const std::uint8_t> file, std::size_t at, std::uint32_t firstStart,
                        std::vector<TProjSegment>& segments)
{
    segments.clear();
    std::uint32_t expected = firstStart;
    while (at < file.size()) {
        if (file.size() - at < kSegmentHeadSize)
            return ka::Result::Failed(
                QStringLiteral("%1 stray bytes follow the last segment").arg(file.size() - at), at);
        TProjSegment seg;
        seg.FileOffset = at;
        seg.Start = GetLE32(file.data() + at);
        seg.End = GetLE32(file.data() + at + 4);
        if (seg.Start != expected)
            return ka::Result::Failed(
                QStringLiteral("a segment starts at %1 where %2 was expected").arg(seg.Start).arg(expected), at);
        if (seg.End < seg.Start)
            return ka::Result::Failed(
                QStringLiteral("a segment ends at %1, before its start %2").arg(seg.End).arg(seg.Start), at);
        const std::size_t size = seg.End - seg.Start;
        // Cannot wrap, because at least kSegmentHeadSize bytes were found above. Comparing size
        // with what is left also avoids adding an untested size to at.
        const std::size_t left = file.size() - at - kSegmentHeadSize;
        if (size > left)
            return ka::Result::Failed(
                QStringLiteral("a segment of %1 bytes is cut short after %2 bytes").arg(size).arg(left), at);
        seg.Bytes = file.subspan(at + kSegmentHeadSize, size);
        segments.push_back(seg);
        at += kSegmentHeadSize + size;
        expected = seg.End;
    }
    return {};
}

ka::Result ReadWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, file.errorString()));
    bytes = file.readAll();
    // readAll() reports no failure by itself and may return part of the file, so the error state
    // is asked afterwards.
    if (file.error() != QFileDevice::NoError)
        return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString()));
    return {};
}

ka::Result WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return ka::Result::Failed(
            QStringLiteral("The file \"%1\" could not be written: its folder cannot be made.").arg(path));
    // Until commit() succeeds the old file stays in place; leaving early destroys the QSaveFile,
    // which discards what was written.
    QSaveFile file(path);
    const auto size = qint64(bytes.size());
    // Unbuffered: a buffered write that the disk cuts short (full, or over
    // the size limit) is committed as if whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit())
        return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return {};
}

ka::Result WriteWholeFile(const QString& path, const QByteArray& bytes) { return WriteWholeFile(path, AsBytes(bytes)); }

namespace {

CommitHook& Hook()
{
    // A local static is constructed at its first use, so the hook can be set during the start-up
    // of other static objects.
    static CommitHook hook;
    return hook;
}

void Tell(CommitStep step, const QString& path)
{
    // Calling an empty std::function throws, so without a hook the step passes silently.
    if (Hook())
        Hook()(step, path);
}

// What a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode()
{
    // The umask can be read just by setting it, so it is set to 0 and put back at once, and the
    // result is kept for later calls. A umask of 022 gives 0644.
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// Reads errno, so it must be called before another system call can change it.
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

ka::Result NotWritten(const QString& path, const QString& why)
{
    return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why));
}

// Writes bytes in full to a new temporary file beside path, on the disk
// before it returns; temp is its path.
ka::Result WriteTemporary(const QString& path, std::span<const std::uint8_t> bytes, QString& temp)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.path()))
        return NotWritten(path, QStringLiteral("its folder cannot be made."));
    // The temporary shares the target's folder because rename() cannot cross file systems.
    // RemoveStaleTemporaries matches this name pattern, so the two must change together.
    QTemporaryFile file(target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return NotWritten(path, file.errorString());
    const auto size = qint64(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush())
        return NotWritten(path, file.errorString());
    // The replaced file keeps its permissions; a new one gets the usual ones
    // rather than the temporary file's private ones.
    struct stat old {};
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    // The fsync puts the contents on the disk before a journal can name this file; otherwise a
    // rename could survive a power cut while the data did not.
    if (::fchmod(file.handle(), mode) != 0 || ::fsync(file.handle()) != 0)
        return NotWritten(path, SystemError());
    // Kept from here on. On the failure paths above, the QTemporaryFile still deletes its file
    // when it goes out of scope.
    file.setAutoRemove(false);
    temp = file.fileName();
    return {};
}

// Puts the renames and removals of a folder on the disk.
void SyncFolder(const QString& folder)
{
    // Syncing a file does not cover its entry in the folder, so the folder is opened and synced
    // itself.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

ka::Result Replace(const QString& temp, const QString& path)
{
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        return NotWritten(path, SystemError());
    return {};
}

ka::Result Remove(const QString& path)
{
    // A file already absent counts as removed, so replaying a journal whose removals were partly
    // done still succeeds.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be removed: %2").arg(path, SystemError()));
    return {};
}

// A journal line: "R", the temporary and the file, or "D" and the file,
// separated by tabs; names within the journal's folder, percent-encoded.
constexpr char kReplaceStep = 'R';
constexpr char kRemoveStep = 'D';

// Encoding turns a tab or newline inside a file name into %09 or %0A, so it cannot be taken for a
// separator of the journal.
QByteArray JournalName(const QString& path) { return QUrl::toPercentEncoding(QFileInfo(path).fileName()); }

// A name of the journal back as a path in its folder; empty when it is none.
QString JournalPath(const QDir& folder, const QByteArray& encoded)
{
    const QString name = QUrl::fromPercentEncoding(encoded);
    // With a slash or a dot name refused, a journal cannot lead to a path outside its own folder.
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    return folder.filePath(name);
}

} // namespace

CommitHook SetCommitHook(CommitHook hook)
{
    CommitHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

TFileSet::TFileSet(QString journal) : journal_(std::move(journal)) {}

TFileSet::~TFileSet()
{
    for (const Step& step : steps_)
        if (!step.Temp.isEmpty())
            QFile::remove(step.Temp);
}

ka::Result TFileSet::Stage(const QString& path, std::span<const std::uint8_t> bytes)
{
    QString temp;
    if (ka::Result r = WriteTemporary(path, bytes, temp); !r)
        return r;
    // The step is recorded once its temporary is whole, so a failed Stage adds nothing to the
    // commit.
    steps_.push_back({path, temp});
    Tell(CommitStep::Staged, path);
    return {};
}

ka::Result TFileSet::Stage(const QString& path, const QByteArray& bytes) { return Stage(path, AsBytes(bytes)); }

void TFileSet::StageRemoval(const QString& path)
{
    steps_.push_back({path, QString()});
    Tell(CommitStep::Staged, path);
}

ka::Result TFileSet::Commit()
{
    QByteArray journal;
    for (const Step& step : steps_) {
        if (step.Temp.isEmpty())
            journal += kRemoveStep + QByteArray("\t") + JournalName(step.Path) + '\n';
        else
            journal += kReplaceStep + QByteArray("\t") + JournalName(step.Temp) + '\t' + JournalName(step.Path) + '\n';
    }
    QString journalTemp;
    // The journal is itself written to a temporary and renamed, so a reader finds it whole or not
    // at all.
    if (ka::Result r = WriteTemporary(journal_, AsBytes(journal), journalTemp); !r)
        return r;
    if (ka::Result r = Replace(journalTemp, journal_); !r) {
        QFile::remove(journalTemp);
        return r;
    }
    const QString folder = QFileInfo(journal_).path();
    // The journal's entry must be on the disk before the first file is replaced, or a power cut
    // could leave a mixed set with nothing to finish it from.
    SyncFolder(folder);
    Tell(CommitStep::Journaled, journal_);
    for (Step& step : steps_) {
        if (ka::Result r = step.Temp.isEmpty() ? Remove(step.Path) : Replace(step.Temp, step.Path); !r)
            return r;
        step.Temp.clear();
        Tell(CommitStep::Replaced, step.Path);
    }
    // The replacements are synced before the journal is removed; in the other order the removal
    // might reach the disk first.
    SyncFolder(folder);
    if (ka::Result r = Remove(journal_); !r)
        return r;
    Tell(CommitStep::Finished, journal_);
    return {};
}

ka::Result TFileSet::FinishCommit(const QString& journal)
{
    QFile file(journal);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return ka::Result::Failed(QStringLiteral("The journal \"%1\" of a save cut short could not be opened: %2")
                                      .arg(journal, file.errorString()));
    const QByteArray text = file.readAll();
    file.close();
    const QDir folder = QFileInfo(journal).dir();
    const auto damaged = [&journal] {
        return ka::Result::Failed(
            QStringLiteral(
                "The journal \"%1\" of a save cut short is damaged; remove it to open the files as they are.")
                .arg(journal));
    };
    // Each line ends in a newline, so a text without a final one was cut short. chopped(1) below
    // drops it, which keeps split() from yielding an empty last line.
    if (!text.endsWith('\n'))
        return damaged();
    // Checked whole before anything is replaced.
    std::vector<Step> steps;
    for (const QByteArray& line : text.chopped(1).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2 && fields[0] == QByteArray(1, kRemoveStep)) {
            const QString path = JournalPath(folder, fields[1]);
            if (path.isEmpty())
                return damaged();
            steps.push_back({path, QString()});
        } else if (fields.size() == 3 && fields[0] == QByteArray(1, kReplaceStep)) {
            const QString temp = JournalPath(folder, fields[1]);
            const QString path = JournalPath(folder, fields[2]);
            if (temp.isEmpty() || path.isEmpty())
                return damaged();
            steps.push_back({path, temp});
        } else {
            return damaged();
        }
    }
    // A temporary that is gone has been put in place already.
    for (const Step& step : steps) {
        if (step.Temp.isEmpty()) {
            if (ka::Result r = Remove(step.Path); !r)
                return r;
        } else if (QFileInfo::exists(step.Temp)) {
            if (ka::Result r = Replace(step.Temp, step.Path); !r)
                return r;
        }
    }
    SyncFolder(folder.path());
    // The journal goes last, so a failure above leaves it for another try.
    return Remove(journal);
}

// The paths must share a folder, as just the first one's is searched. Run it after FinishCommit:
// the temporaries of a pending journal match the pattern and would be deleted.
void RemoveStaleTemporaries(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QStringList names;
    // Escaped because the dot of a file name would otherwise match any character.
    for (const QString& path : paths)
        names << QRegularExpression::escape(QFileInfo(path).fileName());
    const QRegularExpression temporary(QStringLiteral("^\\.(?:%1)\\.[A-Za-z0-9]{6}$").arg(names.join(u'|')));
    QDir folder = QFileInfo(paths.front()).dir();
    // Hidden files have to be asked for, since the temporaries' names begin with a dot.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch())
            folder.remove(name);
}

ka::Result DamagedFile(const QString& path, std::size_t offset, const QString& what)
{
    return ka::Result::Failed(QStringLiteral("The file \"%1\" is damaged at byte %2: %3.").arg(path).arg(offset).arg(what),
                              offset);
}

} // namespace prj
