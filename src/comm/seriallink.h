#pragma once
// The panel link's byte line over the host's serial port: opened by path,
// raw, without flow control. Every byte that arrives goes to the link at
// once; read, write and device errors go to it with the system's text.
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
    void Close() override;
    bool IsOpen() const override;
    // Hands the bytes to the system at once: the panel's answer waits for
    // them, not for the next turn of the event loop.
    void Write(const QByteArray& bytes) override;
    void SetBaud(int baud) override;
    int Baud() const override { return baud_; }
    void DiscardInput() override;

    QSerialPort& Port() { return *port_; }

private:
    ka::Result Apply();
    void Drain();
    qint64 SystemQueued() const;
    int BitsPerCharacter() const;

    std::unique_ptr<QSerialPort> port_;
    TLinkPortSettings settings_;
    int baud_ = 9600;
    bool closing_ = false; // what comes while the port drains is nobody's
};

namespace comm {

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
