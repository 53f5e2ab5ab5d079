#pragma once
// Strict reading of the stored (basic ISO) form of a time stamp, for callers that must tell a
// malformed stamp from a good one and keep the malformed text as it is.
// KVString::ParseISODateTime answers the current time for an empty text and "not-a-date-time" and
// not_a_date_time for a text that does not parse; code that saves stamps back should use this
// instead and keep the original text when it answers std::nullopt.

#include <optional>

#include <boost/date_time/posix_time/ptime.hpp>

#include "Common/Strings/KVString.h"

namespace KVStringDateTime {

// The time of a stored-form text ("YYYYMMDDTHHMMSS[.fraction]"); std::nullopt when the text is
// empty, "not-a-date-time" or does not parse. "+infinity" and "-infinity" give those values.
std::optional<boost::posix_time::ptime> TryParseISODateTime(const KVString& text);

}  // namespace KVStringDateTime
