#pragma once
// The static text dialog without its window: the text's lines, font, frame,
// direction and alignments, and the write-back. TTxtEdit shows this state.
#include "platform/gfx/font.h"

#include <QFont>
#include <QStringList>

class TStTxt;

namespace dlg {

struct TTxtEditControls {
    QStringList Lines;
    gfx::Font Font; // the text's desktop font as stored
    int Frame = -1;
    int TxtDir = -1;
    int TxtHPos = -1;
    int TxtVPos = -1;
};

class TTxtEditLogic {
public:
    explicit TTxtEditLogic(TStTxt& obj) : obj_(obj) {}

    TTxtEditControls C;

    void FormShow();
    // The font the font dialog confirmed; a font that only differs from the
    // stored one by its stand-in face keeps the stored face name.
    void TakeFont(const QFont& chosen);
    // Lines, font and alignments always; a frame or direction without a
    // choice stays as stored. Then the object is redrawn and the project
    // marked modified.
    void Store();

    // The memo's lines of a text; a final line break ends the last line
    // rather than starting one.
    static QStringList SplitLines(const QString& text);

private:
    TStTxt& obj_;
};

} // namespace dlg
