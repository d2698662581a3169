#pragma once
// The rows of the object inspector: one class per row type, each with the
// data its editor needs, and the owned list of rows that the property grid
// shows. Plain data with a few rules (limits, visibility under a group); the
// catalogue loader creates the rows, the fillers and appliers read and write
// them, the grid draws them.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// The row type: which class a row is and how the grid draws its value.
enum TPropType : std::uint8_t {
    ptParent = 0, // group row with a plus/minus box
    ptText = 1,
    ptVal = 2, // number with limits and up/down buttons
    ptComboTxt = 3, // pick list of texts
    ptComboBmp = 4, // pick list of pictures
    ptTxtDlg = 5,
    ptBmpDlg = 6, // picture file
    ptFontDlg = 7,
    ptDevDlg = 8,
    ptTextVal = 9, // value text of a display type
    ptComboVal = 10, // pick list of numbers
};
inline constexpr int kPropTypeCount = 11;

// Pictures a picture row picks from; the row only borrows the list.
using TImageList = std::vector<gfx::Bitmap>;

class TPropBase {
public:
    TPropBase() = default;
    virtual ~TPropBase() = default;
    TPropBase(const TPropBase&) = delete;
    TPropBase& operator=(const TPropBase&) = delete;

    virtual QString GetText() const { return Text; }
    virtual void SetText(const QString& text) { Text = text; }
    // Every row class but the base takes its visibility from its group: a row
    // with a Parent is visible exactly while the group is expanded.
    virtual bool IsVisible();
    virtual void SetVisible(bool visible) { Visible = visible; }

    TPropBase* Parent = nullptr; // the group row above, borrowed; null at top level
    QString PropName; // first column
    QString Text; // value text
    int Level = 0; // tree level; indents a group's box by 4 pixels a level
    std::uint8_t PropType = 0; // TPropType, set by NewPropItem
    bool Visible = true;

protected:
    // For the row classes: visibility follows an expanded group.
    explicit TPropBase(bool followsGroup) : followsGroup_(followsGroup) {}

private:
    bool followsGroup_ = false;
};

class TPropParent : public TPropBase {
public:
    TPropParent() : TPropBase(true) {}
    void SetExpanded(bool expanded) { Expanded = expanded; }

    bool Expanded = false;
};

class TPropText : public TPropBase {
public:
    TPropText() : TPropBase(true) {}
    void SetTextIndex(const QString& text, std::uint8_t index)
    {
        Index = index;
        SetText(text);
    }

    std::uint8_t Index = 0;
};

// A number kept within [Min, GetMax()]; when Max is below Min, Min wins.
class TPropVal : public TPropBase {
public:
    TPropVal() : TPropBase(true) {}
    virtual int GetMax() const { return Max; }
    virtual void SetMax(int max) { Max = max; }
    virtual void SetMin(int min) { Min = min; }
    virtual int GetValue(); // clamps Value, stores and returns it
    virtual void SetValue(int value);

    int Max = 0;
    int Min = 0;
    int Value = 0;
    bool SpinUp = true; // the last up/down press hit the upper half
};

class TPropComboTxt : public TPropBase {
public:
    TPropComboTxt() : TPropBase(true) {}

    QStringList Items; // empty while the choices are messages
    int ItemIndex = -1;
    int MsgBase = 0; // message of choice 0; 0 = the choices are Items
    int ChoiceCount = 0;
};

class TPropComboBmp : public TPropBase {
public:
    TPropComboBmp() : TPropBase(true) {}
    // The picture shown for PictureIndex: from Images when set, else the
    // library picture ResPrefix + (PictureIndex + 1). Empty when the index
    // lies outside the list (a lamp's 255 is the blank) or no picture has
    // that name.
    gfx::Bitmap Picture() const;

    int PictureCount = 0;
    const TImageList* Images = nullptr; // borrowed
    int PictureIndex = -1;
    QString ResPrefix;
};

class TPropTxtDlg : public TPropBase {
public:
    TPropTxtDlg() : TPropBase(true) {}

    QStringList Lines;
};

class TPropBmpDlg : public TPropBase {
public:
    TPropBmpDlg() : TPropBase(true) {}

    QString FileName;
};

class TPropFontDlg : public TPropBase {
public:
    TPropFontDlg() : TPropBase(true) {}

    gfx::Font* Font = nullptr; // the inspected object's font, borrowed
};

class TPropDevDlg : public TPropBase {
public:
    TPropDevDlg() : TPropBase(true) {}
};

// A value of a display type and width, kept within [Min, Max] compared as
// that type reads it (see SetValue).
class TPropTextVal : public TPropBase {
public:
    TPropTextVal() : TPropBase(true) {}
    virtual std::uint32_t GetValue() const { return Value; }
    // Signed and float types compare signed (a 16-bit width by the low 16
    // bits of value and limits, and only widths 0 and 1 are checked); every
    // other type compares unsigned 32-bit.
    virtual void SetValue(std::uint32_t value);

    std::uint32_t Value = 0;
    int DispType = 0; // TDisplayType
    int ValLen = 0; // 0 16-bit, 1 32-bit
    std::uint32_t Max = 0;
    std::uint32_t Min = 0;
};

class TPropComboVal : public TPropBase {
public:
    TPropComboVal() : TPropBase(true) {}

    QStringList Items; // the number texts, refilled at each opening
    int BaseValue = 0;
    int ChoiceCount = 0;
    int ChoiceIndex = -1;
};

// The row of a row type; null for any type outside 0-10.
std::unique_ptr<TPropBase> NewPropItem(int type);

// The 18 lamp pictures "BIT-1" to "BIT-18" (16 x 16) that lamp rows pick from.
TImageList LampImageList();

// The rows of one inspected object in catalogue order, hidden rows included;
// owns them. The grid shows them; the catalogue, fillers and appliers use
// the list without a window.
class TPropList {
public:
    // Frees the rows from index n on (when there are at least n) and records
    // n as TotalPropType; SetPropType(0) empties the list.
    void SetPropType(int n);
    TPropBase* Add(std::unique_ptr<TPropBase> row);
    // Moves every row of other to the end of this list.
    void Append(TPropList&& other);
    // The nearest group row at or before row; null when there is none or the
    // row is not in the list and no group row ends it.
    TPropBase* FindParent(const TPropBase* row) const;
    // The rows whose IsVisible answers true, in order (each row is asked).
    std::vector<TPropBase*> VisibleRows() const;

    int Count() const { return int(rows_.size()); }
    // The row at index, null outside the list.
    TPropBase* At(int index) const;
    // The row at index when it is of class T, else null.
    template <class T> T* RowAs(int index) const { return dynamic_cast<T*>(At(index)); }

    int TotalPropType = 0;

private:
    std::vector<std::unique_ptr<TPropBase>> rows_;
};
