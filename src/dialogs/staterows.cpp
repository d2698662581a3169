/*
 * Keeps the per-state lists in step, works out state counts from typed or stepped input, and finds
 * the first row that has to be refused. MaxStateCount supplies the limit for both the typed and
 * the stepped count. The checks return a row index or -1, and the message builders turn such an
 * index into text. ObjectOrderValues and FirstOutOfOrderRow put 0 in place of a text that does not
 * read, so FirstBadRangeText has to pass before their results mean anything.
 */
#include "staterows.h"

#include "model/msgno.h"
#include "objects/valuetext.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <utility>

namespace dlg {

void TStateRows::Clear()
{
    RangeTexts.clear();
    TextItems.clear();
    PicList.clear();
}

void TStateRows::Resize(int n)
{
    n = std::max(n, 0);
    // The texts grow one by one because a new row needs "0", not the empty string a plain resize
    // would give. With 2 rows and n = 4, two "0" entries are appended.
    while (RangeTexts.size() > n)
        RangeTexts.removeLast();
    while (RangeTexts.size() < n)
        RangeTexts.append(QStringLiteral("0"));
    TextItems.resize(std::size_t(n));
    PicList.resize(std::size_t(n));
}

bool TStateRows::SetOrder(int order)
{
    // A second turn would undo the first, so a repeated order stops here. All three lists turn
    // together, which keeps a state's value, text and picture on one index.
    if (order == ListOrder)
        return false;
    ListOrder = order;
    std::reverse(RangeTexts.begin(), RangeTexts.end());
    std::reverse(TextItems.begin(), TextItems.end());
    std::reverse(PicList.begin(), PicList.end());
    return true;
}

bool TStateRows::PutRange(int state, const QString& text)
{
    if (!Has(state))
        return false;
    RangeTexts[state] = text;
    return true;
}

bool TStateRows::PutText(int state, const QString& text)
{
    if (!Has(state))
        return false;
    TextItems[std::size_t(state)] = TTextItem(text);
    return true;
}

bool TStateRows::MoveSelection(int& state, TEditKey key) const
{
    if (key == TEditKey::Other)
        return false;
    // True says that the key was an arrow; state may still be unchanged, for instance at the first
    // or last row.
    state = MoveStateSelection(state, Count(), key == TEditKey::Up);
    return true;
}

int DevKindOf(TStateSource source)
{
    switch (source) {
    case TStateSource::Bit: return 0;
    case TStateSource::Value: return 1;
    case TStateSource::Lsb: break;
    }
    return 2;
}

std::uint8_t RangeClassOf(int valLenIndex) { return std::uint8_t(std::max(valLenIndex, 0)); }

void TStateSourceControls::SetMode(TStateSource mode)
{
    const bool bit = mode == TStateSource::Bit;
    const bool value = mode == TStateSource::Value;
    Mode = mode;
    // A value source has no fixed count and keeps the one already there, so a switch from bit to
    // value starts with "2".
    if (bit)
        RgNumTxt = QStringLiteral("2");
    else if (mode == TStateSource::Lsb)
        RgNumTxt = QStringLiteral("16");
    RgNumEnabled = !bit;
    ValType = ValLen = bit ? -1 : 0;
    ValTypeEnabled = ValLenEnabled = value;
    // Only the control goes back to 0; rows that stand in order 1 have to be turned through
    // TStateRows::SetOrder.
    Order = 0;
    OrderVisible = value;
    CompEnabled = value;
    if (bit)
        CompTxt.clear();
}

int MaxStateCount(TStateSource source)
{
    switch (source) {
    case TStateSource::Bit:
        return 2;
    case TStateSource::Lsb:
        return 16;
    case TStateSource::Value:
        break;
    }
    return 255;
}

std::optional<int> StateCountFromText(const QString& text, TStateSource source)
{
    if (text.isEmpty() || !ka::IsDecDigits(text))
        return std::nullopt;
    if (source != TStateSource::Value)
        return MaxStateCount(source);
    // Long digit runs are far above the limit; no need to read them.
    const QString digits = text.trimmed();
    // For a value source "300" becomes 255 and "0" becomes 1.
    const int n = digits.size() > 4 ? MaxStateCount(source) : digits.toInt();
    return std::clamp(n, 1, MaxStateCount(source));
}

bool TakeTypedCount(QString& text, TStateSource source, int current)
{
    const std::optional<int> n = StateCountFromText(text, source);
    text = QString::number(n.value_or(current));
    return n.has_value();
}

int WrapStateCount(int position, TStateSource source)
{
    const int max = MaxStateCount(source);
    if (source == TStateSource::Bit)
        return max;
    // With a value source, 256 wraps to 1 and 0 wraps to 255.
    if (position > max)
        return 1;
    if (position < 1)
        return max;
    return position;
}

int MoveStateSelection(int selected, int count, bool up)
{
    if (selected < 0 || selected >= count)
        return selected;
    if (up)
        return selected > 0 ? selected - 1 : selected;
    return selected + 1 < count ? selected + 1 : selected;
}

TEditKey EditKeyOf(int qtKey)
{
    if (qtKey == Qt::Key_Up)
        return TEditKey::Up;
    if (qtKey == Qt::Key_Down)
        return TEditKey::Down;
    return TEditKey::Other;
}

int FirstBadRangeText(const QStringList& texts, int valueType, int valueLength)
{
    for (int k = 0; k < texts.size(); ++k)
        if (!ka::ValRangeTest(texts[k], valueType, valueLength))
            return k;
    return -1;
}

std::vector<std::uint32_t> ObjectOrderValues(const QStringList& texts, int valueType, int order)
{
    const int n = int(texts.size());
    std::vector<std::uint32_t> values(std::size_t(n), 0);
    // With order 1 and the texts 1, 5, 9, entry 0 takes text 2, so the result is 9, 5, 1.
    for (int j = 0; j < n; ++j)
        values[std::size_t(j)] = ka::ParseValue(texts[TStateRows::ObjectIndex(j, n, order)], valueType).value_or(0);
    return values;
}

namespace {

// a above b as the type reads them: signed decimal as signed 16 or 32 bits,
// every other type unsigned 32 bits.
bool ValueAbove(std::uint32_t a, std::uint32_t b, int valueType, int valueLength)
{
    // The casts bring in the sign: 0xFFFF is -1 as a signed 16-bit value and so not above 0, while
    // the unsigned compare puts it above.
    if (valueType == dtSigned && valueLength == 0)
        return std::int16_t(a) > std::int16_t(b);
    if (valueType == dtSigned)
        return std::int32_t(a) > std::int32_t(b);
    return a > b;
}

} // namespace

int FirstOutOfOrderRow(const QStringList& texts, int valueType, int valueLength, int order)
{
    for (int i = 1; i < texts.size(); ++i) {
        const std::uint32_t a = ka::ParseValue(texts[i], valueType).value_or(0);
        const std::uint32_t b = ka::ParseValue(texts[i - 1], valueType).value_or(0);
        // In order 0 the values 9, 5, 7 give 2, because 7 is above 5. Order 1 swaps the operands,
        // so the same test finds a fall instead of a rise.
        if (order == 1 ? ValueAbove(b, a, valueType, valueLength) : ValueAbove(a, b, valueType, valueLength))
            return i;
    }
    return -1;
}

int FirstTooWideText(const std::vector<TTextItem>& texts, const gfx::Font& font, int maxWidth)
{
    for (std::size_t s = 0; s < texts.size(); ++s)
        if (!texts[s].text.isEmpty() && gfx::TextWidth(font, texts[s].text) > maxWidth)
            return int(s);
    return -1;
}

QString BadRangeTextMessage(int state)
{
    return ui::MessageText(kMsgState) + u' ' + QString::number(state) + u' ' + ui::MessageText(kMsgSettingError);
}

QString OrderFaultMessage(int state, int order)
{
    const QString orderName = ui::MessageText(kMsgRangeOrders.First + (order == 1 ? 1 : 0));
    return ui::MessageText(kMsgState) + u' ' + QString::number(state) + u' ' + ui::MessageText(kMsgStateOutOfOrder) +
           QStringLiteral(" \"") + orderName + QStringLiteral("\".");
}

QString TooWideTextMessage(int state)
{
    return ui::MessageText(kMsgState) + QString::number(state) + u' ' + ui::MessageText(kMsgMessageTooLong);
}

} // namespace dlg
