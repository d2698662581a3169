#pragma once
// The reader of a controller's device file: lines of label "=" value, read
// from the top, giving the device table and the controller settings of the
// trailer. It works on the file's bytes alone; TKaTypeData::ReadDeviceFile
// finds the file and takes what it read into the model context.
#include "model/devicerec.h"
#include "objects/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace mdl {

// Device files are a few kilobytes; larger ones are refused unread.
inline constexpr qint64 kMaxDeviceFileSize = 4 * 1024 * 1024;

// What a device file holds.
struct TDeviceFile {
    std::vector<TDeviceRec> Devices; // in file order
    std::uint8_t TrailerByte = 0; // kept; nothing uses it
    std::uint32_t DefaultWordAddr = 0;
    std::uint32_t DefaultBitAddr = 0;
    std::uint8_t Station = 0; // the controller's default station
    bool LenSpecificRanges = false;
    std::uint8_t Com1Param = 0; // serial parameter bytes of the panel's ports
    std::uint8_t Com2Param = 0;
    std::uint8_t SlaveMode = 0; // protocol mode
    std::uint8_t DevNumFormat = 0;
};

class TDeviceFileParser {
public:
    // fileNumbers: the device blocks carry the file-number, named-bit and
    // sub-element lines of the controllers that address files of elements.
    TDeviceFileParser(const QByteArray& bytes, bool fileNumbers);

    // Reads the whole file. A damaged one (too large, cut short, a count or
    // a value out of the range of its field, an octal number with an 8 or a
    // 9) gives a failure whose ErrorOffset is the 1-based line at which it
    // went wrong (0 for the whole file); out is then incomplete.
    ka::Result Parse(TDeviceFile& out);

private:
    // The lines of the file, read from the top: label "=" value.
    class LineReader {
    public:
        explicit LineReader(const QByteArray& bytes);
        // The value of the next line; empty when the line has no "=".
        // Reading past the last line marks the file as ended early.
        QString Value();
        void Skip() { Value(); }
        std::int64_t Dec();
        std::uint32_t Hex();
        // A number in the base of the device's numbering; empty when an
        // octal value holds an 8 or a 9.
        std::optional<std::int64_t> InBase(std::uint8_t numBase);
        // A separator: the first character of the value, or none.
        QString Char() { return Value().left(1); }
        std::uint8_t CharByte();

        bool Ended() const { return ended_; }
        int LineNo() const { return int(pos_); } // of the line read last
        int LineCount() const { return int(lines_.size()); }

    private:
        QList<QByteArray> lines_;
        qsizetype pos_ = 0;
        bool ended_ = false;
    };

    ka::Result Damaged(const QString& reason, int line = -1) const;
    // The line that should have followed the last one.
    ka::Result EndedEarly() const;
    // A count read just now that no device file needs makes the file
    // damaged; zero or below reads nothing.
    ka::Result Count(std::int64_t n, std::int64_t max, const char* what) const;
    ka::Result Device(TDeviceRec& d);
    // Values of the fields, read from the next line. One outside its field's
    // range (0 to 255 for bytes, 0 to 0xFFFFFFFF otherwise) marks the file
    // as damaged at that line and reads as 0; the device or trailer being
    // read then fails.
    std::uint8_t Byte(const char* what);
    std::uint8_t HexByte(const char* what);
    std::uint32_t UInt32(const char* what);
    std::uint32_t UInt32InBase(std::uint8_t numBase, const char* what);
    std::uint32_t Refuse(const char* what, const QString& value);

    qsizetype size_;
    LineReader r_;
    bool fileNumbers_;
    ka::Result valuesOk_; // failed from the first value out of range on
};

} // namespace mdl
