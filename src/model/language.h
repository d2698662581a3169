#pragma once
// The languages of the editor's texts and the files that carry them: per
// language a language text file (form texts) and a message file (the
// numbered messages of Gorm().MsgList), both in the program folder.
#include <QString>
#include <QStringList>

class TIniFile;

namespace mdl {

inline constexpr int kLangCht = 0; // Traditional Chinese
inline constexpr int kLangChs = 1; // Simplified Chinese
inline constexpr int kLangEng = 2; // English, the language the editor starts in

struct TLanguageFiles {
    const char* LanFile; // "DATAEnu.Lan"
    const char* MsgFile; // "MultiLanEng.txt"
    const char* SkeletonExt; // ".ENU"
};

// The files of language index lang; null for any other index than 0-2.
const TLanguageFiles* LanguageFiles(int lang);

// A Count above this is taken as this: no real list comes near it, and a
// damaged file must not make the list grow without end.
inline constexpr int kMaxMessageCount = 10000;

// The messages of a message file: section "Message", key "Count" (missing,
// negative or not a number: none; capped at kMaxMessageCount), then entry n
// the value of key "M" + n, empty when missing.
QStringList ReadMessageList(const TIniFile& ini);

// Refills Gorm().MsgList from the message file at path. A file that is
// missing, unreadable or too large keeps the list as it is, so messages stay
// readable; false then.
bool LoadMessageList(const QString& path);
// The same from the message file of language lang in Gorm().AppPath.
bool LoadMessageList(int lang);

} // namespace mdl

namespace ui {

// Message n of Gorm().MsgList; "Message n" while the list has no entry n.
QString MessageText(int n);

// A refused input as the user reads it: message msg, then on lines of
// their own the field, named by its label, with what it holds, and what the
// field takes (left out when empty).
QString RefusalText(int msg, const QString& field, const QString& typed, const QString& allowed = {});
// One field of a refusal: its label, without the label's own colon, and
// what it holds.
QString FieldLine(const QString& field, const QString& typed);
// The last line of a refusal of a field that takes the numbers from low
// to high (texts as the field shows them).
QString ValidValuesText(const QString& low, const QString& high);

} // namespace ui
