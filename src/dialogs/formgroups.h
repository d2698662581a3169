#pragma once
// The parts the object setting forms are composed of, besides ButtonRow (the
// OK/Cancel row). Each part makes its widgets under the names the language
// files and the tests know, in the order the user tabs through them. A form
// takes a part as its own members, as Qt's designer forms take their Ui
// class:
//   class TForm : public QDialog, public dlg::TStateSourceGroup
#include "dialogs/formparts.h"
#include "dialogs/staterows.h"

#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <type_traits>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace dlg {

// A device reference typed into an edit or picked with the "..." button
// beside it. Typing keeps the edit to what a reference may hold; picking is
// the form's, which knows the kind and length it wants.
struct TDevRefRow {
    TDevRefRow(QWidget* parent, const std::function<void()>& pick, const char* editName = "DevRefTxt",
               const char* pickerName = "RefBtn");

    QLineEdit* Edit;
    QPushButton* Picker;

    // The edit and the button side by side.
    QHBoxLayout* Row(int editStretch = 0) const;
};

// The display types a value list offers: the four of every value, or all
// seven of a number shown or typed.
QStringList IntegerTypeItems();
QStringList AllTypeItems();

// How a device's value is read: its type and its length, each a list with
// its label.
struct TValueFormat {
    QLabel* ValType_Lab = nullptr;
    QComboBox* ValType_Box = nullptr;
    QLabel* ValLen_Lab = nullptr;
    QComboBox* ValLen_Box = nullptr;

    // Makes the lists in parent.
    void SetupValueFormat(QWidget* parent, const QStringList& types = IntegerTypeItems());
    // Type, then length, on one row from column.
    void PlaceValueFormat(QGridLayout* grid, int row, int column = 0) const;
    // The chosen items without running their handlers, and whether each list
    // may be chosen, its label greyed with it.
    void ShowValueFormat(int type, bool typeEnabled, int length, bool lengthEnabled) const;
};

// The group of a multi-state object that says which state it shows: the
// device, whether its bit, its value or its lowest set bit chooses, how the
// value is read, how many states there are, the range value of the state
// being edited and the order of the range values.
struct TStateSourceGroup : TValueFormat {
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* DevRefTxt = nullptr;
    QPushButton* RefBtn = nullptr;
    QRadioButton* Bit_Rdo = nullptr;
    QRadioButton* Val_Rdo = nullptr;
    QRadioButton* Lsb_Rdo = nullptr; // hidden: LSB mode comes only with an object that has it
    QLabel* RgNum_Lab = nullptr;
    QLineEdit* RgNum_Txt = nullptr;
    QWidget* RgNum_UD = nullptr;
    QToolButton* RgNum_Up = nullptr;
    QToolButton* RgNum_Down = nullptr;
    QLabel* State_Lab = nullptr;
    QComboBox* State_Box = nullptr;
    QLabel* Comp_Lab = nullptr;
    QLineEdit* Comp_Txt = nullptr;
    QGroupBox* Rg_ValSetWay = nullptr;
    QRadioButton* Rg_ValSetWayFalling = nullptr;
    QRadioButton* Rg_ValSetWayRising = nullptr;

    // Makes the group, laid out, in form, and connects its controls to the
    // steps of the form's logic: BitClick, ValClick, LsbClick, RgNumTyped,
    // RgNumStep, StateChange, ValLenChange and OrderClick. The picker button
    // runs the form's RefBtnClick.
    template <typename Form>
    void SetupStateSource(Form* form);

    // Runs a step of the form's logic (none without one) between reading the
    // form's controls and showing them again; a step that gives a message
    // number shows its message. The form makes this group its friend.
    template <typename Form, typename Step>
    static void RunStep(Form* form, Step step);

    // The group's part of a form's controls, without running their
    // handlers; the state list holds one item per state.
    void ShowSource(const TStateSourceControls& c, int states) const;
    void ReadSource(TStateSourceControls& c) const;

private:
    void MakeStateSource(QWidget* parent, const std::function<void()>& pick);
};

template <typename Form>
void TStateSourceGroup::SetupStateSource(Form* form)
{
    MakeStateSource(form, [form] { form->RefBtnClick(); });
    const auto on = [form](auto step) { return [form, step] { RunStep(form, step); }; };
    QObject::connect(Bit_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.BitClick(); }));
    QObject::connect(Val_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.ValClick(); }));
    QObject::connect(Lsb_Rdo, &QRadioButton::clicked, form, on([](auto& l) { l.LsbClick(); }));
    const auto stateChange = on([](auto& l) { return l.StateChange(); });
    QObject::connect(ValType_Box, &QComboBox::activated, form, stateChange);
    QObject::connect(ValLen_Box, &QComboBox::activated, form, on([](auto& l) { l.ValLenChange(); }));
    QObject::connect(RgNum_Txt, &QLineEdit::textEdited, form, on([](auto& l) { l.RgNumTyped(); }));
    for (const bool up : {true, false}) {
        QObject::connect(up ? RgNum_Up : RgNum_Down, &QToolButton::clicked, form, [this, form, up] {
            if (RgNum_UD->isEnabled())
                RunStep(form, [up](auto& l) { l.RgNumStep(up); });
        });
    }
    QObject::connect(State_Box, &QComboBox::activated, form, stateChange);
    const auto order = on([](auto& l) { l.OrderClick(); });
    QObject::connect(Rg_ValSetWayFalling, &QRadioButton::clicked, form, order);
    QObject::connect(Rg_ValSetWayRising, &QRadioButton::clicked, form, order);
}

template <typename Form, typename Step>
void TStateSourceGroup::RunStep(Form* form, Step step)
{
    auto* logic = form->Logic();
    if (!logic)
        return;
    form->ReadControls();
    if constexpr (std::is_void_v<decltype(step(*logic))>) {
        step(*logic);
        form->ShowControls();
    } else {
        const int msg = step(*logic);
        form->ShowControls();
        form->ShowMessageOf(msg);
    }
}

} // namespace dlg
