#pragma once
// The fake panel on the far side of a pseudo-terminal: the editor opens the
// slave by its path as a serial port, the panel reads and writes the master
// from the event loop. The pair is raw (no echo, no CR mapping), so the
// frames cross it unchanged. The speed the editor set is read on the master.
//
// As the panel, it keeps to the line: a request is taken only once its
// characters could have crossed the line at the speed they were sent at,
// and an answer leaves after a turn-around and the time it takes on the
// line, the two directions one after the other. Its own port runs at 9600
// until a set-baud frame asks for another speed and again after the end
// frame; characters sent at another speed reach it garbled, as on a real
// line.
#include "fakepanel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;

// Time of the event loop, for the fake panel serving a real port.
class TQtClock : public TEventClock {
public:
    TQtClock();
    ~TQtClock() override;
    qint64 NowMs() const override { return elapsed_.elapsed(); }
    qint64 NowNs() const { return elapsed_.nsecsElapsed(); }
    int At(qint64 whenMs, std::function<void()> fn) override;
    void Cancel(int id) override;

private:
    QElapsedTimer elapsed_;
    QObject context_;
    int nextId_ = 1;
    std::map<int, bool> live_;
};

class TPtyPanel {
public:
    enum class TRole {
        Panel, // the fake panel answers frames
        Modem, // echoes what comes and answers "OK" to each command line
        Silent, // hears and says nothing
        KeyString, // a key-string panel: KeyStringReply after each KeyStringEnd
    };

    TPtyPanel();
    ~TPtyPanel();

    bool Ok() const { return master_ >= 0; }
    QString SlavePath() const { return slavePath_; }

    // The speed the editor set on the line, read on the master.
    int LineBaud() const;
    // Bytes the editor wrote that the panel has not taken yet: a transfer has
    // reached the panel only once this is 0.
    int Unread() const;
    // For each of the panel's log entries: the line's speed when its
    // characters came, and the panel's own speed once it had taken it.
    std::vector<int> FrameBauds;
    std::vector<int> PanelBauds;
    // The panel's own port speed now.
    int PanelBaud = 9600;
    // Characters that came at a speed other than the panel's.
    int GarbledChars = 0;
    // From a request taken to its answer starting on the line.
    int TurnaroundUs = 200;
    // Characters cross at their moment to the microsecond (a timer wakes
    // the line early, the rest is waited out busily), for measuring; else
    // up to a millisecond late, never early.
    bool Precise = false;
    // How much later than the line's timing the panel took requests and its
    // answers left, in all, and how many answers there were: the panel's own
    // part of a transfer's time beyond the wire's.
    double PacingLateSeconds = 0;
    int PacedAnswers = 0;
    // When the last answer's last byte went to the editor (clock.NowNs()).
    qint64 LastAnswerNs = -1;
    // Bytes heard when not serving the panel.
    QByteArray Heard;
    // The time every character both ways spent on the line at its speed,
    // and the panel's turn-arounds.
    double WireSeconds = 0;
    double TurnaroundSeconds = 0;

    TRole Role = TRole::Panel;
    // The modem answers a dial command with "CONNECT" and from then on
    // carries the line to the panel.
    bool ModemConnects = false;
    char KeyStringEnd = 3;
    QByteArray KeyStringReply;
    // The master goes away, as a pulled cable.
    void CloseMaster();
    // Bytes sent to the editor as they are, whatever the role.
    void Say(const QByteArray& bytes) { WriteMaster(bytes); }
    // The panel answers `answers` requests, then the master goes away in
    // place of the next answer; when the panel's process ends, its hold on
    // the slave goes too.
    void CloseAfterAnswers(int answers, bool processEnds = false);

    TQtClock clock;
    TFakePanel panel{clock};

private:
    // Characters on the line: to the panel (the speed they were sent at) or
    // from it, and when their last one has crossed.
    struct TOnLine {
        qint64 DueNs = 0;
        bool ToPanel = false;
        int Baud = 0;
        QByteArray Bytes;
    };

    void Readable();
    void Answer(const QByteArray& bytes);
    void WriteMaster(const QByteArray& bytes);
    void CountWire(qsizetype characters, int baud);
    void Carry(TOnLine item, qsizetype characters);
    void Deliver();
    void WakeAt(qint64 dueNs);
    void TakeRequest(const TOnLine& item);

    static constexpr qint64 kWakeEarlyMs = 2;

    int master_ = -1;
    int slave_ = -1; // kept open so the master never sees a hang-up between opens
    QString slavePath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    qint64 lineFreeAtNs_ = 0;
    std::deque<TOnLine> line_; // in the order they cross
    QObject context_; // the line's timers die with the panel
    QByteArray modemLine_;
    int answersLeft_ = -1; // until the master goes; -1: for ever
    bool processEnds_ = false;
};
