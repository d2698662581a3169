#pragma once
// The process's memory as the kernel sees it, for the benchmarks that say
// what an action costs in megabytes as well as in time.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>

namespace bench_memory {

// Resident memory of the process in megabytes: its peak since the last
// ResetPeak ("VmHWM:"), or what it holds now ("VmRSS:").
inline double ResidentMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak starts again from what the process holds now.
inline void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace bench_memory
