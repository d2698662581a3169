#include "language.h"

#include "model/inifile.h"
#include "model/msgno.h"
#include "model/projectmodel.h"

#include <algorithm>
#include <array>

namespace mdl {

namespace {
constexpr std::array<TLanguageFiles, 3> kFiles{{
    {"DATACht.Lan", "MultiLanCht.txt", ".CHT"},
    {"DATAChs.Lan", "MultiLanChs.txt", ".CHS"},
    {"DATAEnu.Lan", "MultiLanEng.txt", ".ENU"},
}};
// n of a key "M" + n (n in decimal, no leading zeros; the key case-folded);
// -1 for any other key.
int MessageNumber(const QString& key)
{
    if (key.size() < 2 || key.size() > 11 || key[0] != u'm' || (key[1] == u'0' && key.size() > 2))
        return -1;
    for (qsizetype i = 1; i < key.size(); ++i)
        if (key[i] < u'0' || key[i] > u'9')
            return -1;
    bool ok = false;
    const int n = QStringView(key).mid(1).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

const TLanguageFiles* LanguageFiles(int lang)
{
    return lang >= 0 && lang < int(kFiles.size()) ? &kFiles[std::size_t(lang)] : nullptr;
}

QStringList ReadMessageList(const TIniFile& ini)
{
    const QString section = QStringLiteral("Message");
    const int count = std::clamp(ini.ReadInteger(section, QStringLiteral("Count"), 0), 0, kMaxMessageCount);
    QStringList list(count);
    // Each key once, rather than a look-up for each number up to Count.
    if (const auto* entries = ini.SectionEntries(section)) {
        for (const auto& [key, value] : *entries) {
            const int n = MessageNumber(key);
            if (n >= 0 && n < count)
                list[n] = TIniFile::Unquoted(value);
        }
    }
    return list;
}

bool LoadMessageList(const QString& path)
{
    const std::shared_ptr<const TIniFile> ini = TIniFile::Shared(path);
    if (!ini->Loaded())
        return false;
    // Every form's showing loads the list: one made from the same file is
    // taken again.
    static std::shared_ptr<const TIniFile> madeFrom;
    static QStringList made;
    if (madeFrom != ini) {
        made = ReadMessageList(*ini);
        madeFrom = ini;
    }
    Gorm().MsgList = made;
    return true;
}

bool LoadMessageList(int lang)
{
    const TLanguageFiles* files = LanguageFiles(lang);
    return files && LoadMessageList(Gorm().AppPath + QLatin1String(files->MsgFile));
}

} // namespace mdl

QString ui::MessageText(int n)
{
    const QStringList& list = Gorm().MsgList;
    if (n >= 0 && n < list.size())
        return list[n];
    return QStringLiteral("Message %1").arg(n);
}

QString ui::FieldLine(const QString& field, const QString& typed)
{
    // A label's own colon, mnemonic and spacing are not part of its name.
    QString name = field;
    name.remove(u'&');
    name = name.trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name + QStringLiteral(": ") + typed.trimmed();
}

QString ui::RefusalText(int msg, const QString& field, const QString& typed, const QString& allowed)
{
    QString text = MessageText(msg) + u'\n' + FieldLine(field, typed);
    if (!allowed.isEmpty())
        text += u'\n' + allowed;
    return text;
}

QString ui::ValidValuesText(const QString& low, const QString& high)
{
    return MessageText(kMsgValidValues) + u' ' + low + QStringLiteral(" - ") + high;
}
