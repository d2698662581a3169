#include "fontcheck.h"

#include "model/projectmodel.h"

#include <QFontDatabase>

namespace prj {

namespace {
FontInstalledCheck& Check()
{
    static FontInstalledCheck check;
    return check;
}
} // namespace

void SetFontInstalledCheck(FontInstalledCheck check) { Check() = std::move(check); }

bool FontInstalled(const QString& face)
{
    if (Check())
        return Check()(face);
    return QFontDatabase::hasFamily(gfx::SubstituteFace(face));
}

void CheckObjFont(gfx::Font& font)
{
    if (FontInstalled(font.Name))
        return;
    font.Name = Gorm().Font.Name;
    if (font.Size == 0)
        font = Gorm().Font;
}

} // namespace prj
