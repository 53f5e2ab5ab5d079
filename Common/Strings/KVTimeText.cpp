/*
 * Stamps go out through KVString::ToISODateTime, and both FromString and IsValid read them back
 * through TryFromString, so the two agree on which texts parse.
 */
#include "Common/Strings/KVTimeText.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringDateTime.h"

namespace pt = boost::posix_time;

namespace KVTimeText {

std::string ToString(const pt::ptime& time) {
    return KVString::ToISODateTime(time).ToStdString();
}

pt::ptime FromString(const std::string& text) {
    // The clock is read on each call, since value_or takes an already computed fallback.
    return TryFromString(text).value_or(pt::microsec_clock::universal_time());
}

bool IsValid(const std::string& text) {
    return TryFromString(text).has_value();
}

std::optional<pt::ptime> TryFromString(const std::string& text) {
    return KVStringDateTime::TryParseISODateTime(KVString(text));
}

}  // namespace KVTimeText
