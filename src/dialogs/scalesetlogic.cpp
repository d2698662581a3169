/*
 * Validates and packs a scale's settings between the object and the texts and list indexes in C.
 * FormShow unpacks, Check refuses at the first fault, and Store parses the same texts again, so it
 * relies on a passed Check with C unchanged since.
 */
#include "scalesetlogic.h"

#include "model/msgno.h"
#include "objects/scale.h"
#include "objects/valuetext.h"

namespace dlg {

namespace {

int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

// A whole number of 0..255, or -1.
int ByteCount(const QString& text)
{
    // Empty text, "12.5" and "300" all give -1, so callers need only one comparison to refuse
    // them.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 255 ? n : -1;
}

} // namespace

int CheckDivisions(const QString& mainText, const QString& subText, int& mainDivs, int& subDivs)
{
    // Both counts are tested before either output is written, so a refusal leaves the caller's
    // values untouched.
    const int m = ByteCount(mainText);
    if (m < 2)
        return kMsgMainScaleNotSet;
    const int s = ByteCount(subText);
    if (s < 0)
        return kMsgSubScaleNotSet;
    mainDivs = m;
    subDivs = s;
    return kPass;
}

void TScaleSetLogic::FormShow()
{
    C.Dir = ListIndex(obj_.ScaleDir & 0x0F, 4);
    C.Side = ListIndex(obj_.ScaleDir >> 4, 2);
    C.Main = QString::number(obj_.MainDivs);
    C.Sub = QString::number(obj_.SubDivs);
    C.Max = QString::number(obj_.MaxVal);
    C.Min = QString::number(obj_.MinVal);
    C.ValLen = ListIndex(obj_.Is32Bit, 2);
    C.Font = ListIndex(obj_.fontsize, 4);
}

int TScaleSetLogic::Check()
{
    int mainDivs = 0, subDivs = 0;
    if (const int m = CheckDivisions(C.Main, C.Sub, mainDivs, subDivs); m != kPass)
        return m;
    // Tested before the pair check so that an empty limit gets its own message.
    if (C.Max.trimmed().isEmpty())
        return kMsgMaxNotSet;
    if (C.Min.trimmed().isEmpty())
        return kMsgMinNotSet;
    return CheckLimitPair(C.Max, C.Min, dtSigned, C.ValLen == 1 ? 1 : 0, 0);
}

void TScaleSetLogic::Store()
{
    int mainDivs = 0, subDivs = 0;
    CheckDivisions(C.Main, C.Sub, mainDivs, subDivs);
    const int dir = C.Dir >= 0 ? C.Dir : obj_.ScaleDir & 0x0F;
    const int side = C.Side >= 0 ? C.Side : obj_.ScaleDir >> 4;
    // Right (3) with reverse counting (1) gives 3 + 16 = 19, which FormShow splits back into 19 &
    // 15 = 3 and 19 >> 4 = 1.
    obj_.ScaleDir = std::uint8_t(dir + 16 * side);
    obj_.MainDivs = std::uint8_t(mainDivs);
    obj_.SubDivs = std::uint8_t(subDivs);
    if (C.ValLen >= 0)
        obj_.Is32Bit = std::uint8_t(C.ValLen);
    // A text that ParseValue does not take would be stored as 0.
    obj_.MaxVal = std::int32_t(ka::ParseValue(C.Max, dtSigned).value_or(0));
    obj_.MinVal = std::int32_t(ka::ParseValue(C.Min, dtSigned).value_or(0));
    if (C.Font >= 0)
        obj_.FontSet(C.Font);
    FinishObject(obj_, true);
}

} // namespace dlg
