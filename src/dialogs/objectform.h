#pragma once
// The frame of an object setting form: the object it edits, the logic over
// that object, and the way its handlers run. The form opens its logic when it
// is shown, runs each step of the logic between reading its controls into
// the logic's fields and showing them again, and at OK stores what the logic
// accepts. A form derives from it and keeps only its controls and what its
// kind does differently:
//   class TScaleSet : public dlg::TObjectForm<dlg::TScaleSetLogic>
#include "dialogs/formparts.h"
#include "dialogs/refworkingcopy.h"
#include "objects/result.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

class QLineEdit;
class TKaObj;

namespace dlg {

// The object a setting form edits: the one it was given, else the active
// page's current object; null without either.
TKaObj* EditedObject(TKaObj* given);

// The device reference in edit without running its handler.
void ShowDevRef(QLineEdit* edit, const QString& text);

template <typename TLogic>
class TObjectForm : public QDialog {
public:
    // Opens the logic on the edited object and shows its controls.
    virtual void FormShow() = 0;

    // Null when there is no object of the form's kind to edit.
    TLogic* Logic() { return logic_.get(); }

protected:
    // obj: the object to edit; null edits the active page's current object.
    TObjectForm(QWidget* owner, TKaObj* obj, const char* name, const char* caption) : QDialog(owner), obj_(obj)
    {
        setObjectName(QLatin1String(name));
        setWindowTitle(QString::fromUtf8(caption));
    }

    void showEvent(QShowEvent* event) override
    {
        FormShow();
        QDialog::showEvent(event);
    }

    // Between the controls and the logic's fields (logic_->C).
    virtual void ReadControls() = 0;
    virtual void ShowControls() = 0;

    // Loads the texts and opens the logic on the edited object when it is
    // one of Objs (the first that fits); none otherwise.
    template <typename... Objs>
    void Open()
    {
        LoadDialogTexts(*this);
        TKaObj* obj = EditedObject(obj_);
        logic_.reset();
        (void)(OpenOn<Objs>(obj) || ...);
        ShowOpened();
    }

    // The logic just opened shows the object's values.
    void ShowOpened()
    {
        if (!logic_)
            return;
        logic_->FormShow();
        ShowControls();
    }

    // Runs a step of the logic between reading and showing the controls;
    // none without a logic.
    template <typename Step>
    void RunStep(Step step)
    {
        if (!logic_)
            return;
        ReadControls();
        step(*logic_);
        ShowControls();
    }

    // Picks the device of the reference edit (C.DevRefTxt into Ref); a word
    // device of a value length (valueLen, a field of the controls) is picked
    // for that length.
    template <typename Controls = decltype(TLogic::C)>
    void PickDevRef(TRefKind kind, int Controls::*valueLen = nullptr)
    {
        PickDevRef(kind == TRefKind::Word ? 2 : 1, kind == TRefKind::Word ? valueLen : nullptr);
    }
    // The same with the picker's own device kind (PickDevice).
    template <typename Controls = decltype(TLogic::C)>
    void PickDevRef(int pickerKind, int Controls::*valueLen)
    {
        if (!logic_)
            return;
        ReadControls();
        auto& c = logic_->C;
        QString text = c.DevRefTxt;
        const auto len = std::uint8_t(valueLen ? std::max(c.*valueLen, 0) : 0);
        if (PickDevice(this, text, logic_->Ref, pickerKind, len)) {
            c.DevRefTxt = text;
            ShowControls();
        }
    }

    // OK: reads the controls and, unless refused(logic) says why the logic
    // refuses them, stores and closes; a store that fails (a ka::Result) is
    // shown and keeps the form open. Without a logic it closes as Cancel.
    template <typename Refused>
    void Accept(Refused refused)
    {
        if (!logic_) {
            done(ui::mrCancel);
            return;
        }
        ReadControls();
        if (refused(*logic_))
            return;
        if constexpr (std::is_void_v<decltype(logic_->Store())>) {
            logic_->Store();
        } else if (const ka::Result r = logic_->Store(); !r) {
            ui::ShowError(r.Error, this);
            return;
        }
        done(ui::mrOk);
    }

    // Shows the logic's fault for a check's msg, naming the device by the
    // text of devLabel; true when msg refuses.
    bool Refused(int msg, const QLabel* devLabel);

    TKaObj* obj_;
    std::unique_ptr<TLogic> logic_;

private:
    template <typename Obj>
    bool OpenOn(TKaObj* obj)
    {
        auto* edited = dynamic_cast<Obj*>(obj);
        if (edited)
            logic_ = std::make_unique<TLogic>(*edited);
        return edited;
    }
};

template <typename TLogic>
bool TObjectForm<TLogic>::Refused(int msg, const QLabel* devLabel)
{
    if (msg == kPass)
        return false;
    ui::ShowText(logic_->Fault(msg, devLabel->text()), this);
    return true;
}

// How a numeric object shows its number: the positions within the object,
// the frame, the panel font, leading zeros and flashing. The form makes the
// controls in its own order; the part reads and shows them against the
// fields of the same names in the form's controls.
struct TNumberLook {
    QLabel *HPos_Lab = nullptr, *VPos_Lab = nullptr, *Frame_Lab = nullptr, *Font_Lab = nullptr;
    QComboBox *HPos_Box = nullptr, *VPos_Box = nullptr, *Frame_Box = nullptr, *Font_Box = nullptr;
    QCheckBox *HZeroBtn = nullptr, *ShineBtn = nullptr;

    template <typename Controls>
    void ReadLook(Controls& c) const
    {
        c.HPos = HPos_Box->currentIndex();
        c.VPos = VPos_Box->currentIndex();
        c.Frame = Frame_Box->currentIndex();
        c.Font = Font_Box->currentIndex();
        c.HZero = HZeroBtn->isChecked();
        c.Shine = ShineBtn->isChecked();
    }

    // Without running the controls' handlers.
    template <typename Controls>
    void ShowLook(const Controls& c) const
    {
        SetIndex(HPos_Box, c.HPos);
        SetIndex(VPos_Box, c.VPos);
        SetIndex(Frame_Box, c.Frame);
        SetIndex(Font_Box, c.Font);
        SetChecked(HZeroBtn, c.HZero);
        SetChecked(ShineBtn, c.Shine);
    }
};

// Runs a Form modally on the active page's current object, captioned
// caption, and frees it; the modal result.
template <typename Form>
int RunForm(QWidget* owner, const QString& caption)
{
    Form form(owner);
    form.setWindowTitle(caption);
    return ui::ExecModal(form);
}

} // namespace dlg
