#include "linkhost.h"

#include "model/uiprompt.h"

TLinkMessage TLinkMessage::FromList(int number) { return {number, ui::MessageText(number)}; }
