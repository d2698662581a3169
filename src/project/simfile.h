#pragma once
// The simulator file: what a download sends to the panel (system area, page
// table, panel memory image) in one file, handed to the external panel
// simulator, which runs on its own.
#include "objects/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace prj {

// Fills a system area of the current project's size (prefilled 0xFF); false
// when it cannot.
using SystemAreaEncoder = std::function<bool(std::span<std::uint8_t> area)>;

// The file's bytes from the image as it was last built: the system area
// (88 bytes, 130 from panel firmware 100) with the file version, the panel
// model and the image length at bytes 10, 12 and 14 (big-endian), the page
// table (a zero, then every page offset, big-endian 32-bit), the image.
ka::Result SimFileBytes(const SystemAreaEncoder& encode, std::vector<std::uint8_t>& bytes);

// Builds the image and writes the simulator file to path, replacing it whole.
// An image that does not fit writes nothing and fails.
ka::Result WriteSimFile(const QString& path, const SystemAreaEncoder& encode);
ka::Result WriteSimFile(const QString& path); // with the system area encoder

// The simulator's arguments: the file, then "/OnLine" for a start connected
// to the controller.
QStringList SimulatorArguments(const QString& file, bool online);

// Starts the simulator program (the setting "Simulator/Program", else
// "RuDor" in the program folder) on file and does not wait for it; fails
// when it cannot be started.
ka::Result StartSimulator(const QString& file, bool online);

// The project's simulator file: in the per-user folder, named after the
// project with ".sim".
QString SimFilePath();

// The simulator commands: writes the simulator file and starts the
// simulator on it, connected to the controller when online. A failure is
// shown to the user, and a file that could not be written starts nothing.
bool RunSimulator(bool online);

} // namespace prj
