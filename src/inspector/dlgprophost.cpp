/*
 * Keeps one process-wide host pointer and hands out a do-nothing fallback while it is null, so
 * callers can use the returned reference without a test.
 */
#include "inspector/dlgprophost.h"

#include <utility>

namespace insp {

namespace {

TDlgPropHost*& Installed()
{
    static TDlgPropHost* host = nullptr;
    return host;
}

} // namespace

std::optional<TInspectedPage> TDlgPropHost::InspectedPage() { return std::nullopt; }
void TDlgPropHost::tbPointToClick() {}
void TDlgPropHost::TbTextClick() {}
void TDlgPropHost::InspectorClosed(QWidget&) {}

// The pointer is borrowed; nothing here deletes it.
TDlgPropHost* SetDlgPropHost(TDlgPropHost* host) { return std::exchange(Installed(), host); }

TDlgPropHost& DlgPropHost()
{
    static TDlgPropHost none;
    return Installed() ? *Installed() : none;
}

} // namespace insp
