#pragma once
// The panel link's byte line over the host's serial port: opened by path,
// raw, without flow control. Every byte that arrives goes to the link at
// once; read and write errors go to it with the system's text, a port that
// went away as a line hung up.
#include "comm/bytelink.h"
#include "model/linkportsettings.h"

#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;

class TSerialLink : public TByteLink {
public:
    TSerialLink();
    ~TSerialLink() override;

    // Path, data bits, parity and stop bits of the next Open; the speed is
    // SetBaud's.
    void Configure(const TLinkPortSettings& settings);
    const TLinkPortSettings& Settings() const { return settings_; }

    // Fails with the system's reason when the port cannot be opened or set.
    ka::Result Open() override;
    // Waits until what was written has left the port, at most as long as
    // the bytes left take at the port's speed (and a margin), then closes.
    // The port keeps the speed it had: the last frame crosses the line at
    // the speed it was written at.
    void Close() override;
    bool IsOpen() const override;
    // Hands the bytes to the system at once: the panel's answer waits for
    // them, not for the next turn of the event loop.
    void Write(const QByteArray& bytes) override;
    void SetBaud(int baud) override;
    int Baud() const override { return baud_; }
    void DiscardInput() override;
    std::int64_t NowNs() const override;
    std::int64_t LeastLineNs(std::int64_t characters) const override;

    QSerialPort& Port() { return *port_; }

    // Characters a port may still hold once the system's queue is empty (a
    // UART's FIFO, a USB adapter's buffer): Close waits them out too.
    static constexpr int kDeviceBufferChars = 512;
    // Added to a line time Close waits out: a USB adapter's frame, a
    // crystal's drift.
    static constexpr int kCloseMarginMs = 5;

private:
    ka::Result Apply();
    void Drain();
    qint64 SystemQueued() const;
    bool HungUp() const;
    int BitsPerCharacter() const;
    std::int64_t LineNs(std::int64_t characters) const;

    std::unique_ptr<QSerialPort> port_;
    TLinkPortSettings settings_;
    int baud_ = 9600;
    int openBaud_ = 9600; // the port's speed before the open, which its close gives back
    bool closing_ = false; // what comes while the port drains is nobody's
    std::int64_t lineFreeAtNs_ = 0; // the written bytes have crossed the line (NowNs)
};

namespace comm {

// What the user is told when a port does not open: message 78, the port's
// path and the system's reason.
QString PortOpenFailure(const QString& path, const QString& reason);

// The system locations of the host's serial ports ("/dev/ttyS0"), sorted.
QStringList AvailablePorts();
// Tests replace the system's list; an empty function gives it back.
void SetPortLister(std::function<QStringList()> lister);

// The port of number `number` (1-based position in ports): the first listed
// port when none has that number; settings stay as they are when the list
// is empty. Number 0 keeps a typed path (else it takes the first port).
void SelectPort(TLinkPortSettings& settings, const QStringList& ports, int number);

// The settings for a port the user named: a listed location takes its
// number; anything else is a path used as it is, with number 0.
void NamePort(TLinkPortSettings& settings, const QStringList& ports, const QString& name);

} // namespace comm
