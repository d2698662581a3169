#include "seriallink.h"

#include "model/msgno.h"
#include "ui/uiprompt.h"

#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

speed_t SpeedCode(int baud)
{
    static constexpr std::pair<int, speed_t> kSpeeds[] = {
        {1200, B1200},   {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const auto& [rate, code] : kSpeeds)
        if (rate == baud)
            return code;
    return B0;
}

void SetSpeed(int fd, int baud)
{
    const speed_t speed = SpeedCode(baud);
    termios t{};
    if (speed == B0 || ::tcgetattr(fd, &t) != 0 || (::cfgetospeed(&t) == speed && ::cfgetispeed(&t) == speed))
        return;
    ::cfsetspeed(&t, speed);
    ::tcsetattr(fd, TCSANOW, &t);
}

// Closing a port gives it back the settings it had before the open, at
// once, while the last frame may still be on its way (in a USB adapter, or
// in a pseudo-terminal the far end reads later), which would reach the
// panel at the wrong speed. So the port is at the link's speed before the
// open, and its close changes no speed. The descriptor returned is to be
// closed once the port is open: a last close would drop the modem lines.
int PresetSpeed(const QString& path, int baud)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) // else the open that follows tells why
        SetSpeed(fd, baud);
    return fd;
}

} // namespace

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
        if (!port_->isOpen())
            return;
        switch (error) {
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
            // After a hang-up the system's text names whatever call failed
            // last, not what happened.
            Failed(settings_.Path + QStringLiteral(": ") +
                   (error == QSerialPort::ResourceError || HungUp() ? QStringLiteral("the line was hung up")
                                                                    : port_->errorString()));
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
    const int preset = PresetSpeed(settings_.Path, baud_);
    openBaud_ = baud_;
    const bool opened = port_->open(QIODevice::ReadWrite);
    if (preset >= 0)
        ::close(preset);
    if (!opened)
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
        // The speed changed since the open: the close would give back the
        // one before, so it is set again at once.
        const int keep = baud_ != openBaud_ ? ::fcntl(int(port_->handle()), F_DUPFD_CLOEXEC, 0) : -1;
        port_->close();
        if (keep >= 0) {
            SetSpeed(keep, baud_);
            ::close(keep);
        }
        closing_ = false;
    }
    port_->clearError();
}

void TSerialLink::Drain()
{
    using namespace std::chrono;
    const auto now = [this] { return NowNs(); };
    const qint64 left = port_->bytesToWrite() + SystemQueued();
    // Twice the time the bytes take on the line, and a margin: a port that
    // takes nothing more is given up.
    const std::int64_t deadline = now() + 2 * LineNs(left) + 100'000'000;
    while (port_->bytesToWrite() > 0) {
        const std::int64_t rest = (deadline - now()) / 1'000'000;
        if (rest <= 0 || !port_->waitForBytesWritten(int(rest)))
            break;
    }
    while (SystemQueued() > 0 && now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    // The system's queue is empty; the device may still hold the last
    // bytes written, which cross the line at its speed.
    const std::int64_t crossed = std::min(lineFreeAtNs_, now() + LineNs(kDeviceBufferChars));
    const std::int64_t wait = crossed + std::int64_t(kCloseMarginMs) * 1'000'000 - now();
    if (wait > 0)
        std::this_thread::sleep_for(nanoseconds(wait));
}

bool TSerialLink::HungUp() const
{
    pollfd line{int(port_->handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & POLLHUP) != 0;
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

std::int64_t TSerialLink::LineNs(std::int64_t characters) const
{
    return characters * BitsPerCharacter() * 1'000'000'000 / std::max(baud_, 1);
}

std::int64_t TSerialLink::LeastLineNs(std::int64_t characters) const
{
    // A port that cannot keep the parity or the second stop bit (a pty)
    // sends without them.
    return characters * (2 + std::clamp<int>(settings_.DataBits, 5, 8)) * 1'000'000'000 / std::max(baud_, 1);
}

std::int64_t TSerialLink::NowNs() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool TSerialLink::IsOpen() const { return port_->isOpen(); }

void TSerialLink::Write(const QByteArray& bytes)
{
    if (!port_->isOpen())
        return;
    port_->write(bytes);
    port_->flush();
    lineFreeAtNs_ = std::max(lineFreeAtNs_, NowNs()) + LineNs(bytes.size());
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

QString PortOpenFailure(const QString& path, const QString& reason)
{
    return ui::MessageText(kMsgPortUnavailable) + u'\n' + (path.isEmpty() ? QStringLiteral("-") : path) +
           QStringLiteral(": ") + reason;
}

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
