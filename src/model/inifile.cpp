#include "inifile.h"

#include "objects/valuetext.h"

#include <QFile>

namespace {
// Machine, language and message files are some kilobytes; the bound keeps a
// wrong file from being read whole into memory.
constexpr qint64 kMaxIniSize = 1024 * 1024;

// Blanks around lines, names and values are dropped: white space and, as
// the platform's INI files did, control characters (a stray NUL or ^Z).
bool IsBlank(QChar c) { return c.unicode() <= u' ' || c.isSpace(); }

QString Trimmed(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin).toString();
}

// Names are compared without regard to case: the index holds them folded.
QString Folded(const QString& name) { return name.toCaseFolded(); }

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
    const QByteArray bytes = file.read(file.size() + 1); // no more than the size checked (a byte more shows growth)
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
    std::unordered_map<QString, QString>* current = nullptr; // stays valid: the maps' nodes do not move
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = Trimmed(QString::fromUtf8(raw));
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            current = &sections_[Folded(Trimmed(QStringView(line).mid(1, close - 1)))];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || !current)
            continue;
        // The first of two equal keys wins.
        current->try_emplace(Folded(Trimmed(QStringView(line).left(eq))), Trimmed(QStringView(line).mid(eq + 1)));
    }
}

const QString* TIniFile::Find(const QString& section, const QString& key) const
{
    const auto s = sections_.find(Folded(section));
    if (s == sections_.end())
        return nullptr;
    const auto k = s->second.find(Folded(key));
    return k == s->second.end() ? nullptr : &k->second;
}

bool TIniFile::HasSection(const QString& section) const { return sections_.count(Folded(section)) != 0; }

bool TIniFile::HasKey(const QString& section, const QString& key) const { return Find(section, key) != nullptr; }

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QString* v = Find(section, key);
    return v ? *v : def;
}

QString TIniFile::Unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> TIniFile::ReadQuotedString(const QString& section, const QString& key) const
{
    const QString* v = Find(section, key);
    if (!v)
        return std::nullopt;
    return Unquoted(*v);
}

const std::unordered_map<QString, QString>* TIniFile::SectionEntries(const QString& section) const
{
    const auto s = sections_.find(Folded(section));
    return s == sections_.end() ? nullptr : &s->second;
}

std::optional<std::int32_t> TIniFile::ParseInteger(const QString& value)
{
    const QString v = Trimmed(value);
    if (v.startsWith(u'$')) {
        const QStringView digits = QStringView(v).mid(1);
        if (digits.isEmpty())
            return std::nullopt;
        std::uint64_t n = 0;
        for (QChar c : digits) {
            const int d = ka::HexDigitValue(c);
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
