/*
 * Carries the key string settings from the project model into a plain set of values and back, with
 * the codes as hex texts in between. Storing reports no error, so FirstBadKeyCode and KeyCharOk
 * have to be asked before StoreKeySettingValues.
 */
#include "keysettinglogic.h"

#include "model/projectmodel.h"

namespace dlg {

namespace {

constexpr const char* kCharNames[] = {"nul", "soh", "stx", "etx", "eot", "enq", "ack", "bell", "bs",  "tab", "if",
                                      "vt",  "ff",  "cr",  "so",  "si",  "dle", "dc1", "dc2",  "dc3", "dc4", "nak",
                                      "syn", "etb", "can", "em",  "sub", "esc", "fs",  "gs",   "rs",  "us",  "''"};
// KeyCharName indexes the names by value, with kKeyCharSteps itself included, hence the one extra
// entry.
static_assert(std::size(kCharNames) == kKeyCharSteps + 1);

} // namespace

TKeySettingValues LoadKeySettings()
{
    const TProjectModel& g = Gorm();
    TKeySettingValues v;
    // Padded to two upper-case digits, so 10 shows as 0A and fits the length KeyCode accepts.
    for (int i = 0; i < kKeyCodeEdits; ++i)
        v.Codes[std::size_t(i)] = QStringLiteral("%1").arg(g.KeyStrCodes[std::size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
    v.StartChar = g.KeyStrStartChar;
    v.EndChar = g.KeyStrEndChar;
    v.Station = g.KeyStrStation;
    v.Port = g.KeyStrPort;
    return v;
}

std::optional<std::uint8_t> KeyCode(const QString& text)
{
    const QString t = text.trimmed();
    // Two hex digits reach at most FF, so the result fits the 8-bit return value.
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    bool ok = false;
    const uint value = t.toUInt(&ok, 16);
    // toUInt would take a sign or "0x"; only hex digits count.
    for (QChar c : t)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            ok = false;
    if (!ok || value < kMinKeyCode)
        return std::nullopt;
    return std::uint8_t(value);
}

// Returns the index of the first code that KeyCode refuses, or -1 when all read.
int FirstBadKeyCode(const TKeySettingValues& v)
{
    for (int i = 0; i < kKeyCodeEdits; ++i)
        if (!KeyCode(v.Codes[std::size_t(i)]))
            return i;
    return -1;
}

bool KeyCharOk(int value) { return value >= 0 && value <= kMaxKeyChar; }

void StoreKeySettingValues(const TKeySettingValues& v)
{
    TProjectModel& g = Gorm();
    // The casts keep only the low 8 bits: 256 would be stored as 0.
    g.KeyStrStartChar = std::uint8_t(v.StartChar);
    g.KeyStrEndChar = std::uint8_t(v.EndChar);
    g.KeyStrStation = std::uint8_t(v.Station);
    g.KeyStrPort = std::uint8_t(v.Port == 1 ? 1 : 0);
    // A code that does not read leaves the project's previous one in place.
    for (int i = 0; i < kKeyCodeEdits; ++i)
        if (const std::optional<std::uint8_t> code = KeyCode(v.Codes[std::size_t(i)]))
            g.KeyStrCodes[std::size_t(i)] = *code;
}

QString KeyCharName(int value)
{
    return value >= 0 && value <= kKeyCharSteps ? QString::fromLatin1(kCharNames[value]) : QString();
}

} // namespace dlg
