#pragma once
// A read-only INI file as the machine files use it: "[section]" lines, then
// "key=value" lines; section and key names compared without regard to case,
// the first of two equal keys wins, blanks around names and values dropped,
// lines starting with ';' are comments. Integers are decimal or, after a
// leading '$', hexadecimal; a missing key or a value that is not a number
// gives the caller's default.
//
// QSettings does not fit these files: it gives '\', ',' and '%' meanings of
// its own and knows no '$' numbers.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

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
    struct Entry {
        QString Key;
        QString Value;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
    };
    void Parse(const QByteArray& bytes);
    const QString* Find(const QString& section, const QString& key) const;

    Status status_ = Status::Missing;
    std::vector<Section> sections_;
};
