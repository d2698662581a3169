#pragma once
// The per-user settings of the program (QSettings, organisation "Norvik",
// application "Quorrelix"): every key with its type and default, in one
// place. The README's settings table lists them.
#include <QSettings>
#include <QString>
#include <QVariant>

namespace settings {

template <typename T>
struct TKey {
    const char* Name;
    T Default;
};

// The password every operator entry of a new project starts with.
inline const TKey<QString> kFactoryPassword{"Project/FactoryPassword", QStringLiteral("000000")};
// The single-byte (or double-byte) code page of the texts and font names
// that panel records store: an iconv name such as "CP1252", "CP950", "CP936".
inline const TKey<QString> kTextCodePage{"Text/CodePage", QStringLiteral("CP1252")};
// The panel simulator the simulator commands start; empty: "RuDor" in the
// program folder.
inline const TKey<QString> kSimulatorProgram{"Simulator/Program", QString()};
// The link's port when the user typed a path that the system does not list
// (a pseudo-terminal, a port of an unusual name); empty for none.
inline const TKey<QString> kLinkPortPath{"Link/PortPath", QString()};

// The stored value, or the key's default when none is stored.
template <typename T>
T Read(const TKey<T>& key)
{
    return QSettings().value(QLatin1String(key.Name), QVariant::fromValue(key.Default)).template value<T>();
}

template <typename T>
void Write(const TKey<T>& key, const T& value)
{
    QSettings().setValue(QLatin1String(key.Name), QVariant::fromValue(value));
}

} // namespace settings
