#pragma once
// What the multi-state forms (picture and lamp, message text, value-range
// picture) add to the object form's frame: they load once, at the first
// show, under the caption their opener gave; their steps may give a message
// (TStateSourceGroup::RunStep, which the form makes its friend); they share
// the device picker of a state source, the panel font, the edits of the
// state rows and the OK path of a logic whose Check gives the refusal's text:
//   class TForm : public dlg::TStateForm<dlg::TFormLogic>, public dlg::TStateSourceGroup
#include "dialogs/frmgridtable.h"
#include "dialogs/objectform.h"
#include "dialogs/staterows.h"

#include <QString>
#include <functional>

class QLineEdit;

namespace dlg {

// The device picker's kinds (PickDevice): a word or a bit of one, a bit, a word.
enum TPickKind : int { kPickWordOrBit = 0, kPickBit = 1, kPickWord = 2 };

// The picker's kind for a state source: a bit, a word, or either for LSB.
int PickKindOf(TStateSource source);

// What the user does in an edit of the state rows; a handler may be empty.
struct TEditHandlers {
    std::function<void(int qtKey)> KeyUp = {}; // a key released
    std::function<void()> MouseUp = {}; // a mouse button released
    std::function<void()> DblClick = {}; // the edit itself sees no double click
};

// Runs the handlers on edit's events while active() holds.
void WatchEdit(QLineEdit* edit, std::function<bool()> active, TEditHandlers handlers);

// The font dialog on font; a chosen font replaces it when the code page can
// write its name.
void ChoosePanelFont(QWidget* parent, gfx::Font& font);

// "hint setting": the caption of a form that found its object.
QString SettingCaption(const QString& toolHint);

template <typename TLogic>
class TStateForm : public TObjectForm<TLogic> {
protected:
    using TObjectForm<TLogic>::TObjectForm;

    // The first show loads the form; the caption it has then is the hint of
    // the opener's tool.
    void showEvent(QShowEvent* event) override
    {
        if (!shown_) {
            shown_ = true;
            toolHint_ = this->windowTitle();
            this->FormShow();
        }
        QDialog::showEvent(event);
    }

    // Opens the logic on the edited object (TObjectForm::Open); a form that
    // found its object says "setting" in its caption.
    template <typename... Objs>
    void OpenSetting()
    {
        this->template Open<Objs...>();
        if (this->logic_)
            this->setWindowTitle(SettingCaption(toolHint_));
    }

    // The logic with the form's controls read into it; null without one.
    TLogic* ReadLogic()
    {
        if (this->logic_)
            this->ReadControls();
        return this->logic_.get();
    }

    // kPass shows nothing, any other number its message.
    void ShowMessageOf(int msg)
    {
        if (msg != kPass)
            ui::ShowMessage(msg, this);
    }

    // The device picker for the state source (C.Mode): a bit, a word of the
    // value length chosen, or either for LSB.
    void PickSourceRef()
    {
        using Controls = decltype(TLogic::C);
        if (!this->logic_)
            return;
        const int kind = PickKindOf(this->logic_->C.Mode);
        this->PickDevRef(kind, kind == kPickWord ? &Controls::ValLen : nullptr);
    }

    // The state table over the logic's rows, with the columns and texts
    // setup has, and with values their range texts read by the source's
    // type and length in its order; the logic takes an accepted table back.
    void RunStateTable(TGridTableSetup setup, bool values)
    {
        auto& l = *this->logic_;
        setup.ToolHint = toolHint_;
        setup.StateCount = l.Rows.Count();
        if (values) {
            setup.RangeList = &l.Rows.RangeTexts;
            setup.RangeOrder = std::uint8_t(l.C.Mode == TStateSource::Value && l.C.Order == 1 ? 1 : 0);
            setup.ValLen = std::max(l.C.ValLen, 0);
            setup.ValType = std::max(l.C.ValType, 0);
        }
        if (const auto cells = RunGridTable(this, setup)) {
            l.TakeTable(cells->Col1, cells->Col2);
            this->ShowControls();
        }
    }

    // OK: the logic's Check gives the text of a refusal, shown, and the form
    // stays open; else its write-back.
    void CheckAndStore()
    {
        this->Accept([this](TLogic& l) {
            const QString refusal = l.Check();
            if (!refusal.isEmpty())
                ui::ShowText(refusal, this);
            return !refusal.isEmpty();
        });
    }

    QString toolHint_; // the caption the opener gave

private:
    bool shown_ = false;
};

} // namespace dlg
