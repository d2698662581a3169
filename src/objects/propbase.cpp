/*
 * Implements the rules behind the inspector's rows: visibility under a group, clamping of numbers,
 * picture lookup, and the list that owns the rows. NewPropItem creates a row and stamps its
 * PropType, which FindParent later reads to recognise groups. Rows point to their group through a
 * borrowed Parent, so a group has to outlive the rows that refer to it.
 */
#include "objects/propbase.h"

#include "objects/pictureresource.h"
#include "objects/valuetext.h"

#include <algorithm>

bool TPropBase::IsVisible()
{
    if (followsGroup_ && Parent) {
        // The group's state overwrites Visible, so a value given to SetVisible lasts only until
        // the next call here. A Parent of another class leaves Visible as it is.
        if (const auto* group = dynamic_cast<const TPropParent*>(Parent))
            Visible = group->Expanded;
    }
    return Visible;
}

int TPropVal::GetValue()
{
    // Testing the minimum last lets it win: with Max 5 and Min 10, a Value of 7 becomes 5, then
    // 10.
    if (GetMax() < Value)
        Value = GetMax();
    if (Value < Min)
        Value = Min;
    return Value;
}

void TPropVal::SetValue(int value)
{
    if (GetMax() < value)
        Value = GetMax();
    else if (value < Min)
        Value = Min;
    else
        Value = value;
}

namespace {

template <class T> std::uint32_t Clamped(std::uint32_t value, std::uint32_t max, std::uint32_t min)
{
    // Only the comparison uses T; the result keeps all 32 bits of the value or limit. As int16_t,
    // 0xFFFE reads as -2 and passes limits of -10 and 10.
    if (T(value) > T(max))
        return max;
    if (T(value) < T(min))
        return min;
    return value;
}

} // namespace

void TPropTextVal::SetValue(std::uint32_t value)
{
    if (DispType == dtSigned || DispType == dtFloat) {
        if (ValLen == 0)
            Value = Clamped<std::int16_t>(value, Max, Min);
        else if (ValLen == 1)
            Value = Clamped<std::int32_t>(value, Max, Min);
        else
            Value = value;
        return;
    }
    Value = Clamped<std::uint32_t>(value, Max, Min);
}

gfx::Bitmap TPropComboBmp::Picture() const
{
    if (PictureIndex < 0)
        return {};
    if (Images) {
        if (std::size_t(PictureIndex) >= Images->size())
            return {};
        return (*Images)[std::size_t(PictureIndex)];
    }
    // A PictureCount of 0 sets no upper bound; the name lookup then decides.
    if (PictureCount > 0 && PictureIndex >= PictureCount)
        return {};
    // Names count from 1, so index 0 with prefix "BIT-" finds "BIT-1". Adding in 64 bits avoids
    // overflow at the largest int.
    const auto picture = ka::FindPictureResource(ResPrefix + QString::number(qint64(PictureIndex) + 1));
    return picture ? *picture : gfx::Bitmap();
}

std::unique_ptr<TPropBase> NewPropItem(int type)
{
    std::unique_ptr<TPropBase> row;
    switch (type) {
    case ptParent: row = std::make_unique<TPropParent>(); break;
    case ptText: row = std::make_unique<TPropText>(); break;
    case ptVal: row = std::make_unique<TPropVal>(); break;
    case ptComboTxt: row = std::make_unique<TPropComboTxt>(); break;
    case ptComboBmp: row = std::make_unique<TPropComboBmp>(); break;
    case ptTxtDlg: row = std::make_unique<TPropTxtDlg>(); break;
    case ptBmpDlg: row = std::make_unique<TPropBmpDlg>(); break;
    case ptFontDlg: row = std::make_unique<TPropFontDlg>(); break;
    case ptDevDlg: row = std::make_unique<TPropDevDlg>(); break;
    case ptTextVal: row = std::make_unique<TPropTextVal>(); break;
    case ptComboVal: row = std::make_unique<TPropComboVal>(); break;
    default: return nullptr;
    }
    // The constructors leave PropType at 0, which equals ptParent, so without this line every row
    // would pass for a group.
    row->PropType = std::uint8_t(type);
    return row;
}

TImageList LampImageList()
{
    TImageList list;
    for (int n = 1; n <= 18; ++n) {
        const auto picture = ka::FindPictureResource(QStringLiteral("BIT-") + QString::number(n));
        // A missing picture still takes a place, keeping "BIT-n" at index n - 1.
        list.push_back(picture ? *picture : gfx::Bitmap(16, 16));
    }
    return list;
}

void TPropList::SetPropType(int n)
{
    n = std::max(n, 0);
    if (rows_.size() >= std::size_t(n))
        rows_.resize(std::size_t(n)); // frees the rows from index n on
    // With fewer than n rows nothing is added, so TotalPropType can exceed Count().
    TotalPropType = n;
}

TPropBase* TPropList::Add(std::unique_ptr<TPropBase> row)
{
    if (!row)
        return nullptr;
    // The row itself stays put when the vector grows, so the returned pointer remains valid until
    // the row is freed.
    rows_.push_back(std::move(row));
    return rows_.back().get();
}

void TPropList::Append(TPropList&& other)
{
    for (auto& row : other.rows_)
        rows_.push_back(std::move(row));
    // Moving leaves null pointers behind, which the other list's methods would dereference.
    other.rows_.clear();
}

TPropBase* TPropList::FindParent(const TPropBase* row) const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [row](const auto& r) { return r.get() == row; });
    // A row not in the list is searched from the end, as if it were appended.
    auto i = found == rows_.end() ? rows_.size() : std::size_t(found - rows_.begin()) + 1;
    // i starts one past the row, so the row itself is tested first and a group row finds itself.
    while (i > 0) {
        --i;
        if (rows_[i]->PropType == ptParent)
            return rows_[i].get();
    }
    return nullptr;
}

std::vector<TPropBase*> TPropList::VisibleRows() const
{
    std::vector<TPropBase*> visible;
    for (const auto& row : rows_) {
        if (row->IsVisible())
            visible.push_back(row.get());
    }
    return visible;
}

TPropBase* TPropList::At(int index) const
{
    if (index < 0 || std::size_t(index) >= rows_.size())
        return nullptr;
    return rows_[std::size_t(index)].get();
}
