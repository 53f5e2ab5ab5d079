#pragma once
// Opening the web or mail address a link source names. Links come from documents other people
// wrote, so only http, https and mailto addresses are opened, and only after the user saw the
// address and agreed.

#include "engine/document/TEDocumentLists.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// What OpenLinkAddress did.
enum class AddressOutcome : int {
    kOpened = 0,
    kNotAnAddress = 1,  // not an http, https or mailto address: nothing was asked or opened
    kDeclined = 2,      // the user did not agree (or no question could be shown)
    kNoLauncher = 3,    // no application launcher is installed
};

// Asks the user whether to open address (naming it) and hands it to the application launcher
// when they agree.
AddressOutcome OpenLinkAddress(const char16_t* address);

// A link procedure for sources whose name is an address: a click with the caret inside the link
// opens the name through OpenLinkAddress; other verbs do nothing.
void OpenAddressLinkProc(Document* doc, LinkRecord* link, std::int64_t verb, std::int64_t linkStart,
                         const char16_t* name);

}  // namespace TextEngine
