#pragma once
// The picture and lamp dialog without its window: the working copy of a
// multi-state picture or a lamp (reference, mode, states with their range
// values, pictures and texts, the lamp's text font), what the mode and
// count controls do to it, the checks of OK and the write-back. TBmpSet
// shows this state.
#include "dialogs/refworkingcopy.h"
#include "dialogs/staterows.h"
#include "objects/result.h"
#include "platform/gfx/font.h"

#include <QString>
#include <QStringList>

class TActBmp;
class TKaObj;
class TLight;

namespace dlg {

// The controls of the dialog besides its state source.
struct TBmpSetControls : TStateSourceControls {
    QString BmpTxt; // the lamp's text of the state
    bool TxtEnabled = false;
    bool FontEnabled = false;
};

class TBmpSetLogic {
public:
    static constexpr int kMaxTextWidth = 125; // pixels of a lamp's state text

    explicit TBmpSetLogic(TActBmp& obj);
    explicit TBmpSetLogic(TLight& obj);

    TBmpSetControls C;
    TRefWorkingCopy Ref;
    TStateRows Rows;
    gfx::Font TextFont; // the lamp's text font

    bool IsLamp() const { return lamp_ != nullptr; }
    TKaObj& Obj();

    // Loads the object.
    void FormShow();
    // The mode radios.
    void BitClick();
    void ValClick();
    void LsbClick();
    // The state count typed into C.RgNumTxt, and the up-down's steps.
    void RgNumTyped();
    void RgNumStep(bool up);
    // C.State chosen (or the value type changed): the edits follow it.
    void StateChange();
    // A key released in the range value edit (C.CompTxt) or the lamp's
    // text edit (C.BmpTxt), and a click into the text edit; kPass or
    // message 89 when no state is selected.
    int CompKey(TEditKey key);
    int TextKey(TEditKey key);
    int TextClick();
    // C.Order chosen: the lists turn round when it differs.
    void OrderClick();
    void ValLenChange();

    // --- pictures ---
    // Whether a state is there to take a picture.
    bool HasState() const;
    // kPass, or message 64 when there is no state.
    int ClearPicture();
    // The selected state's picture from a file, cut to the panel screen,
    // black and white. Refused, and nothing changed, when the file is no
    // picture.
    ka::Result LoadPicture(const QString& fileName);
    // "[ w x h ]" of the state's picture, made black and white; empty when
    // it has none.
    QString PictureSizeText(int state);

    // --- the state table ---
    bool TableAllowed() const;
    // The cells of an accepted table back into the lists: col1 and col2 one
    // text per state (col2 only with a third column).
    void TakeTable(const QStringList& col1, const QStringList& col2);
    bool TableHasTexts() const { return IsLamp(); }
    bool TableHasValues() const { return !(IsLamp() && C.Mode == TStateSource::Bit); }

    // --- OK ---
    // The first failed check's message; empty when all passed.
    QString Check();
    // After a passed Check: writes the object and finishes it. Refused, with
    // the object as it was, when the object could not be stored with the
    // pictures.
    ka::Result Store();

private:
    template <typename F>
    decltype(auto) With(F&& f);
    template <typename F>
    decltype(auto) With(F&& f) const;

    QString DefaultDevText(bool bit) const;
    void FillStateList();
    void ResizeStateLists();
    // The lists after a mode radio, and after a new count.
    void ModeSet(TStateSource mode);
    void CountSet();
    template <typename T>
    void LoadLists(T& o, int order);
    template <typename T>
    ka::Result Write(T& o);

    TActBmp* picture_ = nullptr;
    TLight* lamp_ = nullptr;
    bool valuePath_ = false; // set by a passing Check
};

} // namespace dlg
