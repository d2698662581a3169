#pragma once
// The test display without its window: the panel's line count per font, the
// frame a Send builds, and the receiver of the panel's reply (from the start
// character to CR) with its text form.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>

// What the key-string window gives the test display when it opens it.
struct TMonDispOpener {
    int Station = 0; // the panel's station in a key-string frame
    int Terminator = 0; // the character that ends a sent text
    int PortItem = 0; // the key-string window's port list: 0 COM1, else COM2
};

// The frame of one Send.
struct TMonDispFrame {
    int MachineId = 95; // 95 single panel, 99 multi-drop
    bool SendString = false; // machine 99: "Send String" chosen, else "Key Scan"
    int Station = 0;
    int Terminator = 0;
    int FontIndex = 1;
    QStringList Lines; // the memo's lines

    // The bytes sent; none when the text does not fit the panel's frame
    // (kMaxFrame bytes).
    std::optional<QByteArray> Bytes(int maxLines) const;
};

class TDlgMonDispLogic {
public:
    static constexpr int kMaxFrame = 1024;
    static constexpr int kRxBufSize = 200;

    // Text lines the panel shows in a font: 8, 8, 5, 5, 4, 4 for the indexes
    // 0..5 and 4 for any other, halved on panel model 1.
    static int MaxLines(int fontIndex, int mmiType);

    // The memo's text as lines: a final line break opens no line, an empty
    // text has none.
    static QStringList MemoLines(const QString& text);

    // Bytes "0".."Z" and "a".."z" as they are, every other one as "/x" and two
    // lower-case hexadecimal digits.
    static QString FormatReply(std::span<const std::uint8_t> bytes);
};

// The reply as it comes in. Bytes before the first start character are held
// too; a start character always begins a new reply, and bytes after a reply
// are added to it until the next one.
class TMonDispReceiver {
public:
    explicit TMonDispReceiver(std::uint8_t startChar) : startChar_(startChar) {}

    enum class TEvent {
        None, // all bytes taken
        Reply, // a reply ended with CR: Reply() shows it
        Overflow, // a 201st byte came before CR
    };

    // Takes bytes one by one until a reply ends or the buffer overflows; the
    // bytes after that one are left for the next call (Pending()).
    TEvent Feed(const QByteArray& bytes);
    QString Reply() const;
    const QByteArray& Pending() const { return pending_; }
    int RxLen() const { return int(rx_.size()); }

private:
    std::uint8_t startChar_;
    QByteArray rx_;
    QByteArray pending_;
};
