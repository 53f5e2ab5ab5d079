/*
 * Opens the address a clicked link carries. OpenAddressLinkProc filters the verbs, and
 * OpenLinkAddress then looks for a launcher, tests the address and asks the user, stopping at the
 * first step that fails. That order means no question appears for an address that IsValidLink
 * refuses.
 */
#include "engine/format/TELinkAddress.h"

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "engine/format/TELinks.h"

namespace TextEngine {
namespace {

// Shows the address and answers whether the user chose to open it.
bool UserAgrees(const KVString& address) {
    KVAlertRequest request;
    request.message = "Open this link?";
    request.informativeText = address.StdString();
    request.kind = KVDialogUtils::kAlertKindQuestion;
    request.dialogType = KVDialogType::Get(KVDialogType::Role::kQuestion);
    request.firstButtonTitle = "Open";
    // Button 0 is Open; every other answer counts as a refusal.
    return KVDialogUtils::Alert(request) == 0;
}

}  // namespace

AddressOutcome OpenLinkAddress(const char16_t* address) {
    KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance();
    if (!launcher) return AddressOutcome::kNoLauncher;
    // Null becomes an empty address and goes through the same test as the others.
    const KVString url = KVString::FromUTF16(address ? address : u"");
    if (!launcher->IsValidLink(url)) return AddressOutcome::kNotAnAddress;
    if (!UserAgrees(url)) return AddressOutcome::kDeclined;
    launcher->OpenURL(url);
    return AddressOutcome::kOpened;
}

void OpenAddressLinkProc(Document*, LinkRecord*, std::int64_t verb, std::int64_t, const char16_t* name) {
    if (verb == kLinkClicked || verb == kLinkClickedModified) OpenLinkAddress(name);
}

}  // namespace TextEngine
