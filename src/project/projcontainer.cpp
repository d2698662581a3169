#include "projcontainer.h"

#include "model/projectmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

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

ka::Result DamagedFile(const QString& path, std::size_t offset, const QString& what)
{
    return ka::Result::Failed(QStringLiteral("The file \"%1\" is damaged at byte %2: %3.").arg(path).arg(offset).arg(what),
                              offset);
}

} // namespace prj
