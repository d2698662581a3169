#pragma once
// The host serial settings of the panel link's port. Linux has no port
// numbers: Port is the 1-based position of Path in the system's list of
// serial ports sorted by location, or 0 for a path typed by the user that
// the system does not list. An empty Path names no port.
#include <QString>

#include <cstdint>

// Parity codes as the project stores them.
enum TLinkParity : std::uint8_t { lpNone = 0, lpOdd = 1, lpEven = 2, lpMark = 3, lpSpace = 4 };

// Stop bits as the project stores them: 1 one, 2 two (1.5 counts as one).
struct TLinkPortSettings {
    int Port = 1;
    QString Path;
    int Baud = 9600;
    std::uint8_t Parity = lpEven;
    std::uint8_t StopBits = 1;
    std::uint8_t DataBits = 7;
};
