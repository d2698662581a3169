#pragma once
// Texts the code page of the panel texts (CP1252 in the tests) cannot hold,
// typed into the entries that store them single-byte, and the refusal they
// get.
#include "model/msgno.h"
#include "model/projectmodel.h"

#include <QFontDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace testing_codepage {

inline const QString kCyrillic = QStringLiteral("Шрифт");

// The refusal as "code page: characters", whatever message file is loaded.
inline void UseRefusalText()
{
    QStringList& list = Gorm().MsgList;
    while (list.size() <= kMsgOutsideCodePage)
        list << QString();
    list[kMsgOutsideCodePage] = QStringLiteral("%2: %1");
}
inline const QString kCyrillicRefusal = QStringLiteral("CP1252: Ш р и ф т");

// The font dialog's answer when the user picks a face named face. No
// installed face has such a name here, so it goes onto the dialog's sample,
// whose font is the dialog's answer.
inline int ChooseFace(QDialog& dialog, const QString& face = kCyrillic)
{
    auto& fonts = dynamic_cast<QFontDialog&>(dialog);
    auto* sample = fonts.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    EXPECT_NE(sample, nullptr);
    if (!sample)
        return QDialog::Rejected;
    QFont font = fonts.currentFont();
    font.setFamily(face);
    sample->setFont(font);
    fonts.accept();
    return QDialog::Accepted;
}

} // namespace testing_codepage
