#include "inifile.h"

#include <QFile>

namespace {
// Machine files are a few kilobytes; the bound keeps a wrong file from being
// read whole into memory.
constexpr qint64 kMaxIniSize = 1024 * 1024;

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

TIniFile::TIniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > kMaxIniSize) {
        status_ = Status::TooLarge;
        return;
    }
    const QByteArray bytes = file.read(kMaxIniSize + 1);
    if (bytes.size() > kMaxIniSize) {
        status_ = Status::TooLarge;
        return;
    }
    Parse(bytes);
}

TIniFile TIniFile::FromBytes(const QByteArray& bytes)
{
    TIniFile ini;
    if (bytes.size() > kMaxIniSize) {
        ini.status_ = Status::TooLarge;
        return ini;
    }
    ini.Parse(bytes);
    return ini;
}

void TIniFile::Parse(const QByteArray& bytes)
{
    status_ = Status::Ok;
    Section* current = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            sections_.push_back({line.mid(1, close - 1).trimmed(), {}});
            current = &sections_.back();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || !current)
            continue;
        current->Entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

const QString* TIniFile::Find(const QString& section, const QString& key) const
{
    for (const Section& s : sections_) {
        if (!SameName(s.Name, section))
            continue;
        for (const Entry& e : s.Entries)
            if (SameName(e.Key, key))
                return &e.Value;
    }
    return nullptr;
}

bool TIniFile::HasSection(const QString& section) const
{
    for (const Section& s : sections_)
        if (SameName(s.Name, section))
            return true;
    return false;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const { return Find(section, key) != nullptr; }

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QString* v = Find(section, key);
    return v ? *v : def;
}

std::optional<std::int32_t> TIniFile::ParseInteger(const QString& value)
{
    const QString v = value.trimmed();
    if (v.startsWith(u'$')) {
        const QStringView digits = QStringView(v).mid(1);
        if (digits.isEmpty())
            return std::nullopt;
        std::uint64_t n = 0;
        for (QChar c : digits) {
            const int d = c.isDigit() ? c.unicode() - u'0'
                          : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                          : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                                                     : -1;
            if (d < 0)
                return std::nullopt;
            n = n * 16 + std::uint64_t(d);
            if (n > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return std::int32_t(std::uint32_t(n));
    }
    bool ok = false;
    const int n = v.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return std::int32_t(n);
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key, std::int32_t def) const
{
    const QString* v = Find(section, key);
    if (!v)
        return def;
    return ParseInteger(*v).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}
