#include "ptypanel.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

TQtClock::TQtClock() { elapsed_.start(); }

TQtClock::~TQtClock() = default;

int TQtClock::At(qint64 whenMs, std::function<void()> fn)
{
    const int id = nextId_++;
    live_[id] = true;
    QTimer::singleShot(int(std::max<qint64>(0, whenMs - NowMs())), Qt::PreciseTimer, &context_,
                       [this, id, fn = std::move(fn)] {
                           if (live_.erase(id) != 0)
                               fn();
                       });
    return id;
}

void TQtClock::Cancel(int id) { live_.erase(id); }

namespace {

int SpeedOf(speed_t speed)
{
    static constexpr std::pair<speed_t, int> kSpeeds[] = {{B1200, 1200},     {B2400, 2400},     {B4800, 4800},
                                                          {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
                                                          {B57600, 57600},   {B115200, 115200}, {B230400, 230400}};
    for (const auto& [code, baud] : kSpeeds)
        if (code == speed)
            return baud;
    return 0;
}

} // namespace

TPtyPanel::TPtyPanel()
{
    termios raw{};
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Readable(); });
    panel.LatencyMs = 0;
    panel.Send = [this](const QByteArray& bytes) { Answer(bytes); };
}

TPtyPanel::~TPtyPanel()
{
    CloseMaster();
    if (slave_ >= 0)
        ::close(slave_);
}

void TPtyPanel::CloseMaster()
{
    notifier_.reset();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

int TPtyPanel::LineBaud() const
{
    termios t{};
    if (master_ < 0 || tcgetattr(master_, &t) != 0)
        return 0;
    return SpeedOf(cfgetospeed(&t));
}

int TPtyPanel::Unread() const
{
    int unread = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &unread) != 0)
        return 0;
    return unread;
}

void TPtyPanel::Readable()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                notifier_->setEnabled(false); // the slave side has gone
            return;
        }
        const QByteArray bytes(buffer, n);
        CountWire(n);
        switch (Role) {
        case TRole::Silent:
            Heard += bytes;
            break;
        case TRole::Modem:
            Heard += bytes;
            WriteMaster(bytes);
            for (char c : bytes) {
                if (c != '\r') {
                    modemLine_ += c;
                    continue;
                }
                const QByteArray line = modemLine_.trimmed();
                modemLine_.clear();
                if (ModemConnects && line.startsWith("ATD")) {
                    WriteMaster("\r\nCONNECT 9600\r\n");
                    Role = TRole::Panel;
                    break;
                }
                if (!line.isEmpty())
                    WriteMaster("\r\nOK\r\n");
            }
            break;
        case TRole::KeyString:
            Heard += bytes;
            if (bytes.contains(KeyStringEnd))
                WriteMaster(KeyStringReply);
            break;
        case TRole::Panel: {
            const qsizetype colon = bytes.lastIndexOf(':');
            if (colon >= 0) {
                requestStartNs_ = clock.NowNs();
                requestLen_ = bytes.size() - colon;
            } else {
                requestLen_ += bytes.size();
            }
            panel.Feed(bytes);
            FrameBauds.resize(panel.Log.size(), LineBaud());
            break;
        }
        }
    }
}

void TPtyPanel::CloseAfterAnswers(int answers) { answersLeft_ = answers; }

void TPtyPanel::Answer(const QByteArray& bytes)
{
    if (answersLeft_ == 0) {
        CloseMaster();
        return;
    }
    if (answersLeft_ > 0)
        --answersLeft_;
    CountWire(bytes.size());
    const int baud = LineBaud();
    if (!Paced || baud <= 0) {
        WriteMaster(bytes);
        LastAnswerNs = clock.NowNs();
        return;
    }
    // The request and the answer share the line one after the other.
    const qint64 start = std::max(requestStartNs_, lineFreeAtNs_);
    const qint64 due = start + (requestLen_ + bytes.size()) * 10 * 1'000'000'000LL / baud;
    lineFreeAtNs_ = due;
    paced_.emplace_back(due, bytes);
    // A timer brings the answer close (waking up late on a busy machine);
    // the rest is waited out, so the pacing adds nothing the line would not.
    const qint64 wait = (due - clock.NowNs()) / 1'000'000 - kWakeEarlyMs;
    QTimer::singleShot(int(std::max<qint64>(0, wait)), Qt::PreciseTimer, &context_, [this] { SendDue(); });
}

void TPtyPanel::SendDue()
{
    while (!paced_.empty()) {
        const qint64 due = paced_.front().first;
        qint64 now = clock.NowNs();
        if (due - now > (kWakeEarlyMs + 1) * 1'000'000)
            return; // a later timer sends it
        while (now < due)
            now = clock.NowNs();
        const QByteArray bytes = std::move(paced_.front().second);
        paced_.pop_front();
        WriteMaster(bytes);
        LastAnswerNs = clock.NowNs();
        PacingLateSeconds += double(LastAnswerNs - due) / 1e9;
        ++PacedAnswers;
    }
}

void TPtyPanel::CountWire(qsizetype characters)
{
    if (const int baud = LineBaud(); baud > 0)
        WireSeconds += double(characters) * 10.0 / baud;
}

void TPtyPanel::WriteMaster(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        done += n;
    }
}
