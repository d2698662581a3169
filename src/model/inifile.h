#pragma once
// A read-only INI file as the machine, language and message files use it:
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
// QSettings does not fit these files: it gives '\', ',' and '%' meanings of
// its own and knows no '$' numbers.
#include <QByteArray>
#include <QHashFunctions> // std::hash of QString
#include <QString>
#include <cstdint>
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

private:
    void Parse(const QByteArray& bytes);
    const QString* Find(const QString& section, const QString& key) const;

    Status status_ = Status::Missing;
    // Case-folded section name -> case-folded key -> value of its first occurrence.
    std::unordered_map<QString, std::unordered_map<QString, QString>> sections_;
};
