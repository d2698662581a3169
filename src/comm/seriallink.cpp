#include "seriallink.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

TSerialLink::TSerialLink() : port_(std::make_unique<QSerialPort>())
{
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
        const QByteArray bytes = port_->readAll();
        if (!bytes.isEmpty())
            Received(bytes);
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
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
    if (port_->isOpen())
        port_->close();
    port_->clearError();
}

bool TSerialLink::IsOpen() const { return port_->isOpen(); }

void TSerialLink::Write(const QByteArray& bytes)
{
    if (port_->isOpen())
        port_->write(bytes);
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
