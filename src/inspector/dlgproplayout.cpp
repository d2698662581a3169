/*
 * Works out the inspector's column widths and pick list position, and turns stepped or typed input
 * into row values. The geometry functions keep no state and return their answer for the caller to
 * apply. The editing functions change the row they are given, and a commit also reports what
 * became of the text.
 */
#include "inspector/dlgproplayout.h"

#include "inspector/propvaluetext.h"
#include "objects/kaobj.h"
#include "objects/kaobjtype.h"
#include "objects/propbase.h"
#include "objects/valuetext.h"

#include <algorithm>

namespace insp {

TColumnWidths FitColumns(int gridWidth, int gridHeight, int rowHeight, int visibleRows, TColumnWidths now,
                         int nameWidth)
{
    // Each row takes one pixel more than rowHeight: 10 rows of 20 need 210, which must be less
    // than gridHeight - 2.
    const bool fit = (rowHeight + 1) * visibleRows < gridHeight - 2;
    const int margin = fit ? 7 : 22;
    const int half = fit ? 3 : 12;
    const bool equal = now.Col0 == now.Col1;
    if (now.Col0 + now.Col1 + margin == gridWidth && !(equal && now.Col0 < nameWidth))
        return now;
    if (equal) {
        const int col = gridWidth / 2 - half;
        // The cap leaves the value column kMinColumnWidth. With gridWidth 301 and margin 7, halves
        // are 147 each; an uncapped name width of 180 gives 180 and 114 instead.
        const int names = std::min(nameWidth, gridWidth - margin - kMinColumnWidth);
        if (col >= names)
            return {col, col};
        return {names, gridWidth - margin - names};
    }
    // Unequal widths keep the name column; the value column absorbs the change.
    return {now.Col0, gridWidth - margin - now.Col0};
}

std::optional<TColumnWidths> DragColumnBorder(TColumnWidths now, int x)
{
    const int d = now.Col0 - x;
    // A column already under the minimum may still grow, but not shrink further.
    if ((now.Col0 < kMinColumnWidth && d > 0) || (now.Col1 < kMinColumnWidth && d < 0))
        return std::nullopt;
    return TColumnWidths{x, now.Col1 + d};
}

bool OnColumnBorder(int col0, int x) { return col0 - 3 <= x && x <= col0 + 3; }

QRect PickListRect(const QRect& cell, int listHeight, int gridBottom)
{
    const int width = std::max(cell.width(), kMinPickListWidth);
    const int below = std::max(0, gridBottom - (cell.y() + cell.height()));
    const int above = std::max(0, cell.y());
    // The list opens upward only when it does not fit below and there is more room above: height
    // 100 with 40 below and 70 above gives 70 above.
    if (listHeight <= below || below >= above)
        return {cell.x(), cell.y() + cell.height(), width, std::min(listHeight, below)};
    const int height = std::min(listHeight, above);
    return {cell.x(), cell.y() - height, width, height};
}

bool InButtonZone(const QRect& cell, int x) { return x >= cell.x() + cell.width() - kButtonZone; }

bool InUpButton(const QRect& cell, int y) { return y < cell.y() + kUpButtonHeight; }

void StepNumber(TPropVal& row, bool up)
{
    row.SpinUp = up;
    // The 64-bit sum keeps a step past INT_MAX from overflowing before the clamp holds it at the
    // limit.
    const qint64 next = qint64(row.GetValue()) + (up ? 1 : -1);
    row.SetValue(int(std::clamp<qint64>(next, INT_MIN, INT_MAX)));
}

void FillNumberChoices(TPropComboVal& row)
{
    row.Items.clear();
    for (int i = 0; i < row.ChoiceCount; ++i)
        row.Items << QString::number(qint64(row.BaseValue) + i);
}

TCommitResult CommitEditText(TPropBase& row, const QString& text, const TKaObj* obj)
{
    switch (row.PropType) {
    case ptVal: {
        auto* number = dynamic_cast<TPropVal*>(&row);
        if (!number)
            break;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // The former value comes back: a number row shows its value.
        if (!ok)
            return {TCommit::Restored, QString::number(number->GetValue())};
        number->SetValue(value);
        // The text comes from the stored number, so a typed "007" shows as 7.
        number->SetText(QString::number(number->GetValue()));
        return {TCommit::Applied, number->GetText()};
    }
    case ptTextVal: {
        auto* typed = dynamic_cast<TPropTextVal*>(&row);
        if (!typed)
            break;
        // Refused text goes back as typed, with the row untouched; text that passes here but does
        // not convert gives the row's former text.
        if (!ka::ValRangeTest(text, typed->DispType, typed->ValLen))
            return {TCommit::Refused, text};
        const std::optional<std::uint32_t> value = TextToValue(text, typed->DispType);
        if (!value)
            return {TCommit::Restored, row.GetText()};
        typed->SetValue(*value);
        typed->SetText(ValueToText(typed->GetValue(), typed->DispType, typed->ValLen));
        return {TCommit::Applied, typed->GetText()};
    }
    case ptText: {
        QString taken = text;
        // A message object's text is cut at its end to what the panel shows.
        if (obj && obj->ObjType == otMessageText)
            while (!taken.isEmpty() && obj->GetWideTextWidth(taken) > kMessageTextWidth)
                taken.chop(1);
        row.SetText(taken);
        return {TCommit::Applied, taken};
    }
    default: break;
    }
    // Reached by other row kinds and failed casts, with the row unchanged.
    return {TCommit::None, text};
}

} // namespace insp
