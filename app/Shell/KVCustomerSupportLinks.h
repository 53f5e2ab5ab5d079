#pragma once
// KVCustomerSupportLinks: the support pages the customer support window links to.

#include <map>
#include <string>

// Five support pages by the caption that links to them in the support window's paragraph, and
// the project's web address shown below it. Every address is a setting: the preference "Support
// Link " followed by the caption when stored, else the page's path under the web links' base
// address (KVHelpLinks). Main thread only.
class KVCustomerSupportLinks {
public:
    static constexpr const char* kKeyPrefix = "Support Link ";

    // Caption → address, in the byte order of the captions: "chat", "email", "interactive
    // troubleshooter", "knowledge base", "phone ticket".
    static std::map<std::string, std::string> GetLinks();
    // The project's web address (the home page's link).
    static std::string GetWebAddress();

    KVCustomerSupportLinks() = delete;
};
