/*
 * Turns the settings into lines of text and back. The parser goes by position: it cuts off as many
 * characters as the expected key has and does not compare them, so writer and parser must name the
 * same keys in the same order. Both run through one table for the leading numbers and spell out
 * the rest by hand. What the caller's settings hold before parsing serves as the defaults for
 * lines that are not there.
 */
#include "settingsfile.h"

#include "model/projectmodel.h"
#include "project/projcontainer.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace prj {

namespace {

const QByteArray kVersionKey = QByteArrayLiteral("[Version]=");
const QByteArray kComKey = QByteArrayLiteral("[COM]=");
const QByteArray kBaudKey = QByteArrayLiteral("[Baud]=");
const QByteArray kWindowStateKey = QByteArrayLiteral("[WindowState]=");
const QByteArray kWidthKey = QByteArrayLiteral("[Width]=");
const QByteArray kHeightKey = QByteArrayLiteral("[Height]=");
const QByteArray kPathKey = QByteArrayLiteral("[Path]=");
const QByteArray kBmpPathKey = QByteArrayLiteral("[BmpPath]=");
const QByteArray kFilesKey = QByteArrayLiteral("[Files]=");
const QByteArray kFontKey = QByteArrayLiteral("[Font]=");
const QByteArray kFontSizeKey = QByteArrayLiteral("[FontSize]=");
const QByteArray kAutoSaveKey = QByteArrayLiteral("[AutoSave]=");
const QByteArray kIntervalKey = QByteArrayLiteral("[SaveTimeInterval]=");

const QString kSettingsFileName = QStringLiteral("Nvk.ini");

// The six numbers the file begins with, in their order.
struct NumberLine {
    // The key is only referred to, and the member pointer lets the writer read and the parser set
    // the same field.
    const QByteArray& Key;
    int TSettingsFile::*Field;
};
// The order here is the order in the file; an entry put in or moved shifts the meaning of the
// lines in files already written.
const NumberLine kLeadingNumbers[] = {
    {kVersionKey, &TSettingsFile::Version},
    {kComKey, &TSettingsFile::ComPort},
    {kBaudKey, &TSettingsFile::Baud},
    {kWindowStateKey, &TSettingsFile::WindowState},
    {kWidthKey, &TSettingsFile::Width},
    {kHeightKey, &TSettingsFile::Height},
};

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

QString OneLine(const QString& text) { return HasLineBreak(text) ? QString() : text; }

// Leading blanks, a sign, then digits up to the first other character;
// beyond the range of int, its nearest end.
int ReadNumber(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // Either sign is stepped over, but only a minus is remembered; a sign without digits gives 0.
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Stopping at INT_MAX + 1 keeps a long row of digits from overflowing, and the extra one lets
    // INT_MIN through: "-2147483648" reaches 2147483648 and is then negated, while "99999999999"
    // ends as 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        value = -value;
    return int(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// The lines of the text, taken one after the other; past the last, empty
// lines and Done.
class Lines {
public:
    explicit Lines(const QByteArray& text) : lines_(text.split('\n'))
    {
        // The split leaves an empty piece behind the last line break, which would otherwise count
        // as one more line. An empty text is one empty piece, so Done is true at once.
        if (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.removeLast();
        for (QByteArray& line : lines_)
            if (line.endsWith('\r'))
                line.chop(1);
    }
    bool Done() const { return next_ >= lines_.size(); }
    // Needs a line to be left; ask Done first.
    const QByteArray& Peek() const { return lines_[next_]; }
    QByteArray Take() { return Done() ? QByteArray() : lines_[next_++]; }
    // The value of the next line, from the column behind key.
    QByteArray Value(const QByteArray& key) { return Take().mid(key.size()); }

private:
    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

} // namespace

QString SettingsFilePath() { return Gorm().UserPath + kSettingsFileName; }

QByteArray SettingsFileText(const TSettingsFile& s)
{
    // Filtered before counting, so a project left out takes none of the five places: of six with a
    // line break in the second, the other five are written and the count says 5.
    QStringList recent;
    for (const QString& file : s.RecentFiles)
        if (!HasLineBreak(file) && recent.size() < kMaxRecentFiles)
            recent << file;
    QByteArray out;
    const auto line = [&out](const QByteArray& key, const QByteArray& value) { out += key + value + "\r\n"; };
    const auto number = [&line](const QByteArray& key, int value) { line(key, QByteArray::number(value)); };
    for (const NumberLine& n : kLeadingNumbers)
        number(n.Key, s.*n.Field);
    line(kPathKey, OneLine(s.Path).toUtf8());
    line(kBmpPathKey, OneLine(s.BmpPath).toUtf8());
    number(kFilesKey, int(recent.size()));
    // The count above must match these lines, as the parser takes that many before it looks for
    // the font.
    for (const QString& file : recent)
        line({}, file.toUtf8());
    line(kFontKey, OneLine(s.FontName).toUtf8());
    number(kFontSizeKey, s.FontSize);
    number(kAutoSaveKey, s.AutoSave ? 1 : 0);
    number(kIntervalKey, s.AutoSaveMinutes);
    return out;
}

ka::Result WriteSettingsFile(const TSettingsFile& settings)
{
    return WriteWholeFile(SettingsFilePath(), SettingsFileText(settings));
}

void ParseSettingsFile(const QByteArray& text, TSettingsFile& s)
{
    Lines lines(text);
    const auto number = [&lines](const QByteArray& key, int& value) {
        // A missing line leaves the value alone, but a line without digits sets it to 0.
        if (!lines.Done())
            value = ReadNumber(lines.Value(key));
    };
    const auto folder = [&lines](const QByteArray& key, QString& value) {
        if (!lines.Done())
            value = QString::fromUtf8(lines.Value(key));
    };
    for (const NumberLine& n : kLeadingNumbers)
        number(n.Key, s.*n.Field);
    folder(kPathKey, s.Path);
    folder(kBmpPathKey, s.BmpPath);
    // Catches both a line with an empty value and a missing line where the caller had no folder
    // set.
    if (s.Path.isEmpty())
        s.Path = Gorm().UserPath + QStringLiteral("DocFiles");
    if (s.BmpPath.isEmpty())
        s.BmpPath = Gorm().AppPath + QStringLiteral("BmpGroup/darrow");
    int count = 0;
    // The list is emptied only when its count line is there, so a text that ends earlier keeps the
    // caller's projects.
    if (!lines.Done()) {
        s.RecentFiles.clear();
        count = ReadNumber(lines.Value(kFilesKey));
    }
    // Done is asked before Peek, which may not look past the end. A count of 9 with two projects
    // stops at the font line; zero or a negative count takes nothing.
    for (int i = 0; i < count && !lines.Done() && !lines.Peek().startsWith(kFontKey); ++i) {
        const QString file = QString::fromUtf8(lines.Take());
        // Surplus lines are taken but not kept, so that the next read stands on the font line: a
        // count of 7 takes seven lines and keeps the first five.
        if (s.RecentFiles.size() < kMaxRecentFiles)
            s.RecentFiles << file;
    }
    folder(kFontKey, s.FontName);
    number(kFontSizeKey, s.FontSize);
    // Starts from the present setting, so a missing line does not switch auto-save off; a number
    // other than 0 switches it on.
    int autoSave = s.AutoSave ? 1 : 0;
    number(kAutoSaveKey, autoSave);
    s.AutoSave = autoSave != 0;
    number(kIntervalKey, s.AutoSaveMinutes);
}

bool ReadSettingsFile(TSettingsFile& settings)
{
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty file still counts as read: empty folders get their fallbacks and the rest stays as
    // it was.
    ParseSettingsFile(file.readAll(), settings);
    return true;
}

} // namespace prj
