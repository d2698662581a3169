/*
 * Fallbacks for a host without windows: closing still resets the project model, packing reports
 * zero bytes, showing does nothing.
 */
#include "linkhost.h"

#include "project/projectlifecycle.h"
#include "ui/uiprompt.h"

TLinkMessage TLinkMessage::FromList(int number) { return {number, ui::MessageText(number)}; }

void TLinkHost::CloseProjectForUpload() { prj::ClearProjectForUpload(); }

int TLinkHost::PackUserScreens(bool, std::span<std::uint8_t>) { return 0; }

void TLinkHost::ShowUploadedProject() {}
