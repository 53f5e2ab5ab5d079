#include "Common/App/KVApplicationLauncher.h"

#include <regex>

namespace {

// Built once, on first use (the initialisation of a function-local static is guarded).
const std::regex& LinkPattern() {
    static const std::regex pattern(R"(^(https?:\/\/|mailto:).+)", std::regex::ECMAScript);
    return pattern;
}

}  // namespace

bool KVApplicationLauncher::IsValidLink(const KVString& url) {
    return std::regex_match(url.StdString(), LinkPattern());
}
