/*
 * Keeps one maker per dialog kind and runs the dialog a request asks for. A fake runner, while
 * installed, takes every request before the makers are looked at.
 */
#include "editor/dialogfactory.h"

#include "ui/uiprompt.h"

#include <QDialog>
#include <array>
#include <utility>

namespace ed {
namespace {

constexpr int kKindCount = ka::kDialogFormCount;

std::array<DialogMaker, kKindCount>& Makers()
{
    // A local static is built on first use, so registration works even during the start-up of
    // other units.
    static std::array<DialogMaker, kKindCount> makers;
    return makers;
}

// Set while a ScopedFakeDialogs lives.
std::function<int(const DialogRequest&)>& Runner()
{
    static std::function<int(const DialogRequest&)> runner;
    return runner;
}

} // namespace

void RegisterDialog(DialogKind kind, DialogMaker maker)
{
    if (ka::IsDialogForm(kind))
        Makers()[std::size_t(kind)] = std::move(maker);
}

bool DialogRegistered(DialogKind kind) { return ka::IsDialogForm(kind) && bool(Makers()[std::size_t(kind)]); }

int OpenDialog(const DialogRequest& request)
{
    // Asked first, so that fakes also answer for kinds without a maker.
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
    // The runner holds this object's address and the earlier runner is put back on destruction, so
    // nested fakes must end in reverse order.
    previous_ = std::exchange(Runner(), [this](const DialogRequest& request) {
        Opened.push_back(request);
        return OnOpen ? OnOpen(request) : Result;
    });
}

ScopedFakeDialogs::~ScopedFakeDialogs() { Runner() = std::move(previous_); }

} // namespace ed
