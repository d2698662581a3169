#pragma once
// The button dialog without its window: the kind and its groups, the three
// references, the states with their pictures and texts, the key, level and
// password, the checks of OK and the write-back. The button is untouched
// until Store. TBtnSet shows this state.
#include "dialogs/btnkind.h"
#include "dialogs/refworkingcopy.h"
#include "objects/result.h"
#include "objects/textitem.h"
#include "platform/gfx/bitmap.h"

#include <QString>
#include <vector>

class TKaBtn;
class THmPageData;

namespace dlg {

// The kind groups' controls with the button dialog's own.
struct TBtnSetControls : TBtnKindControls {
    bool KeyChk = false;
    int Key = -1; // RefKey_Box
    int State = -1; // State_Box
    QString BtnTxt;
    int Font = -1, Surface = -1, Level = -1;
    QString Pass;

    // Enabled states the handlers set beyond the kind's groups.
    bool LevelEnabled = true;
    bool TextPicEnabled = true; // state text and picture controls
};

class TBtnSetLogic {
public:
    // page: the page whose key table the button's key uses (may be null).
    TBtnSetLogic(TKaBtn& btn, THmPageData* page);

    TBtnSetControls C;
    TRefWorkingCopy Write, Read, Call;
    int StateCount = 0;
    std::vector<gfx::Bitmap> StatePics;
    std::vector<TTextItem> StateTexts;

    void FormShow();
    void BtnType_BoxChange();
    void ResizeStateLists();
    void ApplyStateCountText();
    // An up-down step to position.
    void StaNum_UDClick(int position);
    void Bit_RdoClick();
    void Val_RdoClick();
    void Lsb_RdoClick();
    // Message 89 when no state is selected, else kPass.
    int State_BoxChange();
    // The edit's text into the selected state (89 without one).
    int StoreStateText();
    // Up or Down in the text edit moves the selection.
    void MoveState(bool up);
    // The state table's texts, one per state.
    void TakeStateTexts(const QStringList& texts);
    // A picture file into the selected state, cut to the panel screen, in
    // black and white. Refused, changing nothing, without a state (message
    // 89) and as ka::ReadPictureFile refuses.
    ka::Result LoadPicture(const QString& fileName);
    void ClearPicture();
    // The selected state's picture (an empty one when none).
    gfx::Bitmap ShownPicture() const;
    void DevRd_ChkClick();
    void Call_ChkClick();
    void RefKey_ChkClick();
    // kPass, or 122 / 14 with the choice returned to the stored key; the
    // refusal's text as the user reads it in KeyRefusal.
    int RefKey_BoxChange();
    QString KeyRefusal;
    void ValType_BoxChange();
    void ValLen_BoxChange();
    TPickerPreset WritePreset() const { return BtnPickerPreset(C.Kind, C.Target, C.ValLen); }

    // The checks of OK; the password edit may be upper-cased or emptied.
    int Check();
    // A failed check as the user reads it: a refused device or value names
    // its field by labels, what it holds and what it takes.
    QString Fault(int msg, const TFieldLabels& labels) const
    {
        return C.Fault(msg, C.Refs(Write, Read, Call), C.KindValues(), labels);
    }
    // After a passed check. kindText names the kind in the note. False, with
    // the button as it was, when the button could not be stored with its
    // pictures (message in error).
    bool Store(const QString& kindText, QString* error = nullptr);

private:
    std::uint8_t CodecTarget() const { return BtnTargetOf(C.Kind, C.Target); }
    void ReturnKey();
    // The value or LSB target with its default device.
    void WordTarget(std::uint8_t target);
    void ShowGroups();

    TKaBtn& btn_;
    THmPageData* page_;
};

} // namespace dlg
