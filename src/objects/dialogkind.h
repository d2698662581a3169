#pragma once
// The setting dialogs by kind, one list for every layer: the kind rules name
// the dialog that edits each object kind, and the editor's dialog factory
// opens any of them by this name. Named after the dialog class without its T.
#include <array>
#include <cstdint>

namespace ka {

enum class DialogKind : std::uint8_t {
    // object dialogs, opened by a double-click on the object
    TxtEdit,
    ValStaSet,
    DevStaSet,
    VrgSet,
    BmpSet,
    ScaleSet,
    ProgBarSet,
    MeterSet,
    MsgSet,
    BtnSet,
    CurveSet,
    RtcSet,
    MetrolSet,
    ValStGet,
    // page and project records
    PgJump,
    FunKeySet,
    SysSet,
    FrmPLCValAddrSet,
    FrmParaSet,
    FrmUserLevel,
    FrmKeySetting,
    // other commands' dialogs
    FrmHMIProto,
    Modem,
    FrmPLCAddrMap,
    PrnSet,
    ShowPagePropDlg,
    MultiCopy,
    // Not forms: what a double-click on a kind without a dialog does.
    PictureFile, // the picture file command
    None,
};

// The number of forms: the kinds before PictureFile.
inline constexpr int kDialogFormCount = int(DialogKind::PictureFile);

constexpr bool IsDialogForm(DialogKind kind) { return int(kind) < kDialogFormCount; }

// Short name of a form ("ValStaSet"), for messages and test output; "?" for
// what is not a form.
constexpr const char* DialogKindName(DialogKind kind)
{
    constexpr std::array<const char*, kDialogFormCount> names = {
        "TxtEdit",    "ValStaSet",       "DevStaSet",     "VrgSet",      "BmpSet",   "ScaleSet",
        "ProgBarSet", "MeterSet",        "MsgSet",        "BtnSet",      "CurveSet", "RtcSet",
        "MetrolSet",  "ValStGet",        "PgJump",        "FunKeySet",   "SysSet",   "FrmPLCValAddrSet",
        "FrmParaSet", "FrmUserLevel",    "FrmKeySetting", "FrmHMIProto", "Modem",    "FrmPLCAddrMap",
        "PrnSet",     "ShowPagePropDlg", "MultiCopy",
    };
    return IsDialogForm(kind) ? names[std::size_t(kind)] : "?";
}

} // namespace ka
