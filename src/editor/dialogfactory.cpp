#include "editor/dialogfactory.h"

#include "ui/uiprompt.h"

#include <QDialog>
#include <array>
#include <utility>

namespace ed {
namespace {

constexpr int kKindCount = int(DialogKind::MultiCopy) + 1;

std::array<DialogMaker, kKindCount>& Makers()
{
    static std::array<DialogMaker, kKindCount> makers;
    return makers;
}

// Set while a ScopedFakeDialogs lives.
std::function<int(const DialogRequest&)>& Runner()
{
    static std::function<int(const DialogRequest&)> runner;
    return runner;
}

bool Valid(DialogKind kind) { return int(kind) >= 0 && int(kind) < kKindCount; }

} // namespace

const char* DialogKindName(DialogKind kind)
{
    static constexpr std::array<const char*, kKindCount> names = {
        "TxtEdit", "ValStaSet", "DevStaSet", "VrgSet", "BmpSet", "ScaleSet", "ProgBarSet",
        "MeterSet", "MsgSet", "BtnSet", "CurveSet", "RtcSet", "MetrolSet", "ValStGet", "PgJump",
        "FunKeySet", "SysSet", "FrmPLCValAddrSet", "FrmParaSet", "FrmUserLevel", "FrmKeySetting",
        "FrmHMIProto", "Modem", "FrmPLCAddrMap", "PrnSet", "ShowPagePropDlg", "MultiCopy",
    };
    return Valid(kind) ? names[std::size_t(kind)] : "?";
}

// The kind rules name the object dialogs in the order of the first dialog kinds.
static_assert(int(ka::KindDialog::TxtEdit) == int(DialogKind::TxtEdit));
static_assert(int(ka::KindDialog::MeterSet) == int(DialogKind::MeterSet));
static_assert(int(ka::KindDialog::RtcSet) == int(DialogKind::RtcSet));
static_assert(int(ka::KindDialog::ValStGet) == int(DialogKind::ValStGet));
static_assert(int(ka::KindDialog::PictureFile) == int(DialogKind::ValStGet) + 1);

std::optional<DialogKind> DialogOfKind(ka::KindDialog dialog)
{
    if (int(dialog) > int(ka::KindDialog::ValStGet))
        return std::nullopt;
    return DialogKind(int(dialog));
}

void RegisterDialog(DialogKind kind, DialogMaker maker)
{
    if (Valid(kind))
        Makers()[std::size_t(kind)] = std::move(maker);
}

bool DialogRegistered(DialogKind kind) { return Valid(kind) && bool(Makers()[std::size_t(kind)]); }

int OpenDialog(const DialogRequest& request)
{
    if (Runner())
        return Runner()(request);
    if (!DialogRegistered(request.Kind))
        return ui::mrNone;
    std::unique_ptr<QDialog> dialog = Makers()[std::size_t(request.Kind)](request);
    if (!dialog)
        return ui::mrNone;
    if (!request.Caption.isEmpty())
        dialog->setWindowTitle(request.Caption);
    return ui::ExecModal(*dialog);
}

ScopedFakeDialogs::ScopedFakeDialogs()
{
    previous_ = std::exchange(Runner(), [this](const DialogRequest& request) {
        Opened.push_back(request);
        return OnOpen ? OnOpen(request) : Result;
    });
}

ScopedFakeDialogs::~ScopedFakeDialogs() { Runner() = std::move(previous_); }

} // namespace ed
