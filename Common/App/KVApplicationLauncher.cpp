#include "Common/App/KVApplicationLauncher.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The schemes a link may start with, as written (the test is case-sensitive).
constexpr std::array<std::string_view, 3> kLinkPrefixes = {"http://", "https://", "mailto:"};

// A link ends at a line break: the text after the scheme may hold none.
bool IsOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

bool KVApplicationLauncher::IsValidLink(const KVString& url) {
    // A plain scan, not a pattern match: links come from documents and may be very long.
    const std::string_view view(url.StdString());
    for (std::string_view prefix : kLinkPrefixes) {
        if (view.size() > prefix.size() && view.starts_with(prefix))
            return IsOneLine(view.substr(prefix.size()));
    }
    return false;
}
