/*
 * Reads INI files, looks up their values and writes changes back. Parse fills two views: lines_
 * keeps the lines in their order, comments included, and sections_ maps folded names to trimmed
 * values. Readers use sections_ alone, while Text and UpdateFile use lines_ alone, so WriteString
 * must change both in step. A change reaches the disk only through UpdateFile.
 */
#include "inifile.h"

#include "objects/valuetext.h"

#include <QFile>
#include <QSaveFile>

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

namespace {

// The file's bytes, no more than kMaxIniSize of them; the status tells a
// missing or oversized file.
TIniFile::Status ReadBounded(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    // Any failure to open counts as missing, a lack of access rights included.
    if (!file.open(QIODevice::ReadOnly))
        return TIniFile::Status::Missing;
    if (file.size() > kMaxIniSize)
        return TIniFile::Status::TooLarge;
    bytes = file.read(file.size() + 1); // no more than the size checked (a byte more shows growth)
    // Tested again because the file may grow after the first test: one measured at exactly 1048576
    // bytes that gains a byte is read as 1048577 and refused.
    if (bytes.size() > kMaxIniSize)
        return TIniFile::Status::TooLarge;
    return TIniFile::Status::Ok;
}

} // namespace

// The path is kept even when reading fails. The object is then empty, readers get their defaults,
// and UpdateFile can still create a missing file.
TIniFile::TIniFile(const QString& path) : fileName_(path)
{
    QByteArray bytes;
    status_ = ReadBounded(path, bytes);
    if (status_ == Status::Ok)
        Parse(bytes);
}

// The file is read on every call and its bytes compared, so a change on disk is noticed whatever
// its time stamp; only the parsing is saved. Callers holding an earlier result keep it unchanged
// when a newer one takes its place.
std::shared_ptr<const TIniFile> TIniFile::Shared(const QString& path)
{
    struct Kept {
        QByteArray Bytes;
        std::shared_ptr<const TIniFile> File;
    };
    // Kept until the program ends and changed without a lock, so calls must not overlap between
    // threads. Paths are compared as written.
    static std::unordered_map<QString, Kept> kept;
    QByteArray bytes;
    const Status status = ReadBounded(path, bytes);
    Kept& entry = kept[path];
    if (status == Status::Ok && entry.File && entry.File->Loaded() && entry.Bytes == bytes)
        return entry.File;
    auto file = std::make_shared<TIniFile>();
    file->fileName_ = path;
    file->status_ = status;
    if (status == Status::Ok)
        file->Parse(bytes);
    // A failed read replaces the entry too, so the old contents are not handed out while the file
    // is unreadable.
    entry = {status == Status::Ok ? bytes : QByteArray(), file};
    return file;
}

TIniFile TIniFile::FromBytes(const QByteArray& bytes)
{
    // No path is set, so UpdateFile returns false for such an object.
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
    const qsizetype firstBreak = text.indexOf('\n');
    // The first line break decides for the whole file: Text writes every line with this ending,
    // even if the source mixed both kinds.
    crlf_ = firstBreak > 0 && text[firstBreak - 1] == '\r';
    QList<QByteArray> rawLines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece. As Text ends each line with a break,
    // keeping that piece would add a blank line at every save.
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.pop_back(); // the break that ends the last line
    for (const QByteArray& raw : rawLines) {
        QString whole = QString::fromUtf8(raw);
        if (whole.endsWith(u'\r'))
            whole.chop(1);
        lines_ << whole;
        const QString line = Trimmed(whole);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without "]" is passed over, so the keys after it still go to the section
            // before it.
            if (close < 0)
                continue;
            // A repeated section name finds the same map, so its blocks are merged for readers.
            current = &sections_[Folded(Trimmed(QStringView(line).mid(1, close - 1)))];
            continue;
        }
        // Split at the first "=", so "a = b=c" gives the name "a" and the value "b=c". Keys ahead
        // of the first section are ignored.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || !current)
            continue;
        // The first of two equal keys wins.
        current->try_emplace(Folded(Trimmed(QStringView(line).left(eq))), Trimmed(QStringView(line).mid(eq + 1)));
    }
}

// The result points into sections_ and must not outlive this object; a later WriteString to the
// same key changes the text behind it.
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
    // The length test keeps a single quote mark from counting as both ends. Only one pair is
    // removed.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// Unlike ReadString, this tells a missing key (no value) from an empty one (an empty text).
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
    // "$" introduces hex digits for a full 32-bit pattern, which is then taken as signed: "$10" is
    // 16 and "$FFFFFFFF" is -1.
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
            // Tested at each digit, so n cannot overflow 64 bits however long the text is;
            // "$100000000" is refused.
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
    // Any number but 0 is true. A word such as "true" is no number and gives the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// What one line of the file is, for the writer.
struct LineKind {
    enum { Other, Section, Key } Kind = Other;
    QString Name; // folded section or key name
};

// Must follow the same rules as Parse; otherwise WriteString could replace a line that readers do
// not see, or miss the one they do.
LineKind Classify(const QString& raw)
{
    const QString line = Trimmed(raw);
    if (line.isEmpty() || line.startsWith(u';'))
        return {};
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']');
        if (close < 0)
            return {};
        return {LineKind::Section, Folded(Trimmed(QStringView(line).mid(1, close - 1)))};
    }
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? LineKind{} : LineKind{LineKind::Key, Folded(Trimmed(QStringView(line).left(eq)))};
}

} // namespace

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    QString oneLine = value;
    // A line break within the value would start a new line of the file and be read as a key or
    // header of its own.
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString foldedSection = Folded(section);
    const QString foldedKey = Folded(key);
    // The first block of the section takes a new key; the first occurrence
    // of the key is the one readers see, so it is the one replaced.
    qsizetype sectionEnd = -1; // index after the last key or header of the first block
    bool inSection = false, firstBlockDone = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const LineKind kind = Classify(lines_[i]);
        if (kind.Kind == LineKind::Section) {
            if (inSection)
                firstBlockDone = true;
            // The search goes on through later blocks of the same section, since the key may stand
            // there; only the place for a new key is fixed to the first block.
            inSection = kind.Name == foldedSection;
            if (inSection && !firstBlockDone)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection || kind.Kind != LineKind::Key)
            continue;
        if (kind.Name == foldedKey) {
            // The name keeps the spelling it has in the file, not the caller's.
            const QString written = Trimmed(QStringView(lines_[i]).left(lines_[i].indexOf(u'=')));
            lines_[i] = written + u'=' + oneLine;
            // Trimmed as Parse would do it, so reading now and reading after a save give the same
            // value.
            sections_[foldedSection][foldedKey] = Trimmed(oneLine);
            return;
        }
        // For "[A]", "x=1", "" and "[B]" a new key of A goes to index 2, right after "x=1" and
        // before the blank line.
        if (!firstBlockDone)
            sectionEnd = i + 1;
    }
    if (sectionEnd < 0) {
        lines_ << u'[' + section + u']';
        sectionEnd = lines_.size();
    }
    lines_.insert(sectionEnd, key + u'=' + oneLine);
    sections_[foldedSection][foldedKey] = Trimmed(oneLine);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray TIniFile::Text() const
{
    const QByteArray lineEnd = crlf_ ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray text;
    for (const QString& line : lines_)
        text += line.toUtf8() + lineEnd;
    return text;
}

bool TIniFile::UpdateFile() const
{
    if (fileName_.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a
    // failed write leaves the old file as it was.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = Text();
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}
