#pragma once
// The port settings dialog without its window: the lists it shows, the
// station field's check and wrapping steps, and the settings OK makes.
#include "model/linkportsettings.h"

#include <QStringList>
#include <cstdint>
#include <optional>

inline const QStringList kBaudItems{QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
inline const QStringList kDataBitItems{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
inline const QStringList kParityItems{QStringLiteral("Even"), QStringLiteral("Mark"), QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Space")};
inline const QStringList kStopBitItems{QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};

struct TComSetState {
    QStringList Ports; // the system's ports, sorted
    QString Port; // the port box's text: a listed port or a typed path
    int BaudIndex = 0;
    int DataBitIndex = 3;
    int ParityIndex = 0;
    int StopBitIndex = 0;
    int Station = 1;
};

class TComSetLogic {
public:
    // The dialog's start: the port of the current number, or the typed path
    // of number 0 (else the first listed port, which the settings take),
    // the items of the current speed and character format,
    // the station.
    static TComSetState Load(TLinkPortSettings& settings, const QStringList& ports, std::uint8_t station);

    // The station's text as typed: its value when it is decimal digits
    // giving 0..255, else none (message 5, and the field goes back).
    static std::optional<int> StationFromText(const QString& text);
    // One step of the up-down: up from 255 gives 0, down from 0 gives 255.
    static int StepStation(int station, bool up);

    // The settings OK stores (the port from the box's text).
    static TLinkPortSettings Settings(const TComSetState& state);
    // A typed path that names nothing on this system (yet): OK asks before
    // it keeps it, since a device may still appear there.
    static bool PortMissing(const TLinkPortSettings& settings);
};
