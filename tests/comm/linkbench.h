#pragma once
// A panel link wired to the fake panel over an in-memory line, on a manual
// clock, with a host that records what the windows would be told.
#include "comm/panellink.h"
#include "common/fuzzseed.h"
#include "fakepanel.h"
#include "manualclock.h"
#include "memorylink.h"
#include "model/projectmodel.h"

#include <vector>

class TRecordingHost : public TLinkHost {
public:
    void LinkMessage(const TLinkMessage& message) override { Messages.push_back(message); }
    void LinkProgress(int position, int maximum, const QString& ratio) override
    {
        Positions.push_back(position);
        Maximum = maximum;
        Ratios.push_back(ratio);
    }
    void LinkStatus(int panel, const QString& text) override { Status[std::size_t(panel)].push_back(text); }
    void LinkFinished() override { ++Finished; }
    void LinkFailed() override { ++Failed; }

    std::vector<int> MessageNumbers() const
    {
        std::vector<int> n;
        for (const TLinkMessage& m : Messages)
            n.push_back(m.Number);
        return n;
    }

    std::vector<TLinkMessage> Messages;
    std::vector<int> Positions;
    int Maximum = 0;
    QStringList Ratios;
    std::array<QStringList, 3> Status;
    int Finished = 0;
    int Failed = 0;
};

struct TLinkBench {
    TLinkBench()
    {
        line.ToPanel = [this](const QByteArray& bytes) { panel.Feed(bytes); };
        panel.Send = [this](const QByteArray& bytes) { line.FromPanel(bytes); };
        (void)line.Open();
        link.AttachPort();
    }

    // The reply timeout in milliseconds.
    static int TimeoutMs() { return Gorm().ReplyTimeoutTicks * kPortTickMs; }

    TManualClock clock;
    TMemoryLink line;
    TFakePanel panel{clock};
    TManualLinkTimer timer{clock};
    TRecordingHost host;
    TPanelLink link{line, timer, host};
};

// An input of the reply fuzzer: one byte naming the request (function code
// and length), then the bytes the panel sends; a 0 byte in them stands for
// the reply timer running out.
inline QByteArray ReplyFuzzInput(char cmd, int len, const QByteArray& stream)
{
    const int index = QByteArrayView("01234").indexOf(cmd);
    int selector = (len & 31) * 8;
    while (selector % 5 != index)
        ++selector;
    return QByteArray(1, char(selector)) + stream;
}

inline char FuzzRequestCmd(std::uint8_t selector) { return "01234"[selector % 5]; }
inline int FuzzRequestLen(std::uint8_t selector) { return selector >> 3; }

// Keeps a reply stream as a seed of the reply fuzzer (see fuzzseed.h).
inline void SaveReplySeed(const char* name, char cmd, int len, const QByteArray& stream)
{
    const QByteArray input = ReplyFuzzInput(cmd, len, stream);
    testing_fuzz::SaveSeed(name, std::span(reinterpret_cast<const std::uint8_t*>(input.data()), std::size_t(input.size())));
}
