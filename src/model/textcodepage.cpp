#include "textcodepage.h"

#include "model/settingskeys.h"
#include "objects/panelfont.h"

namespace mdl {

QByteArray ApplyTextCodePage()
{
    QByteArray codePage = settings::Read(settings::kTextCodePage).trimmed().toLatin1();
    if (codePage.isEmpty() || !ka::WideToAnsiText(u"A", codePage))
        codePage = settings::kTextCodePage.Default.toLatin1();
    ka::SetAnsiCodePage(codePage);
    return codePage;
}

} // namespace mdl
