/*
 * Builds the caption-to-address map from a constant table of captions and relative paths, leaving
 * the lookup to KVHelpLinks, so stored addresses are read anew at each call.
 */
#include "app/Shell/KVCustomerSupportLinks.h"

#include "app/Shell/KVHelpLinks.h"

namespace {

struct Page {
    const char* caption;
    const char* path;  // under the base address
};

constexpr Page kPages[] = {
    {"knowledge base", "support/knowledge-base/"},
    {"interactive troubleshooter", "support/troubleshooter/"},
    {"email", "support/email/"},
    {"chat", "support/chat/"},
    {"phone ticket", "support/call-us/"},
};

}  // namespace

std::map<std::string, std::string> KVCustomerSupportLinks::GetLinks() {
    std::map<std::string, std::string> links;
    // The caption is map key and end of the preference key at once: "chat" is looked up as
    // "Support Link chat", so rewording a caption drops an address stored under the old one.
    for (const Page& page : kPages)
        links.emplace(page.caption,
                      KVHelpLinks::GetAddress(kKeyPrefix + std::string(page.caption), page.path));
    return links;
}

std::string KVCustomerSupportLinks::GetWebAddress() {
    return KVHelpLinks::GetLinkURL(KVHelpLinks::kHomePage);
}
