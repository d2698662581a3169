#include "projcontainer.h"

#include "model/projectmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace prj {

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
    PutLE32(h.data() + kHeadBaudAt, std::uint32_t(port.Baud));
    h[kHeadParityAt] = port.Parity;
    h[kHeadStopBitsAt] = port.StopBits;
    h[kHeadDataBitsAt] = port.DataBits;
    return h;
}

void AppendSegment(std::vector<std::uint8_t>& out, std::uint32_t start, std::span<const std::uint8_t> bytes)
{
    const std::size_t at = out.size();
    out.resize(at + kSegmentHeadSize);
    PutLE32(out.data() + at, start);
    PutLE32(out.data() + at + 4, start + std::uint32_t(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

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

FileReplacedHook& ReplacedHook()
{
    static FileReplacedHook hook;
    return hook;
}

// What a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

FileReplacedHook SetFileReplacedHook(FileReplacedHook hook)
{
    FileReplacedHook previous = std::move(ReplacedHook());
    ReplacedHook() = std::move(hook);
    return previous;
}

TFileSet::~TFileSet()
{
    for (const Step& step : steps_)
        if (!step.Temp.isEmpty())
            QFile::remove(step.Temp);
}

ka::Result TFileSet::Stage(const QString& path, std::span<const std::uint8_t> bytes)
{
    auto failed = [&path](const QString& why) {
        return ka::Result::Failed(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why));
    };
    const QFileInfo target(path);
    if (!QDir().mkpath(target.path()))
        return failed(QStringLiteral("its folder cannot be made."));
    QTemporaryFile temp(target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return failed(temp.errorString());
    const auto size = qint64(bytes.size());
    if (temp.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !temp.flush())
        return failed(temp.errorString());
    // The replaced file keeps its permissions; a new one gets the usual ones
    // rather than the temporary file's private ones.
    struct stat old {};
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(temp.handle(), mode) != 0 || ::fsync(temp.handle()) != 0)
        return failed(SystemError());
    temp.setAutoRemove(false);
    steps_.push_back({path, temp.fileName()});
    return {};
}

ka::Result TFileSet::Stage(const QString& path, const QByteArray& bytes) { return Stage(path, AsBytes(bytes)); }

void TFileSet::StageRemoval(const QString& path) { steps_.push_back({path, QString()}); }

ka::Result TFileSet::Commit()
{
    for (Step& step : steps_) {
        const QByteArray target = QFile::encodeName(step.Path);
        if (step.Temp.isEmpty()) {
            if (::unlink(target.constData()) != 0 && errno != ENOENT)
                return ka::Result::Failed(
                    QStringLiteral("The file \"%1\" could not be removed: %2").arg(step.Path, SystemError()));
        } else {
            // rename() replaces the old file in one step.
            if (std::rename(QFile::encodeName(step.Temp).constData(), target.constData()) != 0)
                return ka::Result::Failed(
                    QStringLiteral("The file \"%1\" could not be written: %2").arg(step.Path, SystemError()));
            step.Temp.clear();
        }
        if (ReplacedHook())
            ReplacedHook()(step.Path);
    }
    return {};
}

ka::Result DamagedFile(const QString& path, std::size_t offset, const QString& what)
{
    return ka::Result::Failed(QStringLiteral("The file \"%1\" is damaged at byte %2: %3.").arg(path).arg(offset).arg(what),
                              offset);
}

} // namespace prj
