#pragma once
// The key-string settings of a keypad-only project as the key-string window
// edits them: the fifteen key codes, the start and terminating characters,
// the station and the port; their checks and their store into the project.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dlg {

inline constexpr int kKeyCodeEdits = 15; // F1..F10, UP, DOWN, LEFT, RIGHT, ENTER
inline constexpr int kMaxKeyChar = 31; // a control character
inline constexpr int kKeyCharSteps = 32; // the arrows reach one past it
inline constexpr std::uint8_t kMinKeyCode = 0x20;

struct TKeySettingValues {
    std::array<QString, kKeyCodeEdits> Codes; // as typed
    int StartChar = 0;
    int EndChar = 0;
    int Station = 0;
    int Port = 0; // 0 COM1, 1 COM2
};

// The settings of the project as the window shows them (codes as two
// upper-case hex digits).
TKeySettingValues LoadKeySettings();

// A key code: one or two hex digits (blanks around them ignored) of a value
// 0x20..0xFF; none otherwise.
std::optional<std::uint8_t> KeyCode(const QString& text);
// The first code edit that holds no key code; -1 when all do.
int FirstBadKeyCode(const TKeySettingValues& v);
bool KeyCharOk(int value);

// After the checks passed: into the project's key-string fields (the
// sixteenth code stays). The project's flags are not touched.
void StoreKeySettingValues(const TKeySettingValues& v);

// The name of a start or terminating character 0..32 ("nul" .. "us", "''").
QString KeyCharName(int value);

} // namespace dlg
