/*
 * Bytes read from the pty master either get an immediate reply, in the roles that stand for other
 * devices, or join one queue of timed chunks. Requests and answers share that queue and the moment
 * the line next falls free, so a chunk starts crossing only after the one before it. A due request
 * is fed to the fake panel, whose Send callback queues the answer; a due answer is written to the
 * master. A notifier and single-shot timers drive it all, so nothing moves unless the event loop
 * runs.
 */
#include "ptypanel.h"

#include "comm/linkframe.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

TQtClock::TQtClock() { elapsed_.start(); }

TQtClock::~TQtClock() = default;

// A cancelled timer still fires but finds its id gone from live_ and does nothing. A moment
// already past runs on a later pass of the event loop, not inside this call.
int TQtClock::At(qint64 whenMs, std::function<void()> fn)
{
    const int id = nextId_++;
    live_[id] = true;
    QTimer::singleShot(int(std::max<qint64>(0, whenMs - NowMs())), Qt::PreciseTimer, &context_,
                       [this, id, fn = std::move(fn)] {
                           // The id goes before fn runs, so fn may schedule again or cancel its
                           // own id without harm.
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

// The least time a character takes at baud: start, eight data bits, stop.
qint64 CharacterNs(int baud) { return 10 * 1'000'000'000LL / std::max(baud, 1); }

// The speed a set-baud frame asks for; 0 for a code that names none.
int BaudOfCode(const QByteArray& data)
{
    static constexpr int kBauds[] = {9600, 19200, 38400, 57600, 115200};
    // The cast keeps a byte of 0x80 or more from becoming a negative index. Code 3 gives 57600,
    // code 5 gives 0.
    if (data.isEmpty() || std::uint8_t(data[0]) >= std::size(kBauds))
        return 0;
    return kBauds[std::uint8_t(data[0])];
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
    // Readable reads until nothing is left; a blocking master would stall the event loop there.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Readable(); });
    // The turn-around is timed by Answer, so a latency in the fake panel would come on top of it.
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
    // This can run inside Deliver, by way of Answer; the emptied queue ends its loop. The notifier
    // goes before the descriptor it watches is closed.
    line_.clear();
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
    // Adds what the system still holds to the requests read but not yet due; queued answers don't
    // count.
    int unread = 0;
    if (master_ >= 0 && ::ioctl(master_, FIONREAD, &unread) != 0)
        unread = 0;
    for (const TOnLine& item : line_)
        if (item.ToPanel)
            unread += int(item.Bytes.size());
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
        // Taken now and kept with the chunk, since the editor may change the speed before the
        // chunk is due.
        const int baud = LineBaud();
        CountWire(n, baud);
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
                // A command may span several reads; trimming drops the line feed left over from a
                // CR LF pair.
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
        case TRole::Panel:
            // Read as they come, they cross the line one after another from
            // now on.
            Carry({0, true, baud, bytes}, n);
            break;
        }
    }
}

void TPtyPanel::TakeRequest(const TOnLine& item)
{
    if (item.Baud != PanelBaud) {
        // What the panel's port makes of characters at another speed.
        GarbledChars += int(item.Bytes.size());
        panel.Feed(QByteArray(item.Bytes.size(), char(0xFF)));
        return;
    }
    const std::size_t from = panel.Log.size();
    panel.Feed(item.Bytes);
    // One chunk may complete no frame or several, and each new log entry gets one element in both
    // lists. A set-baud frame with code 4 sent at 9600 records 9600 and then 115200.
    for (std::size_t i = from; i < panel.Log.size(); ++i) {
        const TFakeRequest& r = panel.Log[i];
        if (r.Cmd == comm::lcSetBaud && BaudOfCode(r.Data) > 0)
            PanelBaud = BaudOfCode(r.Data);
        else if (r.Cmd == comm::lcEnd)
            PanelBaud = 9600;
        FrameBauds.push_back(item.Baud);
        PanelBauds.push_back(PanelBaud);
    }
}

void TPtyPanel::CloseAfterAnswers(int answers, bool processEnds)
{
    answersLeft_ = answers;
    processEnds_ = processEnds;
}

void TPtyPanel::Answer(const QByteArray& bytes)
{
    // With 2 answers allowed, the calls count 2, 1, 0 and the third closes the master, dropping
    // answers still on the line.
    if (answersLeft_ == 0) {
        CloseMaster();
        if (processEnds_ && slave_ >= 0)
            ::close(std::exchange(slave_, -1));
        return;
    }
    if (answersLeft_ > 0)
        --answersLeft_;
    const int baud = LineBaud();
    CountWire(bytes.size(), baud);
    TurnaroundSeconds += TurnaroundUs / 1e6;
    // On an idle line at 115200 with 200 us, 20 characters are due after 200,000 + 20 * 86,805 =
    // 1,936,100 ns.
    lineFreeAtNs_ = std::max(lineFreeAtNs_, clock.NowNs()) + qint64(TurnaroundUs) * 1000;
    Carry({0, false, baud, bytes}, bytes.size());
}

void TPtyPanel::Carry(TOnLine item, qsizetype characters)
{
    // This moment never moves back, so the queue stays sorted by due time and Deliver need only
    // look at its front.
    lineFreeAtNs_ = std::max(lineFreeAtNs_, clock.NowNs()) + characters * CharacterNs(item.Baud);
    item.DueNs = lineFreeAtNs_;
    line_.push_back(std::move(item));
    WakeAt(lineFreeAtNs_);
}

void TPtyPanel::WakeAt(qint64 dueNs)
{
    const qint64 early = Precise ? kWakeEarlyMs : 0;
    // Rounded up so the timer isn't set short: 1.3 ms to go gives 2, or 0 when Precise.
    const qint64 ms = (dueNs - clock.NowNs() + 999'999) / 1'000'000 - early;
    QTimer::singleShot(int(std::max<qint64>(0, ms)), Qt::PreciseTimer, &context_, [this] { Deliver(); });
}

void TPtyPanel::Deliver()
{
    while (!line_.empty()) {
        const qint64 due = line_.front().DueNs;
        qint64 now = clock.NowNs();
        // When Precise, up to 3 ms are left to the busy wait below; otherwise a chunk not yet due
        // sets a new timer.
        if (due - now > (Precise ? (kWakeEarlyMs + 1) * 1'000'000 : 0)) {
            WakeAt(due);
            return;
        }
        while (now < due)
            now = clock.NowNs();
        // Taken off the queue first, because TakeRequest can append an answer or clear the queue.
        const TOnLine item = std::move(line_.front());
        line_.pop_front();
        if (item.ToPanel) {
            PacingLateSeconds += double(clock.NowNs() - due) / 1e9;
            TakeRequest(item);
            continue;
        }
        WriteMaster(item.Bytes);
        LastAnswerNs = clock.NowNs();
        PacingLateSeconds += double(LastAnswerNs - due) / 1e9;
        ++PacedAnswers;
    }
}

void TPtyPanel::CountWire(qsizetype characters, int baud)
{
    // An unknown speed reads as 0 and is left out, which also avoids dividing by it.
    if (baud > 0)
        WireSeconds += double(characters) * 10.0 / baud;
}

void TPtyPanel::WriteMaster(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            // A full pty is retried at once and a short write resumes at done; another error drops
            // the rest.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        done += n;
    }
}
