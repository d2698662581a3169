/*
 * Settles the code page of single-byte panel texts and words the refusal of texts it cannot hold.
 */
#include "textcodepage.h"

#include "model/language.h"
#include "model/msgno.h"
#include "model/settingskeys.h"
#include "objects/panelfont.h"

#include <QStringList>

namespace mdl {

QByteArray ApplyTextCodePage()
{
    QByteArray codePage = settings::Read(settings::kTextCodePage).trimmed().toLatin1();
    // Converting a plain A probes the name: failure means no usable converter, so the default
    // takes over.
    if (codePage.isEmpty() || !ka::WideToAnsiText(u"A", codePage))
        codePage = settings::kTextCodePage.Default.toLatin1();
    ka::SetAnsiCodePage(codePage);
    return codePage;
}

QString CodePageRefusal(QStringView text)
{
    const QString outside = ka::CharsOutsideCodePage(text);
    if (outside.isEmpty())
        return {};
    QStringList chars;
    // UCS-4 keeps a surrogate pair together as one listed character.
    for (const char32_t c : outside.toUcs4())
        chars << QString::fromUcs4(&c, 1);
    return ui::MessageText(kMsgOutsideCodePage)
        .arg(chars.join(u' '), QString::fromLatin1(ka::AnsiCodePage()), QSettings().fileName());
}

} // namespace mdl
