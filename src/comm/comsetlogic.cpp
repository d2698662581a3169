/*
 * Translates host port settings into the dialog's list positions and back, and checks station
 * input. Load and Settings mirror each other, so their two parity tables must stay inverse and
 * follow the order of kParityItems.
 */
#include "comsetlogic.h"

#include "comm/seriallink.h"

#include <QFileInfo>

TComSetState TComSetLogic::Load(TLinkPortSettings& settings, const QStringList& ports, std::uint8_t station)
{
    TComSetState s;
    s.Ports = ports;
    // A typed path keeps number 0; a number not listed falls back to the
    // first port.
    const bool typed = settings.Port == 0 && !settings.Path.isEmpty();
    if (!typed)
        comm::SelectPort(settings, ports, settings.Port);
    s.Port = settings.Path;
    // A speed that is not in the list gives -1 from indexOf and so shows the first item, 9600.
    s.BaudIndex = std::max<int>(0, int(kBaudItems.indexOf(QString::number(settings.Baud))));
    s.DataBitIndex = std::clamp(settings.DataBits - 4, 0, 4);
    static constexpr int kParityItem[] = {2, 3, 0, 1, 4}; // by parity code
    s.ParityIndex = settings.Parity < std::size(kParityItem) ? kParityItem[settings.Parity] : 2;
    s.StopBitIndex = settings.StopBits == 2 ? 2 : 0;
    s.Station = station;
    return s;
}

std::optional<int> TComSetLogic::StationFromText(const QString& text)
{
    // Three digits give at most 999, so toInt cannot overflow. The digits are checked one by one
    // because toInt would also take a sign or leading spaces.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int value = text.toInt();
    if (value > 255)
        return std::nullopt;
    return value;
}

int TComSetLogic::StepStation(int station, bool up)
{
    const int next = station + (up ? 1 : -1);
    // Expects a station within 0..255, so one step leaves the range by one at most: 255 up makes
    // 256, which becomes 0.
    return next > 255 ? 0 : next < 0 ? 255 : next;
}

TLinkPortSettings TComSetLogic::Settings(const TComSetState& state)
{
    static constexpr int kBauds[] = {9600, 19200, 38400, 57600, 115200};
    static constexpr std::uint8_t kParityCode[] = {lpEven, lpMark, lpNone, lpOdd, lpSpace}; // by item
    TLinkPortSettings s;
    comm::NamePort(s, state.Ports, state.Port);
    s.Baud = kBauds[std::clamp(state.BaudIndex, 0, 4)];
    s.DataBits = std::uint8_t(4 + std::clamp(state.DataBitIndex, 0, 4));
    s.Parity = kParityCode[std::clamp(state.ParityIndex, 0, 4)];
    s.StopBits = state.StopBitIndex == 2 ? 2 : 1;
    return s;
}

bool TComSetLogic::PortMissing(const TLinkPortSettings& settings)
{
    // A numbered port is not looked up; with number 0, an empty path counts as missing.
    return settings.Port == 0 && !QFileInfo::exists(settings.Path);
}
