#include "fontcheck.h"

#include "model/projectmodel.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

namespace prj {

namespace {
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
        if (!Follow())
            return Ask(face);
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
        return QFontDatabase::hasFamily(gfx::SubstituteFace(face));
    }
    bool Follow()
    {
        if (!qGuiApp)
            return false;
        if (followed_ != qGuiApp) {
            Clear();
            followed_ = qGuiApp;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] { Clear(); });
        }
        return true;
    }

    QHash<QString, bool> answers_;
    QPointer<QGuiApplication> followed_;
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

void CheckObjFont(gfx::Font& font)
{
    if (FontInstalled(font.Name))
        return;
    font.Name = Gorm().Font.Name;
    if (font.Size == 0)
        font = Gorm().Font;
}

} // namespace prj
