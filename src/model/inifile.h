#pragma once
// An INI file as the machine, language, message and layout files use it:
// UTF-8 text (a leading byte-order mark is skipped), "[section]" lines, then
// "key=value" lines; section and key names compared without regard to case,
// the first of two equal keys wins, blanks (white space and control
// characters) around lines, names and values dropped,
// lines starting with ';' are comments; a section named twice is one section.
// Integers are decimal or, after a leading '$', hexadecimal (ASCII digits
// only); a missing key or a value that is not a number gives the caller's
// default. Look-ups are indexed: a file of many thousand keys reads in
// milliseconds.
//
// Writing sets a key in place (a new key goes to the end of its section, a
// new section to the end of the file), so the file keeps its order and its
// comments; UpdateFile replaces the file whole or not at all.
//
// QSettings does not fit these files: it gives '\', ',' and '%' meanings of
// its own and knows no '$' numbers.
#include <QByteArray>
#include <QHashFunctions> // std::hash of QString
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

class TIniFile {
public:
    enum class Status { Ok, Missing, TooLarge };

    TIniFile() = default;
    // A missing, unreadable or oversized file reads as empty: every value
    // is its default.
    explicit TIniFile(const QString& path);
    static TIniFile FromBytes(const QByteArray& bytes);
    // The file at path as the constructor reads it, parsed once for as long
    // as its bytes stay the same: a file read again and again (the language
    // texts at every form's showing) is only compared, not parsed again.
    static std::shared_ptr<const TIniFile> Shared(const QString& path);

    Status FileStatus() const { return status_; }
    bool Loaded() const { return status_ == Status::Ok; }

    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    // The value with one pair of enclosing double quotes removed, so a text
    // may keep blanks at its edges; nullopt when the key is missing.
    std::optional<QString> ReadQuotedString(const QString& section, const QString& key) const;
    static QString Unquoted(const QString& value);
    // Every key of a section (case-folded) with its value; null when the
    // section is missing. For a reader that would otherwise ask for many
    // keys that are not there.
    const std::unordered_map<QString, QString>* SectionEntries(const QString& section) const;
    // 32-bit: decimal within the signed range, or up to eight hex digits
    // after '$' taken as the bit pattern ("$FFFFFFFF" is -1).
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t def) const;
    std::uint32_t ReadUInt32(const QString& section, const QString& key, std::uint32_t def) const
    {
        return std::uint32_t(ReadInteger(section, key, std::int32_t(def)));
    }
    // An integer: 0 false, anything else true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // The number a value text stands for, when it is one.
    static std::optional<std::int32_t> ParseInteger(const QString& value);

    // The file UpdateFile writes; the constructor's path, else empty.
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& path) { fileName_ = path; }
    // Line breaks in a value become blanks: a value is one line.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value); // 1 or 0
    // Writes the text as it stands now to FileName(); false when it could
    // not, the old file then left as it was.
    bool UpdateFile() const;
    // The text as UpdateFile writes it.
    QByteArray Text() const;

private:
    void Parse(const QByteArray& bytes);
    const QString* Find(const QString& section, const QString& key) const;

    Status status_ = Status::Missing;
    QString fileName_;
    QStringList lines_; // as read, without their line ends
    bool crlf_ = false; // the file ended its lines with CR LF
    // Case-folded section name -> case-folded key -> value of its first occurrence.
    std::unordered_map<QString, std::unordered_map<QString, QString>> sections_;
};
