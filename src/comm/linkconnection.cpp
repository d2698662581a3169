/*
 * Prepares the serial port for a transfer without blocking. The first ConnectPanel pauses, probes
 * for a modem and then opens the port; later calls go straight to opening. A probe takes over the
 * port's received handler, and EndProbe, reached by a full answer or by the timer, gives it back
 * to the link and reports the result.
 */
#include "linkconnection.h"

#include "comm/panellink.h"
#include "model/msgno.h"

#include <QSerialPort>
#include <QTimer>

TLinkConnection::TLinkConnection(TSerialLink& port, TLinkTimer& replyTimer, TPanelLink& link, TLinkHost& host)
    : port_(port), replyTimer_(replyTimer), link_(link), host_(host), probeTimer_(std::make_unique<QTimer>())
{
    probeTimer_->setSingleShot(true);
    QObject::connect(probeTimer_.get(), &QTimer::timeout, [this] { EndProbe(); });
}

TLinkConnection::~TLinkConnection() = default;

void TLinkConnection::ConnectPanel(std::function<void(bool)> done)
{
    if (port_.IsOpen())
        replyTimer_.Disarm();
    if (ModemProbed) {
        done(OpenPanelPort());
        return;
    }
    // Set before the probe runs, so it is not repeated even if it finds a modem; the next call
    // just opens the port.
    ModemProbed = true;
    port_.Close();
    // With the probe timer as context, the pending call is dropped if this object is destroyed
    // during the pause.
    QTimer::singleShot(ProbePauseMs, probeTimer_.get(), [this, done = std::move(done)] {
        ProbeModem([this, done](TModemProbe probe) {
            if (ModemOnPort(probe)) {
                port_.Close();
                host_.LinkMessage(TLinkMessage::Fixed(TLinkMessage::FromList(kMsgModemOnPort).Text + u'\n'
                                                      + TLinkMessage::FromList(kMsgUseModemDialer).Text));
                done(false);
                return;
            }
            done(OpenPanelPort());
        });
    });
}

bool TLinkConnection::OpenPanelPort()
{
    if (!port_.IsOpen()) {
        const ka::Result opened = port_.Open();
        if (!opened) {
            port_.Close();
            host_.LinkMessage(TLinkMessage::Fixed(comm::PortOpenFailure(port_.Settings().Path, opened.Error)));
            return false;
        }
    }
    if (!ReceiverAttached) {
        link_.AttachPort();
        ReceiverAttached = true;
    }
    return true;
}

void TLinkConnection::ProbeModem(std::function<void(TModemProbe)> done)
{
    if (port_.IsOpen() && (port_.Port().pinoutSignals() & QSerialPort::DataCarrierDetectSignal)) {
        done(mpCarrier);
        return;
    }
    if (port_.Settings().Path.isEmpty()) {
        done(mpNoPort);
        return;
    }
    if (!port_.Open()) {
        port_.Close();
        // mpNone does not count as a modem, so ConnectPanel goes on to OpenPanelPort, which tries
        // again and reports a failure.
        done(mpNone);
        return;
    }
    probeText_.clear();
    probeDone_ = std::move(done);
    port_.SetReceivedHandler([this](const QByteArray& bytes) {
        // With 400 bytes held, only 20 more are taken.
        const qsizetype room = comm::kModemReplyMax - probeText_.size();
        if (room > 0)
            probeText_ += bytes.left(room);
        if (probeText_.contains("ATZ") && probeText_.contains("OK"))
            EndProbe();
    });
    port_.Write("ATZ\r");
    // By default 55 ticks of 55 ms, about three seconds.
    probeTimer_->start(ModemWaitTicks * kPortTickMs);
}

void TLinkConnection::EndProbe()
{
    probeTimer_->stop();
    port_.SetReceivedHandler(nullptr);
    // A receiver attached earlier hears the port again.
    if (ReceiverAttached)
        link_.AttachPort();
    // The callback is moved out and cleared before it runs, so Probing is already false and it may
    // start another probe.
    auto done = std::move(probeDone_);
    probeDone_ = nullptr;
    if (done)
        done(probeText_.contains("ATZ") || probeText_.contains("OK") ? mpAnswered : mpNone);
}
