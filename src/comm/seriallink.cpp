#include "seriallink.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>
#include <chrono>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>

TSerialLink::TSerialLink() : port_(std::make_unique<QSerialPort>())
{
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
        const QByteArray bytes = port_->readAll();
        if (!bytes.isEmpty() && !closing_)
            Received(bytes);
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if (closing_)
            return;
        switch (error) {
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
            if (port_->isOpen())
                Failed(settings_.Path + QStringLiteral(": ") + port_->errorString());
            break;
        default: // a pty refuses the modem lines; opening reports its own failures
            break;
        }
    });
}

TSerialLink::~TSerialLink() = default;

void TSerialLink::Configure(const TLinkPortSettings& settings)
{
    settings_ = settings;
    baud_ = settings.Baud;
}

ka::Result TSerialLink::Open()
{
    if (port_->isOpen())
        return ka::Result::Success();
    if (settings_.Path.isEmpty())
        return ka::Result::Failed(QStringLiteral("no port is set"));
    if (settings_.DataBits < 5 || settings_.DataBits > 8)
        return ka::Result::Failed(QStringLiteral("%1 data bits are not supported").arg(settings_.DataBits));
    port_->setPortName(settings_.Path);
    if (!port_->open(QIODevice::ReadWrite))
        return ka::Result::Failed(port_->errorString());
    const ka::Result applied = Apply();
    if (!applied)
        port_->close();
    return applied;
}

ka::Result TSerialLink::Apply()
{
    static constexpr QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                      QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                      QSerialPort::SpaceParity};
    const auto parity = settings_.Parity < std::size(kParity) ? kParity[settings_.Parity] : QSerialPort::NoParity;
    const bool set = port_->setBaudRate(baud_) && port_->setDataBits(QSerialPort::DataBits(settings_.DataBits))
                     && port_->setParity(parity)
                     && port_->setStopBits(settings_.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
                     && port_->setFlowControl(QSerialPort::NoFlowControl);
    // A pty takes no modem lines and forces its own character format: only a
    // failure to set the speed or the frame stops the open.
    if (!set && port_->error() != QSerialPort::UnsupportedOperationError)
        return ka::Result::Failed(port_->errorString());
    port_->clearError();
    return ka::Result::Success();
}

void TSerialLink::Close()
{
    if (port_->isOpen()) {
        closing_ = true;
        Drain();
        port_->close();
        closing_ = false;
    }
    port_->clearError();
}

void TSerialLink::Drain()
{
    using namespace std::chrono;
    const qint64 left = port_->bytesToWrite() + SystemQueued();
    if (left <= 0)
        return;
    // Twice the time the bytes take on the line, and a margin: a port that
    // takes nothing more is given up.
    const auto onLine = microseconds(left * BitsPerCharacter() * 1'000'000 / std::max(baud_, 1));
    const auto deadline = steady_clock::now() + 2 * onLine + milliseconds(100);
    while (port_->bytesToWrite() > 0) {
        const auto rest = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (rest <= 0 || !port_->waitForBytesWritten(int(rest)))
            break;
    }
    // The system's own buffer: closing may set the port back to the speed
    // it had, under bytes still going out.
    while (SystemQueued() > 0 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
}

qint64 TSerialLink::SystemQueued() const
{
    int queued = 0;
    if (!port_->isOpen() || ::ioctl(int(port_->handle()), TIOCOUTQ, &queued) != 0)
        return 0;
    return std::max(queued, 0);
}

int TSerialLink::BitsPerCharacter() const
{
    const int parity = settings_.Parity == lpNone ? 0 : 1;
    return 1 + std::clamp<int>(settings_.DataBits, 5, 8) + parity + (settings_.StopBits == 2 ? 2 : 1);
}

bool TSerialLink::IsOpen() const { return port_->isOpen(); }

void TSerialLink::Write(const QByteArray& bytes)
{
    if (!port_->isOpen())
        return;
    port_->write(bytes);
    port_->flush();
}

void TSerialLink::DiscardInput()
{
    if (port_->isOpen())
        port_->clear(QSerialPort::Input);
}

void TSerialLink::SetBaud(int baud)
{
    baud_ = baud;
    if (port_->isOpen() && !port_->setBaudRate(baud) && port_->error() != QSerialPort::UnsupportedOperationError)
        Failed(port_->errorString());
}

namespace comm {

namespace {
std::function<QStringList()>& PortLister()
{
    static std::function<QStringList()> lister;
    return lister;
}
} // namespace

QStringList AvailablePorts()
{
    QStringList ports;
    if (PortLister())
        ports = PortLister()();
    else
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports << info.systemLocation();
    std::sort(ports.begin(), ports.end());
    return ports;
}

void SetPortLister(std::function<QStringList()> lister) { PortLister() = std::move(lister); }

void SelectPort(TLinkPortSettings& settings, const QStringList& ports, int number)
{
    if (number == 0 && !settings.Path.isEmpty() && !ports.contains(settings.Path)) {
        settings.Port = 0;
        return;
    }
    if (ports.isEmpty())
        return;
    const bool listed = number >= 1 && number <= ports.size();
    settings.Port = listed ? number : 1;
    settings.Path = ports[settings.Port - 1];
}

void NamePort(TLinkPortSettings& settings, const QStringList& ports, const QString& name)
{
    const QString path = name.trimmed();
    const qsizetype index = ports.indexOf(path);
    settings.Port = index >= 0 ? int(index) + 1 : 0;
    settings.Path = path;
}

} // namespace comm
