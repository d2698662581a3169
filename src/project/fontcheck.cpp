#include "fontcheck.h"

#include "model/projectmodel.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace prj {

namespace {
// Whether the font configuration gives face its own font: a font of that
// family or of a family the configuration binds to it firmly (a metric
// alias), or face is a generic name the configuration stands for (such as
// "Sans Serif"). A face it knows nothing of only gets the default font.
bool FontconfigMatches(const QString& face)
{
    const QByteArray name = face.toUtf8();
    if (name.isEmpty())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    bool generic = true;
    QStringList bound;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type != FcTypeString)
            continue;
        const QString family = QString::fromUtf8(reinterpret_cast<const char*>(value.u.s));
        // The face asked for stays first unless the configuration put the
        // families it stands for before it.
        if (i == 0 && family.compare(face, Qt::CaseInsensitive) == 0)
            generic = false;
        if (binding == FcValueBindingStrong)
            bound << family;
    }
    bool matched = generic;
    if (!matched) {
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* family = nullptr;
            for (int i = 0; !matched && FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
                matched = bound.contains(QString::fromUtf8(reinterpret_cast<const char*>(family)), Qt::CaseInsensitive);
            FcPatternDestroy(font);
        }
    }
    FcPatternDestroy(pattern);
    return matched;
}

FontInstalledCheck& Check()
{
    static FontInstalledCheck check;
    return check;
}

// The answers of the check by face. The desktop's answer goes through the
// font configuration, which costs more than the rest of storing a text, so
// each face is asked once while the installed fonts stay as they are.
class FontAnswers {
public:
    bool Installed(const QString& face)
    {
        // Without an application nothing tells of a change: ask every time.
        const std::optional<std::uint64_t> generation = gfx::FontsGeneration();
        if (!generation)
            return Ask(face);
        if (*generation != answeredFor_) {
            Clear();
            answeredFor_ = *generation;
        }
        if (const auto it = answers_.constFind(face); it != answers_.cend())
            return *it;
        const bool installed = Ask(face);
        answers_.insert(face, installed);
        return installed;
    }
    void Clear() { answers_.clear(); }

private:
    static bool Ask(const QString& face)
    {
        if (Check())
            return Check()(face);
        return FamilyInstalled(face) || FontconfigMatches(face);
    }

    QHash<QString, bool> answers_;
    std::uint64_t answeredFor_ = 0;
};

FontAnswers& Answers()
{
    static FontAnswers answers;
    return answers;
}
} // namespace

void SetFontInstalledCheck(FontInstalledCheck check)
{
    Check() = std::move(check);
    Answers().Clear();
}

bool FontInstalled(const QString& face) { return Answers().Installed(face); }

bool FamilyInstalled(const QString& face) { return QFontDatabase::hasFamily(gfx::SubstituteFace(face)); }

void CheckObjFont(gfx::Font& font)
{
    if (FontInstalled(font.Name))
        return;
    font.Name = Gorm().Font.Name;
    if (font.Size == 0)
        font = Gorm().Font;
}

} // namespace prj
