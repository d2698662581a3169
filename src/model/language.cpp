#include "language.h"

#include "model/inifile.h"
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
} // namespace

const TLanguageFiles* LanguageFiles(int lang)
{
    return lang >= 0 && lang < int(kFiles.size()) ? &kFiles[std::size_t(lang)] : nullptr;
}

QStringList ReadMessageList(const TIniFile& ini)
{
    const QString section = QStringLiteral("Message");
    const int count = std::clamp(ini.ReadInteger(section, QStringLiteral("Count"), 0), 0, kMaxMessageCount);
    QStringList list;
    list.reserve(count);
    for (int n = 0; n < count; ++n)
        list.append(ini.ReadQuotedString(section, u'M' + QString::number(n)).value_or(QString()));
    return list;
}

bool LoadMessageList(const QString& path)
{
    const TIniFile ini(path);
    if (!ini.Loaded())
        return false;
    Gorm().MsgList = ReadMessageList(ini);
    return true;
}

bool LoadMessageList(int lang)
{
    const TLanguageFiles* files = LanguageFiles(lang);
    return files && LoadMessageList(Gorm().AppPath + QLatin1String(files->MsgFile));
}

} // namespace mdl
